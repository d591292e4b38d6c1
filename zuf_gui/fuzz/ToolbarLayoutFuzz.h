#pragma once

// One fuzz input for the tool-bar layout reader: the bytes are read as the
// layout file's text. Whatever they hold, nothing faults, a refused text
// leaves both sequences empty, and sorting a list of descriptions by the
// sequences read keeps every description once.
// Shared by the fuzz program and the test that replays its inputs.

#include "UToolButtonSpec.h"
#include "UToolbarLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace toolbarlayout_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "tool-bar layout property broken: %s\n", what);
    std::abort();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    UToolbarLayout layout;
    const bool read = layout.LoadText(text.c_str());
    if (!read)
        Require(layout.GetBarSequence().empty() && layout.GetExpandSequence().empty(), "refused text left names");
    // Plain descriptions have no function: each is reported and kept.
    UToolButtonSpec a(1, "A", nullptr, 0);
    UToolButtonSpec b(2, "B", nullptr, 0);
    std::vector<UToolButtonSpec*> specs{&a, &b, &a};
    layout.SortExpandSpecs(specs);
    Require(specs.size() == 3 && std::count(specs.begin(), specs.end(), &a) == 2 &&
                std::count(specs.begin(), specs.end(), &b) == 1,
            "sorting lost or doubled a description");
}
} // namespace toolbarlayout_fuzz
