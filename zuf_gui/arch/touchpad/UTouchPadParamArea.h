#pragma once

#include "UWidget.h"

class URect;

// The parameter area of the touch pad, over the image area: a widget that
// can hold the keyboard focus.
class ZUF_GUI_EXPORT UTouchPadParamArea : public UWidget
{
public:
    // On the second screen, at the image area of the layout keys.
    UTouchPadParamArea();
    ~UTouchPadParamArea() override;
    UTouchPadParamArea(const UTouchPadParamArea&) = delete;
    UTouchPadParamArea& operator=(const UTouchPadParamArea&) = delete;

    const char* GetClassName() const override { return "UTouchPadParamArea"; }

private:
    explicit UTouchPadParamArea(const URect& area);
};
