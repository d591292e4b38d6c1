#include "UFormatEditText.h"

#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UPainter.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

UFormatEditText::UFormatEditText(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mCaretHabitatFieldIndex(-1), mScrollOffset(0), mReadOnly(false),
      mCaretVisible(false), mAllSelected(false)
{
    SetBorderStyle(3, 1);
    InitFocus();
    const int margin = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("EditorTextHmargin", 0);
    SetTextHMargin(static_cast<short>(margin), -1);
    SetClipImgName("RectGenerator_Pic");
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UFormatEditText::~UFormatEditText() = default;

UWidget::UWidgetState UFormatEditText::GetWidgetState()
{
    return UEditText::EditWidgetState(*this);
}

void UFormatEditText::PaintCaption(UPainter*, const unsigned&, const unsigned&, const unsigned&)
{
    // The row is made of fields, and this editor holds none: an empty row
    // paints nothing.
}

short UFormatEditText::GetCaretRelativePosiX()
{
    // The row start; without fields nothing stands before the caret.
    return static_cast<short>(GetTextPosi(UString()).GetX() - GetPosi()->GetX() - mScrollOffset);
}

void UFormatEditText::PaintCaret(UPainter* painter, unsigned colour)
{
    if (painter == nullptr || !IsFocusActive() || !mCaretVisible)
        return;
    UFontDescriptor* font = GetTextFont();
    const int line = font != nullptr ? font->LineHeight() : 0;
    const int x = GetCaretRelativePosiX();
    const int top = (GetHeight() - line) / 2;
    painter->SetPenColor(colour);
    painter->WriteVLine(x, top, top + line - 1);
}

void UFormatEditText::SetAllSelected(bool selected)
{
    mAllSelected = selected;
    Repaint();
}

void UFormatEditText::SetCaretVisible(bool visible)
{
    if (mCaretVisible == visible)
        return;
    mCaretVisible = visible;
    Repaint();
}

void UFormatEditText::SetScrollOffset(short offset)
{
    mScrollOffset = offset < 0 ? 0 : offset;
    Repaint();
}
