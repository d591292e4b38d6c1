#pragma once

// The result-window values of the host's presets as the windows, panels
// and rows read them, with the fallbacks they use when the host has none.

#include "GaugeworkExport.h"

#include <cstdint>

class UWidget;

class GAUGEWORK_EXPORT UResultWindowStyle
{
public:
    static constexpr int s_nDefaultRowHeight = 28;

    // The preset row height; 28 when it is 0 or less or no host is there.
    static int RowHeight();
    static uint32_t ActiveColor();
    static uint32_t InactiveColor();
    // -1 without a host.
    static int FontSizeConfig();
    static int CursorType();
    static int AsciiFontSize();
    static int ExtFontSize();
    // The host's answer for a result-window widget type, the type itself
    // without a host's id converter.
    static int ExternalWidgetType(int n_type);
    // The "ResultWindow" font group, sized by the preset's ASCII and
    // extended font sizes where they are above 0.
    static void ApplyFont(UWidget* p_widget);
};
