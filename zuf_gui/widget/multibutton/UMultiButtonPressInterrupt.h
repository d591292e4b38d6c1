#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UMultiButtonElem;

// The one-shot timer that ends a multi-button's press highlight. It belongs
// to its button; deleting it unregisters it.
class ZUF_GUI_EXPORT UMultiButtonPressInterrupt : public UInterrupt
{
public:
    explicit UMultiButtonPressInterrupt(UMultiButtonElem* button);
    ~UMultiButtonPressInterrupt() override;

    UMultiButtonPressInterrupt(const UMultiButtonPressInterrupt&) = delete;
    UMultiButtonPressInterrupt& operator=(const UMultiButtonPressInterrupt&) = delete;

    // Ends the highlight of the button.
    void Response() override;

private:
    UMultiButtonElem* m_pButton;
};
