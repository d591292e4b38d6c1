#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UPainter;

// A single-line editor whose text is a row of fields with fixed separators
// between them (addresses, dates, week-and-day values). It derives from the
// widget directly; its delegate calls back into it for the caption and the
// caret. The row is scrolled horizontally by a pixel offset.
class ZUF_GUI_EXPORT UFormatEditText : public UWidget
{
public:
    UFormatEditText(UObject* parent, int id, short x, short y, short width, short height);
    ~UFormatEditText() override;

    int GetType() const override { return 64; }
    using UWidget::GetWidgetState;
    // The single-line edit's rule: storage states, disabled, active, float,
    // normal.
    UWidgetState GetWidgetState() override;

    // Paints the fields from the row start; nothing without fields.
    virtual void PaintCaption(UPainter* painter, const unsigned& normal, const unsigned& selectedBackground,
                              const unsigned& selectedText);
    // With the focus state and a visible caret: a vertical line one text line
    // tall, centred in the height, at the caret's x.
    virtual void PaintCaret(UPainter* painter, unsigned colour);
    // Selects or deselects every field, then repaints.
    virtual void SetAllSelected(bool selected);
    // The row start (relative to the widget, less the scroll offset) plus
    // the text before the caret.
    virtual short GetCaretRelativePosiX();

    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool GetCaretVisible() const { return mCaretVisible; }
    void SetCaretVisible(bool visible);
    short GetScrollOffset() const { return mScrollOffset; }
    void SetScrollOffset(short offset);
    int GetCurFieldIndex() const { return mCaretHabitatFieldIndex; }
    // Whether SetAllSelected(true) was the last selection change.
    bool IsAllSelected() const { return mAllSelected; }

private:
    int32_t mCaretHabitatFieldIndex;
    int16_t mScrollOffset;
    bool mReadOnly;
    bool mCaretVisible;
    bool mAllSelected;
};
