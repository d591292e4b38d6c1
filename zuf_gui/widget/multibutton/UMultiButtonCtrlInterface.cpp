#include "UMultiButtonCtrlInterface.h"

#include "UMultiButtonMng.h"
#include "UObject.h"

#include <cstdint>

UMultiButtonCtrlInterface::UMultiButtonCtrlInterface()
{
    // From an object without parent: the host may not be an object yet.
    UObject sender;
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_REGIST, 0,
                           reinterpret_cast<intptr_t>(this));
}

UMultiButtonCtrlInterface::UMultiButtonCtrlInterface(const UMultiButtonCtrlInterface&)
{
}

UMultiButtonCtrlInterface::~UMultiButtonCtrlInterface()
{
    if (auto* manager = dynamic_cast<UMultiButtonMng*>(UObject::GetDestObj(UMultiButtonMng::ID_MULTIBUTTON_MNG)))
        manager->UnRegist(this);
}
