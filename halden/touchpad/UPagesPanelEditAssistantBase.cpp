/*
 * Turns pages while an item is dragged at a panel edge, and tells the GUI centre when edit mode
 * starts and ends. DragMove picks the zone and calls DoTurningPage, which requests a page only
 * while m_bCanTurnPage is set and otherwise sees that the timer is registered. Each turn clears
 * the flag, so the next one waits until SetCanTurnPage(true) is called.
 */
#include "UPagesPanelEditAssistantBase.h"

#include "HaldenLayoutKey.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UDragDropData.h"
#include "UMaskFuncReqParam.h"
#include "UPanelPageTurningTimer.h"
#include "UTouchPadEditMaskPanel.h"
#include "UWidget.h"

UPagesPanelEditAssistantBase::UPagesPanelEditAssistantBase() : m_pTurningTimer(new UPanelPageTurningTimer(this))
{
}

UPagesPanelEditAssistantBase::~UPagesPanelEditAssistantBase()
{
    delete m_pTurningTimer;
    m_pTurningTimer = nullptr;
}

void UPagesPanelEditAssistantBase::NotifyEditModeChange(bool enter)
{
    if (m_pMessenger == nullptr)
        return;
    if (enter)
    {
        // The parameter lives on the stack, which suits a synchronous send; the posted message
        // below carries the messenger pointer instead of a local's address.
        UMaskFuncReqParam mask(m_pMessenger, nullptr, 0, true);
        m_pMessenger->SendSyncMessage(ID_GUI_CENTRE, MSG_MASK_FUNCS, 0,
                                      static_cast<long long>(reinterpret_cast<intptr_t>(&mask)));
    }
    else
    {
        m_pMessenger->PostMessage(ID_GUI_CENTRE, MSG_RELINQUISH_MASK, 0,
                                  static_cast<long long>(reinterpret_cast<intptr_t>(m_pMessenger)));
    }
}

void UPagesPanelEditAssistantBase::DragMove(UDragDropData* data, UPoint& point)
{
    if (data == nullptr || !IsEditablePanelWidgetItem(m_pPanelWidget))
        return;
    // The edge zones are as wide as the dragged object. For a panel from 0 to 800 and a width of
    // 100, x below 100 moving left or above 700 moving right counts. Without a source object the
    // width is 0, so the pointer must be past the edge.
    const int w = data->GetSrcObj() != nullptr ? data->GetSrcObj()->GetWidth() : 0;
    const int l = m_pPanelWidget->GetPosi()->GetX();
    const int t = m_pPanelWidget->GetPosi()->GetY();
    const int r = l + m_pPanelWidget->GetWidth();
    const int b = t + m_pPanelWidget->GetHeight();
    const int x = point.GetX();
    const int y = point.GetY();
    const bool rows = t < y && y < b;
    const int direction = data->GetMoveXDirection();
    if (rows && x < l + w && direction == UDragDropData::MOVE_LEFT)
    {
        m_nTurningZone = LeftZone;
        DoTurningPage();
        return;
    }
    if (rows && x > r - w && direction == UDragDropData::MOVE_RIGHT)
    {
        m_nTurningZone = RightZone;
        DoTurningPage();
        return;
    }
    // Leaving the zone or changing direction cancels the wait, and a later return starts it
    // afresh.
    m_nTurningZone = NoZone;
    m_pTurningTimer->Unregister();
    SetCanTurnPage(false);
}

void UPagesPanelEditAssistantBase::SetCanTurnPage(bool can)
{
    m_bCanTurnPage = can;
}

void UPagesPanelEditAssistantBase::DoTurningPage()
{
    if (m_bCanTurnPage)
    {
        // The right zone asks for the next page; any other value asks for the previous one.
        if (m_pPanelWidget != nullptr && m_pMessenger != nullptr)
            m_pMessenger->RequestToParent(m_nTurningZone == RightZone ? REQ_NEXT_PAGE : REQ_PREVIOUS_PAGE, 0, 0);
        SetCanTurnPage(false);
        m_pTurningTimer->Register(UPanelPageTurningTimer::kPeriod, true);
        return;
    }
    // Further moves within the zone leave a registered timer alone.
    if (!m_pTurningTimer->BeRegistered())
        m_pTurningTimer->Register(UPanelPageTurningTimer::kPeriod, true);
}

UTouchPadEditMaskPanel* UPagesPanelEditAssistantBase::CreateEditMaskPanel(UObject* logicalParent)
{
    UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    UGraphObject* layer = second != nullptr ? second->GetLayer(Layer_Topmost) : nullptr;
    // The topmost layer is the graphic parent, null without a second screen, while the logical
    // parent is set separately below.
    auto* panel = new UTouchPadEditMaskPanel(layer, 0, haldenlayout::KeyValue("UTouchpadEditMaskPanel_X"),
                                             haldenlayout::KeyValue("UTouchpadEditMaskPanel_Y"),
                                             haldenlayout::KeyValue("UTouchpadEditMaskPanel_Width"),
                                             haldenlayout::KeyValue("UTouchpadEditMaskPanel_Height"));
    panel->Init();
    panel->SetLogicalParent(logicalParent);
    panel->SetTransparentToParent(true);
    panel->SetMouseTransparent(true);
    return panel;
}
