#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints a tool bar's background only; its buttons paint themselves.
class ZUF_GUI_EXPORT UToolBarUIDel : public UWidgetUIDelegate
{
public:
    UToolBarUIDel() = default;
    UToolBarUIDel(const UToolBarUIDel&) = default;
    UToolBarUIDel& operator=(const UToolBarUIDel&) = default;
    ~UToolBarUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
