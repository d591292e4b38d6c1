#pragma once

// The stored text of an analysis item's value list, shared by the breast and
// the thyroid findings: signed decimal numbers joined by ";". Reading skips
// empty pieces and takes each piece's leading decimal digits (0 for none).

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace analysis_item_text
{
// A damaged text's out-of-range number is held at the nearest 32-bit value.
inline int LeadingNumber(const std::string& str_piece)
{
    const long long n_value = std::strtoll(str_piece.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(n_value, INT32_MIN, INT32_MAX));
}

inline std::vector<int> ParseValues(const std::string& str_text)
{
    std::vector<int> vec_values;
    size_t n_start = 0;
    while (n_start <= str_text.size())
    {
        size_t n_end = str_text.find(';', n_start);
        if (n_end == std::string::npos)
            n_end = str_text.size();
        if (n_end > n_start)
            vec_values.push_back(LeadingNumber(str_text.substr(n_start, n_end - n_start)));
        n_start = n_end + 1;
    }
    return vec_values;
}

// The upper half of a packed code, read unsigned.
inline int UpperHalf(int n_packed) { return static_cast<int>(static_cast<uint32_t>(n_packed) >> 16); }

// The parts of a report row id -(item x 1000 + location x 100 + number).
inline void SplitTempItemId(int n_id, int& n_item, int& n_location, int& n_number)
{
    const long long n_positive = -static_cast<long long>(n_id);
    n_item = static_cast<int>(n_positive / 1000);
    n_location = static_cast<int>((n_positive % 1000) / 100);
    n_number = static_cast<int>(n_positive % 100);
}
// The stored text of an item under a key qualifier: false (out unchanged)
// when nothing is stored; a missing query interface is reported with the
// owner's source file.
inline bool ReadStoredText(UDBInterface* p_db, int n_item, const std::string& str_qualifier, const char* sz_source,
                           std::string& str_out)
{
    if (p_db == nullptr)
    {
        UException::Assert("pDataHandler != NULL", "", sz_source, __LINE__);
        return false;
    }
    UDataBase* p_store = p_db->GetDataSource();
    if (p_store == nullptr || !p_store->HasFindData_Int(n_item, str_qualifier))
        return false;
    std::string str_text;
    if (!p_store->GetAnalysisData(str_text, std::to_string(n_item), str_qualifier))
        return false;
    str_out = str_text;
    return true;
}

// The stored text of a report row's item, fetched without asking first
// whether it exists; false without a store or a row.
inline bool FetchRowText(UDBInterface* p_db, int n_item, const std::string& str_qualifier, std::string& str_out)
{
    return p_db != nullptr && p_db->GetDataSource() != nullptr &&
           p_db->GetDataSource()->GetAnalysisData(str_out, std::to_string(n_item), str_qualifier);
}

// The captions of the codes joined by ",", empty captions keeping their
// place.
template <typename CaptionOf>
std::string JoinCaptions(const std::vector<int>& vec_values, CaptionOf caption_of)
{
    std::string str_names;
    for (size_t i = 0; i < vec_values.size(); ++i)
    {
        if (i > 0)
            str_names += ",";
        str_names += caption_of(vec_values[i]);
    }
    return str_names;
}
} // namespace analysis_item_text
