#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

// One key of the on-screen keyboard: a touch-panel button that carries the
// key's code (a function key's own code or the normal code of a character
// key), set once when the key is made. Its caption follows the key's
// current value; with an icon the caption is centred in the space right of
// the icon. Its caption reaches the operation log as hexadecimal bytes,
// so that UTF-8 characters stay readable there.
class ZUF_GUI_EXPORT UScreenKeyboardKey : public UTouchPadButton
{
public:
    static constexpr int kType = 247;

    UScreenKeyboardKey(UObject* parent, int id, int x, int y, int width, int height, unsigned long code);
    ~UScreenKeyboardKey() override;

    unsigned long GetKeyCode() const { return m_nKeyCode; }

    int GetType() const override;
    void LoseFocus() override;
    UPoint GetTextPosi(const UString& text) override;
    // "0x", two upper-case hexadecimal digits per byte of the caption and a
    // line end.
    UString GetLogCaption() override;
    // (-1, -1) without an image in the current state; otherwise the icon
    // start with a coordinate of -1 centred.
    UPoint GetIconStartPos() override;
    // Only while the keyboard sound is switched on.
    void PlayTouchSound() override;

private:
    unsigned long m_nKeyCode;
    UString m_LogCaption;
};
