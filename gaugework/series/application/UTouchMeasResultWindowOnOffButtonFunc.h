#pragma once

#include "GaugeworkExport.h"
#include "UCmdBottomButton.h"

// The result-window switch of the extra pages' layout files: a bottom-bar
// command button that shows as activated while the result window is
// hidden.
class GAUGEWORK_EXPORT UTouchMeasResultWindowOnOffButtonFunc : public UCmdBottomButton
{
public:
    UTouchMeasResultWindowOnOffButtonFunc(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchMeasResultWindowOnOffButtonFunc() override;

    using UCmdBottomButton::GetWidgetState;
    // 1 disabled; window shown: 3 pressed, else 0; hidden: 9 pressed with
    // the pointer on the button, else 7.
    UWidgetState GetWidgetState() override;
};
