/*
 * Turns queued UI events into messages and keeps the enable, off, checked and mask state of
 * functions up to date. An event travels from a Peek method through TransformUi, which looks up
 * its function and either drops the event, shows help or fills the message; the outcome is then
 * logged. State requests arrive by HandleSyncMessage, change the shared UFuncLibrary and are
 * answered with a published message. Both paths meet in that library, so a state set by one
 * message decides the fate of the next event.
 */
#include "UUICenter.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UGuiLogger.h"
#include "ULayoutInfoFileParser.h"
#include "UMaskFuncReqParam.h"
#include "UOperationLogEx.h"
#include "UOperationLogItem.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UUiLog.h"
#include "UZufGuiConfigManager.h"

#include <string>
#include <vector>

namespace
{
// Marks a lookup that found no function, and is also skipped as an entry in the id lists of
// OnChangeFuncsEnableState.
constexpr int kNoFunc = -10;
// Functions of this type still run while disabled.
constexpr int kTypeAlwaysRuns = 8;
constexpr LogType kLogCategory = static_cast<LogType>(1);
constexpr const char* kStateLogger = "zuvavir.state";

// Reports a broken precondition under the given condition text.
void Check(bool holds, const char* condition)
{
    // Callers test the same condition again and return, so they do not rely on Assert leaving the
    // function.
    if (!holds)
        UException::Assert(condition, "", __FILE__, __LINE__);
}

// The operation log of UI input, one for the process.
UOperationLogEx& ProcessOperationLog()
{
    static UOperationLogEx log;
    return log;
}
} // namespace

UUICenter::UUICenter(UObject* parent, UUiLog* log)
    : UObject(parent, Id_UICenter), m_bOnlineHelp(false), m_pUiLog(log), m_nOnlineHelpDuration(-1)
{
    // The reset comes first so that the states published next are those of the reset library.
    UFuncLibrary::GetInstance()->ResetFuncLibrary();
    PublishAllFuncEnState();
}

UUICenter::~UUICenter() = default;

bool UUICenter::PeekUi1(UMessage* msg)
{
    UStandardUi ui{};
    if (!UUiQueue::GetUi1(&ui))
        return false;
    const bool produced = TransformUi(ui, msg);
    // Logged even when no message was produced; TransformUi has then left msg as the caller passed
    // it in.
    OperationLog(ui.funcId, kLogKindUi1, msg);
    return produced;
}

bool UUICenter::PeekUi2(UMessage* msg)
{
    UStandardUi ui{};
    if (!GetUi2(&ui))
        return false;
    const bool produced = TransformUi(ui, msg);
    OperationLog(ui.funcId, kLogKindUi2, msg);
    UGuiLogger::LogStandardUiWithMsg(ui, msg);
    return produced;
}

bool UUICenter::GetUi2(UStandardUi* ui_p)
{
    Check(ui_p != nullptr, "ui_p");
    if (ui_p == nullptr)
        return false;
    // The qualifier matters: a plain GetUi2 would call this method again without end.
    if (!UUiQueue::GetUi2(ui_p))
        return false;
    // Logging happens before the function lookup, so events of unknown or disabled functions reach
    // this log too.
    if (m_pUiLog != nullptr)
        m_pUiLog->Log(*ui_p);
    return true;
}

bool UUICenter::TransformUi(const UStandardUi& ui, UMessage* msg)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(ui.funcId);
    if (item.GetFuncId() == kNoFunc)
        return false;
    // The function item's flag marks functions that have help to show.
    if (m_bOnlineHelp && item.GetIsFuncItem())
    {
        // Handled ahead of the disabled test, so help can also be shown for a function that is
        // disabled. The event is used up and does not run the function.
        ShowOnlineHelp(item);
        return false;
    }
    if (item.IsDisabled() && item.GetType() != kTypeAlwaysRuns)
        return false;
    SynthesizeMessage(ui.value, ui.amount, item, msg);
    return true;
}

void UUICenter::ShowOnlineHelp(const UFuncItem& item)
{
    const long long text = reinterpret_cast<long long>(item.GetHelpInfo().CStr());
    // The duration follows only if the help bar answers the caption with 1.
    if (SendSyncMessage(Id_HelpBar, MSG_HELP_CAPTION, 0, text) == 1)
        SendSyncMessage(Id_HelpBar, MSG_HELP_DURATION, static_cast<short>(OnlineHelpDuration()),
                        reinterpret_cast<long long>(static_cast<UObject*>(this)));
    // Cleared whatever the help bar answered, so one request explains one function and the next
    // event acts normally.
    m_bOnlineHelp = false;
}

int UUICenter::OnlineHelpDuration()
{
    if (m_nOnlineHelpDuration < 0)
    {
        // A negative setting is stored as 0, because a negative member means "not read yet" and
        // would cause a new read on every call.
        const int value = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("OnlineHelpDuration", 0);
        m_nOnlineHelpDuration = value < 0 ? 0 : value;
    }
    return m_nOnlineHelpDuration;
}

void UUICenter::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_MASK_FUNCS:
    {
        const auto* request = reinterpret_cast<const UMaskFuncReqParam*>(static_cast<intptr_t>(msg->LParam));
        ZUF_ASSERT(request);
        if (request != nullptr)
            UFuncLibrary::GetInstance()->MaskFuncs(*request);
        PublishAllFuncEnState();
        break;
    }
    case MSG_RELINQUISH_MASK:
        UFuncLibrary::GetInstance()->RelingquishMask(reinterpret_cast<UObject*>(static_cast<intptr_t>(msg->LParam)));
        PublishAllFuncEnState();
        break;
    case MSG_SET_FUNC_DISABLE:
        OnMsgFuncSetDisable(msg);
        break;
    case MSG_SET_FUNCS_OFF:
        OnMsgFuncSetOff(msg);
        break;
    case MSG_ONLINE_HELP:
        OnMsgOnlineHelp();
        break;
    case MSG_SET_FUNC_CHECKED:
        OnMsgFuncSetChecked(msg);
        break;
    // Accepted without action, which keeps them away from the assertion in the default branch.
    case MSG_SUSPEND:
    case MSG_RESUME:
        break;
    case MSG_ENABLE_FUNCS:
        OnChangeFuncsEnableState(msg, false);
        break;
    case MSG_DISABLE_FUNCS:
        OnChangeFuncsEnableState(msg, true);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

void UUICenter::PublishAllFuncEnState()
{
    UFuncLibrary* library = UFuncLibrary::GetInstance();
    const int total = library->GetAllFuncItemNum();
    // The array lives only until this method returns, so a receiver must copy what it wants to
    // keep.
    std::vector<UFuncEnState> states(total > 0 ? static_cast<size_t>(total) : 0u);
    const int filled = states.empty() ? 0 : library->GetAllFuncEnState(states.data(), total);
    PublishMessage(MSG_FUNC_EN_STATES, static_cast<short>(filled), reinterpret_cast<long long>(states.data()));
}

void UUICenter::OperationLog(int funcId, int kind, UMessage* msg)
{
    ProcessOperationLog().AppendLog(kLogCategory, kind, funcId, msg);
}

void UUICenter::OperationLog(const char* name, const char* action)
{
    std::string text;
    if (name != nullptr)
        text = name;
    if (action != nullptr)
        text += (name != nullptr ? ": " : "") + std::string(action);
    // Only a direct repeat is dropped: A, A, B, A writes A, B, A. With both arguments null the
    // text is empty, which equals the initial member and writes nothing.
    if (text == m_LastStateText)
        return;
    m_LastStateText = text;
    // Passed through "%s" so that a percent sign in a function name is not read as a format.
    USysLog::Instance()->Info(kStateLogger, UStrLogItem("%s", text.c_str()));
}

void UUICenter::OnMsgFuncSetDisable(UMessage* msg)
{
    const int funcId = static_cast<int>(msg->LParam);
    UFuncLibrary* library = UFuncLibrary::GetInstance();
    if (!library->SetFuncState(funcId, FUNC_STATE_DISABLED, msg->WParam != 0))
        return;
    // The state is read back from the library instead of taken from WParam, so receivers get what
    // the library now holds.
    UFuncEnState state{static_cast<uint32_t>(funcId), !library->GetFuncItem(funcId).IsDisabled()};
    PublishMessage(MSG_FUNC_EN_STATES, 1, reinterpret_cast<long long>(&state));
}

void UUICenter::OnMsgFuncSetOff(UMessage* msg)
{
    const auto* ids = reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam));
    Check(ids != nullptr, "msg_p->LParam");
    if (ids == nullptr)
        return;
    // WParam packs two values: the low byte is the number of ids, at most 255, and a nonzero high
    // byte means off. 0x0103 switches three functions off, 0x0003 switches the same three back.
    const auto packed = static_cast<uint16_t>(msg->WParam);
    const int count = packed & 0xFF;
    const bool off = (packed >> 8) != 0;
    for (int i = 0; i < count; ++i)
        UFuncLibrary::GetInstance()->SetFuncState(ids[i], FUNC_STATE_OFF, off);
    PublishMessage(MSG_FUNCS_OFF, msg->WParam, msg->LParam);
}

void UUICenter::OnMsgOnlineHelp()
{
    // Stays set until an event arrives whose function has help; events of other functions run as
    // usual meanwhile.
    m_bOnlineHelp = true;
    static char kCaption[] = "Online help";
    SendSyncMessage(Id_HelpBar, MSG_HELP_CAPTION, 0, reinterpret_cast<long long>(NLSTranslate(kCaption)));
}

void UUICenter::OnMsgFuncSetChecked(UMessage* msg)
{
    const int funcId = static_cast<int>(msg->LParam);
    const bool checked = msg->WParam != 0;
    UFuncLibrary* library = UFuncLibrary::GetInstance();
    if (!library->SetFuncState(funcId, FUNC_STATE_CHECKED, checked))
        return;
    const UFuncItem item = library->GetFuncItem(funcId);
    PublishMessage(MSG_FUNC_CHECKED, item.IsChecked() ? 1 : 0, funcId);
    OperationLog(item.GetName().CStr(), checked ? "Set Checked" : "Set UnChecked");
}

void UUICenter::OnChangeFuncsEnableState(UMessage* msg, bool disable)
{
    const auto* ids = reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam));
    Check(ids != nullptr, "p_msg && 0!=p_msg->LParam");
    if (ids == nullptr)
        return;
    const int total = msg->WParam;
    Check(0 < total, "0<total_num");
    std::vector<UFuncEnState> states;
    UFuncLibrary* library = UFuncLibrary::GetInstance();
    for (int i = 0; i < total; ++i)
    {
        // Skipped entries make the published count smaller than the requested one: the ids 5, -10,
        // 7 give two states.
        if (ids[i] == kNoFunc)
            continue;
        library->SetFuncState(ids[i], FUNC_STATE_DISABLED, disable);
        const UFuncItem item = library->GetFuncItem(ids[i]);
        states.push_back(UFuncEnState{static_cast<uint32_t>(ids[i]), !item.IsDisabled()});
    }
    // One message covers the whole list. If no entry was left, it carries the count 0 and a null
    // pointer.
    PublishMessage(MSG_FUNC_EN_STATES, static_cast<short>(states.size()),
                   reinterpret_cast<long long>(states.empty() ? nullptr : states.data()));
}
