#pragma once

#include "UScreenKeyboardEnCnView.h"
#include "ZufGuiExport.h"

// The English keyboard view with word suggestion (the English engine): the
// letters go to the focused widget as they are typed and the engine offers
// words for them on the candidate line; a word chosen replaces the letters
// typed (as many Backspaces) by the whole word.
class ZUF_GUI_EXPORT UScreenKeyboardEnView : public UScreenKeyboardEnCnView
{
public:
    UScreenKeyboardEnView(UObject* parent, UScreenKeyBoardLayout* layout);

    void OnKeyPressed(UGraphObject* key) override;
    void InputKey(unsigned code) override;
    void UpdateClearAllKey() override;
    void CommitImeResult() override;

    // Whether the English view's echo and candidate lines are in use, for
    // every English view of the process (on at the start).
    static bool IsTextBoxOn() { return s_bTextBoxOn; }
    static void SetTextBoxOn(bool on) { s_bTextBoxOn = on; }

protected:
    void CreateKeys() override;
    void SetImeIcon() override;

private:
    enum : int
    {
        // Asked of the message manager: 1 while word suggestion is wanted.
        ID_MESSAGE_MANAGER = 0x1000001,
        MSG_GET_INTELLIGENT = 0x1001094,
    };
    static constexpr int ENGLISH_LANGUAGE = 1;

    static bool s_bTextBoxOn;
};
