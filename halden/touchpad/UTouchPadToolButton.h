#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// A button of a page's tool strip: a touch-panel button whose kinds paint
// an on/off state of their own by overriding the widget state.
class HALDEN_EXPORT UTouchPadToolButton : public UTouchPadButton
{
public:
    UTouchPadToolButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadToolButton() override;

    using UTouchPadButton::GetWidgetState;
    // The touch-panel button's state; the kinds replace it.
    UWidgetState GetWidgetState() override;
};
