#include "UPlatformWidget.h"

UPlatformWidget::UPlatformWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
}

UPlatformWidget::~UPlatformWidget() = default;
