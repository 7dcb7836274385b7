// A fresh headless program with every word registered, a scratch directory as its program
// directory, and helpers that run one statement or one function the way the interpreter does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/entity_values.h"
#include "platform/headless_host.h"
#include "script/command_table.h"
#include "script/program_state.h"
#include "script/words.h"
#include "ui/shell.h"

namespace planorex::testing {

// Remembers the text of every message box.
class RecordingShell : public HeadlessShell {
  public:
    int ShowMessageBox(const MessageBoxRequest& request) override {
        messages.push_back(request.text);
        return request.defaultButton;
    }
    std::vector<std::string> messages;
};

class EditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        RegisterAllCommands(state.interpreter.table);
        char pattern[] = "/tmp/planorex_edit_XXXXXX";
        directory = mkdtemp(pattern);
        state.programDirectory = Stored(directory + "/");
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    static std::string Stored(std::string path) {
        for (char& c : path) {
            if (c == '/') {
                c = '\\';
            }
        }
        return path;
    }
    std::vector<std::uint8_t> ReadFile(const std::string& name) const {
        std::ifstream in(directory + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs one statement through its command word.
    void Run(const std::string& statement) {
        Arguments args;
        SplitStatement(state, statement, args);
        Words words(state, args);
        auto it = state.interpreter.table.commands.find(args.word[0].text);
        ASSERT_NE(it, state.interpreter.table.commands.end()) << statement;
        it->second(state, words);
    }
    // "name args...": a numeric function with its arguments from word 3 on.
    double Number(const std::string& call) {
        Arguments args;
        SplitStatement(state, "A = " + call, args);
        Words words(state, args);
        auto it = state.interpreter.table.numericFunctions.find(args.word[2].text);
        EXPECT_NE(it, state.interpreter.table.numericFunctions.end()) << call;
        return it == state.interpreter.table.numericFunctions.end() ? 0 : it->second(state, words);
    }
    std::string Text(const std::string& call) {
        Arguments args;
        SplitStatement(state, "A$ = " + call, args);
        Words words(state, args);
        auto it = state.interpreter.table.stringFunctions.find(args.word[2].text);
        EXPECT_NE(it, state.interpreter.table.stringFunctions.end()) << call;
        return it == state.interpreter.table.stringFunctions.end() ? "" : it->second(state, words);
    }

    std::vector<EntityRecord*> Entities() const {
        std::vector<EntityRecord*> list;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            list.push_back(r);
        }
        return list;
    }
    int Count() const { return static_cast<int>(Entities().size()); }

    // Moves the newest entity of the list to the end of the block's members.
    void MoveHeadInto(BlockDef* block) {
        EntityRecord* r = state.store.head;
        state.store.head = r->next;
        r->next = nullptr;
        EntityRecord** tail = &block->entities;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = r;
    }
    BlockDef* AddBlock(const std::string& name, Point2 base = {0, 0}) {
        BlockDef* block = NewBlock(state.store, state.values, name, base);
        block->next = state.store.blocks;
        state.store.blocks = block;
        return block;
    }
    void SelectAll() {
        int n = 0;
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kSelected, true);
            ++n;
        }
        state.values.Real(kSelectedCount) = n;
    }
    bool ErrorShown(const std::string& text) const {
        for (const std::string& m : shell.messages) {
            if (m.rfind(text, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    HeadlessHost host;
    RecordingShell shell;
    ProgramState state;
    std::string directory;
};

}  // namespace planorex::testing
