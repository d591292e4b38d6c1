#pragma once

#include "ZufGuiExport.h"

class UColorChangableWidget;
class UImage;
class ULabel;
class UWidget;

// The two children of the first- and second-level titles: the skin icon
// at the left, vertically centred, and the grey caption filling the rest.
struct ZUF_GUI_EXPORT UDialogTitleParts
{
    UDialogTitleParts() = delete;

    // The icon of the name in the icon library, or null.
    static const UImage* Icon(const char* name);
    // A transparent picture child showing the icon, centred in the title's
    // height; null without the icon.
    static UWidget* MakeIcon(ULabel* title, const char* name);
    // The caption child at x, the rest of the title wide, in the font
    // group.
    static UColorChangableWidget* MakeText(ULabel* title, int x, const char* fontGroup);
    // The width left of the title at x (never below 0).
    static short RestWidth(ULabel* title, int x);
};
