// The shared headless program with the program's own texts file, with helpers to write DXF text into
// its directory, import and export, and count what the drawing holds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/texts_file.h"
#include "interchange/dxf_export.h"
#include "interchange/dxf_import.h"
#include "tests/program_fixture.h"

namespace planorex::testing {

// A DXF text from groups given as code, value, code, value, ... (LF line ends).
inline std::string Groups(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += item + "\n";
    }
    return text;
}

class DxfTest : public ProgramTest {
  protected:
    DxfTest() : ProgramTest("dxf") {}

    void SetUp() override {
        ProgramTest::SetUp();
        ReadTextsFrom(state, Stored(std::string(PLANOREX_DATA_DIR) + "/QV.QVT"));
    }

    // The DXF files among the shared third-party files.
    static std::string TestDataFolder() { return ProgramTest::TestDataFolder() + "dxf/"; }
    static bool HaveTestData() { return std::filesystem::is_directory(TestDataFolder()); }
    static std::string TestData(const std::string& relative) { return Stored(TestDataFolder() + relative); }
    void Import(const std::string& storedName) { DxfImport(state, storedName); }
    void ImportText(const std::string& text) {
        WriteText("IN.DXF", text);
        DxfImport(state, "IN");
    }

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
};

inline std::string Describe(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, n] : counts) {
        text += name + ":" + std::to_string(n) + " ";
    }
    return text;
}

}  // namespace planorex::testing
