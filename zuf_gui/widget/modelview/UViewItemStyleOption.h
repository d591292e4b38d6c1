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
    // Filled by the views and painters that use them; the new list view
    // sets the first to 1 exactly when its layout flag is clear, and the
    // second to 2.
    int32_t m_nOption1 = 1;
    int16_t m_nOption2 = 2;
    int32_t m_nOption3 = 0;
    int32_t m_nOption4 = 1;
};
