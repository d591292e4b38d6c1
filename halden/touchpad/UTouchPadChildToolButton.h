#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

// A command button that a page tool button carries.
class HALDEN_EXPORT UTouchPadChildToolButton : public UCmdTouchPadButton
{
public:
    static constexpr int kType = 212;

    using UCmdTouchPadButton::UCmdTouchPadButton;

    int GetType() const override { return kType; }
};
