#pragma once

#include "UCustomEdit.h"
#include "URect.h"
#include "URegion.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UCtrlAbstractFactory;
class UEditCtrlVerifier;
class UEditDoc;
class UEditView;
class UMouseResApplicant;
class UPainter;

// The multi-line edit box: a scrolling box that shows its text in wrapped
// rows, takes keys, composed text, mouse drags and double presses, copies
// and pastes through the framework clipboard, and tells its parent of
// changes, refusals and limits. The text lives in a document of paragraphs
// and a view of the rows on screen, both the box's own.
class ZUF_GUI_EXPORT UEditBox : public UCustomEdit
{
public:
    // Child mail and requests the box sends its parent.
    enum : int
    {
        MAIL_INPUT_REFUSED = 0x1002069,
        REQ_LIMIT_REACHED = 0x100206A,
        MAIL_TEXT_CHANGED = 0x1002012,
        REQ_EDITOR_TYPED = 0x100209F,
    };

    UEditBox(UObject* parent, int id, short x, short y, short width, short height,
             UCtrlAbstractFactory* factory = nullptr);
    ~UEditBox() override;
    UEditBox(const UEditBox&) = delete;
    UEditBox& operator=(const UEditBox&) = delete;

    // --- overrides of the widget and the scroll area ----------------------------------
    void HandleSyncMessage(UMessage* msg) override;
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    void OnResCapturedBy(UObject* by, const UString& resource) override;
    int GetType() const override { return 21; }
    UPoint GetCharInputPosi() override;
    void SetHeight(short height) override;
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    using UCustomEdit::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // A text over the byte limit is ignored; otherwise it replaces the text,
    // split into paragraphs at "\n".
    void SetCaption(const char* text) override;
    void SetCaption(const UString& text) override;
    // The paragraphs joined by "\n".
    const char* GetCaption() override;
    bool NeedCapsFirstLetter() override;
    // Characters before the caret in its paragraph.
    int GetCaretPosi() const override;
    // The caret's paragraph; null when it is empty.
    const char* GetInputText() override;
    void OnBlankDoubleClick() override;
    void OnTextFontChanged() override;
    // A font given directly re-wraps the text as a font by name does.
    using UCustomEdit::SetTextFont;
    void SetTextFont(UFontDescriptor* font) override;
    int GetUnitIncrementX() override { return 0; }
    int GetBlockIncrementX() override { return 0; }
    int GetContentSizeX() override { return 0; }
    int GetScrollPosX() override { return 0; }
    int GetHeaderSizeX() override { return 0; }
    int GetHeaderSizeY() override { return 0; }
    int GetUnitIncrementY() override;
    int GetBlockIncrementY() override;
    int GetContentSizeY() override;
    int GetScrollPosY() override;
    void OnScrollBarScrolling(int horizontal, int vertical) override;

    // --- editing operations ------------------------------------------------------------------
    // Deletes the n characters before the caret, or everything when the
    // text is no longer than n bytes.
    void ClearChars(int count) override;
    void LimitBytes(int bytes) override;
    void DoSetCursorToCaret(int x, int y, UPosiType type) override;
    void DoInsertString(const char* text) override;
    void DoBackSpace() override;
    void DoDelete() override;
    void DoMoveLeft() override;
    void DoMoveRight() override;
    void DoMoveUp() override;
    void DoMoveDown() override;
    void DoMoveFront() override;
    void DoMoveBack() override;
    void DoPageUp() override;
    void DoPageDown() override;
    void DoEnter() override;
    bool DoDeleteSelection() override;
    void DoSelect() override;
    void DoDeselect() override;
    void OnCopy() override;
    void OnPaste() override;

    // --- painting and layout the skin and subclasses use ------------------------------------------
    // The rows on screen that meet the painter's region, selected parts on
    // the selection brush.
    virtual void PaintCaption(UPainter* painter, unsigned colour);
    // The caret line while it shows in this blink phase.
    virtual void PaintFocus(UPainter* painter, unsigned colour);
    // Extra room the text area leaves at the right and at the bottom.
    virtual void GetViewPortAddMargin(int& right, int& bottom);
    // Invalidates the bands of the rows marked for repaint.
    virtual void RefreshView();
    // Places the caret where the document has it and redraws it.
    virtual void DoResetCaret();

    // --- lines ---------------------------------------------------------------------------------
    // Refused silently over a byte or line limit.
    void AppendLine(const char* text);
    void InsertLine(const char* text);
    void InsertLine(int index, const char* text);
    // With a single paragraph, that paragraph is emptied.
    void DeleteLine();
    void DeleteLine(int index);
    const char* GetLine();
    const char* GetLine(int index);
    int GetLineCount() const;
    void LimitLines(int lines);
    bool InquireHasText() const;

    // --- settings and state --------------------------------------------------------------------
    // Takes ownership and deletes the previous one; null installs one that
    // accepts everything.
    void SetVerifier(UEditCtrlVerifier* verifier);
    UEditCtrlVerifier* GetVerifier() const { return mVerifier; }
    void SetEditingEnableOnMouseIn(bool enable) { mEditingOnMouseIn = enable; }
    void SetLineSpace(int space);
    int GetLineSpace() const { return mLineSpace; }
    int64_t GetLimitLines() const { return mLimitLines; }
    int64_t GetByteCount() const { return mByteCount; }
    bool IsSelecting() const { return mSelecting; }
    bool IsDragging() const { return mDragging; }
    bool IsCaretShown() const { return mCaretShown; }
    short GetShineInterval() const { return mShineInterval; }
    // One pixel wide and one line high, absolute.
    URect GetCaretRect();
    int GetViewXMargin() const;
    int GetViewYMargin() const;
    // The bounding rectangle less the text rectangle.
    URegion GetBorderRegion();
    // True when the view is full and a row exists above the first visible
    // row, respectively below the last.
    bool GetUpButtonEnableState() const;
    bool GetDownButtonEnableState() const;
    // Throws the text away and lays the box out again with extra room at
    // the right and at the bottom.
    void ReBuildViewPort(int extraRight, int extraBottom);
    // The control factory the box was made with (the scroll area may build
    // its bars with another).
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }
    // The text model, for the box's painters and tests.
    const UEditDoc* GetDoc() const { return mDoc; }
    const UEditView* GetView() const { return mView; }

protected:
    // Moves the drawn caret; nothing for an unchanged point.
    void RefreshCaret(int x, int line);

private:
    int LineHeight() const;
    // Rows follow one another by the line height and the line space.
    int RowStep() const;
    int CaretLine() const;
    // Where the text area starts in the widget.
    int TextLeft() const;
    int TextTop() const;
    // Creates the view and the document for the current size, with one
    // empty paragraph.
    void MakeModel(int extraRight, int extraBottom);
    void FreeModel();
    // A row count for the current height.
    int RowsForHeight(int extraBottom) const;
    // The document emptied and given the text; nothing else.
    void ResetText(const char* text);
    // The row of the caret's paragraph that holds it.
    int CaretRow() const;
    // Whether the caret lies below the last visible row.
    bool CaretBelowView(bool afterDeletion) const;
    bool CaretAboveView() const;
    // After a caret move: the caret's row becomes the top row, or the
    // last row shown.
    void ShowCaretAbove();
    void ShowCaretBelow();
    // A caret move's end: a selection being made is shown again, then the
    // caret.
    void EndCaretMove();
    void KeepCaretVisible(bool afterDeletion);
    // Redraws the caret where the document has it; after a deletion a caret
    // at the start of a wrapped row shows at the end of the row above.
    void RedrawCaret(bool preferRowAbove = false);
    // Moves the first visible row by count rows (negative: towards the
    // start); the rows moved.
    int ScrollRows(int count);
    // A row of the text lies below the last visible row.
    bool RowBelowView() const;
    void EndDrag();
    void ReleaseMouse();
    void SubscribeTick(bool subscribe);
    void InvalidateCaret();
    // The characters from a paragraph's start up to a byte offset, and back.
    int CharsBefore(int paragraph, int offset) const;
    int OffsetOfChar(int paragraph, int chars) const;
    // The paragraphs a line text gives: split at "\n".
    static std::vector<std::string> SplitLines(const char* text);

    UEditView* mView;
    UEditDoc* mDoc;
    bool mTextChanged;
    int64_t mLimitLines;
    int64_t mByteCount;
    bool mSelecting;
    int16_t mShineInterval;
    bool mCaretShown;
    bool mDragging;
    UMouseResApplicant* m_pMouseApp;
    bool mEditingOnMouseIn;
    UEditCtrlVerifier* mVerifier;
    int mViewXMargin;
    int mViewYMargin;
    int mLineSpace;
    // The layout key "EditBoxBottomVAddMargin".
    int mBottomAddMargin;
    bool mTickSubscribed;
    bool mMouseHeld;
    UCtrlAbstractFactory* mFactory;
    // Counts the changes of the text, so that a character message that
    // changed nothing mails nothing without comparing whole texts.
    uint64_t mRevision;
};
