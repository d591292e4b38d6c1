#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The echo line of the on-screen keyboard: it shows what the user typed on
// the keyboard, fed key by key by the keyboard view, and never takes a
// touch. Whether it shows its text (and caret) at all is a flag of its own,
// which the keyboard may set from its layout data; its caption reaches the
// operation log as hexadecimal bytes, unless the line is masked.
class ZUF_GUI_EXPORT UKeyboardEditText : public UEditText
{
public:
    static constexpr int kType = 248;
    static constexpr short kLimitBytes = 255;

    UKeyboardEditText(UObject* parent, int id, short x, short y, short width, short height,
                      bool textDisplay = true);
    ~UKeyboardEditText() override;

    bool GetTextDisplay() const { return mTextDisplay; }
    void SetTextDisplay(bool display);

    int GetType() const override { return kType; }
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    UString GetLogCaption() override;
    // The bound's right edge less the border on both sides and the right
    // text margin; rounded corners do not count.
    int UserAreaRightLimited() const override;

    // --- the keyboard's operations, in this order --------------------------------------
    // Backspace and Delete take the selection or one character, Enter
    // clears the line, Tab, up and down change nothing, left and right move
    // the caret, clear all (152) empties the line; any other code is
    // inserted as its character.
    virtual void InputKey(uint32_t code);
    // Never beyond the last character.
    virtual void SetCaretPosi(int position);
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void MoveEnd();

private:
    bool mTextDisplay;
    UString mLogCaption;
};
