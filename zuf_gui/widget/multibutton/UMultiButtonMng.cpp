#include "UMultiButtonMng.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UMessage.h"
#include "UMultiButtonCtrlInterface.h"
#include "UParamMultiButtonSpec.h"
#include "USysLayer.h"

#include <algorithm>
#include <cstdint>

UMultiButtonMng::UMultiButtonMng() : UObject(RudevUrudev::GetSysLayer(), ID_MULTIBUTTON_MNG)
{
}

UMultiButtonMng::~UMultiButtonMng() = default;

bool UMultiButtonMng::IsRegistered(const UMultiButtonCtrlInterface* panel) const
{
    return std::find(mInterfaces.begin(), mInterfaces.end(), panel) != mInterfaces.end();
}

void UMultiButtonMng::Regist(UMultiButtonCtrlInterface* panel)
{
    ZUF_ASSERT(panel);
    if (panel != nullptr && !IsRegistered(panel))
        mInterfaces.push_back(panel);
}

void UMultiButtonMng::UnRegist(UMultiButtonCtrlInterface* panel)
{
    mInterfaces.erase(std::remove(mInterfaces.begin(), mInterfaces.end(), panel), mInterfaces.end());
}

void UMultiButtonMng::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_REGIST:
        Regist(reinterpret_cast<UMultiButtonCtrlInterface*>(static_cast<intptr_t>(msg->LParam)));
        return;
    case MSG_ADD_BUTTON:
    {
        auto* spec = reinterpret_cast<UParamMultiButtonSpec*>(static_cast<intptr_t>(msg->LParam));
        if (spec == nullptr)
            return;
        // A host may go (and leave the list) while an earlier one is called.
        const std::vector<UMultiButtonCtrlInterface*> panels = mInterfaces;
        for (UMultiButtonCtrlInterface* panel : panels)
            if (IsRegistered(panel))
                panel->AddButton(spec, msg->WParam);
        return;
    }
    case MSG_CLEAR_BUTTONS:
    case MSG_CLEAR_BUTTONS_TOO:
    {
        const std::vector<UMultiButtonCtrlInterface*> panels = mInterfaces;
        for (UMultiButtonCtrlInterface* panel : panels)
            if (IsRegistered(panel))
                panel->ClearButtons();
        return;
    }
    default:
        UObject::HandleSyncMessage(msg);
        return;
    }
}
