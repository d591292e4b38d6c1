#pragma once

#include "MenuResUserInfo.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCascadingMenu;
class UCascadingMenuData;
class UGradeMainMenu;
class UMenuElement;
class UMenuPagePanel;
class UMultiEncoderResApplicant;
class UPainter;

// The system menu widget of two grades: the main menu over the data the
// menu resource manager shows, a page panel under it when it does not fit,
// and, when enabled, a junior menu with the second-grade data a function's
// owner gives for the current command entry. Encoder turns and the
// manager's requests go to the active menu.
class ZUF_GUI_EXPORT UGradeMenu : public UWidget
{
public:
    static constexpr int Id_MainMenu = 0x8000;
    static constexpr int Id_JuniorMenu = 0x8001;
    static constexpr int Id_MainMenu_Switcher = 0x8002;
    static constexpr int Id_JuniorMenu_Switcher = 0x8003;
    static constexpr int ID_SYSTEM_MENU_WIDGET = 0x1001029;

    enum UJuniorMenuCommand : int32_t
    {
        JuniorMenu_Open = 0,
        JuniorMenu_Close = 1,
    };

    UGradeMenu(UObject* parent, int id, short x, short y, short width, short height, UCascadingMenuData* data,
               MenuResUserInfo* user, bool fit, bool juniorEnabled);
    ~UGradeMenu() override;

    // The system-menu creator of the Qt programs (key 0 of the system-menu
    // factory): a grade menu with the fit flag given and junior menus off.
    static UGraphObject* CreateSysMenu(UCascadingMenuData* data, UObject* parent, short x, short y, short width,
                                       short height, MenuResUserInfo* user, bool fit);

    UGradeMenu(const UGradeMenu&) = delete;
    UGradeMenu& operator=(const UGradeMenu&) = delete;

    const char* GetClassName() const override { return "UGradeMenu"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    // The image of "LCD_Background_Menu_Key" over the widget.
    void Paint(UPainter* painter) override;

    // A new grade main menu child, placed relative to this widget.
    UCascadingMenu* CreateMenu(UCascadingMenuData* data, int id, short x, short y, short width, bool flag,
                               const char* text);
    // The space of the main menu: by the menu layer, less the reduction.
    int GetMainMenuHeight() const;
    void SetMainMenuHeight();
    void SetMenuHeight();
    void UpdatePageItem(UCascadingMenu* menu);
    void OnJuniorMenuCommand(UJuniorMenuCommand command, int funcId);
    void ClearJuniorMenu();
    void DeletingJuniorMenu();

    UGradeMainMenu* GetMainMenu() const { return mMainMenu; }
    UGradeMainMenu* GetJuniorMenu() const { return mJuniorMenu; }
    UCascadingMenu* GetActiveMenu() const;
    UMenuPagePanel* GetMainPagePanel() const { return m_pMainPagePanel; }
    UMenuLayer GetMenuLayer() const { return mMenuLayer; }
    int GetJuniorFuncId() const { return mJuniorFuncId; }
    UMultiEncoderResApplicant* GetMultiEncoderApplicant() const { return m_pMultiEncApplicant; }

private:
    void Rebuild(UMenuLayer layer, UCascadingMenuData* data);
    void BuildMainMenu(UCascadingMenuData* data);
    void FreeMenus();
    void FreeMainPagePanel();
    void Activate(UGradeMainMenu* menu);
    void SwitchActive(short wParam);
    void MoveCursorTo(UMenuElement* item, bool unlessThere);
    void FitMainMenu();
    long long OnEntryRequest(UMessage* msg, bool insert);
    UGradeMainMenu* MenuOf(UObject* object) const;

    UGradeMainMenu* mMainMenu = nullptr;
    UMenuPagePanel* m_pMainPagePanel = nullptr;
    UGradeMainMenu* mJuniorMenu = nullptr;
    UGradeMainMenu* mCurActiveMenu = nullptr;
    int32_t mJuniorFuncId = -10;
    UMenuLayer mMenuLayer = 0;
    UMultiEncoderResApplicant* m_pMultiEncApplicant = nullptr;
    UCascadingMenuData* m_pPlaceholderJuniorData = nullptr;
    UCascadingMenuData* m_pJuniorData = nullptr;
    bool mJuniorEnabled = false;
    bool mFit = false;
    int32_t mHeightReduction = 0;
};
