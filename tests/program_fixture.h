// A fresh headless program with every word registered and a scratch directory as its program
// directory, with helpers that run one statement or one function the way the interpreter does, read
// and write the files of that directory, list the entities and look at the message boxes shown.
// The edit and interchange fixtures build on it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/shell.h"
#include "platform/headless_host.h"
#include "script/command_table.h"
#include "script/words.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"

namespace planorex::testing {

// Remembers the text of every message box and answers with the scripted buttons (else the box's
// default button).
class RecordingShell : public HeadlessShell {
  public:
    int ShowMessageBox(const MessageBoxRequest& request) override {
        messages.push_back(request.text);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return request.defaultButton;
    }
    std::vector<std::string> messages;
    std::vector<int> answers;
};

class ProgramTest : public ::testing::Test {
  protected:
    // The scratch directory is /tmp/planorex_<area>_XXXXXX.
    explicit ProgramTest(std::string area) : area_(std::move(area)) {}

    void SetUp() override {
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        RegisterAllCommands(state.interpreter.table);
        ConnectLayers(state);
        std::string pattern = "/tmp/planorex_" + area_ + "_XXXXXX";
        directory = mkdtemp(pattern.data());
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

    // The shared third-party files: the folder the build names, or PLANOREX_TESTDATA in the
    // environment when the build's folder is not there (a work tree outside the usual layout).
    static std::string TestDataFolder() {
        std::string folder = PLANOREX_TESTDATA_DIR;
        const char* override = std::getenv("PLANOREX_TESTDATA");
        if (!std::filesystem::is_directory(folder) && override != nullptr) {
            folder = override;
        }
        return folder + "/";
    }

    // Writes a file into the program directory; "\n" in the text stays LF.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream out(directory + "/" + name, std::ios::binary);
        out << text;
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const { WriteText(name, bytes); }
    std::string ReadText(const std::string& name) const {
        std::ifstream in(directory + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

    // Newest first.
    std::vector<EntityRecord*> Entities() const {
        std::vector<EntityRecord*> list;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            list.push_back(r);
        }
        return list;
    }
    int Count() const { return static_cast<int>(Entities().size()); }
    void SelectAll() {
        int n = 0;
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kSelected, true);
            ++n;
        }
        state.values.Real(kSelectedCount) = n;
    }

    // Whether a message box began with this text.
    bool Shown(const std::string& prefix) const {
        for (const std::string& m : shell.messages) {
            if (m.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    bool ErrorShown(const std::string& text) const { return Shown(text); }

    int Io() const { return IoStatus(state); }
    std::string Variable(int n) const { return state.interpreter.area.Variable(n); }
    void SetVariable(int n, const std::string& text) { state.interpreter.area.Set(n, text); }

    HeadlessHost host;
    RecordingShell shell;
    ProgramState state;
    std::string directory;

  private:
    std::string area_;
};

}  // namespace planorex::testing
