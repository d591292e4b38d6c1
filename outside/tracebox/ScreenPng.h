#pragma once

#include <string>

// Writes a PNG of the X display named by DISPLAY to `path`; without a
// display (or when it cannot be read) a small grey placeholder image. False
// when the file cannot be written.
bool WriteScreenPng(const std::string& path);
