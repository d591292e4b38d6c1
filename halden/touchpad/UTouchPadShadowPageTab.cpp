/*
 * Keeps an active flag that decides the reported widget state, and repaints whenever the flag is
 * set.
 */
#include "UTouchPadShadowPageTab.h"

#include "UTouchPadShadowPageCtrl.h"

UTouchPadShadowPageTab::UTouchPadShadowPageTab(UObject* parent, int id, int x, int y, int width, int height)
    : UButton(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
}

UTouchPadShadowPageTab::~UTouchPadShadowPageTab()
{
    if (m_pOwnerCtrl != nullptr)
        m_pOwnerCtrl->Forget(this);
}

UWidget::UWidgetState UTouchPadShadowPageTab::GetWidgetState()
{
    // The flag wins over whatever state the base class would report.
    return m_bActive ? STATE_ACTIVE : UWidget::GetWidgetState();
}

void UTouchPadShadowPageTab::SetActive(bool active)
{
    m_bActive = active;
    Repaint();
}
