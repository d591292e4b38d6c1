#pragma once

#include "UPageSwitchAnimationInterrupt.h"
#include "ZufGuiExport.h"

// Opens the current image a while after a page-switch slide came to rest.
class ZUF_GUI_EXPORT UPageSwitcherAutoOpenInterrupt : public UPageSwitchAnimationInterrupt
{
public:
    using UPageSwitchAnimationInterrupt::UPageSwitchAnimationInterrupt;

    void Response() override;
};
