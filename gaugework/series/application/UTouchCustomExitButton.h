#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadButton.h"

// The "Return" button of the measurement touch set-up pages: a press, after
// the button's own handling, tells the measurement page widget (message
// 16398) to hide the page.
class GAUGEWORK_EXPORT UTouchCustomExitButton : public UTouchPadButton
{
public:
    static constexpr int s_nMsgExitCustomPage = 16398;

    UTouchCustomExitButton(UObject* p_parent, int n_id, int n_x, int n_y, int n_width, int n_height);
    ~UTouchCustomExitButton() override;

    void MouseLBDown(UMessage* p_msg) override;
};
