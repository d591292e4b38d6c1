/*
 * Registers the layer in RudevUrudev for as long as it lives and blocks mouse input to its windows
 * by creating a catcher group as a child, which is deleted to let input through again.
 */
#include "UAppLayer.h"

#include "RudevUrudev.h"

UAppLayer::UAppLayer(UObject* parent) : UGraphGroup(parent, Id_AppLayer, 0, 0)
{
    CreateChildMailQueue(32);
    InitFocus();
    RudevUrudev::s_AppLayer = this;
}

UAppLayer::~UAppLayer()
{
    if (RudevUrudev::s_AppLayer == this)
        RudevUrudev::s_AppLayer = nullptr;
}

void UAppLayer::IgnoreMouse(bool ignore)
{
    if (ignore)
    {
        // Repeated calls share one catcher, so a single call with false undoes them.
        if (m_pMouseCatcher != nullptr)
            return;
        m_pMouseCatcher = new UGraphGroup(this, -1, 0, 0);
        m_pMouseCatcher->InitMouseTransparent(false);
        m_pMouseCatcher->SetCanBeVisible(true);
        m_pMouseCatcher->Show();
    }
    else
    {
        delete m_pMouseCatcher;
        m_pMouseCatcher = nullptr;
    }
}
