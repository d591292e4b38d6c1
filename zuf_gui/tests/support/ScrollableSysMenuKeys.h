#pragma once

// The layout keys the scrollable system menu panels' tests share: menus
// 100 to 300 wide, a 2-pixel title line, a 10-pixel bottom banner and
// panels at most 400 high.

#include "ScopedLayoutKeys.h"

inline void SetScrollableSysMenuKeys(ScopedLayoutKeys& keys)
{
    keys.Set("ZUF_Max_Menu_Width", "300");
    keys.Set("ZUF_Min_Menu_Width", "100");
    keys.Set("SysMenuHorizontalLineHeight", "2");
    keys.Set("SysMenuBottomBannerHeight", "10");
    keys.Set("ShadowPanelMaxHeight", "400");
}
