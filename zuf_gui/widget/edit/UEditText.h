#pragma once

#include "URect.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UEditCtrlVerifier;
class UMouseResApplicant;
class UPainter;

// The single-line text-entry control. It keeps its text as bytes and every
// position the user sees (caret, selection anchor, first visible character)
// as a character index; the caption the widget holds is the text from the
// first visible character on, and the visible caption the part of it that
// fits the user area. Its delegate decides the colours and the order of
// painting; the edit paints its own caption runs and answers where its caret
// and characters are. Keys, composed text, the mouse and the focus drive the
// editing operations; changes reach the parent as child mail and requests.
class ZUF_GUI_EXPORT UEditText : public UWidget
{
public:
    // Child mail and requests the edit sends its parent.
    enum : int
    {
        MAIL_TEXT_CHANGED = 0x1002012,
        MAIL_INPUT_REFUSED = 0x1002069,
        REQ_LIMIT_REACHED = 0x100206A,
        NOTE_FOCUS_GAINED = 0x1002011,
        NOTE_FOCUS_LOST = 0x1002010,
        REQ_FOCUS_NEXT = 0x100201D,
        REQ_EDITOR_TYPED = 0x100209F,
    };
    // Composed text of the input methods; lParam points at the text.
    static constexpr int MSG_STRING_INPUT = 0x100101E;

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
    // Null for an empty text.
    const char* GetInputText() override;
    // "******" for a hidden or masked non-empty text.
    UString GetLogCaption() override;
    // Deletes the selection (or, overwriting, the next character) and
    // inserts the text.
    void InsertString(const char* text);
    // Case-insensitive comparison of the two texts.
    virtual int Compare(UEditText* other);
    // The area right of the text start up to the right border, margin or
    // rounded corner.
    int UserAreaWidth() override;
    virtual int UserAreaRightLimited() const;
    // The widget width inside the border.
    int WindowWidth() const;
    void SetTextAlign(UTextHAlign h, UTextVAlign v) override;
    bool ReallocCaption(const UString& caption) override;
    void OnTextFontChanged() override;
    void SetCornerLongRadius(int radius) override;
    void SetCornerEnable(UCornerDirection dir, bool enable) override;
    void SetCornerEnable(bool enable) override;
    // Byte length of the first n characters of text.
    int CharToByte(const char* text, int n) const;
    // How many leading characters of text start before the width is
    // reached.
    int CutString(const char* p_string, int width) const;
    int GetCharNum() const;
    int GetLimitBytes() const;
    void LimitBytes(short bytes) { mLimitBytes = bytes; }
    void SetFillChar(char c);
    char GetFillChar() const { return mFillChar; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool GetReadOnly() const { return mReadOnly; }
    void SetInputImeIntelligent(bool intelligent) { mInputImeIntelligent = intelligent; }
    bool GetInputImeIntelligent() const { return mInputImeIntelligent; }
    void SetEditingEanbleOnMouseIn(bool enable) { mEditingEnableOnMouseIn = enable; }
    bool GetInsertMode() const { return mInsertMode; }
    bool IsEditing() const { return mEditing; }
    short GetShineInterval() const { return mShineInterval; }
    // Takes ownership; null gives one that accepts everything. A verifier
    // refusing ' ' or '.' switches blank double clicks off.
    void SetVerifier(UEditCtrlVerifier* verifier);
    UEditCtrlVerifier* GetVerifier() const { return mVerifier; }
    bool IsDataValid() const;
    // The text's value outside the numeric keyboard's limits.
    bool OutOfLimit() override;

    // --- caret, selection and scrolling ----------------------------------------------
    // Ignored for a negative index, one past the text, or the current one.
    void SetCaretPos(short pos);
    int GetCaretPosi() const override { return mCaretPos; }
    bool CaretVisible() const { return mCaretVisible; }
    void SetCaretVisible(bool visible);
    void SetSelStart(short anchor) { mSelStart = anchor; }
    int GetSelStartIndex() const { return mSelStart; }
    void SetSelEnd(short end) { SetCaretPos(end); }
    bool Selecting() const { return mSelecting; }
    void SetSelecting(bool on);
    // Anchor at start, caret at end; an empty text and negative indexes
    // are left alone.
    void SetSelected(int start, int end);
    virtual void SetAllSelected();
    short SubStringStartingNum() const { return mSubStringStart; }
    // Scrolls so that the character becomes the first visible one; ignored
    // outside 0..character count.
    void SetSubStringStart(short first);
    int SubStringEndingNum();
    void DoMove(int pos);
    void DoMoveHome();
    void DoMoveEnd();
    // The character boundary nearest to x (absolute); left of the text the
    // edit scrolls back.
    int PosToChar(int x);
    // Scrolls the range a..b into view.
    void RefreshSelArea(int a, int b);

    // --- focus and input methods ----------------------------------------------------------
    bool IsFocusInputable() override;
    UPoint GetCharInputPosi() override;
    bool ToTransferFocus(UMessage* msg) override;
    bool NeedCapsFirstLetter() override;
    void OnBlankDoubleClick() override;
    UFollowWidgetDisplayData GetFollowWidgetDisplayData() override;
    // For subclasses that edit without holding the focus.
    void SetEditingEnable(bool editing);
    void SubTimeTickMsg(bool subscribe);

    // --- messages -------------------------------------------------------------------------
    void HandleSyncMessage(UMessage* msg) override;
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;

    // --- editing operations ---------------------------------------------------------------
    virtual void SetAreaSelected(int& start, int& end);
    virtual void DoInsertString(const char* text);
    // The code's bytes, lowest first, up to the first zero byte.
    virtual void DoInsertChar(uint32_t code);
    virtual void DoDelete();
    virtual void DoBackSpace();
    virtual bool DoDeleteSelected();
    virtual void DoMoveLeft();
    virtual void DoMoveRight();
    virtual void MsgKeyChar(UMessage* msg);
    virtual bool DoKeyEnter(uint32_t) { return true; }
    virtual void DeleteChars(short from, short to);

protected:
    // Called after every change of the text by an insertion or deletion.
    virtual void InsertingStrChanged() {}
    virtual void ChangeSelectingValue(bool on) { mSelecting = on; }
    virtual bool CaptureMouseResOnMouseLBDown() const { return true; }
    virtual bool ReleaseMouseResOnMouseLBUp() const { return true; }
    // The byte offset of the first visible character.
    virtual int ExtraByteIndex();
    // May the caret stop before character number index.
    virtual bool IsMouseHabitable(int) { return true; }
    // Lays the caption out from the first visible character (or as fill
    // characters) and marks the input area for repaint.
    void DoScrollRefresh();
    // Keeps the caret inside the visible part.
    void AdjustWindowByCaretPosi();
    // Scrolls so that the end of the text fills the user area.
    void ShowTail();
    // The text shown from the first visible character on.
    UString ShownText();
    const UString& Text() const { return mText; }
    void InvalidateInputArea();
    void OnCopy();
    void OnPaste();

private:
    // The summed glyph widths of `bytes` bytes of text.
    int TextWidth(const char* text, int bytes) const;
    // Width of character i of the text as shown (the fill character when
    // masking).
    int CharWidth(int i) const;
    // Width of the text from character `from` to the end.
    int WidthFrom(int from) const;
    // Moves by one of the movement keys with the selection rule.
    void MoveWithSelectionRule(unsigned modifiers, void (UEditText::*move)());
    void ReleaseMouse();
    // The fill characters that stand for the first n characters.
    UString FillText(int n) const;

    int16_t mSubStringStart;
    UString mText;
    UEditCtrlVerifier* mVerifier;
    int16_t mLimitBytes;
    bool mDragging;
    UMouseResApplicant* mMouseApplicant;
    bool mReadOnly;
    int16_t mShineInterval;
    bool mEditing;
    char mFillChar;
    int16_t mDefaultLimitBytes;
    bool mInsertMode;
    int32_t mSelStart;
    bool mSelecting;
    bool mCaretVisible;
    int16_t mCaretPos;
    bool mTickSubscribed;
    bool mEditingEnableOnMouseIn;
    int16_t mLaidOutWidth;
    bool mInputImeIntelligent;
    bool mMouseHeld;
};
