/*
 * Binds a menu entry to a parameter held by another object, which is addressed by the destination
 * id, message ids and parameter index that the function delegate supplies. Values come in by a
 * synchronous request in RefreshParam or by change notices in either message handler, and both
 * ways end in SetResult. Clicks and rotations go out through OnCommand, which queues the step and
 * publishes that the parameter was operated. Entries that receive this publication in
 * OnMenuMessage take or give up the locked state, and ToggleLocked ties that state to the encoder
 * resource.
 */
#include "UMenuParamItem.h"

#include "CursorList.h"
#include "ResUserInfo.h"
#include "UException.h"
#include "UGuiLogger.h"
#include "UIconLib.h"
#include "ULayoutInfoFile.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UParamToStr.h"
#include "UUiQueue.h"

#include <memory>
#include <string>

using namespace UMenuMessages;

namespace
{
constexpr int UI_STEP = 4;

const char* ParamIconSuffix(int state)
{
    switch (state)
    {
    case UWidget::STATE_NORMAL: return "Normal";
    case UWidget::STATE_DISABLE: return "Disable";
    case UWidget::STATE_FLOAT: return "Float";
    case UWidget::STATE_SINK: return "Sink";
    case UWidget::STATE_ACTIVE: return "Active";
    default: return "Normal";
    }
}
} // namespace

UMenuParamItem::UMenuParamItem(UObject* parent, int id, int64_t itemId, const UParamToStr* converter,
                               UMenuItemFuncDel* funcDel)
    : UMenuItemElem(parent, id, funcDel), m_pParamToStr(converter)
{
    SetCursorType(static_cast<CursorList>(14));
    SetItemId(itemId);
    OnFuncResetParam();
}

UMenuParamItem::UMenuParamItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuParamItem::~UMenuParamItem()
{
    // Unlocking comes first because it releases the encoder through m_pApplicant, which is deleted
    // right after.
    if (mLocked)
        UMenuParamItem::ToggleLocked();
    delete m_pApplicant;
}

// --- value ------------------------------------------------------------------------------

bool UMenuParamItem::OwnerExists() const
{
    return mDestId != 0 && UObject::GetDestObj(mDestId) != nullptr;
}

long long UMenuParamItem::AskOwner(int code)
{
    // The parameter index travels in the high byte and the request code in the low byte: index 3
    // with CodeValue 9 is sent as 0x0309.
    return SendSyncMessage(mDestId, mMsgIn, static_cast<short>((mParamIndex << 8) | code), 0);
}

UString UMenuParamItem::ValueText(long long value) const
{
    if (m_pParamToStr == nullptr)
        return UString();
    // The unique_ptr frees the array that the converter returns, and a null result is shown as
    // empty text.
    std::unique_ptr<char[]> text(m_pParamToStr->Execute(value));
    return UString(text != nullptr ? text.get() : "");
}

bool UMenuParamItem::IsChangeNotice(const UMessage* msg) const
{
    // An mMsgOut of 0 means no notice message is bound, so nothing matches then. Only the low byte
    // of wParam carries the code: 0x0319 ends in 0x19 = 25 and counts as a change notice.
    return mMsgOut != 0 && msg->Message == mMsgOut && (msg->WParam & 0xFF) == CodeChanged;
}

void UMenuParamItem::OnFuncResetParam()
{
    // The old subscription has to go before mMsgOut is overwritten below, since its id would be
    // lost afterwards. On the first call mMsgOut is still 0 and there is nothing to drop.
    if (m_pParamToStr != nullptr && mMsgOut != 0)
        UnSubscribeMessage(mMsgOut);
    if (!HasValidId())
        UException::Assert("HasValidId()", "", __FILE__, __LINE__);
    UMenuItemFuncDel* del = GetFuncDel();
    if (del == nullptr)
        return;
    const int64_t id = GetItemId();
    mDestId = del->GetDestId(id);
    mMsgIn = del->GetMsgIn(id);
    mMsgOut = del->GetMsgOut(id);
    // The delegate packs the index into the second byte of its wParam, so 0x0309 yields index 3
    // and the low byte is ignored.
    mParamIndex = static_cast<unsigned char>((del->GetMsgWp(id) >> 8) & 0xFF);
    SetCaption(del->GetName(id));
    // The request uses mDestId, mMsgIn and mParamIndex, so it must follow the assignments above.
    RefreshParam();
    if (m_pParamToStr != nullptr && mMsgOut != 0)
        SubscribeMessage(mMsgOut);
    if (del->IsDisabled(id))
        SetEnable(false);
}

void UMenuParamItem::RefreshParam()
{
    // Without a converter or a living owner the text shown so far stays as it is.
    if (m_pParamToStr != nullptr && OwnerExists())
        SetResult(AskOwner(CodeValue));
}

void UMenuParamItem::SetResult(long long value)
{
    // The text is set before the icons because SetCurIcon builds the icon names from mParamString.
    mParamString = ValueText(value);
    if (mParamToIcon)
        SetCurIcon();
    Repaint();
}

void UMenuParamItem::SetParamToIcon(bool toIcon)
{
    if (toIcon == mParamToIcon)
        return;
    mParamToIcon = toIcon;
    if (toIcon)
        SetCurIcon();
    Repaint();
}

void UMenuParamItem::SetCurIcon()
{
    // The value text is the stem of the icon names: a text of "On" loads "On_Normal", "On_Disable"
    // and so on, one for each widget state.
    const std::string base = std::string(mParamString.CStr()) + "_";
    for (int i = 0; i < STATE_MAX; ++i)
        mIcons[i] = mParamToIcon ? UIconLib::Instance()->LoadIcon(UString((base + ParamIconSuffix(i)).c_str()), false)
                                 : nullptr;
}

const UImage* UMenuParamItem::GetIcon(int state) const
{
    return state >= 0 && state < STATE_MAX ? mIcons[state] : nullptr;
}

const UImage* UMenuParamItem::GetCurIcon()
{
    const UImage* icon = GetIcon(GetWidgetState());
    return icon != nullptr ? icon : m_pCurIcon;
}

UWidget::UWidgetState UMenuParamItem::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    // Disabled outranks locked, and locked outranks whatever state the base would report.
    if (mLocked)
        return STATE_ACTIVE;
    return UMenuItemElem::GetWidgetState();
}

void UMenuParamItem::OperationLogWriter()
{
    const char* caption = GetCaption();
    std::string line = caption != nullptr ? caption : "";
    if (!line.empty() && !mParamString.IsEmpty())
        line += mParamString.CStr();
    UGuiLogger::LogUI("Menu Select", line.c_str());
}

// --- commands ------------------------------------------------------------------------

void UMenuParamItem::OnCommand(UMenuCommandType type, int step)
{
    // The step is queued before the parent and the subscribers hear of the operation. The
    // published item id lets each receiving entry decide in OnMenuMessage whether the operation
    // concerns its own function.
    UUiQueue::PutUi1(static_cast<int>(GetItemId()), UI_STEP, step);
    if (UMenuItemFuncDel* del = CheckedFuncDel())
        del->Log(GetItemId());
    MailToParent(MAIL_OPERATED, static_cast<short>(type), reinterpret_cast<intptr_t>(this));
    PublishMessage(PUB_PARAM_CHANGED, 0, GetItemId());
}

void UMenuParamItem::OnRotation(int steps)
{
    OnCommand(MenuCommand_Encoder, steps);
}

void UMenuParamItem::OnParamRotation(UMessage* msg)
{
    if (!mLocked || msg == nullptr)
        return;
    // The count is read as a signed 32-bit number, and a wParam of 3 reverses the direction: a
    // count of 2 then becomes a step of -2.
    int steps = static_cast<int32_t>(msg->LParam);
    if (msg->WParam == 3)
        steps = -steps;
    OnRotation(steps);
}

void UMenuParamItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown())
        return;
    OnCommand(MenuCommand_Mouse, 1);
    // The base clears the button (when the command left it down), repaints
    // and writes the log line.
    UMenuItemElem::MouseLBUp(msg);
}

void UMenuParamItem::MouseRBUp(UMessage* msg)
{
    // When RBToLB is on, the right button does not step the value down.
    if (BeMouseRBDown() && !RBToLB())
        OnCommand(MenuCommand_Mouse, -1);
    RequestToBeCurrent(true);
    // A release without a press on this entry still asks to become current, but ends here without
    // a log line.
    if (!BeMouseRBDown())
        return;
    // Only the right button is cleared; a left button still held keeps its state.
    SetMouseDown(BeMouseLBDown(), false);
    UWidget::MouseRBUp(msg);
    Repaint();
    OperationLogWriter();
}

bool UMenuParamItem::RBToLB()
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue("RBToLBOnParamMenu") != 0;
}

void UMenuParamItem::OnSwitch(UMessage*)
{
    // The switch toggles the lock only while the system menu is shown and the encoder is held by
    // this entry or its parent.
    if (SendSyncMessage(ID_MENU_RES_MANAGER, MSG_IS_SYSMENU_SHOWN, 0, 0) != 0 && CapturingMultiEncRes())
        ToggleLocked();
}

// --- the modifying state -------------------------------------------------------------

void UMenuParamItem::ToggleLocked()
{
    // The flag flips first, so code reached from the capture, the release or the repaint already
    // sees the new state. The dialog subscription lasts just as long as the lock, and through it a
    // dialog being shown unlocks the entry.
    mLocked = !mLocked;
    if (!mLocked)
    {
        ReleaseMultiEncRes();
        UnSubscribeMessage(PUB_DIALOG_SHOWN);
    }
    else
    {
        CaptureMultiEncRes();
        SubscribeMessage(PUB_DIALOG_SHOWN);
    }
    Repaint();
}

void UMenuParamItem::CaptureMultiEncRes()
{
    if (!IsMultiEncoderResEnabled())
        return;
    // The applicant is created at the first capture and kept for later ones until the destructor
    // deletes it.
    if (m_pApplicant == nullptr)
        m_pApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
    m_pApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
}

void UMenuParamItem::ReleaseMultiEncRes()
{
    if (IsMultiEncoderResEnabled() && m_pApplicant != nullptr)
        m_pApplicant->ReleaseRes();
}

bool UMenuParamItem::CapturingMultiEncRes()
{
    if (!IsMultiEncoderResEnabled())
        return false;
    if (m_pApplicant != nullptr && m_pApplicant->CapturingResStatus() == RES_USING)
        return true;
    // With no applicant of its own in use, the entry still counts as holding the encoder if its
    // parent answers that it does.
    return RequestToParent(REQ_MULTIENC_HELD, 0, 0) != 0;
}

void UMenuParamItem::OnParamModifying()
{
    ToggleLocked();
}

void UMenuParamItem::OnEnterModifyingState()
{
    RequestToBeCurrent(true);
    // The lock is taken only if the request really made the entry current. Testing mLocked matters
    // because OnParamModifying toggles: calling it on a locked entry would unlock it.
    if (!mLocked && BeCurrent())
        OnParamModifying();
}

void UMenuParamItem::OnExitModifyingState()
{
    RequestToBeCurrent(false);
    // The flag is tested after the request, since losing the current state may already have
    // unlocked the entry through OnCurrentStateChanged, and a second toggle would lock it again.
    if (mLocked)
        OnParamModifying();
}

void UMenuParamItem::OnCurrentStateChanged()
{
    if (!BeCurrent() && mLocked)
        ToggleLocked();
}

void UMenuParamItem::OnSysMenuOnOff(bool on)
{
    if (!on && mLocked)
        ToggleLocked();
}

// --- messages ------------------------------------------------------------------------

void UMenuParamItem::HandleSyncMessage(UMessage* msg)
{
    if (IsChangeNotice(msg))
    {
        SetResult(msg->LParam);
        return;
    }
    switch (msg->Message)
    {
    case PUB_DIALOG_SHOWN:
        if (mLocked)
            ToggleLocked();
        return;
    case MSG_RES_SUSPENDED:
    case MSG_RES_RESUMED:
        // Suspending or resuming the encoder resource changes only the look here, so the lock
        // stays; notices about other resources go on to the base.
        if (msg->LParam == ID_MULTIENC_RES_MANAGER)
        {
            Repaint();
            return;
        }
        break;
    default:
        break;
    }
    UMenuItemElem::HandleSyncMessage(msg);
}

void UMenuParamItem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (IsChangeNotice(msg))
    {
        SetResult(msg->LParam);
        return;
    }
    if (msg->Message != PUB_PARAM_CHANGED)
    {
        UMenuItemElem::OnMenuMessage(msg);
        return;
    }
    // Operating one parameter entry locks the entries of its function and
    // unlocks every other one.
    UMenuItemFuncDel* del = CheckedFuncDel();
    if (del != nullptr && del->IsMe(GetItemId(), msg->LParam))
    {
        OnEnterModifyingState();
        return;
    }
    RequestToBeCurrent(false);
    if (mLocked)
        OnParamModifying();
}
