/*
 * Saves a copy of the shared layout record, then overwrites both screen sizes; the destructor
 * assigns the copy back, which also undoes changes a test makes through Layout.
 */
#pragma once

// Screen sizes of the layout information for the scope; the whole record
// is put back afterwards.

#include "UZufGuiDataExchangeCenter.h"

class ScopedScreenSizes
{
public:
    // Leaving out the second size sets it to 0 instead of keeping the current one.
    ScopedScreenSizes(int width, int height, int secondWidth = 0, int secondHeight = 0)
        : m_Saved(*Layout())
    {
        Layout()->SetScreenWidth(static_cast<short>(width));
        Layout()->SetScreenHeight(static_cast<short>(height));
        Layout()->SetSecondScreenWidth(static_cast<short>(secondWidth));
        Layout()->SetSecondScreenHeight(static_cast<short>(secondHeight));
    }
    ~ScopedScreenSizes() { *Layout() = m_Saved; }
    ScopedScreenSizes(const ScopedScreenSizes&) = delete;
    ScopedScreenSizes& operator=(const ScopedScreenSizes&) = delete;

    static ZufLayoutInfo* Layout() { return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo(); }

private:
    ZufLayoutInfo m_Saved;
};
