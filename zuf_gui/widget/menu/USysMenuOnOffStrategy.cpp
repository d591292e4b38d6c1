#include "USysMenuOnOffStrategy.h"

#include "UGraphObject.h"

USysMenuOnOffStrategy::USysMenuOnOffStrategy() : UObject(nullptr, 0)
{
}

USysMenuOnOffStrategy::~USysMenuOnOffStrategy() = default;

void USysMenuOnOffStrategy::ShowMenu(UGraphObject* widget, bool)
{
    if (widget == nullptr)
        return;
    widget->SetCanBeVisible(true);
    widget->Show();
}

void USysMenuOnOffStrategy::HideMenu(UGraphObject* widget)
{
    if (widget == nullptr)
        return;
    widget->Hide();
    widget->SetCanBeVisible(false);
}
