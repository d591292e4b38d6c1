/*
 * Ties a page to its page control: a page destroyed while it still has an owner makes the control
 * drop its pointers to it.
 */
#include "UTouchPadShadowAbstractPage.h"

#include "UTouchPadShadowPageCtrl.h"

UTouchPadShadowAbstractPage::UTouchPadShadowAbstractPage(int id) : UAbstractPage(id) {}

UTouchPadShadowAbstractPage::~UTouchPadShadowAbstractPage()
{
    if (m_pOwnerCtrl != nullptr)
        m_pOwnerCtrl->Forget(this);
}
