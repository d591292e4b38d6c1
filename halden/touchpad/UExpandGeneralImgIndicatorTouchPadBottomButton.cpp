/*
 * Keeps an owned list of function descriptions, shows one of them and ties its index to the main
 * function's value. Init clones the list and picks the first index; afterwards title taps, row
 * mails and multi-function button messages open the panel or end in Choose, which closes it,
 * switches the function and reports the index to the owner. The position in m_Infos is also the
 * row number and the main parameter's value, so these three must keep the same order. The timer
 * closes the panel through DeleteButtonPanel, without a choice.
 */
#include "UExpandGeneralImgIndicatorTouchPadBottomButton.h"

#include "BottomButtonGuard.h"
#include "UChildMessage.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomButtonPanel.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomButtonTimer.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UTouchPadButton.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <string>

UExpandGeneralImgIndicatorTouchPadBottomButton::UExpandGeneralImgIndicatorTouchPadBottomButton(UObject* parent, int id,
                                                                                               int x, int y, int width,
                                                                                               int height)
    : UGeneralImgIndicatorTouchPadBottomButton(parent, id, x, y, width, height)
{
    // Centres the title: a width of 300 puts it at x 57. A button narrower than the title gives a
    // negative x, so the title overhangs on both sides.
    m_pTitle = new UTouchPadButton(this, 0, (width - kTitleWidth) / 2, 0, kTitleWidth, kTitleHeight);
    m_pTitle->SetFocusEnable(false);
    m_pTitle->SetUserDefUIDelegate(new UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel(this));
    m_pTitle->Show();
    CreateChildMailQueue(32);
    m_pTimer = new UExpandGeneralImgIndicatorTouchPadBottomButtonTimer(this);
    SubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    SubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
}

UExpandGeneralImgIndicatorTouchPadBottomButton::~UExpandGeneralImgIndicatorTouchPadBottomButton()
{
    // The subscriptions end first, because their handlers use the panel, the timer and the
    // descriptions released below.
    UnSubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    UnSubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
    delete m_pButtonPanel;
    m_pButtonPanel = nullptr;
    delete m_pTimer;
    m_pTimer = nullptr;
    Clear();
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::Clear()
{
    // The entries are clones made by Init and belong to this button, so they are deleted here
    // before the list is emptied.
    for (UTouchPadPresetWidgetInfo* info : m_Infos)
        delete info;
    m_Infos.clear();
}

bool UExpandGeneralImgIndicatorTouchPadBottomButton::FunctionDisabled(size_t index) const
{
    // The index is not checked here; callers must pass one inside m_Infos.
    return UFuncLibrary::GetInstance()->IsDisabled(m_Infos[index]->GetFuncid());
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos,
                                                          int mainFuncId)
{
    Clear();
    for (const UTouchPadPresetWidgetInfo* info : infos)
    {
        // Skipped entries leave no gap: a list of A, null, B stores B at index 1, and that is the
        // index the owner's value must use.
        if (info == nullptr)
            continue;
        if (auto* copy = dynamic_cast<UTouchPadPresetWidgetInfo*>(info->Clone()))
            m_Infos.push_back(copy);
    }
    m_nMainFuncId = mainFuncId;
    BOTTOM_GUARD(kNoFunction != m_nMainFuncId, "FUNCID_UNDEF != m_nMainFuncId");
    const UFuncItem main = UFuncLibrary::GetInstance()->GetFuncItem(m_nMainFuncId);
    if (BOTTOM_GUARD(m_pTitle != nullptr, "m_pTitle"))
        m_pTitle->SetCaption(main.GetName().CStr());
    const long long value = AskFunctionOwner(this, m_nMainFuncId, kCodeValue, 0);
    // The owner's value may be out of range or name a disabled function, so it is corrected before
    // use. The owner is not told of the correction; a publication announces it instead.
    const int index = CheckIndex(static_cast<int>(value));
    SetCurIndex(index, false);
    if (index != value)
        PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
}

// Searches upwards from the index, wrapping at the end, for a function that is not disabled. The
// double modulo also brings negative values into range: with four entries, -1 becomes 3, and if 3
// is disabled the next try is 0. When the list is empty or all are disabled, the index comes back
// unchanged, so it can still be out of range and SetCurIndex checks it again.
int UExpandGeneralImgIndicatorTouchPadBottomButton::CheckIndex(int index) const
{
    const int n = static_cast<int>(m_Infos.size());
    for (int k = 0; k < n; ++k)
    {
        const int i = ((index + k) % n + n) % n;
        if (!FunctionDisabled(static_cast<size_t>(i)))
            return i;
    }
    return index;
}

bool UExpandGeneralImgIndicatorTouchPadBottomButton::IsValid() const
{
    for (size_t i = 0; i < m_Infos.size(); ++i)
        if (!FunctionDisabled(i))
            return true;
    return false;
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::SetCurIndex(int index, bool tell)
{
    const int size = static_cast<int>(m_Infos.size());
    if (!BOTTOM_GUARD(index >= 0 && index < size, "index >= 0 && index < size"))
        return;
    // Choosing the function already shown ends here, so the owner is not written to again.
    if (index == m_nCurIndex)
        return;
    m_nCurIndex = index;
    const UTouchPadPresetWidgetInfo& info = *m_Infos[static_cast<size_t>(index)];
    TakeFunctionOf(info);
    // A description without this parameter leaves the threshold state of the previous function in
    // place.
    if (info.HasParam("IsThreshhold"))
        SetThreshholdState(info.GetParam("IsThreshhold") == "yes");
    InitParam();
    // The owner is told last, once the button already shows the new function. Callers that merely
    // follow the owner or replace a disabled function pass false.
    if (tell)
        AskFunctionOwner(this, m_nMainFuncId, kCodeSetValue, index);
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::CreateButtonPanel()
{
    // With no enabled function there is nothing to choose, so no panel opens.
    if (!IsValid())
        return;
    BOTTOM_GUARD(m_pTimer != nullptr, "m_pTimer");
    // Must come before the flag is set: closing an old panel clears m_bPanelOpen and stops the
    // timer.
    DeleteButtonPanel();
    m_bPanelOpen = true;
    PublishMessage(PUB_PANEL_OPEN, 1, GetFuncId());
    const int count = static_cast<int>(m_Infos.size());
    m_pButtonPanel = new UExpandGeneralImgIndicatorTouchPadBottomButtonPanel(this, count);
    m_pButtonPanel->SetLogicalparent(this);
    m_pButtonPanel->SetWidth(static_cast<short>(GetWidth()));
    m_pButtonPanel->Update(this);
    for (int i = 0; i < count; ++i)
    {
        UTouchPadButton* row = m_pButtonPanel->GetButton(i);
        if (!BOTTOM_GUARD(i >= 0 && i < count, "index >=0 && index <size") || !BOTTOM_GUARD(row != nullptr, "button"))
            continue;
        row->SetUserDefUIDelegate(new UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel);
        const UTouchPadPresetWidgetInfo& info = *m_Infos[static_cast<size_t>(i)];
        // A disabled function still gets its row; leaving it out would shift the later rows away
        // from their indexes in m_Infos.
        row->SetEnable(!FunctionDisabled(static_cast<size_t>(i)));
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(info.GetFuncid());
        std::string caption = item.GetName().CStr();
        if (info.GetParamToStr() != nullptr && UObject::IsObjectExistent(item.GetDestId()))
        {
            // Execute hands over an array that is freed below. The newline put before the value is
            // where the row's delegate splits the caption into two lines.
            char* text = info.GetParamToStr()->Execute(AskFunctionOwner(this, info.GetFuncid(), kCodeValue, 0));
            if (text != nullptr)
                caption += std::string("\n") + text;
            delete[] text;
        }
        row->SetCaption(caption.c_str());
    }
    m_pButtonPanel->SetCurIndex(m_nCurIndex);
    m_pButtonPanel->Show();
    if (m_pTimer != nullptr)
        m_pTimer->Register(kPanelTime, true);
}

// Does nothing without a panel, so callers need not check first. On a timeout it runs from inside
// the timer's Response and unregisters that same timer.
void UExpandGeneralImgIndicatorTouchPadBottomButton::DeleteButtonPanel()
{
    if (m_pButtonPanel == nullptr)
        return;
    // Forgotten first: the panel tells its logical parent as it goes.
    UExpandGeneralImgIndicatorTouchPadBottomButtonPanel* panel = m_pButtonPanel;
    m_pButtonPanel = nullptr;
    delete panel;
    m_bPanelOpen = false;
    PublishMessage(PUB_PANEL_OPEN, 0, GetFuncId());
    if (BOTTOM_GUARD(m_pTimer != nullptr, "m_pTimer"))
        m_pTimer->Unregister();
}

// Closes the panel before switching. The index arrives by value, so it stays valid after the panel
// it was read from is gone. A negative index means no row and just closes the panel.
void UExpandGeneralImgIndicatorTouchPadBottomButton::Choose(int index)
{
    DeleteButtonPanel();
    if (index < 0)
        return;
    SetCurIndex(index, true);
    PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
}

UWidget::UWidgetState UExpandGeneralImgIndicatorTouchPadBottomButton::GetWidgetState()
{
    // An open panel takes precedence over the button's own state, even a disabled one.
    return m_bPanelOpen ? STATE_SELECTED : UTouchPadButton::GetWidgetState();
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    if (mail->Message == MAIL_TITLE_CLICKED && m_pTitle != nullptr && mail->ChildId == m_pTitle->GetId())
    {
        // A second tap on the title does not cancel: it accepts the panel's current row.
        if (m_pButtonPanel == nullptr)
            CreateButtonPanel();
        else if (BOTTOM_GUARD(m_pButtonPanel != nullptr, "m_pButtonPanel"))
            Choose(m_pButtonPanel->GetCurIndex());
        return;
    }
    if (mail->Message == MAIL_ROW_CHOSEN)
    {
        // A row mail that arrives after the panel has closed, for example on a timeout, is
        // consumed without effect.
        if (m_pButtonPanel != nullptr)
            Choose(static_cast<int>(mail->LParam));
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UExpandGeneralImgIndicatorTouchPadBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_FUNC_ENABLE)
    {
        // For this message LParam carries the address of an array of records and WParam their
        // count. The first record matching this button's function decides, and later ones are not
        // read.
        const auto* records = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        for (int r = 0; records != nullptr && r < msg->WParam; ++r)
        {
            if (static_cast<int>(records[r].funcId) != GetFuncId())
                continue;
            if (records[r].enabled)
            {
                SetEnable(true);
                Repaint();
                return;
            }
            const int size = static_cast<int>(m_Infos.size());
            BOTTOM_GUARD(m_nCurIndex >= 0 && m_nCurIndex <= size - 1, "m_nCurIndex >= 0 && m_nCurIndex <= size-1");
            // Tries to move on to another function before disabling the button. With indexes 0 to
            // 2, 2 shown and just disabled, 0 is taken if it is enabled. Getting the same index
            // back means there is no replacement, so the button itself is disabled.
            const int next = CheckIndex(m_nCurIndex);
            if (next != m_nCurIndex)
            {
                SetCurIndex(next, false);
                PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
            }
            else
            {
                SetEnable(false);
                Repaint();
            }
            return;
        }
        return;
    }
    if (msg->Message == PUB_MULTI_BUTTON_CLICKED)
    {
        if (msg->LParam != GetFuncId())
            return;
        if (m_pButtonPanel == nullptr)
            CreateButtonPanel();
        else
            Choose(m_pButtonPanel->GetCurIndex());
        return;
    }
    if (msg->Message == PUB_MULTI_BUTTON_STEPPED)
    {
        if (msg->LParam != GetFuncId() || m_pButtonPanel == nullptr)
            return;
        // Zero moves the panel's row up by Increase and one moves it back by Decrease; the
        // function shown does not change until a click confirms the row.
        if (msg->WParam == 0)
            m_pButtonPanel->Increase();
        else if (msg->WParam == 1)
            m_pButtonPanel->Decrease();
        else
            BOTTOM_GUARD(false, "false");
        if (m_pTimer != nullptr)
        {
            // Registering anew gives the user the full three seconds after each step.
            m_pTimer->Unregister();
            m_pTimer->Register(kPanelTime, true);
        }
        return;
    }
    UTouchPadBottomButton::HandleSyncMessage(msg);
}
