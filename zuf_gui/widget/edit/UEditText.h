#pragma once

#include "URect.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UEditCtrlVerifier;
class UPainter;

// The single-line text-entry control. It keeps its text as bytes and every
// position the user sees (caret, selection anchor, first visible character)
// as a character index; the caption the widget holds is the text from the
// first visible character on, and the visible caption the part of it that
// fits the user area. Its delegate decides the colours and the order of
// painting; the edit paints its own caption runs and answers where its caret
// and characters are.
class ZUF_GUI_EXPORT UEditText : public UWidget
{
public:
    // A null verifier gets one that accepts everything; the edit owns it.
    UEditText(UObject* parent, int id, short x, short y, short width, short height,
              UEditCtrlVerifier* verifier = nullptr);
    ~UEditText() override;

    int GetType() const override { return 9; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The state rule of the single-line editors: the storage states in the
    // reversed run mode, else disabled, active (holding the focus), float
    // (mouse over or highlighted), normal.
    static UWidgetState EditWidgetState(UWidget& edit);

    // --- painting helpers the delegate calls -------------------------------------
    // Marks the invalid input area; the plain edit has none.
    virtual void PaintErrorInputAreaBackGround(UPainter* painter, unsigned colour);
    // The one-pixel caret, absolute.
    virtual URect GetCaretRect();
    // The visible caption in runs: unselected in `normal`, selected in
    // `selected`, cut to the user area.
    virtual void PaintCaption(UPainter* painter, unsigned normal, unsigned selected);
    // Where the caret stands, absolute.
    UPoint CaretPosi();
    // Where character n of the text starts, absolute.
    UPoint GetCharPosi(const UString& text, short n);

    // --- text ----------------------------------------------------------------------------
    // Replaces the text (cut at the byte limit, on a character boundary) and
    // lays the caption out again; the caret stays within the text.
    void SetCaption(const char* text) override;
    void SetCaption(const UString& text) override;
    const char* GetCaption() override;
    // The area right of the text start up to the right border, margin or
    // rounded corner.
    int UserAreaWidth() override;
    virtual int UserAreaRightLimited() const;
    void SetTextAlign(UTextHAlign h, UTextVAlign v) override;
    bool ReallocCaption(const UString& caption) override;
    void OnTextFontChanged() override;
    // Byte length of the first n characters of text.
    int CharToByte(const char* text, int n) const;
    int GetCharNum() const;
    int GetLimitBytes() const;
    void LimitBytes(short bytes) { mLimitBytes = bytes; }
    void SetFillChar(char c);
    char GetFillChar() const { return mFillChar; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool GetReadOnly() const { return mReadOnly; }
    // Takes ownership; null gives one that accepts everything.
    void SetVerifier(UEditCtrlVerifier* verifier);
    UEditCtrlVerifier* GetVerifier() const { return mVerifier; }

    // --- caret, selection and scrolling ----------------------------------------------
    // Ignored for a negative index, one past the text, or the current one.
    void SetCaretPos(short pos);
    int GetCaretPosi() const override { return mCaretPos; }
    bool CaretVisible() const { return mCaretVisible; }
    void SetCaretVisible(bool visible);
    void SetSelStart(short anchor) { mSelStart = anchor; }
    int GetSelStartIndex() const { return mSelStart; }
    bool Selecting() const { return mSelecting; }
    void SetSelecting(bool on);
    // Anchor at start, caret at end; an empty text is left alone.
    void SetSelected(int start, int end);
    virtual void SetAllSelected();
    short SubStringStartingNum() const { return mSubStringStart; }
    // Scrolls so that the character becomes the first visible one; ignored
    // outside 0..character count.
    void SetSubStringStart(short first);
    int SubStringEndingNum();

protected:
    virtual void ChangeSelectingValue(bool on) { mSelecting = on; }
    // The byte offset of the first visible character.
    virtual int ExtraByteIndex();
    // Lays the caption out from the first visible character (or as fill
    // characters) and marks the input area for repaint.
    void DoScrollRefresh();
    // The text shown from the first visible character on.
    UString ShownText();
    const UString& Text() const { return mText; }
    void InvalidateInputArea();

private:
    // The summed glyph widths of `bytes` bytes of text.
    int TextWidth(const char* text, int bytes) const;

    int16_t mSubStringStart;
    UString mText;
    UEditCtrlVerifier* mVerifier;
    int16_t mLimitBytes;
    bool mReadOnly;
    char mFillChar;
    int16_t mDefaultLimitBytes;
    int32_t mSelStart;
    bool mSelecting;
    bool mCaretVisible;
    int16_t mCaretPos;
    int16_t mLaidOutWidth;
};
