#pragma once

#include "ULayoutAlign.h"
#include "URect.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UFontDescriptor;

// What a view hands to a delegate for one cell: where it is, its state,
// its colours and its font.
class ZUF_GUI_EXPORT UViewItemStyleOption
{
public:
    // State flags.
    enum : uint32_t
    {
        State_CurrentFocused = 0x8, // the current item of a focused view
        State_Selected = 0x40,
        State_Attended = 0x800, // under the mouse
    };

    UViewItemStyleOption() = default;
    UViewItemStyleOption(const UViewItemStyleOption&) = default;
    UViewItemStyleOption& operator=(const UViewItemStyleOption&) = default;
    virtual ~UViewItemStyleOption() = default;

    URect m_Rect;
    // The expand-sign box of a tree row.
    URect m_DecorationRect;
    bool m_bHasChildren = false;
    uint32_t m_nState = 0;
    // Texts wider than the cell are cut with "...".
    bool m_bTextCut = true;
    unsigned m_nBkColor = 0;
    unsigned m_nTextColor = 0;
    unsigned m_nHighlightColor = 0;
    const UFontDescriptor* m_pFont = nullptr;
    LayoutHAlign m_eTextHAlign = Align_Left;
};
