#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// The delegate of the buttons of selection controls, which install it as
// their own: paints exactly as the push-button delegate.
class ZUF_GUI_EXPORT USelectableButtonUIDel : public UButtonUIDelegate
{
public:
    USelectableButtonUIDel();
    ~USelectableButtonUIDel() override;
};
