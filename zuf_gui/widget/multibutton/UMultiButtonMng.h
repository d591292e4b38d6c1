#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <vector>

class UMultiButtonCtrlInterface;

// The multi-button manager (object 0x100103b under the system layer): it
// hands the button specs it is sent to every registered host, in the order
// they registered. It owns none of them; a host leaves the list when it
// dies.
class ZUF_GUI_EXPORT UMultiButtonMng : public UObject
{
public:
    static constexpr int ID_MULTIBUTTON_MNG = 0x100103b;
    // lParam: the UMultiButtonCtrlInterface to register.
    static constexpr int MSG_REGIST = 0x10010f8;
    // wParam: the index; lParam: the UParamMultiButtonSpec, or null.
    static constexpr int MSG_ADD_BUTTON = 0x1001124;
    static constexpr int MSG_CLEAR_BUTTONS = 0x1001125;
    static constexpr int MSG_CLEAR_BUTTONS_TOO = 0x1001195;

    UMultiButtonMng();
    ~UMultiButtonMng() override;

    const char* GetClassName() const override { return "UMultiButtonMng"; }
    void HandleSyncMessage(UMessage* msg) override;

    // A null interface is reported; one already registered stays once.
    void Regist(UMultiButtonCtrlInterface* panel);
    void UnRegist(UMultiButtonCtrlInterface* panel);
    const std::vector<UMultiButtonCtrlInterface*>& GetInterfaces() const { return mInterfaces; }

private:
    bool IsRegistered(const UMultiButtonCtrlInterface* panel) const;

    std::vector<UMultiButtonCtrlInterface*> mInterfaces;
};
