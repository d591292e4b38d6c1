#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCtrlAbstractFactory;
struct UMessage;

// The base of the scrolling text editors. It owns no text: it turns key
// presses and composed text into editing operations that a subclass
// implements, and keeps the read-only state, the insert or overwrite mode
// and the byte limit.
class ZUF_GUI_EXPORT UCustomEdit : public UScrollArea
{
public:
    // What a point given to DoSetCursorToCaret is relative to.
    enum UPosiType
    {
        POSI_WIDGET = 0,
        POSI_TEXT = 1,
    };

    UCustomEdit(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory);
    ~UCustomEdit() override;

    bool IsFocusInputable() override { return true; }
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void MouseLBDown(UMessage* msg) override;
    UWidgetState GetWidgetState() override;
    using UWidget::GetWidgetState;
    // An editor is never disabled through this call, only made read-only.
    void SetEnable(bool enable) override;

    virtual void Clear();
    virtual void ClearChars(int count);
    virtual void SetReadOnly(bool readOnly);
    virtual void LimitBytes(int bytes) = 0;
    virtual void DoSetCursorToCaret(int x, int y, UPosiType type) = 0;
    virtual void DoInsertString(const char* text) = 0;
    virtual void DoBackSpace() = 0;
    virtual void DoDelete() = 0;
    virtual void DoMoveLeft() = 0;
    virtual void DoMoveRight() = 0;
    virtual void DoMoveUp() = 0;
    virtual void DoMoveDown() = 0;
    virtual void DoMoveFront() = 0;
    virtual void DoMoveBack() = 0;
    virtual void DoPageUp() = 0;
    virtual void DoPageDown() = 0;
    virtual void DoEnter() = 0;
    // True when there was a selection.
    virtual bool DoDeleteSelection() = 0;
    virtual void DoSelect() = 0;
    virtual void DoDeselect() = 0;
    virtual void OnCopy() {}
    virtual void OnPaste() {}
    // True when the key is done with.
    virtual bool OnKeyPress(UMessage* msg);
    virtual bool OnNormalKeyChar(uint32_t code);

    bool GetReadOnly() const { return mReadOnly; }
    bool GetInsertMode() const { return mInsertMode; }
    int64_t GetLimitBytes() const { return mLimitBytes; }

protected:
    bool mReadOnly;
    int64_t mLimitBytes;
    bool mInsertMode;

private:
    // No modifier drops the selection, exactly Shift keeps or starts one,
    // any other modifier moves alone.
    void MoveWithSelectionRule(uint32_t modifiers, void (UCustomEdit::*move)());
};
