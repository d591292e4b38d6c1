/*
 * Makes formatted edits and paints them, with the font and selection colours looked up here and
 * the drawing of caption and caret left to the edit. It reuses the background and font colour
 * rules of the edit delegate but replaces its paint order, with no separate highlight step.
 */
#include "UFormatEditTextUIDel.h"

#include "UFormatEditText.h"

#include <new>

UFormatEditTextUIDel::UFormatEditTextUIDel() = default;

UFormatEditTextUIDel::~UFormatEditTextUIDel() = default;

UGraphObject* UFormatEditTextUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                           UCtrlAbstractFactory*)
{
    return new (std::nothrow) UFormatEditText(parent, id, x, y, width, height);
}

void UFormatEditTextUIDel::PaintEvent(UGraphObject* target)
{
    UFormatEditText* edit = dynamic_cast<UFormatEditText*>(target);
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(edit);
    const unsigned font = GetFontColor(edit);
    const unsigned selectedBackground = RoleColour(edit, "EDITTEXT_SELECTED_FOCUS_BACKGROUND");
    const unsigned selectedFont = RoleColour(edit, "EDITTEXT_SELECTED_FONT");
    const bool readOnly = edit->IsReadOnly();
    // This changes the edit itself, not just this paint, and must come before PaintCaption so that
    // no field is drawn as selected.
    if (readOnly)
        edit->SetAllSelected(false);
    edit->PaintCaption(m_pPainter, font, selectedBackground, selectedFont);
    if (!readOnly)
        edit->PaintCaret(m_pPainter, font);
}
