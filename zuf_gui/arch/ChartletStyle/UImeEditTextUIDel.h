#pragma once

#include "UKeyboardEditTextUIDel.h"
#include "ZufGuiExport.h"

// Paints the edit of the input-method candidate bar in 0xCCCCCC:
// background, caption, then the input method's overlay string in opaque
// cyan at the edit's overlay x, when there is a caption. No caret.
class ZUF_GUI_EXPORT UImeEditTextUIDel : public UKeyboardEditTextUIDel
{
public:
    UImeEditTextUIDel();
    ~UImeEditTextUIDel() override;

    UAbstractUIDelegate* Clone() override;
    unsigned GetFontColor(UWidget* target) override;
    void PaintEvent(UGraphObject* target) override;
};
