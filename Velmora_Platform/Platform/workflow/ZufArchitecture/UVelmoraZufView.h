#pragma once

#include "UScreen.h"
#include "VelmoraPlatformExport.h"

class MenuResUserInfo;
class UCascadingMenuData;
class UMouseResManager;

// The framework screen of every Qt program (object 0x1001001, a child of the
// application object): it draws into the display buffer the Qt view shows,
// its cursor draws into the shared buffer of UVelmoraCursorOutputDevice, and
// it owns the manager of the mouse resource 0x100100A. The application
// object makes it at the Qt view's size and then sends it 0x10010BC (make
// the layers), 0x1000095 (refresh the whole frame) and 0x10010BB (show), in
// this order. Main task only.
class VELMORA_PLATFORM_EXPORT UVelmoraZufView : public UScreen
{
public:
    static constexpr int Id_Screen = 0x1001001;
    static constexpr int Id_MouseResManager = 0x100100A;
    static constexpr int Id_FocusResManager = 0x1001008;
    static constexpr int Id_SysLayer = 0x1001010;
    static constexpr int Id_SystemMenu = 0x100100D;
    static constexpr int MSG_MOUSE_HOLDER_CHANGED = 0x100005F;
    static constexpr int MSG_REFRESH_ALL = 0x1000095;
    static constexpr int MSG_SUSPEND = 0x1001040;
    static constexpr int MSG_RESUME = 0x1001042;
    static constexpr int MSG_CREATE_LAYERS = 0x10010BC;
    static constexpr int MSG_DELETE_LAYER_CHILD = 0x100100A;
    static constexpr int PUB_MOUSE_CAPTURED = 0x1000099;
    static constexpr int REASON_TAB_FOCUS = 0x100201F;
    static constexpr int REASON_LAYER_FOCUS = 0x100201E;
    static constexpr int kFocusPriority = 2;

    UVelmoraZufView(UObject* parent, short width, short height, int device);
    ~UVelmoraZufView() override;

    const char* GetClassName() const override { return "UVelmoraZufView"; }
    void GenerateCursor(int kind) override;
    void CreateGUILayers() override;
    void CaptureFocus() override;
    void CaptureMouse() override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;

    UMouseResManager* GetMouseResManager() const { return m_pMouseResManager; }

    // The system menu's creator: a graded cascading menu of the data given.
    static UGraphObject* CreateGradeMenu(UCascadingMenuData* data, UObject* owner, short x, short y, short width,
                                         short height, MenuResUserInfo* user, bool flag);

private:
    UMouseResManager* m_pMouseResManager = nullptr;
};
