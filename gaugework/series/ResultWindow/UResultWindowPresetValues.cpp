/*
 * Copies the preset values out of the accessor and decides whether a saved copy is worth putting
 * back.
 */
#include "UResultWindowPresetValues.h"

#include "UMeasPresetInfoAccessor.h"

bool UResultWindowPresetValues::IsValidBackupOf(const UResultWindowPresetValues& current) const
{
    // An empty backup fails at once on its config of -1. A filled one is compared by config alone,
    // so config 2 against a current 2 is refused even if sizes or colours differ.
    return nFontSizeConfig >= 0 && nAscFontSize > 0 && nExtFontSize > 0 && nRulerMarkerSize > 0 &&
           nRowHeight > 0 && nFontSizeConfig != current.nFontSizeConfig;
}

void UResultWindowPresetValues::ReadFrom(UMeasPresetInfoAccessor& accessor)
{
    nFontSizeConfig = accessor.GetRstWinFontSizeConfig();
    nAscFontSize = accessor.GetRstWinAscFontSize();
    nExtFontSize = accessor.GetRstWinExtFontSize();
    nRulerMarkerSize = accessor.GetRstWinRulerMarkerSize();
    nRowHeight = accessor.GetRstWinRowHeight();
    nActiveColor = accessor.GetRstWinActiveColor();
    nInactiveColor = accessor.GetRstWinInactiveColor();
}
