/*
 * Lets the user pick one of the spec's sub-specs from a drop-down panel. MouseLBUp opens or closes
 * the panel, a MAIL_ROW_CHOSEN message closes it and makes the row current, and the timer closes
 * one left open. CreateButtonPanel and DeleteButtonPanel keep the panel pointer, the open flag and
 * the timer registration in step. One index serves as row number, choice of icon, bar value and
 * the value sent to the owner.
 */
#include "UTouchPadShadowFractionButton.h"

#include "UTouchPadBottomFractionProgressBar.h"
#include "UTouchPadShadowFractionBtnPanel.h"
#include "UTouchPadShadowFractionBtnTimer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UPoint.h"
#include "UTouchPadShadowSpec.h"

UTouchPadShadowFractionButton::UTouchPadShadowFractionButton(UObject* parent, int id, int x, int y, int width,
                                                             int height, bool withBar)
    : UTouchPadShadowCustomButton(parent, id, x, y, width, height)
{
    SetTextFont("TouchPadShadowFractionButton");
    SetTextAlign(Align_HCenter, Align_Top);
    SetIconStartPosi(UPoint(24, 20));
    if (withBar)
    {
        // The bar keeps a margin of 2 at the sides and the bottom: in a button 100 wide and 90
        // high it lies at x 2, y 78, 96 wide and 10 high.
        m_pBar = new UTouchPadBottomFractionProgressBar(this, 2, static_cast<short>(height - 12),
                                                        static_cast<short>(width - 4), 10, false);
        m_pBar->SetStyle(UTouchPadProgressBar::Style_1);
        m_pBar->Show();
    }
    m_pTimer = std::make_unique<UTouchPadShadowFractionBtnTimer>(this);
}

UTouchPadShadowFractionButton::~UTouchPadShadowFractionButton()
{
    // The timer object is destroyed only after this body has run, so its registration is ended
    // before the panel goes.
    if (m_pTimer)
        m_pTimer->Unregister();
    delete mFractionPanel;
    mFractionPanel = nullptr;
}

int UTouchPadShadowFractionButton::SubSpecCount() const
{
    UTouchPadShadowSpec* spec = GetShadowBtnSpec();
    // A button without a spec counts as having no choices, which makes SetCurIndex and
    // CreateButtonPanel do nothing.
    return spec != nullptr ? static_cast<int>(spec->GetSubShadowSpec().size()) : 0;
}

void UTouchPadShadowFractionButton::InitParam()
{
    // Has to run first, because it fills in the target and message id that AskParam uses.
    UTouchPadShadowCustomButton::InitParam();
    const long long value = AskParam(9, 0);
    UTouchPadShadowSpec* spec = GetShadowBtnSpec();
    if (m_pBar != nullptr && spec != nullptr && spec->GetCurrentProgress() != nullptr)
    {
        m_pBar->SetTotal(spec->GetCurrentProgress()->GetTotal());
        m_pBar->SetCurrentValue(spec->GetCurrentProgress()->GetCurrentValue());
    }
    // The value has just come from the owner, so it is not sent back. A valid index replaces the
    // spec's own icon and the bar value set above; an invalid one leaves both.
    SetCurIndex(static_cast<int>(value), false);
}

void UTouchPadShadowFractionButton::SetCurIndex(int index, bool tell)
{
    // With three sub-specs 0 to 2 pass, while -1 and 3 change nothing. The check also guarantees
    // that the spec exists for the lines below.
    if (index < 0 || index >= SubSpecCount())
        return;
    m_nCurIndex = index;
    SetPasteImgName(GetShadowBtnSpec()->GetSubShadowSpec()[static_cast<size_t>(index)]->GetIconFileName().c_str());
    if (m_pBar != nullptr)
    {
        m_pBar->SetCurrentValue(index);
        m_pBar->Repaint();
    }
    if (tell)
        AskParam(4, index);
}

void UTouchPadShadowFractionButton::SetPasteImgName(const char* name)
{
    SetIcoFileName(name != nullptr ? name : "");
    ShowIco();
}

void UTouchPadShadowFractionButton::ShowIco()
{
    if (GetIconFileName().empty())
        return;
    AddIcoByState(STATE_NORMAL, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_ACTIVE, "_Focus");
    AddIcoByState(STATE_SINK, "_Press");
}

void UTouchPadShadowFractionButton::MouseLBUp(UMessage* msg)
{
    if (m_bPanelOpen)
        DeleteButtonPanel();
    else
        CreateButtonPanel();
    // Names UButton directly, so an override in a class between it and this one is not run.
    UButton::MouseLBUp(msg);
}

void UTouchPadShadowFractionButton::CreateButtonPanel()
{
    const int rows = SubSpecCount();
    if (rows < 1)
        return;
    delete mFractionPanel;
    mFractionPanel = new UTouchPadShadowFractionBtnPanel(this, rows);
    // The panel may move to a layer of the second screen below, so the button is made its logical
    // parent. Without such a screen or layer it stays under the button.
    mFractionPanel->SetLogicalparent(this);
    if (auto* screen = dynamic_cast<UAbstractScreen*>(RudevUrudev::GetSecondScreen()))
        if (UGraphObject* layer = screen->GetLayer(static_cast<ScreenLayerType>(6)))
            mFractionPanel->ResetParent(layer);
    // The spec cannot be null here, since at least one row means SubSpecCount found one.
    std::vector<UTouchPadShadowSpec*>& subs = GetShadowBtnSpec()->GetSubShadowSpec();
    for (int i = 0; i < rows; ++i)
        mFractionPanel->Init(subs[static_cast<size_t>(i)], i);
    // The index is still -1 when no valid choice has been set yet.
    mFractionPanel->SetCurIndex(m_nCurIndex);
    mFractionPanel->Show();
    m_bPanelOpen = true;
    // kPanelTime counts microseconds: 3000000 is three seconds.
    m_pTimer->Register(kPanelTime, true);
}

void UTouchPadShadowFractionButton::DeleteButtonPanel()
{
    // Deleting null does nothing, so this also works with no panel open. A tap, a choice and the
    // timer all close the panel through here.
    delete mFractionPanel;
    mFractionPanel = nullptr;
    m_bPanelOpen = false;
    if (!m_pTimer)
    {
        UException::Assert("m_pTimer", "", kGuardFile, __LINE__);
        return;
    }
    m_pTimer->Unregister();
}

void UTouchPadShadowFractionButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_ROW_CHOSEN || !m_bPanelOpen)
        return;
    if (mFractionPanel == nullptr)
    {
        UException::Assert("mFractionPanel", "", kGuardFile, __LINE__);
        return;
    }
    // Read before the panel is deleted, so nothing is needed from the mail afterwards. The choice
    // is then sent to the owner as well as shown.
    const int index = static_cast<int>(mail->LParam);
    DeleteButtonPanel();
    SetCurIndex(index, true);
}
