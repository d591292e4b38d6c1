#pragma once

#include "UScreenKeyboardEnCnView.h"
#include "ZufGuiExport.h"

// The Chinese keyboard view for PinYin and WuBi input (the Chinese engine):
// the code letters stay in the keyboard, the engine shows them in the echo
// line and the words for them on the candidate line, and only a chosen
// phrase reaches the focused widget.
class ZUF_GUI_EXPORT UScreenKeyboardImeBarView : public UScreenKeyboardEnCnView
{
public:
    // More code letters than this are not taken.
    static constexpr int MAX_INPUT_LENGTH = 25;

    UScreenKeyboardImeBarView(UObject* parent, UScreenKeyBoardLayout* layout);

    void OnKeyPressed(UGraphObject* key) override;
    void InputKey(unsigned code) override;
    void UpdateClearAllKey() override;
    // The engine drives the echo line.
    void SetInputText(const char* text, int caret) override;

    // Whether the Chinese view's echo and candidate lines are in use, for
    // every Chinese view of the process (on at the start).
    static bool IsTextBoxOn() { return s_bTextBoxOn; }
    static void SetTextBoxOn(bool on) { s_bTextBoxOn = on; }

protected:
    void CreateKeys() override;
    void SetImeIcon() override;

private:
    static bool s_bTextBoxOn;
};
