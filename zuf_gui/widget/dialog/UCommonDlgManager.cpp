/*
 * Turns synchronous box messages into modal dialogs. The message's LParam carries a pointer to a
 * description, whose text sizes and fills the box, and the box then runs centred until it is
 * ended. Notices take over their description and write no result; the two confirm forms only
 * borrow theirs and put the dialog's result into the message for the sender to read. The handler
 * blocks while a box is open, because the modal run is a nested message loop.
 */
#include "UCommonDlgManager.h"

#include "RudevUrudev.h"
#include "UConfirmDlg.h"
#include "UConfirmExDlg.h"
#include "UException.h"
#include "UGuiLogger.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UMessageBoxSizeAdaptor.h"
#include "UWarningDlg.h"
#include "ZufBoxInfo.h"
#include "ZufBoxInfoEx.h"

#include <cstdint>
#include <memory>

namespace
{
// Operation-log codes as a notice box opens (the closing code follows).
constexpr int kMessageShownCode = 326;
constexpr int kErrorShownCode = 328;

// The cast checks nothing, so T must match the message kind: MSG_CONFIRM_EX_BOX carries a
// ZufBoxInfoEx, the other three a ZufBoxInfo.
template <class T> T* DescriptionOf(UMessage* msg)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(msg->LParam));
}

// The text area of a box for its text in the system font.
URect BoxRect(const char* text)
{
    return UMessageBoxSizeAdaptor::Adaptive(text, RudevUrudev::GetSystemFont(), false);
}
} // namespace

UCommonDlgManager::UCommonDlgManager(UObject* parent) : UObject(parent, ID_COMMON_DLG_MANAGER)
{
}

UCommonDlgManager::~UCommonDlgManager() = default;

void UCommonDlgManager::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_MESSAGE_BOX:
        // WParam only picks the icon; both variants log the same codes.
        if (msg->WParam != 0)
            RunNoticeBox(msg, "Dialog_Icon_Message_Key", false, kMessageShownCode);
        else
            RunNoticeBox(msg, "Dialog_Icon_Warning_Key", false, kMessageShownCode);
        break;
    case MSG_ERROR_BOX:
        RunNoticeBox(msg, "Dialog_Icon_Error_Key", true, kErrorShownCode);
        break;
    case MSG_CONFIRM_BOX:
        RunConfirmBox(msg);
        break;
    case MSG_CONFIRM_EX_BOX:
        RunConfirmExBox(msg);
        break;
    default:
        UObject::HandleSyncMessage(msg);
        break;
    }
}

unsigned long UCommonDlgManager::RunCentred(UMessageDialog* box)
{
    // Must precede DoModal, which returns only after the box has ended. It replaces the left and
    // top given to the constructor, so of the measured rectangle only the size matters.
    box->AutoReposi(2, true);
    return box->DoModal();
}

void UCommonDlgManager::RunNoticeBox(UMessage* msg, const char* iconKey, bool errorTitle, int shownCode)
{
    // The sender handed the description over: it goes whatever happens.
    const std::unique_ptr<ZufBoxInfo> info(DescriptionOf<ZufBoxInfo>(msg));
    if (info == nullptr)
    {
        UException::Assert("info", "", __FILE__, __LINE__);
        return;
    }
    const UImage* icon = UMessageBoxLayout::Icon(iconKey, false);
    const URect rect = BoxRect(info->GetInfo());
    const std::unique_ptr<UWarningDlg> box(new UWarningDlg(UMessageBoxLayout::Parent(), 0, static_cast<short>(rect.Left()),
                                                            static_cast<short>(rect.Top()),
                                                            static_cast<short>(rect.Width()),
                                                            static_cast<short>(rect.Height()), icon));
    // An error box shows the fixed caption, while the log entries below keep the sender's own
    // title.
    box->SetTitle(errorTitle ? UMessageBoxLayout::Text("Error") : info->GetTitle());
    box->SetLabel(info->GetInfo());
    const char* title = info->GetTitle();
    UGuiLogger::LogCommonDialog(static_cast<LogType>(1), shownCode, title, info->GetInfo());
    RunCentred(box.get());
    // Reached once the box has ended: an error logs 328 before the run and 329 here, so a new
    // shown code needs its successor free.
    UGuiLogger::LogCommonDialog(static_cast<LogType>(1), shownCode + 1, title, info->GetInfo());
}

void UCommonDlgManager::RunConfirmBox(UMessage* msg)
{
    // Still the sender's object, so it is not deleted here and must stay valid until the handler
    // returns.
    const ZufBoxInfo* info = DescriptionOf<ZufBoxInfo>(msg);
    if (info == nullptr)
    {
        UException::Assert("info", "", __FILE__, __LINE__);
        // Without a description the sender gets a refusal instead of whatever Result held before.
        msg->Result = static_cast<int64_t>(UBaseDialog::RTN_ID_CANCEL);
        return;
    }
    const URect rect = BoxRect(info->GetInfo());
    const std::unique_ptr<UConfirmDlg> box(new UConfirmDlg(
        UMessageBoxLayout::Parent(), -3, static_cast<short>(rect.Left()), static_cast<short>(rect.Top()), static_cast<short>(rect.Width()),
        static_cast<short>(rect.Height()), info->GetOKCaption(), info->GetCancelCaption()));
    box->SetTitle(info->GetTitle());
    box->SetLabel(info->GetInfo());
    // Also RTN_ID_CANCEL when the base DoModal cannot run a loop yet, so that case reads as a
    // refusal too.
    msg->Result = static_cast<int64_t>(RunCentred(box.get()));
}

void UCommonDlgManager::RunConfirmExBox(UMessage* msg)
{
    // Borrowed like the plain confirm description, but with a third caption.
    const ZufBoxInfoEx* info = DescriptionOf<ZufBoxInfoEx>(msg);
    if (info == nullptr)
    {
        UException::Assert("info", "", __FILE__, __LINE__);
        msg->Result = static_cast<int64_t>(UBaseDialog::RTN_ID_CANCEL);
        return;
    }
    const URect rect = BoxRect(info->GetInfo());
    const std::unique_ptr<UConfirmExDlg> box(new UConfirmExDlg(
        UMessageBoxLayout::Parent(), -3, static_cast<short>(rect.Left()), static_cast<short>(rect.Top()), static_cast<short>(rect.Width()),
        static_cast<short>(rect.Height()), info->GetYesCaption(), info->GetNoCaption(), info->GetCancelCaption()));
    box->SetTitle(info->GetTitle());
    box->SetLabel(info->GetInfo());
    msg->Result = static_cast<int64_t>(RunCentred(box.get()));
}
