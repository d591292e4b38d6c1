#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UMessageDialog;

// Builds and runs the common boxes on request (synchronous messages, each
// with a box description in lParam): message or warning, error,
// confirmation and three-button boxes, centred on the whole screen and run
// modally; the dialogs live only while their request is handled. The
// system layer makes it as its child.
class ZUF_GUI_EXPORT UCommonDlgManager : public UObject
{
public:
    enum : int
    {
        ID_COMMON_DLG_MANAGER = 0x1001025,
        // wParam non-zero: message box, zero: warning box. lParam: a
        // ZufBoxInfo the manager takes over and deletes.
        MSG_MESSAGE_BOX = 0x100105D,
        // lParam: a ZufBoxInfo the manager takes over and deletes.
        MSG_ERROR_BOX = 0x100105E,
        // lParam: a ZufBoxInfo the sender keeps; the result is the button's
        // id (0x1004001 or 0x1004002).
        MSG_CONFIRM_BOX = 0x100105F,
        // lParam: a ZufBoxInfoEx the sender keeps; the result is 0x100402C,
        // 0x100402D or 0x1004002.
        MSG_CONFIRM_EX_BOX = 0x1001060,
    };

    explicit UCommonDlgManager(UObject* parent);
    ~UCommonDlgManager() override;

    const char* GetClassName() const override { return "UCommonDlgManager"; }
    // A request without a description is reported and shows nothing.
    void HandleSyncMessage(UMessage* msg) override;

private:
    // The message, warning and error boxes: one OK button and an icon.
    void RunNoticeBox(UMessage* msg, const char* iconKey, bool errorTitle, int shownCode);
    void RunConfirmBox(UMessage* msg);
    void RunConfirmExBox(UMessage* msg);
    // Centres the box on the whole screen and runs it.
    static unsigned long RunCentred(UMessageDialog* box);
};
