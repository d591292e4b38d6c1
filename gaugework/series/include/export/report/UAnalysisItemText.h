#pragma once

// The stored text of an analysis item's value list, shared by the breast and
// the thyroid findings: signed decimal numbers joined by ";". Reading skips
// empty pieces and takes each piece's leading decimal digits (0 for none).

#include "NLSTranslate.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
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

// The longest stored text: what a value holder carries.
constexpr size_t kMaxTextLength = UDBStrData::MAX_LENGTH;

// The stored text of a list: the values joined by ";".
inline std::string BuildText(const std::vector<int>& vec_values)
{
    std::string str_text;
    for (size_t i = 0; i < vec_values.size(); ++i)
    {
        if (i > 0)
            str_text += ";";
        str_text += std::to_string(vec_values[i]);
    }
    return str_text;
}

// The translation of a caption key; the key itself where there is none.
inline std::string Translated(const std::string& str_key)
{
    std::string str_copy = str_key;
    const char* sz_text = NLSTranslate(str_copy.data());
    return sz_text != nullptr ? std::string(sz_text) : str_key;
}

// The translated caption the table gives a code; empty for a code it
// lacks.
inline std::string CaptionIn(const std::map<int, const char*>& map_keys, int n_code)
{
    const auto it = map_keys.find(n_code);
    return it == map_keys.end() ? std::string() : Translated(it->second);
}

// Codes above this are packed (value x 65536 + mark).
constexpr int kPackedAbove = 10000;

// The upper half of a packed code, read unsigned.
inline int UpperHalf(int n_packed) { return static_cast<int>(static_cast<uint32_t>(n_packed) >> 16); }
// A value with its edited mark: value x 65536 + mark, in 32 bits (so -1
// packs to a code whose upper half reads 65535).
inline int Pack(int n_value, bool b_mark)
{
    return static_cast<int>((static_cast<uint32_t>(n_value) << 16) | (b_mark ? 1U : 0U));
}
inline bool MarkOf(int n_packed) { return (n_packed & 0xFFFF) == 1; }
// The first element decoded, 65535 reading -1.
inline int DecodedValue(int n_packed)
{
    const int n_value = UpperHalf(n_packed);
    return n_value == 0xFFFF ? -1 : n_value;
}

// Stores the list's text under the item and the key qualifier; an empty
// list removes the item. A missing query interface, and a text longer than
// a value holder carries (a cut list would store other values), are
// reported and store nothing.
inline bool SaveValues(UDBInterface* p_db, int n_item, UMeasQualifier& qualifier, const std::vector<int>& vec_values,
                       const char* sz_source)
{
    if (p_db == nullptr)
    {
        UException::Assert("pDataHandler != NULL", "", sz_source, __LINE__);
        return false;
    }
    const std::string str_text = BuildText(vec_values);
    if (str_text.size() > kMaxTextLength)
    {
        UException::Assert("str_value.size() <= 1024", "analysis item text too long, not stored", sz_source,
                           __LINE__);
        return false;
    }
    UDBStrData data;
    data.SetValue(str_text);
    data.SetFlag(str_text.empty() ? MEAS_DATA_NO_VALUE : MEAS_DATA_HAS_VALUE);
    p_db->SaveBreastFindData(data, n_item, &qualifier);
    return true;
}

// Removes the items first to last of a key from the open exam's store.
inline bool ClearItems(int n_first, int n_last, const std::string& str_qualifier)
{
    UDataBase* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return true;
    for (int n_item = n_first; n_item <= n_last; ++n_item)
        p_store->ClearAnalysisData(std::to_string(n_item), str_qualifier);
    return true;
}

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

// The values stored as the find data of an item under a qualifier; false
// without a store, a qualifier or a value.
inline bool StoredFindValues(UDBInterface* p_db, int n_item, const UMeasQualifier* p_qualifier,
                             std::vector<int>& vec_out)
{
    if (p_db == nullptr)
        return false;
    UDBStrData data;
    p_db->GetFindDataStrValue(data, n_item, p_qualifier);
    if (!data.HasValue())
        return false;
    vec_out = ParseValues(data.GetValue());
    return true;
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
