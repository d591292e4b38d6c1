#pragma once

#include "SUPPORT_STATE.h"
#include "ZufGuiExport.h"

// The colours of the rows of list-like views: two vertical gradients per
// row (upper half c1 to c2, lower half c3 to c4) and a text colour, picked
// by whether the row is selected, focused, under the mouse, odd or even.
// The colours are read from the system colour group once, when the
// instance is made; later changes to the group are not seen.
class ZUF_GUI_EXPORT UItemColorGenerator
{
public:
    // Made on first use and kept in the once-per-process values of the
    // delegates (UDelegateOnceValues).
    static UItemColorGenerator* Instance();

    void GetBKColor(bool selected, int focus, bool attended, bool evenRow, unsigned& c1, unsigned& c2,
                    unsigned& c3, unsigned& c4);
    unsigned GetFontColor(bool selected, int focus, bool attended);
    unsigned GetBorderColor();
    void SetColorGeneratorStyle(SUPPORT_STATE style);

    // The background records, in this order.
    enum
    {
        BK_SEL_FOCUS = 0,
        BK_SEL_NONFOCUS = 1,
        BK_NONSEL_ATTEND = 2,
        BK_NONSEL_ODD = 3,
        BK_NONSEL_EVEN = 4,
        BK_COUNT = 5
    };
    struct BkColors
    {
        unsigned m_nTopStart;
        unsigned m_nTopEnd;
        unsigned m_nBottomStart;
        unsigned m_nBottomEnd;
    };

    // Reads the colours from the system colour group; without one the
    // lack is reported and every colour is 0.
    UItemColorGenerator();
    UItemColorGenerator(const UItemColorGenerator&) = delete;
    UItemColorGenerator& operator=(const UItemColorGenerator&) = delete;

private:
    BkColors m_BkColors[BK_COUNT];
    unsigned m_nBorderColor;
    unsigned m_nFontColors[5]; // selected+focus, selected, attended, normal, normal
    SUPPORT_STATE m_eStyle;
};
