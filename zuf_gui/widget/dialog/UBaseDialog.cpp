#include "UBaseDialog.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UDlgInnermsgLoopInfo.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "USysLayer.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <cstdint>

UBaseDialog::UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, bool hasTitle)
    : UWidget(parent, id, x, y, width, height), m_pFactory(factory),
      m_bActivateVoiceControl(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SR_ActivateVoiceControlFunction", 0) != 0),
      m_bHasTitle(hasTitle)
{
    SetBorderStyle(3, 1);
    // The mail of its buttons reaches it through its own queue.
    CreateChildMailQueue(32);
    InitFocus();
    SetNeedReverseColorStorage(false);
}

UBaseDialog::~UBaseDialog() = default;

bool UBaseDialog::NeedReverseColorStoreage()
{
    return GetNeedReverseStorage();
}

bool UBaseDialog::IsFullScreenDialog()
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int footer = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("Footer_Height", 0);
    return GetWidth() >= layout->GetScreenWidth() && GetHeight() >= layout->GetScreenHeight() - footer;
}

namespace
{
constexpr int kMsgManagerId = 0x1000001;
constexpr int kMsgSysState = 0x1001009;
constexpr short kSysStateGet = 9;
constexpr int kMsgInnerLoop = 0x1001053;
constexpr int kMailButtonClicked = 0x1002004;
constexpr int32_t kLoopRunning = 1;
} // namespace

UBaseDialog::UBaseDialog(int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                         bool hasTitle)
    : UBaseDialog(static_cast<UObject*>(RudevUrudev::GetSysLayer()), id, x, y, width, height, factory, hasTitle)
{
}

void UBaseDialog::Show()
{
    if (IsVisible())
    {
        return;
    }
    UWidget::Show();
    if (IsVisible())
    {
        PublishMessage(MSG_DIALOG_SHOWN, 0, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    }
}

unsigned long UBaseDialog::DoModal()
{
    // No loop runs before the program has set its system state.
    if (SendSyncMessage(kMsgManagerId, kMsgSysState, kSysStateGet, 0) == 0)
    {
        m_dwResult = RTN_ID_CANCEL;
        return RTN_ID_CANCEL;
    }
    PopToTop();
    PublishMessage(MSG_MODAL_STARTED, 0, GetId());
    Show();
    m_nLoopState |= kLoopRunning;
    OnBeginInnerMsgLoop();
    UDlgInnermsgLoopInfo info(this);
    SendSyncMessage(kMsgManagerId, kMsgInnerLoop, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    OnEndInnerMsgLoop();
    const unsigned long result = m_dwResult;
    Hide();
    PublishMessage(MSG_MODAL_ENDED, 0, GetId());
    return result;
}

void UBaseDialog::EndDialog(unsigned long result)
{
    m_nLoopState &= ~kLoopRunning;
    m_dwResult = result;
}

void UBaseDialog::OnOK()
{
    EndDialog(RTN_ID_OK);
}

void UBaseDialog::OnCancel()
{
    EndDialog(RTN_ID_CANCEL);
}

void UBaseDialog::OnQuitMsgLoop()
{
    OnCancel();
}

bool UBaseDialog::ExitMsgLoop()
{
    return (m_nLoopState & kLoopRunning) == 0;
}

bool UBaseDialog::FilterMessage(UMessage*)
{
    return false;
}

void UBaseDialog::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || OnHandlerChildMsg(mail))
    {
        return;
    }
    if (mail->Message == kMailButtonClicked)
    {
        if (mail->ChildId == static_cast<int>(RTN_ID_OK))
        {
            OnOK();
        }
        else if (mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
        {
            OnCancel();
        }
        return;
    }
    UWidget::HandleChildMessage(mail);
}
