// The texts files delivered with the program: their form, their encoding, the blanks and colons the
// program's concatenations rely on, and that they are what make_texts writes from tools/texts/.
#include "core/texts_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage1250.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

const std::string kData = PLANOREX_DATA_DIR;
const std::string kSources = std::string(PLANOREX_TEST_SOURCE_DIR) + "/../tools/texts/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Splits at CR LF; a line end of any other form makes the result empty.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            return {};
        }
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) {
            return {};
        }
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// As the program reads a line: enclosing double quotes keep blanks and are removed.
std::string StoredText(const std::string& line) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        return line.substr(1, line.size() - 2);
    }
    return line;
}

bool ValidCp1250(const std::string& line) {
    for (char c : line) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 32 || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) {
            return false;
        }
    }
    return true;
}

class TextsFile : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsFile, HasAllTextsInCodePage1250) {
    const std::string bytes = ReadFile(kData + "/" + GetParam());
    const std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 266u) << "266 lines, each ended by CR LF";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = StoredText(lines[i]);
        EXPECT_FALSE(text.empty()) << "line " << i + 1;
        EXPECT_LE(lines[i].size(), 255u) << "line " << i + 1;
        EXPECT_TRUE(ValidCp1250(lines[i])) << "line " << i + 1;
        if (text == lines[i]) {
            EXPECT_NE(text.front(), ' ') << "line " << i + 1 << " would lose its leading blank";
            EXPECT_NE(text.back(), ' ') << "line " << i + 1 << " would lose its trailing blank";
        }
    }
}

TEST_P(TextsFile, KeepsTheBlanksAndColonsOfItsRoles) {
    const std::vector<std::string> lines = CrLfLines(ReadFile(kData + "/" + GetParam()));
    ASSERT_EQ(lines.size(), 266u);
    auto message = [&](int n) { return StoredText(lines[n]); };
    // Field prefixes of the top panel, and messages that a name or a number follows.
    for (int n : {11, 14, 17, 20, 23, 120, 123, 124, 125, 126, 127}) {
        EXPECT_EQ(message(n).back(), ' ') << "message " << n;
    }
    // The system value editor's label follows the number.
    EXPECT_EQ(message(66).front(), ' ');
    // Prompts of the input requests.
    for (int n : {36, 37, 41, 42, 44, 68, 69, 74, 75,  80,  81,  82,  84,  85,  86,  87, 89,
                  90, 91, 93, 94, 95, 97, 98, 99, 101, 105, 106, 107, 108, 109, 110, 111}) {
        EXPECT_EQ(message(n).back(), ':') << "message " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Delivered, TextsFile, ::testing::Values("QV.QVT", "cs/QV.QVT"));

// What make_texts writes: every text line of the source without its key, in code page 1250.
std::string Generated(const std::string& source) {
    std::istringstream in(ReadFile(source));
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        out += Utf8ToCp1250(line.substr(line.find(' ') + 1)) + "\r\n";
    }
    return out;
}

TEST(TextsSources, GiveTheCommittedFiles) {
    ASSERT_FALSE(ReadFile(kSources + "en.txt").empty());
    EXPECT_EQ(Generated(kSources + "en.txt"), ReadFile(kData + "/QV.QVT"));
    EXPECT_EQ(Generated(kSources + "cs.txt"), ReadFile(kData + "/cs/QV.QVT"));
}

TEST(TextsSources, CzechIsEncodedAsCodePage1250) {
    const std::vector<std::string> lines = CrLfLines(ReadFile(kData + "/cs/QV.QVT"));
    ASSERT_EQ(lines.size(), 266u);
    EXPECT_EQ(lines[250], "Zp\xECt");  // the undo hint, line 251
    EXPECT_EQ(Cp1250ToUtf8(lines[17]), "\"Tloušťka \"");
}

TEST(TextsSources, TheProgramReadsEveryText) {
    auto state = std::make_unique<ProgramState>();
    std::string folder = kData + "/";
    for (char& c : folder) {
        c = c == '/' ? '\\' : c;
    }
    state->programDirectory = folder;
    ReadTexts(*state);
    EXPECT_EQ(state->values.Integer(kIoStatus), 0);
    for (int n = 0; n < kMessageCount; ++n) {
        EXPECT_FALSE(Message(*state, n).empty()) << "message " << n;
    }
    for (const std::string& hint : state->texts.controlHints) {
        EXPECT_FALSE(hint.empty());
    }
    for (const std::string& hint : state->texts.buttonHints) {
        EXPECT_FALSE(hint.empty());
    }
    EXPECT_EQ(state->texts.undoHint, "Undo");
    EXPECT_EQ(Message(*state, 11), "Layer ");
}

}  // namespace
}  // namespace planorex
