/*
 * Flattens the INI file into one string map on first use and answers lookups from memory
 * afterwards. FeatureKey joins a key, and GetValue finds its text and converts it at each call.
 */
#include "UKeenThyroidRadarLoc.h"

#include "UEnvironmentConfig.h"
#include "UIniProfile.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
std::unique_ptr<UKeenThyroidRadarLoc>& Slot()
{
    static std::unique_ptr<UKeenThyroidRadarLoc> s_pTable;
    return s_pTable;
}
} // namespace

UKeenThyroidRadarLoc* UKeenThyroidRadarLoc::GetInstance()
{
    std::unique_ptr<UKeenThyroidRadarLoc>& slot = Slot();
    if (!slot)
        slot.reset(new UKeenThyroidRadarLoc);
    return slot.get();
}

void UKeenThyroidRadarLoc::ResetForTesting()
{
    // Destroys the table, so a pointer taken from GetInstance earlier dangles.
    Slot().reset();
}

UKeenThyroidRadarLoc::UKeenThyroidRadarLoc()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(s_szLocationKey, true);
    if (sz_path == nullptr || *sz_path == '\0')
        return;
    UIniProfile profile;
    if (!profile.LoadFile(sz_path))
        return;
    UStringArray sections;
    profile.EnumSections(sections);
    UStrStrMap entries;
    for (int i = 0; i < sections.size(); ++i)
        profile.GetSectionEntries(sections[i], entries);
    const UStringArray keys = entries.GetKeySet();
    const UStringArray values = entries.GetValueSet();
    // Keys and values are paired by index; the shorter list ends the loop.
    for (int i = 0; i < keys.size() && i < values.size(); ++i)
        m_mapEntries[keys[i]] = values[i];
}

int UKeenThyroidRadarLoc::GetValue(const char* sz_key) const
{
    if (sz_key == nullptr)
        return 0;
    const auto it = m_mapEntries.find(sz_key);
    // Text such as "12px" gives 12 and "abc" gives 0, so a result of 0 does not prove the key
    // exists.
    return it == m_mapEntries.end() ? 0 : std::atoi(it->second.c_str());
}

std::string UKeenThyroidRadarLoc::FeatureKey(const char* sz_prefix, int n_points, const char* sz_suffix)
{
    char sz_key[128];
    // "Shape", 3 and "_X" give "Shape3_X"; a key over 127 characters is cut off there.
    std::snprintf(sz_key, sizeof(sz_key), "%s%d%s", sz_prefix, n_points, sz_suffix);
    return sz_key;
}
