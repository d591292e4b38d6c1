/*
 * Paints a single-line edit in layers, where each step may cover the one before. PaintEvent sets
 * the order and looks up the colours, while the static helpers do the colour lookup, height rule,
 * caret and highlight from their arguments alone, so another delegate can call them without an
 * instance. Positions from the edit share the coordinates of GetPosi, and the helpers subtract
 * that position before they draw.
 */
#include "UEditTextUIDelegate.h"

#include "UColorGroup.h"
#include "UDelegateOnceValues.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"

#include <algorithm>
#include <new>

UEditTextUIDelegate::UEditTextUIDelegate() = default;

UEditTextUIDelegate::~UEditTextUIDelegate() = default;

unsigned UEditTextUIDelegate::EditFontColour(UColorGroup* group, UWidgetState state)
{
    if (group == nullptr)
        return 0;
    // States that the switch does not list keep this role.
    const char* role = "EDITTEXT_NORMAL_FONT";
    switch (state)
    {
    case STATE_DISABLE:
    case STATE_DISABLE_SELECTED:
        role = "EDITTEXT_DISABLE_FONT";
        break;
    case STATE_FLOAT:
    case STATE_FLOAT_SELECTED:
        role = "EDITTEXT_FLOAT_FONT";
        break;
    case STATE_ACTIVE:
        role = "EDITTEXT_ACTIVE_FONT";
        break;
    case STATE_READONLY:
        role = "EDITTEXT_READONLY_FONT";
        break;
    case STATE_SELECTED:
        role = "EDITTEXT_SELECTED_FONT";
        break;
    // The storage states share one label role, so a disabled or floating storage edit has the same
    // font colour as a normal one.
    case STATE_STORAGE_NORMAL:
    case STATE_STORAGE_DISABLE:
    case STATE_STORAGE_FLOAT:
        role = "LABEL_STORAGE_NORMAL_FONT";
        break;
    default:
        break;
    }
    return group->GetSysColor(UString(role));
}

unsigned UEditTextUIDelegate::GetFontColor(UWidget* target)
{
    if (target == nullptr)
        return 0;
    return EditFontColour(GetWidgetColorGroup(target), target->GetWidgetState());
}

short UEditTextUIDelegate::EditHeight(short requested)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinEditTextHeight");
    return static_cast<short>(std::max<int>(requested, minimum));
}

UGraphObject* UEditTextUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                          UCtrlAbstractFactory*)
{
    UEditText* edit = new (std::nothrow) UEditText(parent, id, x, y, width, EditHeight(height), nullptr);
    if (edit != nullptr)
        edit->SetBorderStyle(0, 1);
    return edit;
}

void UEditTextUIDelegate::PaintEvent(UGraphObject* target)
{
    UEditText* edit = dynamic_cast<UEditText*>(target);
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(edit);
    // The highlight has to go between background and caption: earlier it would be painted over,
    // later it would hide the selected text.
    if (edit->Selecting())
        PaintEditTextHighlightBkGround(edit);
    edit->PaintErrorInputAreaBackGround(m_pPainter, InfoColour("EDITTEXT_WARNING_BACKGROUND"));
    PaintCaret(edit);
    edit->PaintCaption(m_pPainter, GetFontColor(edit), RoleColour(edit, "EDITTEXT_SELECTED_FONT"));
}

void UEditTextUIDelegate::PaintCaret(UEditText* edit)
{
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    if (edit->GetFocusState() != 0 && edit->CaretVisible())
        FillCaret(m_pPainter, edit, GetFontColor(edit));
}

void UEditTextUIDelegate::FillCaret(UPainter* painter, UEditText* edit, unsigned colour)
{
    URect caret = edit->GetCaretRect();
    // Moves the rectangle from the coordinates of GetPosi to the edit's own, in which the painter
    // draws.
    caret.Offset(-edit->GetPosi()->GetX(), -edit->GetPosi()->GetY());
    painter->SetBrushColor(colour);
    // The right and bottom edges are taken as one past the caret, so a caret from 10 to 12 is
    // filled from 10 to 11.
    painter->FillRectangle(caret.Left(), caret.Top(), caret.Right() - 1, caret.Bottom() - 1);
}

void UEditTextUIDelegate::PaintEditTextHighlightBkGround(UEditText* edit)
{
    if (edit != nullptr && m_pPainter != nullptr)
        PaintHighlight(m_pPainter, edit, RoleColour(edit, "EDITTEXT_SELECTED_FOCUS_BACKGROUND"));
}

void UEditTextUIDelegate::PaintHighlight(UPainter* painter, UEditText* edit, unsigned colour)
{
    const int ex = edit->GetPosi()->GetX(), ey = edit->GetPosi()->GetY();
    const int first = edit->SubStringStartingNum();
    // GetCharPosi is asked about the visible text only, so the index must count from its first
    // character and not be negative. With 5 characters scrolled off, a selection starting at 8
    // gives index 3, and one starting at 2 is raised to 5 and gives index 0.
    const int anchor = std::max(edit->GetSelStartIndex(), first);
    const char* visible = edit->GetVisibleCaption();
    const UString shown(visible != nullptr ? visible : "");
    const int ax = edit->GetCharPosi(shown, static_cast<short>(anchor - first)).GetX() - ex;
    const UPoint caret = edit->CaretPosi();
    const int cx = caret.GetX() - ex;
    // Anchor and caret at the same x enclose nothing, so no sliver is drawn.
    if (ax == cx)
        return;
    // The caret can stand on either side of the anchor, so the two are put in order before
    // filling.
    const int left = std::min(ax, cx);
    const int userRight = edit->GetTextPosi(shown).GetX() + edit->UserAreaWidth() - ex;
    // Only the right end is limited, to the text start plus the user area's width: with a limit of
    // 150, a caret at 170 ends the highlight at 150.
    const int right = std::min(std::max(ax, cx), userRight);
    const int top = caret.GetY() - ey;
    const UFontDescriptor* font = edit->GetTextFont();
    int bottom = top + (font != nullptr ? font->MaxGlyphHeight() : 0);
    const int border = edit->GetBorderThickness();
    // In an edit 30 high with a border of 1, a bottom of 29 or more becomes 28, which leaves the
    // border row untouched. Without a font, bottom starts out equal to top.
    if (bottom >= edit->GetHeight() - border)
        bottom = edit->GetHeight() - border - 1;
    painter->SetBrushColor(colour);
    painter->FillRectangle(left, top, right, bottom);
}
