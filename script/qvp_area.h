// The QVP area: 1000 lines of at most 127 characters that are at once the running program and the
// string variables 0$..999$. Bit 7 of a line's length byte is the compiled mark.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace planorex {

constexpr int kQvpLineCount = 1000;
constexpr int kQvpLastLine = 999;
constexpr int kMaxStoredText = 127;
constexpr char kStatementSeparator = 127;
constexpr std::uint8_t kCompiledMark = 0x80;

struct QvpArea {
    // Line n: byte 0 the length with the compiled mark in bit 7, then the characters.
    std::array<std::array<char, 128>, kQvpLineCount> lines{};
    // Bumped on every write of a line, so that a cache of split statements can tell a line was
    // rewritten (a program may rewrite its own lines through its string variables). Whoever writes
    // `lines` directly calls Touched. 64 bits: a count that never comes round again.
    std::array<std::uint64_t, kQvpLineCount> versions{};
    // Bumped on every write of any line: a label found for a jump stays where it is until then.
    std::uint64_t generation = 1;

    void Touched(int n) {
        ++versions[n];
        ++generation;
    }

    int Length(int n) const { return static_cast<std::uint8_t>(lines[n][0]) & 0x7F; }
    bool Compiled(int n) const { return (static_cast<std::uint8_t>(lines[n][0]) & kCompiledMark) != 0; }
    std::string_view Text(int n) const { return {lines[n].data() + 1, static_cast<std::size_t>(Length(n))}; }
    // Stores at most 127 characters.
    void Set(int n, std::string_view text, bool compiled = false) {
        std::size_t length = text.size() < 127 ? text.size() : 127;
        lines[n][0] = static_cast<char>(length | (compiled ? kCompiledMark : 0));
        text.copy(lines[n].data() + 1, length);
        Touched(n);
    }
    // String variable N$: a compiled line reads as empty.
    std::string Variable(int n) const { return Compiled(n) ? std::string() : std::string(Text(n)); }
};

}  // namespace planorex
