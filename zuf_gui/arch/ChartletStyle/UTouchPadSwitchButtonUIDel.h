#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// The delegate of the touch panel's switch buttons, which install it as
// their own: paints exactly as the push-button delegate.
class ZUF_GUI_EXPORT UTouchPadSwitchButtonUIDel : public UButtonUIDelegate
{
public:
    UTouchPadSwitchButtonUIDel();
    ~UTouchPadSwitchButtonUIDel() override;
};
