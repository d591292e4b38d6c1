#pragma once

#include "UTouchpadEditNullButton.h"
#include "ZufGuiExport.h"

// The empty place of a switch group in the touch-panel edit mode.
class ZUF_GUI_EXPORT UTouchPadEditNullSwitchButton : public UTouchpadEditNullButton
{
public:
    static constexpr int kType = 286;

    using UTouchpadEditNullButton::UTouchpadEditNullButton;
    ~UTouchPadEditNullSwitchButton() override;

    int GetType() const override;
};
