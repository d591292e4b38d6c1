#pragma once

// One fuzz input for the reference text a calculated value keeps of the
// items it was computed from, as a store or a frame file holds it: reading
// never crashes, every item read comes from a whole term, and the items
// read, written back as a reference text, read again to the same items
// with the same qualifier texts. Shared by the fuzz program and the test
// that replays its inputs.

#include "UMeasResultConvertor.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace meas_ref_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "reference text property broken: %s\n", what);
    std::abort();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::int32_t, UMeasQualifier> refs;
    UMeasResultConvertor::GetRefInfoFromStr(text, refs);
    // Every item comes from a term "id:qualifier" with both parts present.
    Require(refs.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), ':')),
            "more items read than terms");
    if (refs.empty())
        return;
    UUnivMeasData record;
    UMeasResultConvertor::SetRefDataInfo(refs, record);
    Require(record.m_vecData.size() == 1, "a reference entry was not written");
    std::map<std::int32_t, UMeasQualifier> again;
    UMeasResultConvertor::GetRefDataInfo(record, again);
    // Qualifier texts holding the separators cannot come back as they were.
    bool b_plain = true;
    for (const auto& [n_id, qualifier] : refs)
    {
        const std::string& str_text = qualifier.GetQualifier();
        b_plain = b_plain && !str_text.empty() && str_text.find_first_of("':") == std::string::npos;
    }
    if (!b_plain)
        return;
    Require(again.size() == refs.size(), "written items do not read back");
    for (const auto& [n_id, qualifier] : refs)
    {
        const auto it = again.find(n_id);
        Require(it != again.end(), "a written item is missing");
        Require(it->second.GetQualifier() == qualifier.GetQualifier(), "a written qualifier reads back changed");
    }
}
} // namespace meas_ref_fuzz
