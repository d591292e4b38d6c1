#pragma once

// Helpers the local print device and context share: text conversion and
// putting the environment's font and colours on its cairo context.

#include <string>

struct ULocalPrintEnviroment;

// `length` bytes of process code page text as UTF-8, converted a character
// at a time as the process codec reads it.
std::string LocalPrintCodePageToUtf8(const char* text, int length);
// UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string LocalPrintUtf16ToUtf8(const std::u16string& text);

// Selects the environment's font (the printer's default font when none was
// set) on its cairo context. False without a context.
bool LocalPrintSelectFont(ULocalPrintEnviroment& env);

// Sets the cairo source to a 0xRRGGBB colour.
void LocalPrintSetColor(ULocalPrintEnviroment& env, int rgb);
