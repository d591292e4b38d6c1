#pragma once

// A page that lets every new value of its parameter buttons show: it
// answers their can-show-value request with 1 and leaves every other
// request to the widget.

#include "UChildMessage.h"
#include "UParamTouchPadButton.h"
#include "UWidget.h"

class ValueShowingPage : public UWidget
{
public:
    using UWidget::UWidget;
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == UParamTouchPadButton::REQ_CAN_SHOW_VALUE)
        {
            request->Result = 1;
            return;
        }
        UWidget::HandleChildRequest(request);
    }
};
