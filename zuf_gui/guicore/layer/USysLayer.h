#pragma once

#include "UGraphGroup.h"

class UCommonDlgManager;
class UMenuResManager;
class UProgressBarResManager;
class UQuickBarResManager;
class USystemTip;

// The middle layer of the main screen: system-wide parts that lie above
// every application window (tool bars, the system menu, dialogs, the screen
// mask) and the managers of the shared system resources, made with it.
class ZUF_GUI_EXPORT USysLayer : public UGraphGroup
{
public:
    enum : int
    {
        Id_SysLayer = 0x1001010,
        Id_SystemMenu = 0x1001029,
        MSG_HIDE_TOOLBARS = 0x1000043,
        MSG_SHOW_TOOLBARS = 0x1000044,
        MSG_DELETE_CHILD = 0x100100A,
        MSG_FIND_CHILD = 0x100100B,
        MAIL_SYSTEM_MENU_MOUSE = 0x1002009,
        PUB_MOUSE_LEFT_SYSTEM_MENU = 0x1000096,
        REQ_CLOSE_SYSTEM_MENU = 0x100207A,
        MSG_CLOSE_SYSTEM_MENU = 0x1000041,
    };

    // Under the main screen.
    USysLayer();
    ~USysLayer() override;

    const char* GetClassName() const override { return "USysLayer"; }
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    // Hidden tool bars stay hidden through later Show calls until shown
    // again here. Ids without a child do nothing.
    void HideToolBar(int id);
    void ShowToolBar(int id);

    // The manager of the system menu (id 0x100100D).
    UMenuResManager* GetMenuResManager() const { return m_pMenuResManager; }
    USystemTip* GetSystemTip() const { return m_pSystemTip; }
    // The manager of the system progress bar (id 0x1001013).
    UProgressBarResManager* GetProgressBarResManager() const { return m_pProgressBarResManager; }
    // The builder of the common boxes (id 0x1001025).
    UCommonDlgManager* GetCommonDlgManager() const { return m_pCommonDlgManager; }
    // The manager of the quick bar (id 0x1001028).
    UQuickBarResManager* GetQuickBarResManager() const { return m_pQuickBarResManager; }

private:
    UMenuResManager* m_pMenuResManager;
    USystemTip* m_pSystemTip;
    UProgressBarResManager* m_pProgressBarResManager;
    UCommonDlgManager* m_pCommonDlgManager;
    UQuickBarResManager* m_pQuickBarResManager;
};
