// The group reader of ASCII DXF files: a code line and a value line per group, each read as a text
// line (a code of at most 127 characters, a value of at most 4096) (CR LF, LF or CR ends it, group codes may
// be padded with blanks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_layer.h"

namespace planorex {

constexpr std::size_t kDxfMaxLine = 127;
// Value lines are read up to this length (MTEXT chunks hold 250 characters and more).
constexpr std::size_t kDxfMaxValueLine = 4096;

// Codes 10..59 (points, distances, angles) hold a number alone: their value text is not kept.
constexpr bool HasNumberOnly(int code) {
    return code >= 10 && code <= 59;
}

struct DxfGroup {
    int code = 0;
    std::string value;         // the value line as read; empty for the codes with a number only
    double real = 0;           // codes 10..230: the value as a number (0 when it is none)
    std::int32_t integer = 0;  // codes 10..230: the real truncated toward zero
};

// Reads its file through a buffer of its own: a large file is read in blocks, not a character at a
// time.
struct DxfReader {
    FileHandle file;
    long lineCounter = 0;  // file lines read so far

    std::vector<char> buffer;
    std::size_t next = 0;          // the next character in the buffer
    std::size_t filled = 0;        // characters in the buffer
    std::int64_t bufferStart = 0;  // file position of the buffer's first character
    bool atFileEnd = false;        // the file has nothing beyond the buffer
    int error = 0;                 // a read fault (I/O code), kept until the next seek
};

// Reads the next group. False when the file ended before or inside the group or the code line
// holds no integer; reader.lineCounter then names the line of the fault.
bool ReadDxfGroup(DxfReader& reader, DxfGroup& group);

// Back to the start of the file for another pass; an I/O code.
int RestartDxfReader(DxfReader& reader);
// The file position of the next group, and back to such a position (the line counter is the
// caller's); I/O codes.
int DxfReaderPosition(DxfReader& reader, std::int64_t& position);
int SeekDxfReader(DxfReader& reader, std::int64_t position);

// Characters of code 32 or less removed from both ends.
std::string TrimDxfText(const std::string& text);
// A decimal integer with an optional sign; false for anything else or when it does not fit.
bool ParseDxfInteger(const std::string& text, long long& value);
// A decimal real (digits with an optional point and exponent); false for anything else.
bool ParseDxfReal(const std::string& text, double& value);

}  // namespace planorex
