/*
 * Builds the marker's picture once, in the constructor: icon to dot sequence to the USinglePtn
 * base.
 */
#include "UKeenThyroidRadarCtrl.h"

#include "UColorImage2DotSequenceLoader.h"
#include "UIconLib.h"
#include "UString.h"

#include <cstdint>

UKeenThyroidRadarCtrl::UKeenThyroidRadarCtrl(UObject* p_parent, int n_id, int n_x, int n_y)
    : USinglePtn(p_parent, n_id, n_x, n_y, s_nSize, s_nSize)
{
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString(s_szIconName), true);
    // If the icon or its dots cannot be had, the marker still exists at full size, with no bitmap
    // loaded.
    if (p_icon == nullptr)
        return;
    int16_t* p_dots = UColorImage2DotSequenceLoader::Load(p_icon, 0x010101u);
    if (p_dots == nullptr)
        return;
    LoadBitmap(p_dots);
    delete[] p_dots;
}

UKeenThyroidRadarCtrl::~UKeenThyroidRadarCtrl() = default;
