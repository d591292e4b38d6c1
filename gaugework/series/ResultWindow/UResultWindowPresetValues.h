#pragma once

// The result-window preset values in force, or saved before a preview.

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasPresetInfoAccessor;

struct GAUGEWORK_EXPORT UResultWindowPresetValues
{
    uint32_t nActiveColor = 0;
    uint32_t nInactiveColor = 0;
    int32_t nFontSizeConfig = -1;
    int32_t nAscFontSize = 0;
    int32_t nExtFontSize = 0;
    int32_t nRulerMarkerSize = 0;
    int32_t nRowHeight = 0;

    // The state of a backup that holds nothing.
    static UResultWindowPresetValues Empty() { return UResultWindowPresetValues{}; }
    // A backup worth restoring over the current record.
    bool IsValidBackupOf(const UResultWindowPresetValues& current) const;
    // The accessor's values.
    void ReadFrom(UMeasPresetInfoAccessor& accessor);

    bool operator==(const UResultWindowPresetValues& other) const = default;
};
