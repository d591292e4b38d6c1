/*
 * Owns the page-turning timer and the delete button.
 */
#include "UTouchPadButtonEditInfo.h"

#include "UPageTurningTimer.h"
#include "UWidget.h"

UTouchPadButtonEditInfo::UTouchPadButtonEditInfo() : m_pPageTurningTimer(new UPageTurningTimer(this)) {}

UTouchPadButtonEditInfo::~UTouchPadButtonEditInfo()
{
    delete m_pPageTurningTimer;
    m_pPageTurningTimer = nullptr;
    ReleaseEditDelButton();
}

void UTouchPadButtonEditInfo::ReleaseEditDelButton()
{
    // The member is cleared before the delete, so code run by the button's destructor finds null
    // here.
    UWidget* button = m_pEditDelButton;
    m_pEditDelButton = nullptr;
    delete button;
}
