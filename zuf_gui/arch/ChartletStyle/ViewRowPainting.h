#pragma once

#include "UColorGroup.h"
#include "UItemColorGenerator.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UViewItemStyleOption.h"

// What the row painters of the tree, list-control and table delegates
// share.

// A row band (right and bottom excluded) as two vertical gradients, the
// upper half down to mid = top + height / 2 and the lower half below it,
// in the colours the item colour generator picks for the row's state.
inline void PaintViewRowGradient(UPainter* painter, const URect& row, bool selected, int focus, bool attended,
                                 bool even)
{
    unsigned c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    UItemColorGenerator::Instance()->GetBKColor(selected, focus, attended, even, c0, c1, c2, c3);
    const int mid = row.Top() + (row.Bottom() - row.Top()) / 2;
    painter->FillLinearGradientRect(static_cast<short>(row.Left()), static_cast<short>(row.Top()),
                                    static_cast<short>(row.Right() - 1), static_cast<short>(mid), c0, c1, Vertical);
    painter->FillLinearGradientRect(static_cast<short>(row.Left()), static_cast<short>(mid + 1),
                                    static_cast<short>(row.Right() - 1), static_cast<short>(row.Bottom() - 1), c2, c3,
                                    Vertical);
}

// Whether a rectangle in the widget's own coordinates, moved to the
// screen by the widget's position, meets the painter's clip.
inline bool ViewRectMeetsClip(const UPainter* painter, URect rect, int screenX, int screenY)
{
    rect.Offset(screenX, screenY);
    const URegion* clip = painter->GetPaintRegion();
    return clip != nullptr && clip->RectInRegion(rect);
}

// A colour role of a group; 0 without a group.
inline unsigned ViewRoleColour(const UColorGroup* group, const char* role)
{
    return group != nullptr ? group->GetSysColor(UString(role)) : 0u;
}

// The colours of the cells of a list-control or new-tree row: the list's
// text and background, those of a selected row with or without the view's
// focus, and the highlight colour of matched pieces.
inline void ViewRowCellColours(const UColorGroup* group, bool selected, bool focused, UViewItemStyleOption& option)
{
    option.m_nTextColor = ViewRoleColour(group, "LISTVIEW_NORMAL_FONT");
    option.m_nBkColor = ViewRoleColour(group, "LISTVIEW_BACKGROUND");
    if (selected)
    {
        option.m_nTextColor =
            ViewRoleColour(group, focused ? "LISTVIEW_SELECTED_FOCUS_FONT" : "LISTVIEW_SELECTED_NONFOCUS_FONT");
        option.m_nBkColor =
            ViewRoleColour(group, focused ? "LISTITEM_SELECTED_FOCUS_BACKGROUND" : "LISTITEM_SELECTED_NONFOCUS_BACKGROUND");
    }
    option.m_nHighlightColor = ViewRoleColour(group, "LISTVIEW_HIGHLIGHT_TEXT_FONT");
}
