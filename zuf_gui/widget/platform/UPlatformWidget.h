#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A widget that owns a window of the platform's window system.
class ZUF_GUI_EXPORT UPlatformWidget : public UWidget
{
public:
    UPlatformWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UPlatformWidget() override;
    UPlatformWidget(const UPlatformWidget&) = delete;
    UPlatformWidget& operator=(const UPlatformWidget&) = delete;

    // The platform window's handle.
    virtual void* WinId() = 0;
};
