#include "USearchEditTextUIDelegate.h"

#include "UEditTextUIDelegate.h"
#include "UPainter.h"
#include "USearchEditText.h"

#include <new>

USearchEditTextUIDelegate::USearchEditTextUIDelegate() = default;

USearchEditTextUIDelegate::~USearchEditTextUIDelegate() = default;

UGraphObject* USearchEditTextUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                                UCtrlAbstractFactory*)
{
    USearchEditText* edit =
        new (std::nothrow) USearchEditText(parent, id, x, y, width, UEditTextUIDelegate::EditHeight(height), nullptr);
    if (edit != nullptr)
        edit->SetBorderStyle(0, 1);
    return edit;
}

unsigned USearchEditTextUIDelegate::GetFontColor(UWidget* target)
{
    if (target == nullptr)
        return 0;
    return UEditTextUIDelegate::EditFontColour(GetWidgetColorGroup(target), target->GetWidgetState());
}

void USearchEditTextUIDelegate::PaintEvent(UGraphObject* target)
{
    USearchEditText* edit = dynamic_cast<USearchEditText*>(target);
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(edit);
    if (edit->Selecting())
        PaintEditTextHighlightBkGround(edit);
    edit->PaintErrorInputAreaBackGround(m_pPainter, InfoColour("EDITTEXT_WARNING_BACKGROUND"));
    PaintCaret(edit);
    edit->PaintCaption(m_pPainter, GetFontColor(edit), RoleColour(edit, "EDITTEXT_SELECTED_FONT"));
}

void USearchEditTextUIDelegate::PaintCaret(USearchEditText* edit)
{
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    if (edit->GetFocusState() != 0 && edit->CaretVisible())
        UEditTextUIDelegate::FillCaret(m_pPainter, edit, GetFontColor(edit));
}

void USearchEditTextUIDelegate::PaintEditTextHighlightBkGround(USearchEditText* edit)
{
    if (edit != nullptr && m_pPainter != nullptr)
        UEditTextUIDelegate::PaintHighlight(m_pPainter, edit, RoleColour(edit, "EDITTEXT_SELECTED_FOCUS_BACKGROUND"));
}
