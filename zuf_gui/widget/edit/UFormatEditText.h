#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UEditTextField;
class UPainter;

// A single-line editor whose text is a row of fields with fixed separators
// between them (addresses, dates, week-and-day values). It derives from the
// widget directly; its delegate calls back into it for the caption and the
// caret. Each field keeps its own caret and selection; the editor knows
// which field holds the caret, moves it from field to field and scrolls
// the row horizontally by a pixel offset.
class ZUF_GUI_EXPORT UFormatEditText : public UWidget
{
public:
    // Asked before the caret moves to another field; lParam is the current
    // field index, a non-zero answer keeps the caret where it is.
    static constexpr int REQ_FIELD_CHANGING = 0x100203B;

    UFormatEditText(UObject* parent, int id, short x, short y, short width, short height);
    ~UFormatEditText() override;

    int GetType() const override { return 64; }
    using UWidget::GetWidgetState;
    // The single-line edit's rule: storage states, disabled, active, float,
    // normal.
    UWidgetState GetWidgetState() override;
    UFollowWidgetDisplayData GetFollowWidgetDisplayData() override;

    // --- fields ---------------------------------------------------------------------------
    // Before index; -1 or past the end appends. A null field is ignored.
    virtual void InsertField(UEditTextField* field, int index);
    // Deletes the field at index and puts the new one there.
    virtual void ReplaceField(UEditTextField* field, int index);
    void PushEditTextField(UEditTextField* field);
    void ReleaseFieldList();
    int GetFieldSize() const { return static_cast<int>(mFieldList.size()); }
    UEditTextField* GetField(short index) const;
    int GetFieldIndex(const UEditTextField* field) const;
    int GetCurFieldIndex() const { return mCaretHabitatFieldIndex; }
    // The field takes the caret after its last character.
    void SetCurFieldIndex(int index);
    void MoveCaretToStarting();
    // Nothing typed anywhere: every field shows its mask.
    bool IsEmpty() const;
    int GetFieldValidState(short index) const;
    // Takes the field texts of a twin editor with as many fields.
    void SynInputText(UFormatEditText* other);
    // The concatenated visible texts of the fields.
    std::string GetRowText() const;
    // Summed glyph widths of the first n characters of text.
    int GetPreCharOffset(const char* text, int n) const;

    // --- painting -------------------------------------------------------------------------
    // Paints the fields from the row start; nothing without fields.
    virtual void PaintCaption(UPainter* painter, const unsigned& normal, const unsigned& selectedBackground,
                              const unsigned& selectedText);
    // With the focus state and a visible caret: a vertical line one text line
    // tall, centred in the height, at the caret's x.
    virtual void PaintCaret(UPainter* painter, unsigned colour);

    // --- selection, validity and editing ----------------------------------------------------
    // Selects or deselects every field, then repaints.
    virtual void SetAllSelected(bool selected);
    virtual void SetSelected(int fieldIndex, int start, int end);
    // Every field acceptable.
    virtual bool IsValid() const;
    virtual void DoInsertString(const char* text);
    virtual void DoMoveLeft(bool extend);
    virtual void DoMoveRight(bool extend);
    virtual void InitCaretHabitatFieldIndex();
    // The row start (relative to the widget, less the scroll offset) plus
    // the text before the caret.
    virtual short GetCaretRelativePosiX();
    virtual void DoInsertChar(uint32_t code);
    virtual void ScrollCaretVisible();
    virtual void DoDelete();
    virtual void DoBackSpace();
    virtual bool DoDeleteSelected();
    virtual bool OnUp() { return false; }
    virtual bool OnDown() { return false; }
    virtual bool OnEnter() { return false; }
    virtual void OnTab(UMessage* msg);
    virtual void OnShiftTab(UMessage* msg);
    virtual void DoMoveHome(bool extend);
    virtual void DoMoveEnd(bool extend);
    virtual void OnCopy();
    virtual void OnPaste();
    virtual void OnNormalKeyChar(uint32_t code);
    // The field and caret under x (relative to the widget); the field
    // becomes the caret field.
    virtual bool InitCaretHabitatByClick(short x, int& caret);
    virtual bool CancelAllSelected();
    virtual int GetFieldByCharDist(short distance, int& rest);
    virtual short GetNextEditableField(short index);
    virtual short GetPreEditableField(short index);
    virtual short GetNextSelectableField(short index);
    virtual short GetPreSelectableField(short index);

    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool GetInsertMode() const { return mInsertMode; }
    bool GetCaretVisible() const { return mCaretVisible; }
    void SetCaretVisible(bool visible);
    short GetScrollOffset() const { return mScrollOffset; }
    void SetScrollOffset(short offset);
    // Whether SetAllSelected(true) was the last whole-row selection change.
    bool IsAllSelected() const { return mAllSelected; }

    // --- messages -------------------------------------------------------------------------
    void HandleSyncMessage(UMessage* msg) override;
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    void SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext) override;
    void SetTextFont(const char* group_name) override;
    void SetTextFont(UFontDescriptor* font) override;

protected:
    // Called after the caret moved to another field.
    virtual void ActiveFieldChanged(short) {}
    // Mails the text change to the parent.
    virtual void CaptionChanged();
    virtual void OnFocusState(bool focused);
    virtual void OnInputInValid();
    // Where a typed character goes when no editable field follows; -1 for
    // nowhere.
    virtual short OnNextEditableFieldEmpty(short) { return -1; }
    bool IsFieldIndexValid(int index) const;

private:
    enum CaretAt
    {
        Caret_Start,
        Caret_End,
    };
    // Moves the caret to field j (asking the parent first when ask is
    // true); false when the parent refused.
    bool MoveCaretToField(int j, bool ask, CaretAt at);
    // Left and Right: the caret steps within its field, or into the next
    // selectable field that way from the field's edge or from a field that
    // cannot be selected.
    void StepAcrossFields(bool right, bool extend);
    bool IsEditable(int index) const;
    // Tab and Shift+Tab: field j selected whole, or the focus moves on.
    void TabTo(int j, UMessage* msg);
    int RowStart();
    int FieldWidth(int index) const;
    void PropagateFont();

    std::vector<UEditTextField*> mFieldList;
    int32_t mCaretHabitatFieldIndex;
    int16_t mScrollOffset;
    bool mReadOnly;
    bool mInsertMode;
    bool mCaretVisible;
    bool mTickSubscribed;
    bool mAllSelected;
};
