#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

// The PW results with their result item ids, units and captions, in the
// order the PW dialogs list them. Built once from the definition graph
// (an item's own unit and caption) or else from the built-in rows.
class GAUGEWORK_EXPORT UPWParameterUnitCaptionMap
{
public:
    static constexpr int32_t s_nEntryNum = 41;
    static constexpr int32_t s_nCaptionSize = 256;

    struct Entry
    {
        int32_t nId;
        int32_t nUnit;
        char szCaption[s_nCaptionSize];
    };

    static UPWParameterUnitCaptionMap* GetInstance();

    int32_t GetPWParameterCount() const { return static_cast<int32_t>(m_vecEntry.size()); }
    // -1, 13000 and null for an index out of range.
    int32_t GetIdByIndex(int32_t n_index) const;
    int32_t GetPWParemeterUnitByIndex(int32_t n_index) const;
    const char* GetPWParameterCaptionByIndex(int32_t n_index) const;
    // The first entry of the id; null when none has it.
    const char* GetPWParameterCaption(int32_t n_id) const;
    // A negative unit or an unknown id changes nothing.
    void SetPWParemeterUnit(int32_t n_id, int32_t n_unit);
    // At most 255 characters are kept.
    void SetPWParameterCaption(int32_t n_id, const char* sz_caption);

    UPWParameterUnitCaptionMap(const UPWParameterUnitCaptionMap&) = default;
    UPWParameterUnitCaptionMap& operator=(const UPWParameterUnitCaptionMap&) = default;
    UPWParameterUnitCaptionMap& operator=(UPWParameterUnitCaptionMap&&) = default;

private:
    UPWParameterUnitCaptionMap();
    bool InRange(int32_t n_index) const { return n_index >= 0 && n_index < GetPWParameterCount(); }
    Entry* Find(int32_t n_id);

    std::vector<Entry> m_vecEntry;
};
