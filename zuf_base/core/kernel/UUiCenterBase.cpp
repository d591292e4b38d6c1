#include "UUiCenterBase.h"

#include "UException.h"
#include "UFuncLibrary.h"

#include <cstdint>

UUiCenterBase::~UUiCenterBase() = default;

void UUiCenterBase::SynthesizeMessage(int user_action, long long value, const UFuncItem& item, UMessage* msg_p)
{
    if (msg_p == nullptr)
    {
        ZUF_ASSERT(msg_p);
        return;
    }
    msg_p->SetReceiverId(item.GetDestId());

    const int msgIn = item.GetMsgIn();
    const auto itemWParam = static_cast<int16_t>(item.GetMsgWp());
    const long long itemLParam = item.GetMsgLp();
    const long long itemLParamLess1 = static_cast<long long>(static_cast<uint64_t>(itemLParam) - 1u);

    switch (item.GetType())
    {
    case 0:
        // A switch: its two messages differ by one in lParam, the lower one
        // switching it off.
        ZUF_ASSERT((UA_CLICK == user_action) || (UA_SR_CMD == user_action));
        msg_p->Message = msgIn;
        msg_p->WParam = itemWParam;
        if (UA_CLICK == user_action)
            msg_p->LParam = item.IsOn() ? itemLParamLess1 : itemLParam;
        else if (UA_SR_CMD == user_action)
            msg_p->LParam = (value & 1) != 0 ? itemLParam : itemLParamLess1;
        break;
    case 1:
        ZUF_ASSERT(UA_CLICK == user_action);
        msg_p->Message = msgIn;
        msg_p->WParam = itemWParam;
        msg_p->LParam = value;
        break;
    case 2:
        msg_p->Message = msgIn;
        msg_p->WParam = static_cast<int16_t>(value);
        msg_p->LParam = 0;
        break;
    case 3:
        ZUF_ASSERT(UA_INC_DEC == user_action || UA_SET_VALUE==user_action);
        msg_p->Message = msgIn;
        msg_p->WParam = UA_INC_DEC == user_action ? 0 : 2;
        msg_p->LParam = value;
        break;
    case 4:
        msg_p->Message = static_cast<int32_t>(static_cast<uint32_t>(msgIn) + static_cast<uint32_t>(user_action));
        msg_p->WParam = itemWParam;
        msg_p->LParam = 0;
        break;
    case 5:
        ZUF_ASSERT(UA_SET_VALUE == user_action);
        msg_p->Message = msgIn;
        msg_p->WParam = itemWParam;
        msg_p->LParam = value;
        break;
    case 6:
        msg_p->Message = msgIn;
        msg_p->WParam = itemWParam;
        msg_p->LParam = value;
        break;
    case 7:
    case 8:
        // A parameter stepped, set or reset: wParam 2 steps up, 3 steps down,
        // 4 sets the value.
        msg_p->Message = msgIn;
        if (UA_INC_DEC == user_action)
        {
            msg_p->WParam = value < 0 ? 3 : 2;
            // The magnitude in two's complement, defined for every value.
            const auto bits = static_cast<uint64_t>(value);
            msg_p->LParam = static_cast<long long>(value < 0 ? 0u - bits : bits);
        }
        else if (UA_SET_VALUE == user_action)
        {
            msg_p->WParam = 4;
            msg_p->LParam = value;
        }
        else if (UA_CLICK == user_action)
        {
            msg_p->WParam = 2;
            msg_p->LParam = 1;
        }
        else
        {
            ZUF_ASSERT(UA_INC_DEC == user_action || UA_SET_VALUE == user_action || UA_CLICK == user_action);
        }
        break;
    case 9:
        ZUF_ASSERT(UA_CLICK == user_action);
        msg_p->Message = msgIn;
        msg_p->WParam = itemWParam;
        msg_p->LParam = itemLParam;
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}
