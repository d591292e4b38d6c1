#pragma once

// Reading a whole file into memory, for the toolkit's readers that take a
// file in one piece (text files, translation files).

#include <string>

// The whole file, byte for byte; false when it cannot be opened or read whole
// (bytes is then unspecified).
bool ReadFileBytes(const char* path, std::string& bytes);
