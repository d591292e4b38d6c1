#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A plain container of controls that moves the focus among its children by
// their focus indexes; its delegate paints a background, the caption and the
// border. Its owner can hook the children's mail and requests by handlers
// registered on the panel, without deriving from it.
class ZUF_GUI_EXPORT UPanelCtrl : public UWidget
{
public:
    UPanelCtrl(UObject* parent, int id, short x, short y, short width, short height);
    ~UPanelCtrl() override;

    // The registered handlers first; the widget's own handling only when
    // none takes the message.
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 52; }
    UString GetWidgetType() override;
    using UWidget::GetWidgetState;
    // Never disabled-looking.
    UWidgetState GetWidgetState() override;
};
