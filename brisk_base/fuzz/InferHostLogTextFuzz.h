#pragma once

// One fuzz input for the text of the AI run time's log messages: the first
// sixteen bytes are the two values, the rest up to the first zero is the
// message. Whatever the message, the text is made without reading anything
// but the two values, it grows by at most two filled numbers, and a message
// without '%' comes out as it is. Shared by the fuzz program and the test
// that replays its inputs.

#include "UInferHostLogText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace inferhost_log_fuzz
{
// A filled conversion is at most 64 wide, or a 64-bit number with sign.
constexpr size_t kMaxFilledLength = 66;

inline void Require(bool ok, const char* what, const std::string& message)
{
    if (ok)
        return;
    std::fprintf(stderr, "log text property broken: %s for \"%s\"\n", what, message.c_str());
    std::abort();
}

inline void RunInput(const uint8_t* data, size_t size)
{
    intptr_t values[2] = {0, 0};
    const size_t valueBytes = size < sizeof(values) ? size : sizeof(values);
    std::memcpy(values, data, valueBytes);
    const std::string message(reinterpret_cast<const char*>(data) + valueBytes, size - valueBytes);
    const char* text = message.c_str(); // up to the first zero
    const std::string logged = InferHostLogText(text, values[0], values[1]);
    const size_t length = std::strlen(text);
    Require(logged.size() <= length + 2 * kMaxFilledLength, "the text grew too much", text);
    if (std::strchr(text, '%') == nullptr)
        Require(logged == text, "a text without '%' changed", text);
}
} // namespace inferhost_log_fuzz
