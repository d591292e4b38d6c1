#pragma once

// One fuzz input for the display texts of stored breast analysis values.
// The first byte picks the item (an id of the lexicon, or one without an
// entry), the rest is the stored value text as a store held it. The text
// must turn into captions and separators only, never read past the item's
// captions, and leave the text of an unknown item alone.
// Shared by the fuzz program and the test that replays its inputs.

#include "UBreastAnalysisItemTool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace analysis_text_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "analysis text property broken: %s\n", what);
    std::abort();
}

// The lexicon ids and, last, an id without an entry.
inline std::vector<int32_t> ItemIds()
{
    std::vector<int32_t> ids;
    for (const auto& entry : UBreastAnalysisItemTool::GetInstance()->GetItems())
        ids.push_back(entry.first);
    ids.push_back(9033);
    return ids;
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    static const std::vector<int32_t> ids = ItemIds();
    const int32_t item = ids[data[0] % ids.size()];
    const std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = stored;
    const UBreastAnalysisItemTool* tool = UBreastAnalysisItemTool::GetInstance();
    tool->GetItemValueText(item, text);

    const auto it = tool->GetItems().find(item);
    if (it == tool->GetItems().end())
    {
        Require(text == stored, "the text of an unknown item changed");
        return;
    }
    if (item == 9013)
    {
        Require(text.size() == stored.size(), "a free text changed its length");
        Require(stored.size() > 1023 || text.find('\n') == std::string::npos, "a short free text keeps a line feed");
        return;
    }
    // Every caption may stand for at most every byte of the stored text
    // plus the one index a text without separators reads.
    size_t longest = 0;
    for (const std::string& caption : it->second.vecValues)
        longest = std::max(longest, caption.size());
    Require(text.size() <= (stored.size() + 2) * (longest + 2), "the display text outgrows its captions");
}
} // namespace analysis_text_fuzz
