/*
 * Builds a main menu from a table of entrances and then works from messages. A trigger message is
 * looked up in the table and leads either to a request on the user-interface queue or to the
 * super-menu applicant regaining the menu. A return to the main menu takes two messages: the first
 * sets a flag, and the next idle tick acts on it and clears it.
 */
#include "ULevelSysMenuMng.h"

#include "RudevUrudev.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UMenuResApplicant.h"
#include "UMessage.h"
#include "UUiQueue.h"

namespace
{
// What the user-interface queue is told for a requested sub-menu.
constexpr int kOpenUiValue = 2;
constexpr long long kMenuOpen = 1;
} // namespace

ULevelSysMenuMng::ULevelSysMenuMng(UObject* parent, const std::vector<USubMenuEntrance>& entrances)
    : UObject(parent, kObjectId),
      mSysSuperMenuResApp(new UMenuResApplicant(this, nullptr)),
      mMainMenuResApp(new UMenuResApplicant(this, nullptr)),
      mMainMenu(new UCascadingMenuData("Menu", UCascadingMenuData::VisibleMaxNum())),
      mEntrances(entrances)
{
    // Items are appended in table order, so an item's position equals its index in mEntrances and
    // the value later kept in mChosenIndex.
    for (const USubMenuEntrance& entrance : mEntrances)
        mMainMenu->GetBodySpec()->Append(new UCmdItemData(entrance.mFuncId, false, nullptr, nullptr));
    // Publishes a plain pointer, which is why the destructor withdraws it before deleting the
    // applicant.
    RudevUrudev::SetSysSuperMenuResApp(mSysSuperMenuResApp);
    SubscribeMessage(MSG_IDLE_TICK);
    SubscribeMessage(MSG_RETURN_TO_MAIN);
}

ULevelSysMenuMng::~ULevelSysMenuMng()
{
    UnSubscribeMessage(MSG_IDLE_TICK);
    UnSubscribeMessage(MSG_RETURN_TO_MAIN);
    // Another manager may have published its own applicant since.
    if (RudevUrudev::GetSysSuperMenuResApp() == mSysSuperMenuResApp)
        RudevUrudev::SetSysSuperMenuResApp(nullptr);
    delete mSysSuperMenuResApp;
    delete mMainMenuResApp;
    delete mMainMenu;
}

void ULevelSysMenuMng::CaptureMainMenu()
{
    mMainMenuResApp->CaptureMenuResEx(mMainMenu, PRIORITY_NORMAL, -10, false);
}

void ULevelSysMenuMng::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    // Several requests before one idle tick set the same flag and so cause a single return.
    case MSG_RETURN_TO_MAIN: mReturnPending = true; return;
    case MSG_IDLE_TICK:
        if (mReturnPending)
        {
            // The main applicant regains the menu before the menu manager is told to open it.
            mMainMenuResApp->RegainRes(false);
            SendSyncMessage(UMenuResApplicant::ID_MENU_RES_MANAGER, UMenuResApplicant::MSG_OPEN_CLOSE, 0, kMenuOpen);
            mReturnPending = false;
        }
        return;
    default:
        // The two messages above are matched first, so an entrance using either as its trigger
        // would never be reached.
        if (!OnEntranceTriggered(msg->Message))
            UObject::HandleSyncMessage(msg);
        return;
    }
}

bool ULevelSysMenuMng::OnEntranceTriggered(int message)
{
    // The first entrance with the trigger wins when two share one.
    for (size_t i = 0; i < mEntrances.size(); ++i)
    {
        const USubMenuEntrance& entrance = mEntrances[i];
        if (entrance.mTrigger != message)
            continue;
        // The super menu asked for the menu before handing it to the main
        // level; it is told all the same when it did not.
        if (mSysSuperMenuResApp->CapturingResStatus() != RES_WAITING)
            UException::Assert("REQUESTED_BUT_NOT_USING==mSysSuperMenuResApp->CapturingResStatus()", "", __FILE__,
                               __LINE__);
        if (entrance.mTarget == USubMenuEntrance::kToSuperMenu)
            mSysSuperMenuResApp->RegainRes(false);
        else
            UUiQueue::PutUi1(entrance.mTarget, kOpenUiValue, 0);
        // Zero-based: choosing the third entrance stores 2, and -1 remains until a first choice.
        mChosenIndex = static_cast<int32_t>(i);
        return true;
    }
    return false;
}
