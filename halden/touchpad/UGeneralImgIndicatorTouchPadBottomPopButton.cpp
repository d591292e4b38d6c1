/*
 * Opens and closes a panel of value texts in answer to the published clicks and steps of
 * multi-function buttons. InitParam fetches the texts and the row limit from the owner;
 * HandleSyncMessage then drives OpenButtonPanel and CloseButtonPanel, and the timer calls the
 * latter when it fires. The button owns both panel and timer, and a null m_pPanel means closed.
 */
#include "UGeneralImgIndicatorTouchPadBottomPopButton.h"

#include "BottomButtonGeometry.h"
#include "BottomButtonGuard.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanel.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanelTimer.h"
#include "UMessage.h"
#include "UTouchPadBottomFractionProgressUnit.h"

using namespace bottombutton;

UGeneralImgIndicatorTouchPadBottomPopButton::UGeneralImgIndicatorTouchPadBottomPopButton(UObject* parent, int id,
                                                                                         int x, int y, int width,
                                                                                         int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height),
      m_pTimer(new UGeneralIndicatorTouchPadBottomButtonPanelTimer(this))
{
    auto* unit =
        new UTouchPadBottomFractionProgressUnit(this, WideX(width), WideY(height), kWideWidth, kWideHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    unit->SetProgressBarUiStyle(ProgressUiStyle_0);
    SetProgressTouchPadUnit(unit);
    SubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    SubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
}

UGeneralImgIndicatorTouchPadBottomPopButton::~UGeneralImgIndicatorTouchPadBottomPopButton()
{
    // This must come before the timer is deleted, because closing an open panel unregisters the
    // timer through m_pTimer.
    CloseButtonPanel();
    delete m_pTimer;
    m_pTimer = nullptr;
    UnSubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    UnSubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
}

void UGeneralImgIndicatorTouchPadBottomPopButton::InitParam()
{
    UTouchPadBottomButton::InitParam();
    UpdateParamList();
}

void UGeneralImgIndicatorTouchPadBottomPopButton::UpdateParamList()
{
    // The owner's integer answer carries the address of a ValueTexts record. Zero means no record
    // and leaves the earlier texts and row limit in place.
    const auto* record = reinterpret_cast<const ValueTexts*>(static_cast<intptr_t>(AskOwner(kCodeValue, 1)));
    if (record == nullptr)
        return;
    m_Texts = record->texts;
    m_nMaxRows = record->maxRows;
}

void UGeneralImgIndicatorTouchPadBottomPopButton::OpenButtonPanel()
{
    BOTTOM_GUARD(m_pTimer != nullptr, "m_pTimer");
    // Closing first means there is never more than one panel, and it stops the running timer so
    // that the display time starts afresh below.
    CloseButtonPanel();
    SetButtonState(BottomState_On);
    m_nCurIndex = static_cast<int32_t>(AskOwner(kCodeValue, 2));
    if (m_Texts.size() == 0)
        return;
    m_pPanel = new UGeneralIndicatorTouchPadBottomButtonPanel(this, m_Texts.size());
    m_pPanel->Init(m_Texts);
    m_pPanel->SetMaxDisplayNum(m_nMaxRows);
    m_pPanel->SetWidth(static_cast<short>(GetWidth()));
    // An index outside the texts is not passed on to the panel, which then keeps its own
    // selection.
    if (m_nCurIndex >= 0 && m_nCurIndex < m_Texts.size())
        m_pPanel->SetCurIndex(m_nCurIndex);
    // Update works out height, scroll and position from the row limit, the width and the current
    // index, so it has to follow the calls that set them.
    m_pPanel->Update(this);
    m_pPanel->Show();
    if (m_pTimer != nullptr)
        m_pTimer->Register(kPanelTime, true);
}

void UGeneralImgIndicatorTouchPadBottomPopButton::CloseButtonPanel()
{
    SetButtonState(BottomState_None);
    if (m_pPanel == nullptr)
        return;
    delete m_pPanel;
    m_pPanel = nullptr;
    if (BOTTOM_GUARD(m_pTimer != nullptr, "m_pTimer"))
        m_pTimer->Unregister();
    Repaint();
}

void UGeneralImgIndicatorTouchPadBottomPopButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == PUB_MULTI_BUTTON_CLICKED || msg->Message == PUB_MULTI_BUTTON_STEPPED)
    {
        // A message for another function closes this panel too; only one whose LParam is this
        // button's function goes on to open it again.
        CloseButtonPanel();
        if (msg->LParam == GetFuncId() && (msg->Message == PUB_MULTI_BUTTON_STEPPED || m_Texts.size() > 0))
            OpenButtonPanel();
        return;
    }
    UTouchPadBottomButton::HandleSyncMessage(msg);
}
