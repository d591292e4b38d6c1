#pragma once

#include "UObject.h"
#include "USubMenuEntrance.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UCascadingMenuData;
class UMenuResApplicant;

// The system menu on two levels. The main level is one cascading menu whose
// items are the entrances to sub-menus; choosing an entrance sends its
// trigger message here, which either asks for the user interface that
// opens the sub-menu or hands the menu back to the super-menu applicant. A
// return to the main menu (MSG_RETURN_TO_MAIN) brings the main level back
// at the next idle tick of the message loop, once.
class ZUF_GUI_EXPORT ULevelSysMenuMng : public UObject
{
public:
    static constexpr int kObjectId = 0x1001006;
    // The idle tick of the message loop.
    static constexpr int MSG_IDLE_TICK = 0x1000002;
    static constexpr int MSG_RETURN_TO_MAIN = 0x100007E;

    // Builds the main menu with one command item per entrance, in order,
    // and publishes the super-menu applicant.
    ULevelSysMenuMng(UObject* parent, const std::vector<USubMenuEntrance>& entrances);
    ~ULevelSysMenuMng() override;
    ULevelSysMenuMng(const ULevelSysMenuMng&) = delete;
    ULevelSysMenuMng& operator=(const ULevelSysMenuMng&) = delete;

    // Shows the main menu: priority 2, no appointed item.
    void CaptureMainMenu();

    void HandleSyncMessage(UMessage* msg) override;
    const char* GetClassName() const override { return "ULevelSysMenuMng"; }

    UMenuResApplicant* GetSuperMenuApplicant() const { return mSysSuperMenuResApp; }
    UMenuResApplicant* GetMainMenuApplicant() const { return mMainMenuResApp; }
    const UCascadingMenuData* GetMainMenu() const { return mMainMenu; }
    int32_t GetChosenIndex() const { return mChosenIndex; }
    bool IsReturnPending() const { return mReturnPending; }

private:
    // The entrance chosen by a trigger message; false when none has it.
    bool OnEntranceTriggered(int message);

    UMenuResApplicant* mSysSuperMenuResApp;
    UMenuResApplicant* mMainMenuResApp;
    UCascadingMenuData* mMainMenu;
    int32_t mChosenIndex = -1;
    bool mReturnPending = false;
    std::vector<USubMenuEntrance> mEntrances;
};
