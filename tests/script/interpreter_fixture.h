// A fresh program on the headless host for the interpreter tests: a program directory of its own
// (a temporary folder), every command registered, message boxes collected by the headless shell.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_layer.h"
#include "platform/headless_host.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/program_files.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"

namespace planorex {

// The headless shell that also counts what the interpreter asks of the window.
class RecordingShell : public HeadlessShell {
  public:
    void EnableMenus(bool enabled) override { menuCalls.push_back(enabled); }
    void RefreshTopPanel() override { ++topPanelRefreshes; }
    void SetStatementField(const std::string& text) override { statementFields.push_back(text); }
    std::vector<bool> menuCalls;
    int topPanelRefreshes = 0;
    std::vector<std::string> statementFields;
};

struct InterpreterProgram {
    HeadlessHost host;
    RecordingShell shell;
    std::unique_ptr<ProgramState> owned = std::make_unique<ProgramState>();
    ProgramState& state = *owned;
    Interpreter& ip = state.interpreter;
    std::filesystem::path folder;

    InterpreterProgram() {
        shell.printMessages = false;
        state.host = &host;
        state.shell = &shell;
        ResetSystemValues(state.values, &shell);
        RegisterAllCommands(ip.table);
        ConnectLayers(state);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("planorex_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.programDirectory = StoredName(folder.string()) + "\\";
    }
    ~InterpreterProgram() { std::filesystem::remove_all(folder); }

    // Writes a file of the program directory; lines are joined with CR LF.
    void WriteFile(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        WriteBytes(name, bytes);
    }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
    }
    std::string ReadBytes(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Puts source lines (normalised as the loader does) at line 1 and runs them.
    void RunLines(const std::vector<std::string>& lines) {
        int n = 1;
        for (const std::string& line : lines) {
            ip.area.Set(n++, NormaliseLine(line));
        }
        Run(state);
    }

    double& Letter(char c) { return ip.letters[static_cast<unsigned char>(c)]; }
    std::string Line(int n) { return std::string(ip.area.Text(n)); }
    std::string Messages() {
        std::string all;
        for (const std::string& m : shell.shownMessages) {
            if (!all.empty()) {
                all += " | ";
            }
            for (char c : m) {
                if (c == '\n') {
                    all += " / ";
                } else if (c != '\r') {
                    all += c;
                }
            }
        }
        return all;
    }
};

}  // namespace planorex
