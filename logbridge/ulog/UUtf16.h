#pragma once

#include <string>

// UTF-16 text (one char16_t per unit, zero-terminated) as UTF-8. A
// surrogate without its partner becomes U+FFFD, so broken input still gives
// valid UTF-8. Internal to the library.
std::string Utf16ToUtf8(const char16_t* text);
