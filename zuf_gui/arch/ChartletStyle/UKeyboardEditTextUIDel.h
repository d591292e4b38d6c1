#pragma once

#include "UEditTextUIDelegate.h"
#include "ZufGuiExport.h"

// Paints the edit of the on-screen keyboard in opaque white: background,
// then, while the edit shows its text, the caption and the caret (in its
// blink phase, focused or not, unless the edit is disabled). Installed by
// the keyboard as its edit's own delegate, so it can be cloned.
class ZUF_GUI_EXPORT UKeyboardEditTextUIDel : public UEditTextUIDelegate
{
public:
    UKeyboardEditTextUIDel();
    ~UKeyboardEditTextUIDel() override;

    UAbstractUIDelegate* Clone() override;
    // 0xFFFFFFFF whatever the state.
    unsigned GetFontColor(UWidget* target) override;
    void PaintEvent(UGraphObject* target) override;
    // A visible caret, without asking for the focus.
    void PaintCaret(UEditText* edit) override;

    // The paste image over the whole edit, then the caption.
    void PaintTouchPadEditText(UEditText* edit);
};
