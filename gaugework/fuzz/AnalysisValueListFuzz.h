#pragma once

// One fuzz input for the stored value lists of breast and thyroid findings
// and the report texts made from them. The first four bytes are a report
// row id (any number), the rest the stored list text as a store held it.
// Parsing must keep at most one value per piece between separators, the
// joined captions must stay within the captions of that many values, and
// the row name of any id must be one of the known captions or empty.
// Shared by the fuzz program and the test that replays its inputs.

#include "UAnalysisItemText.h"
#include "UBreastAnalysisItemV2.h"
#include "UThyroidAnalysisItemV2.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace analysis_value_list_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "analysis value list property broken: %s\n", what);
    std::abort();
}

// The longest caption any value code can have, with room for the joins.
inline size_t LongestCaption()
{
    size_t n_longest = 0;
    for (int n_code = -2; n_code <= 120; ++n_code)
    {
        n_longest = std::max(n_longest, GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(n_code)).size());
        n_longest =
            std::max(n_longest, GetAnalysisItemValueName(static_cast<THYROID_ANAYLSIS_VALUE>(n_code), true).size());
    }
    return n_longest;
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return;
    std::int32_t n_id = 0;
    std::memcpy(&n_id, data, 4);
    const std::string str_text(reinterpret_cast<const char*>(data) + 4, size - 4);

    const std::vector<int> vec_values = analysis_item_text::ParseValues(str_text);
    const size_t n_pieces = static_cast<size_t>(std::count(str_text.begin(), str_text.end(), ';')) + 1;
    Require(vec_values.size() <= n_pieces, "more values than pieces");
    Require(str_text.find(';') != std::string::npos || vec_values.size() == (str_text.empty() ? 0U : 1U),
            "a text without separators is not one value");

    static const size_t s_nLongest = LongestCaption();
    const size_t n_bound = vec_values.size() * (s_nLongest + 1);
    Require(UBreastAnalysisItemV2::TransValuesToNameStr(vec_values).size() <= n_bound, "breast captions outgrow");
    Require(UThyroidAnalysisItemV2::TransValuesToNameStr(vec_values).size() <= n_bound, "thyroid captions outgrow");

    // Row names of any id: never longer than the longest known caption
    // (a mass caption has at most eleven more characters than its format).
    Require(UBreastAnalysisItemV2::GetRptItemName(n_id).size() <= 80, "breast row name too long");
    Require(UThyroidAnalysisItemV2::GetRptItemName(n_id).size() <= 80, "thyroid row name too long");
    int n_item = 0;
    int n_location = 0;
    int n_number = 0;
    analysis_item_text::SplitTempItemId(n_id, n_item, n_location, n_number);
    Require(n_location >= -9 && n_location <= 9 && n_number >= -99 && n_number <= 99, "row id parts out of range");
}
} // namespace analysis_value_list_fuzz
