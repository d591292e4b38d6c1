#pragma once

// One fuzz input for the stored parameter text of a definition row (the
// Params column). Reading never fails: malformed terms are skipped. What was
// read, written again, reads back to the same parameters, and every key read
// lies in 1 to 22. Shared by the fuzz program and the test that replays its
// inputs.

#include "UMeasParamHolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace meas_param_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    UMeasParamHolder params;
    params.FromText(text);
    for (const auto& [key, value] : params.GetAll())
        Require(key >= 1 && key <= UMeasParamHolder::s_nMaxParam);
    UMeasParamHolder again;
    again.FromText(params.ToText());
    Require(again == params);
    Require(again.ToText() == params.ToText());
}
} // namespace meas_param_fuzz
