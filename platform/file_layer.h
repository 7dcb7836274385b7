// The file layer: stored names (backslashes, "X:" drive prefixes, any case) mapped to host paths,
// and byte-level file operations that report errors as I/O result codes instead of throwing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace planorex {

// I/O result codes, as the program's scripts see them in IoStatus.
constexpr int kIoOk = 0;
constexpr int kIoFileNotFound = 2;
constexpr int kIoPathNotFound = 3;
constexpr int kIoAccessDenied = 5;
constexpr int kIoDiskFull = 101;
constexpr int kIoReadFault = 100;
constexpr int kIoNotOpen = 103;

// "\home\u\A.QVD" or "C:\home\u\A.QVD" to "/home/u/A.QVD"; a name not found as written is matched
// case-insensitively, part by part, within its folder.
std::string HostPath(const std::string& storedName);
// "/home/u/A.QVD" to "\home\u\A.QVD".
std::string StoredName(const std::string& hostPath);

bool FileExists(const std::string& storedName);
// Whole-file read and write; the result is an I/O code.
int ReadWholeFile(const std::string& storedName, std::string& bytes);
int WriteWholeFile(const std::string& storedName, const std::string& bytes);

}  // namespace planorex
