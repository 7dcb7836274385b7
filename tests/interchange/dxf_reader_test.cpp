// The group reader: code and value lines with any line end, padded codes, the real and integer of
// a value, and the faults that end a read.
#include "interchange/dxf_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dxf_fixture.h"
#include "script/value_parser.h"
#include "script/words.h"

namespace planorex::testing {
namespace {

// Adds a way to run the group reader alone, without an import: the text goes through a file, so
// its line ends are read as a drawing file's would be.
class DxfReaderTest : public DxfTest {
  protected:
    // Reads every group of the text; the last entry is the line counter after the first fault.
    std::vector<DxfGroup> ReadAll(const std::string& text, bool& fault, long& faultLine) {
        WriteText("R.DXF", text);
        DxfReader reader;
        EXPECT_EQ(reader.file.Open(state.programDirectory + "R.DXF", FileMode::Read), kIoOk);
        std::vector<DxfGroup> groups;
        DxfGroup g;
        fault = false;
        // Only a failed read leaves this loop, and the plain end of the file counts as one. The
        // cases are therefore told apart by the line counter, not by the fault.
        while (ReadDxfGroup(reader, g)) {
            groups.push_back(g);
        }
        fault = true;
        faultLine = reader.lineCounter;
        return groups;
    }
};

TEST_F(DxfReaderTest, LineEndsPaddingAndValues) {
    bool fault = false;
    long line = 0;
    const std::vector<DxfGroup> groups = ReadAll(
        "  0\r\nLINE\r\n 10\r\n  -2.5e1 \r\n20\n7.9\r21\nabc\n 70\n    -3.99\n 40\n3000000000\n"
        " 41\n5000000000\n  1\n  text with blanks  \n999\n1.5\n",
        fault, line);
    ASSERT_EQ(groups.size(), 9u);
    EXPECT_EQ(groups[0].code, 0);
    EXPECT_EQ(groups[0].value, "LINE");
    EXPECT_EQ(groups[1].real, -25);
    EXPECT_EQ(groups[1].integer, -25);
    EXPECT_EQ(groups[2].real, 7.9) << "a lone CR ends a line too";
    EXPECT_EQ(groups[2].integer, 7);
    EXPECT_EQ(groups[3].real, 0) << "a value that is no number counts as 0";
    EXPECT_EQ(groups[4].integer, -3) << "truncated toward zero";
    // 3000000000 is above 2147483647 but still fits in 32 bits, which read as a signed number give
    // -1294967296. The next value, 5000000000, needs more than 32 bits and gives 0 instead of
    // wrapping.
    EXPECT_EQ(groups[5].integer, static_cast<std::int32_t>(3000000000u - 4294967296u)) << "wraps";
    EXPECT_EQ(groups[6].integer, 0) << "beyond 32 bits";
    EXPECT_EQ(groups[7].value, "  text with blanks  ") << "values are kept as read";
    EXPECT_EQ(groups[8].real, 0) << "codes outside 10..230 have no number";
    // Nine groups of two lines make 18. The read that finds no tenth group leaves the counter
    // where it was.
    EXPECT_EQ(line, 18) << "the end of the file before a group";
}

TEST_F(DxfReaderTest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        long line;
    };
    const Case cases[] = {
        {"", 0},                // nothing at all
        {"0\nA\nB\nC\n", 3},    // a code that is no integer
        {"0\nA\n1.5\nC\n", 3},  // nor is a real
        {"0\nA\n10", 3},        // a code line and then the end
        {"0\nA\n  \nx\n", 3},   // an empty code
        {"99999999999999\nA\n", 1},
        {"123456789012345678901234567890\nA\n", 1},  // digits beyond any integer
        {"0\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\nA\n", 1},
    };
    for (const Case& c : cases) {
        bool fault = false;
        long line = 0;
        ReadAll(c.text, fault, line);
        EXPECT_EQ(line, c.line) << c.text;
    }
    // Longer value lines are cut to 4096 characters (the MTEXT chunks fit), and the rest is skipped.
    bool fault = false;
    long line = 0;
    const std::vector<DxfGroup> groups = ReadAll("1\n" + std::string(5000, 'x') + "\n0\nEOF\n", fault, line);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].value.size(), 4096u);
    EXPECT_EQ(groups[1].value, "EOF");
}

// Numbers of every usual form, and some that are not usual, are read as the C library reads them:
// the nearest double, to the last bit.
TEST_F(DxfReaderTest, NumbersAreTheNearestDouble) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.0",
                                      "+7",
                                      "0.1",
                                      "  12.5  ",
                                      ".5",
                                      "5.",
                                      "-123456.789012345",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "18446744073709551615",
                                      "0.30000000000000004",
                                      "1234567890.1234567890123",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "1e5",
                                      "-2.5E-3",
                                      "3.14159265358979323846264338327950288"};
    // Random values as tools print them: fixed with up to 17 digits, and shortest round trips.
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    char text[64];
    for (int i = 0; i < 3000; ++i) {
        const double v =
            (static_cast<double>(next()) / 9007199254740992.0 - 0.5) * std::pow(10.0, next() % 12);
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(next() % 18), v);
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%.17g", v);
        texts.push_back(text);
    }
    std::string dxf;
    for (const std::string& t : texts) {
        dxf += " 10\r\n" + t + "\r\n";
    }
    bool fault = false;
    long line = 0;
    const std::vector<DxfGroup> groups = ReadAll(dxf, fault, line);
    ASSERT_EQ(groups.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double expected = std::strtod(texts[i].c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&groups[i].real, &expected, sizeof expected), 0)
            << texts[i] << ": " << groups[i].real << " instead of " << expected;
    }
}

// A file larger than the reader's buffer, with every kind of line end, padded codes, long values
// and a CR LF that the buffer's end may part: every group comes whole wherever the buffer ends.
TEST_F(DxfReaderTest, GroupsAcrossTheBufferAreWhole) {
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::string dxf;
    std::vector<std::pair<int, std::string>> expected;
    for (int i = 0; dxf.size() < 2'300'000; ++i) {
        const int codes[] = {1, 8, 10, 20, 30, 40, 62, 70, 100, 210, 1000};
        const int code = i % 7 == 0 ? 0 : codes[i % 11];
        std::string value = i % 7 == 0 ? "LINE" : std::to_string(i * 0.25);
        if (i % 101 == 0) {
            value = std::string(200 + i % 300, 'v');
        }
        const char* end = ends[(i / 3) % 3];
        dxf += (i % 5 == 0 ? "  " : "") + std::to_string(code) + (i % 11 == 0 ? " " : "") + end + value + end;
        expected.emplace_back(code, value);
    }
    bool fault = false;
    long line = 0;
    const std::vector<DxfGroup> groups = ReadAll(dxf, fault, line);
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ASSERT_EQ(groups[i].code, expected[i].first) << i;
        ASSERT_EQ(groups[i].value, HasNumberOnly(expected[i].first) ? "" : expected[i].second) << i;
        const bool number =
            expected[i].first >= 10 && expected[i].first <= 230 && expected[i].second[0] != 'v';
        ASSERT_EQ(groups[i].real, number ? std::strtod(expected[i].second.c_str(), nullptr) : 0) << i;
    }
    EXPECT_EQ(line, static_cast<long>(2 * groups.size()));
}

// The reader's rules written out plainly: lines end at CR LF, LF or CR; a code line (cut to 127
// characters) trimmed of blanks and controls is a decimal integer with an optional sign; a value line
// is cut to 4096 characters; codes 10..230 take the value's number when it is decimal, and codes
// 10..59 keep no text. Groups until the first fault.
std::vector<DxfGroup> ReadPlainly(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at < text.size()) {
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        }
    }
    auto trim = [](std::string t) {
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) {
            t.pop_back();
        }
        std::size_t begin = 0;
        while (begin < t.size() && static_cast<unsigned char>(t[begin]) <= 32) {
            ++begin;
        }
        return t.substr(begin);
    };
    std::vector<DxfGroup> groups;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string code = trim(lines[i].substr(0, kDxfMaxLine));
        long long number = 0;
        if (!ParseDxfInteger(code, number) || number < -2147483647LL || number > 2147483647LL) {
            break;
        }
        DxfGroup g;
        g.code = static_cast<int>(number);
        g.value = lines[i + 1].substr(0, kDxfMaxValueLine);
        if (g.code >= 10 && g.code <= 230) {
            const std::string t = trim(g.value);
            double v = 0;
            if (IsDecimalSyntax(t)) {
                v = std::strtod(t.c_str(), nullptr);
            }
            g.real = std::isfinite(v) ? v : 0;
            g.integer = TruncateToInteger(g.real);
        }
        if (HasNumberOnly(g.code)) {
            g.value.clear();
        }
        groups.push_back(g);
    }
    return groups;
}

// Random texts of the characters that matter, with codes, numbers and words among them: what the
// reader finds is what the plain rules find, fault for fault.
TEST_F(DxfReaderTest, RandomTextsAreReadByThePlainRules) {
    const std::vector<std::string> pieces = {
        "0",
        "  8",
        " 10",
        "20 ",
        "-3",
        "+12",
        "100",
        "999999999",
        "1234567890",
        "9999999999",
        "-2147483648",
        " 2147483647",
        "12a",
        "\t5",
        "",
        "1.5",
        "-0.25",
        ".5",
        "5.",
        "1e3",
        "1e",
        "--1",
        "inf",
        "nan",
        "0x10",
        "LINE",
        " A B ",
        "\x1a",
        std::string(130, ' ') + "5",
        std::string(4100, 'w'),
        "3.14159265358979323846",
        "0.1\t",
    };
    const std::vector<std::string> ends = {"\r\n", "\n", "\r", "\n\r", ""};
    std::uint64_t seed = 7;
    auto next = [&seed](std::uint64_t n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(next(40));
        for (int k = 0; k < count; ++k) {
            // Mostly well-formed groups, now and then a piece out of place.
            text += pieces[next(pieces.size())] + ends[next(10) == 0 ? next(ends.size()) : next(3)];
        }
        bool fault = false;
        long line = 0;
        const std::vector<DxfGroup> read = ReadAll(text, fault, line);
        const std::vector<DxfGroup> plain = ReadPlainly(text);
        ASSERT_EQ(read.size(), plain.size()) << "round " << round;
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i].code, plain[i].code) << "round " << round << " group " << i;
            ASSERT_EQ(read[i].value, plain[i].value) << "round " << round << " group " << i;
            ASSERT_EQ(std::memcmp(&read[i].real, &plain[i].real, sizeof(double)), 0)
                << "round " << round << " group " << i << ": " << read[i].real << " " << plain[i].real;
            ASSERT_EQ(read[i].integer, plain[i].integer) << "round " << round << " group " << i;
        }
    }
}

TEST_F(DxfReaderTest, ImportStopsSilentlyWhenMemoryRunsOut) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 10; ++i) {
        text += "0\nLINE\n10\n" + std::to_string(i) + "\n";
    }
    text += "0\nENDSEC\n0\nEOF\n";
    // Three allocations succeed and the fourth fails, so three of the ten lines stay in the
    // drawing. The failure shows in the switch alone, not in a message.
    state.store.allocationsBeforeFailure = 3;
    ImportText(text);
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
}

TEST_F(DxfReaderTest, AttributeValuesThatDoNotFitAreLeftOutFromTheLast) {
    std::vector<std::string> groups = {"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B"};
    for (const char* tag : {"A", "B", "C"}) {
        // The list alternates codes and values, so strings must be added in pairs; an odd one
        // would shift every later group.
        groups.insert(groups.end(), {"0", "ATTDEF", "2", tag, "40", "1", "70", "0"});
    }
    groups.insert(groups.end(),
                  {"0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "B"});
    for (const char* tag : {"A", "B", "C"}) {
        // 127 characters is the longest value the reader keeps. Three of them make 381, more than
        // the insert can hold, while one still fits.
        groups.insert(groups.end(), {"0", "ATTRIB", "2", tag, "1", std::string(127, tag[0])});
    }
    groups.insert(groups.end(), {"0", "SEQEND", "0", "ENDSEC", "0", "EOF"});
    ImportText(Groups(groups));
    ASSERT_EQ(Count(), 1);
    EntityRecord* r = state.store.head;
    // The count stays 3 although two values are dropped: they become empty strings, so each value
    // keeps the position of its definition.
    ASSERT_EQ(InsertView{r}.attCount(), 3);
    std::vector<int> values = UnpackInsertValues(*r);
    EXPECT_EQ(r->ShortString(values[0]), std::string(127, 'A'));
    EXPECT_EQ(r->ShortString(values[1]), "");
    EXPECT_EQ(r->ShortString(values[2]), "");
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 1);
}

}  // namespace
}  // namespace planorex::testing
