#pragma once

// One fuzz input for the path-data tokenizer: the bytes are the text. Every
// command and number is read until the end; past it both answer 0 and the
// end stays reported. Shared by the fuzz program and the replaying test.

#include "USvgStringParse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace svg_string_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "tokenizer property broken: %s\n", what);
    std::abort();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each call moves its position forward or to the end, so this many
    // calls always reach it.
    USvgStringParse commands(text);
    size_t calls = 0;
    while (commands.GetCommand() != 0)
        Require(++calls <= size, "commands end");
    Require(commands.Next(), "end of commands reported");
    Require(commands.GetCommand() == 0, "no command past the end");

    USvgStringParse numbers(text);
    calls = 0;
    for (;;)
    {
        numbers.GetNum();
        if (numbers.Next())
            break;
        Require(++calls <= size, "numbers end");
    }
    Require(numbers.GetNum() == 0, "no number past the end");
    Require(numbers.Next(), "end of numbers still reported");
}
} // namespace svg_string_fuzz
