#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// The framework input codes of one mouse button: release, press, double
// click.
struct ZUF_GUI_EXPORT MouseButtonActionKlogId
{
    MouseButtonActionKlogId() = default;
    MouseButtonActionKlogId(int16_t release, int16_t press, int16_t doubleClick);

    int16_t m_nRelease = 0;
    int16_t m_nPress = 0;
    int16_t m_nDoubleClick = 0;
};
