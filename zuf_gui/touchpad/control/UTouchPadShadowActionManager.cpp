/*
 * Keeps one shadow action between entering and leaving shadow mode and feeds it from the current
 * assistant. Entering, resuming and changing the assistant can each lead to Rebuild, which
 * replaces the panels from a fresh clone of the assistant's data. Pausing only hides the left
 * panel, so the action and its data stay in place.
 */
#include "UTouchPadShadowActionManager.h"

#include "UAbstractTouchPadShadowActionAssistant.h"
#include "UCascadingShadowData.h"
#include "UException.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UObject.h"
#include "UTouchPadShadowAction.h"
#include "UTouchPadShadowBottomPanel.h"
#include "UTouchPadShadowPanel.h"

namespace
{
void SendToPageSwitcher(int message)
{
    // The manager is no UObject, so a parentless temporary sends for it; the send is synchronous
    // and is over before the temporary goes.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UTouchPadShadowActionManager::Id_PageSwitchMng, message, 0, 0);
}
} // namespace

UTouchPadShadowActionManager* UTouchPadShadowActionManager::Instance()
{
    // Kept until the process ends.
    static auto* instance = new UTouchPadShadowActionManager();
    return instance;
}

void UTouchPadShadowActionManager::ResetForTesting()
{
    UTouchPadShadowActionManager* manager = Instance();
    delete manager->m_pAction; // forgets itself
    manager->m_pAction = nullptr;
    manager->m_pAssistant = nullptr;
    manager->m_bCanBeEnterShadow = true;
    manager->m_GestureConvertType = GESTURE_CONVERT_DEFAULT;
    manager->m_pShadowGLWidget = nullptr;
}

void UTouchPadShadowActionManager::ForgetAction(const UTouchPadShadowAction* action)
{
    // The comparison keeps the end of some other action from wiping the pointer to the one now
    // held.
    if (m_pAction == action)
        m_pAction = nullptr;
}

// Callers make sure that m_pAction exists. A null source returns before Clear, so panels already
// built stay as they are.
bool UTouchPadShadowActionManager::Rebuild(const UCascadingShadowData* source)
{
    ZUF_ASSERT(source);
    if (source == nullptr)
        return false;
    UCascadingShadowData* clone = source->Clone();
    m_pAction->Clear();
    m_pAction->SetData(clone);
    m_pAction->Build();
    return true;
}

void UTouchPadShadowActionManager::EnterShadow()
{
    if (m_pAssistant == nullptr)
        return;
    const UCascadingShadowData* source = m_pAssistant->GetShadowData();
    if (m_pAction == nullptr)
        m_pAction = new UTouchPadShadowAction();
    if (Rebuild(source))
        m_pAction->ShowLeftPanel();
}

void UTouchPadShadowActionManager::ExitShadow()
{
    if (m_pAction == nullptr)
        return;
    // The action's destructor does not delete the left and application panels, so Clear has to
    // remove them first.
    m_pAction->Clear();
    delete m_pAction;
    m_pAction = nullptr;
}

void UTouchPadShadowActionManager::PauseShadow()
{
    if (m_pAction != nullptr)
        m_pAction->HideLeftPanel();
    SendToPageSwitcher(MSG_EXIT_TOUCH_IMAGE);
}

void UTouchPadShadowActionManager::ResumeShadow()
{
    SendToPageSwitcher(MSG_OPEN_TOUCH_IMAGE);
    if (m_pShadowGLWidget != nullptr)
        EnterShadow();
}

void UTouchPadShadowActionManager::SetActionAssistant(UAbstractTouchPadShadowActionAssistant* assistant)
{
    // Stored even while no action exists, for the next EnterShadow to use. A null assistant leaves
    // the present panels standing.
    m_pAssistant = assistant;
    if (m_pAction == nullptr || assistant == nullptr)
        return;
    if (!Rebuild(assistant->GetShadowData()))
        return;
    if (m_pShadowGLWidget != nullptr && m_pShadowGLWidget->IsVisible())
        m_pAction->ShowLeftPanel();
    else
        m_pAction->HideLeftPanel();
}
