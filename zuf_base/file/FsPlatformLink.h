#pragma once

// The few platform services the path tools and file classes need from the
// character layer and the drive table, gathered in one place so that the
// file code does not care where they come from.
//
// Separator searches must never take the trail byte of a two-byte character
// for a separator; they go through the peripheral text functions, or, where
// that table cannot serve (before the framework has filled it, after its
// shut-down has taken its codec away), walk the text the same way with the
// process code page's codec.

namespace fslink
{
// Byte length of the character at p (at least 1 for a non-zero byte).
int CharSize(const char* p);
// First single-byte position equal to ch (two-byte characters skipped whole).
const char* StrChr(const char* text, char ch);
// Last single-byte position equal to ch (two- and three-byte characters
// skipped whole).
const char* StrRChr(const char* text, char ch);
// True when the last single-byte position equal to ch is the final byte.
bool StrEndWith(const char* text, char ch);
// True when the drive table marks the drive of `key` active.
bool DriveActive(char key);
} // namespace fslink
