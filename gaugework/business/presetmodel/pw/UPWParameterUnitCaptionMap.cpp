/*
 * Keeps one process-wide table of PW results, each with an id, a unit and a caption. The
 * constructor fills it in row order, taking unit and caption from the definition graph where the
 * item exists and from the built-in row otherwise. Lookups then go by list index or by id, and the
 * setters overwrite single entries in place, so a change reaches later readers of the shared
 * instance.
 */
#include "UPWParameterUnitCaptionMap.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"

#include <cstring>
#include <string>

namespace
{
// Unit code handed out when an index is out of range; the PI and RI rows use it too.
constexpr int32_t kPlainNumber = 13000;

struct Row
{
    int32_t nId;
    int32_t nUnit;
    const char* szCaption;
};
// Row 17 is the heart-rate ratio whose caption is the one character of code 4.
const Row kRows[UPWParameterUnitCaptionMap::s_nEntryNum] = {
    {100136, 5002, "PS"},     {100137, 5002, "ED"},       {100138, 5002, "MD"},
    {100139, 5002, "TAMAX"},  {113790, 5002, "TAMEAN"},   {100180, 4002, "PPG"},
    {100140, 4002, "MPG"},    {113794, 4002, "MMPG"},     {100141, 19000, "VTI"},
    {100181, 13000, "PI"},    {100182, 13000, "RI"},      {100183, 13000, "S/D"},
    {100184, 13000, "D/S"},   {100142, 10002, "AT"},      {100143, 10002, "DT"},
    {100144, 11000, "HR"},    {112508, 5002, "PV#04"},    {100145, 12000, "\x04"},
    {114010, 7001, "Vol Flow(TAMAX)"}, {114184, 7001, "Vol Flow(TAMEAN)"},
    {114900, 3001, "Vas Diam"}, {114179, 2002, "Vas Area"},
    {110264, 5002, "Vmax"},   {110265, 5002, "Vmean"},    {110266, 4002, "PGmean"},
    {110329, 4002, "PGmax"},  {110324, 18000, "SV"},      {110326, 13000, "SI"},
    {110328, 13000, "CI"},    {110327, 7002, "CO"},       {129971, 7002, "CO"},
    {129970, 18000, "SV"},    {129968, 11000, "HR"},      {129967, 19000, "VTI"},
    {129966, 5002, "Vmax"},   {129975, 4002, "PGmax"},    {129973, 5002, "Vmean"},
    {129974, 4002, "PGmean"}, {129977, 13000, "CI"},      {129976, 13000, "SI"},
    {110263, 3001, "LVOT Diam"},
};

// Null is taken as an empty text. strncpy writes no terminator when the source fills the 255
// bytes, so the last byte is set by hand.
void CopyCaption(char* sz_dst, const char* sz_src)
{
    std::strncpy(sz_dst, sz_src != nullptr ? sz_src : "", UPWParameterUnitCaptionMap::s_nCaptionSize - 1);
    sz_dst[UPWParameterUnitCaptionMap::s_nCaptionSize - 1] = '\0';
}
} // namespace

UPWParameterUnitCaptionMap* UPWParameterUnitCaptionMap::GetInstance()
{
    // Built on the first call, and only once even when threads race; item definitions changed
    // later are not picked up.
    static UPWParameterUnitCaptionMap s_inst;
    return &s_inst;
}

UPWParameterUnitCaptionMap::UPWParameterUnitCaptionMap()
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    m_vecEntry.reserve(s_nEntryNum);
    for (const Row& row : kRows)
    {
        Entry entry{row.nId, row.nUnit, {}};
        UBaseMeasItemDefEx* p_item = p_manager != nullptr ? p_manager->GetItemById(row.nId) : nullptr;
        if (p_item != nullptr)
        {
            entry.nUnit = p_item->GetUnit();
            CopyCaption(entry.szCaption, p_item->GetCaption());
        }
        else
        {
            // The row's caption is the translation key. The string gives NLSTranslate a writable
            // copy instead of the literal.
            std::string str_key = row.szCaption;
            CopyCaption(entry.szCaption, NLSTranslate(str_key.data()));
        }
        // The entry is appended in either case, so an index here is the same as in kRows.
        m_vecEntry.push_back(entry);
    }
}

int32_t UPWParameterUnitCaptionMap::GetIdByIndex(int32_t n_index) const
{
    return InRange(n_index) ? m_vecEntry[n_index].nId : -1;
}

int32_t UPWParameterUnitCaptionMap::GetPWParemeterUnitByIndex(int32_t n_index) const
{
    return InRange(n_index) ? m_vecEntry[n_index].nUnit : kPlainNumber;
}

const char* UPWParameterUnitCaptionMap::GetPWParameterCaptionByIndex(int32_t n_index) const
{
    return InRange(n_index) ? m_vecEntry[n_index].szCaption : nullptr;
}

UPWParameterUnitCaptionMap::Entry* UPWParameterUnitCaptionMap::Find(int32_t n_id)
{
    for (Entry& entry : m_vecEntry)
        if (entry.nId == n_id)
            return &entry;
    return nullptr;
}

const char* UPWParameterUnitCaptionMap::GetPWParameterCaption(int32_t n_id) const
{
    // The cast lets this const method share Find; the entry is only read here.
    const Entry* p_entry = const_cast<UPWParameterUnitCaptionMap*>(this)->Find(n_id);
    return p_entry != nullptr ? p_entry->szCaption : nullptr;
}

void UPWParameterUnitCaptionMap::SetPWParemeterUnit(int32_t n_id, int32_t n_unit)
{
    Entry* p_entry = n_unit >= 0 ? Find(n_id) : nullptr;
    if (p_entry != nullptr)
        p_entry->nUnit = n_unit;
}

void UPWParameterUnitCaptionMap::SetPWParameterCaption(int32_t n_id, const char* sz_caption)
{
    Entry* p_entry = Find(n_id);
    if (p_entry != nullptr)
        CopyCaption(p_entry->szCaption, sz_caption);
}
