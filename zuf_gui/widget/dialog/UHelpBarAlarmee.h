#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UHelpBar;

// The help bar's scroll clock: every period it moves the bar's text one
// step.
class ZUF_GUI_EXPORT UHelpBarAlarmee : public UInterrupt
{
public:
    explicit UHelpBarAlarmee(UHelpBar* bar);
    ~UHelpBarAlarmee() override;

    void Response() override;

private:
    UHelpBar* mBar;
};
