#include "UBaseDialog.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "CursorList.h"
#include "UDlgInnermsgLoopInfo.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "USysLayer.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include "UCommonTimer.h"
#include "UCtrlAbstractFactory.h"
#include "UDialogTitle.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UMaskFuncReqParam.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "ZufSystemInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr int kMsgManagerId = 0x1000001;
constexpr int kMsgSysState = 0x1001009;
constexpr short kSysStateGet = 9;
constexpr int kMsgInnerLoop = 0x1001053;
constexpr int kMailButtonClicked = 0x1002004;
constexpr int32_t kLoopRunning = 1;
constexpr int kTitleId = 0x1004003;
constexpr int kUiCentreId = 0x1000002;
constexpr int kMultiButtonManagerId = 0x100103B;
constexpr int kSoftKeyboardFactoryId = 0x1001050;
constexpr int kMsgMaskFuncs = 0x100101C;
constexpr int kMsgUnmaskFuncs = 0x100101D;
constexpr int kMsgSwitchFuncs = 0x1001023;
constexpr short kSwitchOff = 0x100;
constexpr int kMsgResetButtonPanels = 0x1001125;
constexpr int kMsgButtonSpec = 0x1001124;
constexpr int kMsgHideSoftKeyboard = 0x10010EC;
constexpr int kMsgSystemReset = 0x1000005;
constexpr int kMsgClose = 0x1000007;
constexpr int kMsgEscape = 0x1000008;
constexpr int kMsgTouchpadOk = 0x1000061;
constexpr int kMsgPowerOff = 0x100004F;
constexpr int kMsgKeyboardShown = 0x10000B0;
constexpr int kMsgKeyboardHidden = 0x10000B1;
constexpr int kModalMessages[] = {kMsgEscape, kMsgTouchpadOk, kMsgPowerOff, kMsgClose, kMsgKeyboardShown,
                                  kMsgKeyboardHidden};

// Restarted by every dialog made and read as a dialog shows: how long the
// newest dialog took from construction to being visible.
UCommonTimer& DialogOpenTimer()
{
    static UCommonTimer s_Timer;
    return s_Timer;
}

// The first record of the process starts the file anew.
bool s_bFirstOpenRecord = true;
// The opening-time file, once looked up.
bool s_bOpenRecordPathRead = false;
std::string s_OpenRecordPath;

long long AsLParam(const void* pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(pointer));
}
} // namespace

int UBaseDialog::s_nOpenedScreenDialogNumber = 0;
int UBaseDialog::s_nOpenedSecondScreenDialogNumber = 0;

UBaseDialog::UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, bool hasTitle)
    : UWidget(parent, id, x, y, width, height), m_pFactory(factory),
      m_bActivateVoiceControl(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SR_ActivateVoiceControlFunction", 0) != 0),
      m_bHasTitle(hasTitle)
{
    DialogOpenTimer().StartT();
    InitDialog();
    SetNeedReverseColorStorage(false);
}

UBaseDialog::~UBaseDialog()
{
    Hide();
}

void UBaseDialog::InitDialog()
{
    m_vDynFuncItems.Clear();
    if (m_pFactory == nullptr)
    {
        m_pFactory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    }
    SetBorderStyle(3, 1);
    // The mail of its buttons reaches it through its own queue.
    CreateChildMailQueue(32);
    CreateDialogTitle();
    InitFocus();
    InitUnmaskFunctions();
}

void UBaseDialog::CreateDialogTitle()
{
    if (!m_bHasTitle || m_pTitle != nullptr)
    {
        return;
    }
    m_nDialogTitleHeight = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_DIALOG_TITLE_HEIGHT", 0);
    if (m_pFactory == nullptr)
    {
        UException::Assert("m_pFactory", "", __FILE__, __LINE__);
        return;
    }
    m_pTitle = m_pFactory->CreateDialogTitle(this, kTitleId, 0, 0, GetWidth(),
                                             static_cast<short>(m_nDialogTitleHeight));
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetBorderStyle(3, 1);
        m_pTitle->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
        m_pTitle->SetCursorType(IDU_MOVE);
    }
}

void UBaseDialog::SetTitle(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    SetCaption(text);
    if (m_bHasTitle)
    {
        CreateDialogTitle();
        if (m_pTitle != nullptr)
        {
            m_pTitle->SetCaption(text);
        }
    }
}

const char* UBaseDialog::GetTitle()
{
    return m_pTitle != nullptr ? m_pTitle->GetCaption() : nullptr;
}

int UBaseDialog::GetTitleHeight() const
{
    return m_pTitle != nullptr ? m_pTitle->GetHeight() : 0;
}

void UBaseDialog::InitUnmaskFunctions()
{
    const ZufSystemInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo();
    const int* funcs = info->GetDialogUnmaskedFuncs();
    const int count = info->GetDialogUnmaskedFuncsNum();
    m_vUnmaskFuncs.clear();
    if (funcs != nullptr && count > 0)
    {
        m_vUnmaskFuncs.assign(funcs, funcs + count);
    }
}

void UBaseDialog::ModifyUnmaskFuncs(const int* ids, int count, bool append)
{
    if (!append)
    {
        m_vUnmaskFuncs.clear();
    }
    if (ids != nullptr && count > 0)
    {
        m_vUnmaskFuncs.insert(m_vUnmaskFuncs.end(), ids, ids + count);
    }
}

void UBaseDialog::MaskedFuncs(const int* ids, int count)
{
    if (ids == nullptr || count <= 0)
    {
        return;
    }
    const std::vector<int> masked(ids, ids + count);
    std::erase_if(m_vUnmaskFuncs, [&masked](int id) { return std::find(masked.begin(), masked.end(), id) != masked.end(); });
}

void UBaseDialog::AddDynFuncItems(const UFuncItemVec& items)
{
    m_vDynFuncItems = items;
}

void UBaseDialog::DeleteDynFuncItems(const UFuncItemVec& items)
{
    for (int i = 0; i < items.Size(); ++i)
    {
        const int funcId = items[i].GetFuncId();
        for (int j = 0; j < m_vDynFuncItems.Size(); ++j)
        {
            if (m_vDynFuncItems[j].GetFuncId() == funcId)
            {
                m_vDynFuncItems.Erase(j);
                break;
            }
        }
    }
}

void UBaseDialog::DeleteDynFuncItems()
{
    m_vDynFuncItems.Clear();
}

void UBaseDialog::AutoReposi(int align, bool wholeScreen)
{
    auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
    if (screen == nullptr)
    {
        UException::Assert("p_srn", "", __FILE__, __LINE__);
        return;
    }
    int width = screen->GetWidth();
    int height = screen->GetHeight();
    if (!wholeScreen)
    {
        width = screen->GetMovingScope().Width();
        height = screen->GetMovingScope().Height();
    }
    const int dx = width - GetWidth();
    const int dy = height - GetHeight();
    int x = 0;
    int y = 0;
    switch (align)
    {
    case 0: break;
    case 1: x = dx; break;
    case 2:
        x = dx / 2;
        y = dy / 2;
        break;
    case 3: y = dy; break;
    case 4:
        x = dx;
        y = dy;
        break;
    default: UException::Assert("false", "", __FILE__, __LINE__); return;
    }
    SetPosi(static_cast<short>(std::max(x, 0)), static_cast<short>(std::max(y, 0)));
}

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
    for (int id : kModalMessages)
    {
        SubscribeMessage(id);
    }
    // No loop runs before the program has set its system state.
    if (SendSyncMessage(kMsgManagerId, kMsgSysState, kSysStateGet, 0) == 0)
    {
        for (int id : kModalMessages)
        {
            UnSubscribeMessage(id);
        }
        m_dwResult = RTN_ID_CANCEL;
        return RTN_ID_CANCEL;
    }
    PopToTop();
    RegisterDynFuncItems();
    UMaskFuncReqParam mask(this, m_vUnmaskFuncs.data(), static_cast<int>(m_vUnmaskFuncs.size()), true);
    SendSyncMessage(kUiCentreId, kMsgMaskFuncs, 0, AsLParam(&mask));
    int switchCount = 0;
    int* switchFuncs = UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo()->GetDialogSwitchFuncs(switchCount, false);
    if (switchCount > 0)
    {
        SendSyncMessage(kUiCentreId, kMsgSwitchFuncs, static_cast<short>(switchCount | kSwitchOff), AsLParam(switchFuncs));
    }
    PublishMessage(MSG_MODAL_STARTED, 0, GetId());
    CountOpen();
    if (!m_bNeedSoftMenu)
    {
        SendSyncMessage(kMultiButtonManagerId, kMsgResetButtonPanels, 0, 0);
        SendSyncMessage(kMultiButtonManagerId, kMsgButtonSpec, 0, 0);
    }
    LogUI("Dlg Show");
    Show();
    RecordOpenTime();

    const unsigned long result = ModalMsgLoop();

    Hide();
    LogUI("Dlg Hide");
    UnregisterDynFuncItems();
    for (int id : kModalMessages)
    {
        UnSubscribeMessage(id);
    }
    SendSyncMessage(kSoftKeyboardFactoryId, kMsgHideSoftKeyboard, 0, 0);
    CountClose();
    SendSyncMessage(kUiCentreId, kMsgUnmaskFuncs, 0, AsLParam(this));
    if (switchCount > 0 && RudevUrudev::GetOpenedDialogNumber() <= 0)
    {
        SendSyncMessage(kUiCentreId, kMsgSwitchFuncs, static_cast<short>(switchCount), AsLParam(switchFuncs));
    }
    RepaintSystem();
    ReAllocateMouse();
    PublishMessage(MSG_MODAL_ENDED, 0, GetId());
    return result;
}

unsigned long UBaseDialog::ModalMsgLoop()
{
    m_nLoopState |= kLoopRunning;
    OnInitDialog();
    m_bBeforeLoop = false;
    OperationLog4ShowUp();
    OnBeginInnerMsgLoop();
    UDlgInnermsgLoopInfo info(this);
    SendSyncMessage(kMsgManagerId, kMsgInnerLoop, 0, AsLParam(&info));
    OnEndInnerMsgLoop();
    OperationLog4GoAway();
    return m_dwResult;
}

void UBaseDialog::RegisterDynFuncItems()
{
    if (m_vDynFuncItems.Size() == 0)
    {
        return;
    }
    std::vector<int> ids;
    for (int i = 0; i < m_vDynFuncItems.Size(); ++i)
    {
        const UFuncItem item = m_vDynFuncItems[i];
        if (item.GetDestId() != ID_MSG_SUBSCRIBER)
        {
            UException::Assert("ID_MSG_SUBSCRIBER==temp.GetDestId()", "", __FILE__, __LINE__);
        }
        SubscribeMessage(item.GetMsgIn());
        ids.push_back(item.GetFuncId());
    }
    ModifyUnmaskFuncs(ids.data(), static_cast<int>(ids.size()), true);
    UFuncLibrary::GetInstance()->InsertDynFuncitems(m_vDynFuncItems);
}

void UBaseDialog::UnregisterDynFuncItems()
{
    for (int i = 0; i < m_vDynFuncItems.Size(); ++i)
    {
        UnSubscribeMessage(m_vDynFuncItems[i].GetMsgIn());
    }
    if (m_vDynFuncItems.Size() > 0)
    {
        UFuncLibrary::GetInstance()->RemoveDynFuncitems(m_vDynFuncItems);
    }
    m_vDynFuncItems.Clear();
}

void UBaseDialog::CountOpen()
{
    RudevUrudev::SetOpenedDialogNumber(RudevUrudev::GetOpenedDialogNumber() + 1);
    const UGraphObject* screen = GetScreen();
    m_CountedScreen = CountedScreen::None;
    if (screen != nullptr && screen == RudevUrudev::GetScreen())
    {
        ++s_nOpenedScreenDialogNumber;
        m_CountedScreen = CountedScreen::Main;
    }
    else if (screen != nullptr && screen == RudevUrudev::GetSecondScreen())
    {
        ++s_nOpenedSecondScreenDialogNumber;
        m_CountedScreen = CountedScreen::Second;
    }
}

void UBaseDialog::CountClose()
{
    RudevUrudev::SetOpenedDialogNumber(RudevUrudev::GetOpenedDialogNumber() - 1);
    // The counter raised at the start, wherever the dialog is now.
    if (m_CountedScreen == CountedScreen::Main)
    {
        --s_nOpenedScreenDialogNumber;
    }
    else if (m_CountedScreen == CountedScreen::Second)
    {
        --s_nOpenedSecondScreenDialogNumber;
    }
    m_CountedScreen = CountedScreen::None;
}

void UBaseDialog::ResetOpenTimeRecord()
{
    s_bFirstOpenRecord = true;
    s_bOpenRecordPathRead = false;
    s_OpenRecordPath.clear();
}

void UBaseDialog::RecordOpenTime()
{
    DialogOpenTimer().StopT();
    const uint32_t ms = DialogOpenTimer().Now().ToMillisecond();
    if (!s_bOpenRecordPathRead)
    {
        const char* location = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("RecordOfOpenDlgTime", true);
        s_OpenRecordPath = location != nullptr ? location : "";
        s_bOpenRecordPathRead = true;
    }
    if (s_OpenRecordPath.empty())
    {
        return;
    }
    // The first record of the process empties the file; later ones append
    // to it only when it still exists.
    std::FILE* file = std::fopen(s_OpenRecordPath.c_str(), s_bFirstOpenRecord ? "w+" : "r+");
    if (file == nullptr)
    {
        return;
    }
    s_bFirstOpenRecord = false;
    std::fseek(file, 0, SEEK_END);
    if (const char* caption = GetTitle(); caption != nullptr && caption[0] != '\0')
    {
        std::fprintf(file, "%s : %d \n", caption, static_cast<int>(ms));
    }
    std::fclose(file);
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

bool UBaseDialog::FilterMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return false;
    }
    if (msg->Message == kMsgSystemReset)
    {
        OnCancel();
        // The reset itself runs once every loop has unwound: an outer
        // dialog's loop takes and re-posts it again.
        PostMessage(ID_ALL_OBJ, msg->Message, msg->WParam, msg->LParam);
        return true;
    }
    if (msg->Message == kMsgClose)
    {
        OnCancel();
        return true;
    }
    return false;
}

void UBaseDialog::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case kMsgClose: OnCancel(); return;
    case kMsgEscape:
        OnCancel();
        MessageBeHandled(msg);
        return;
    case kMsgPowerOff:
        OnCancel();
        msg->Result = 1;
        msg->Count = 1;
        USysLog::Instance()->Error("zuvavir.operation", UStrLogItem("%s", "UBaseDialog MSG_POWEROFF p_msg->Result = 1;"));
        return;
    case kMsgTouchpadOk:
        OnTouchpadOK(msg);
        MessageBeHandled(msg);
        return;
    case kMsgKeyboardShown:
    case kMsgKeyboardHidden:
        // Only a scrolling content area reacts to the on-screen keyboard;
        // a dialog has none unless one is installed.
        return;
    default: UWidget::HandleSyncMessage(msg); return;
    }
}

void UBaseDialog::OnTouchpadOK(UMessage* msg)
{
    if (msg->WParam != 1)
    {
        OnOK();
        return;
    }
    if (UGraphObject* focus = GetFocus(); focus != nullptr)
    {
        focus->AbandonFocus();
    }
}

void UBaseDialog::HandleMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case kMsgEscape: OnCancel(); return;
    case 0x100100D:
    case 0x1001109: return;
    default: UObject::HandleMessage(msg); return;
    }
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
