#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The GUI library's start-up stage: fills the process-wide libraries every
// later widget relies on (colour roles, icon folders, the nine-grid
// information of skin images), registers the picture-file readers, creates
// the input resource managers as its children (the run mode, the two
// encoder sets, the focus), registers the menu element creators, installs
// the control factories the host has not set and hands a new UI centre to
// the application object; its exit deletes the screens and destroys the
// output devices. The start-up object ZufInit owns one and runs it after
// the base stage.
//
// Main task only. No step checks a result: a missing configuration key or
// file leaves its library untouched and the other steps still run.
class ZUF_GUI_EXPORT ZufGuiInit : public UObject
{
public:
    // The focus resource manager's well-known id.
    static constexpr int Id_FocusResManager = 0x1001008;
    // The message manager, which deletes the screens on MSG_DELETE_SCREENS.
    static constexpr int Id_MsgManager = 0x1000001;
    static constexpr int MSG_DELETE_SCREENS = 0x100110B;

    explicit ZufGuiInit(UObject* parent);
    ~ZufGuiInit() override;

    void InitZufGui();
    void ExitZufGui();
    // One creator of each menu element kind, owned by the menu creator
    // manager; it needs nothing of the other steps.
    void InitMenuManager();

private:
    // The photo image factory for BMP and JPG files.
    void RegisterImageFactories();
    void CreateResManagers();
    // The dialog, image and touch-pad factory slots that are still empty get
    // the toolkit's factories; a host's own factory stays.
    void CreateCtrlFactories();
    // A UI centre under the application object (0x1000001), installed
    // there with MSG_INSTALL_UI_CENTER.
    void CreateUICenter();
};
