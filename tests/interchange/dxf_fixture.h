// A fresh headless program with every word registered and a scratch program directory, with
// helpers to write DXF text into it, import and export, and count what the drawing holds.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "interchange/dxf_export.h"
#include "interchange/dxf_import.h"
#include "platform/headless_host.h"
#include "script/command_table.h"
#include "script/program_state.h"
#include "ui/shell.h"
#include "ui/texts_file.h"

namespace planorex::testing {

// Remembers the text of every message box and answers with the scripted buttons (else button 1).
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

// A DXF text from groups given as code, value, code, value, ... (LF line ends).
inline std::string Groups(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += item + "\n";
    }
    return text;
}

class DxfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        RegisterAllCommands(state.interpreter.table);
        char pattern[] = "/tmp/planorex_dxf_XXXXXX";
        directory = mkdtemp(pattern);
        state.programDirectory = Stored(directory + "/");
        ReadTextsFrom(state, Stored(std::string(PLANOREX_DATA_DIR) + "/QV.QVT"));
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
        return folder + "/dxf/";
    }
    static bool HaveTestData() { return std::filesystem::is_directory(TestDataFolder()); }
    static std::string TestData(const std::string& relative) { return Stored(TestDataFolder() + relative); }
    // Writes a file into the program directory; "\n" in the text stays LF.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream out(directory + "/" + name, std::ios::binary);
        out << text;
    }
    std::string ReadText(const std::string& name) const {
        std::ifstream in(directory + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Import(const std::string& storedName) { DxfImport(state, storedName); }
    void ImportText(const std::string& text) {
        WriteText("IN.DXF", text);
        DxfImport(state, "IN");
    }

    std::vector<EntityRecord*> Entities() const {
        std::vector<EntityRecord*> list;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            list.push_back(r);
        }
        return list;
    }
    int Count() const { return static_cast<int>(Entities().size()); }
    // Type name -> count, for the entity list or a block's members.
    static std::map<std::string, int> CountTypes(const EntityRecord* first) {
        std::map<std::string, int> counts;
        for (const EntityRecord* r = first; r != nullptr; r = r->next) {
            ++counts[std::string(EntityTypeName(*r))];
        }
        return counts;
    }
    std::map<std::string, int> Types() const { return CountTypes(state.store.head); }
    int BlockCount() const {
        int n = 0;
        for (const BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            ++n;
        }
        return n;
    }
    // Every member of every block, by type.
    std::map<std::string, int> BlockTypes() const {
        std::map<std::string, int> counts;
        for (const BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            for (auto& [name, n] : CountTypes(b->entities)) {
                counts[name] += n;
            }
        }
        return counts;
    }
    bool Shown(const std::string& prefix) const {
        for (const std::string& m : shell.messages) {
            if (m.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    std::string Variable(int n) const { return state.interpreter.area.Variable(n); }
    void SetVariable(int n, const std::string& text) { state.interpreter.area.Set(n, text); }

    HeadlessHost host;
    RecordingShell shell;
    ProgramState state;
    std::string directory;
};

inline std::string Describe(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, n] : counts) {
        text += name + ":" + std::to_string(n) + " ";
    }
    return text;
}

}  // namespace planorex::testing
