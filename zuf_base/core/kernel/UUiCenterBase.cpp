#include "UUiCenterBase.h"

#include "UException.h"
#include "UFuncLibrary.h"

#include <cstdint>

UUiCenterBase::~UUiCenterBase() = default;

void UUiCenterBase::SynthesizeMessage(int user_action, long long value, const UFuncItem& item, UMessage* msg)
{
    if (msg == nullptr)
    {
        UException::Assert("msg_p", "", __FILE__, __LINE__);
        return;
    }
    msg->SetReceiverId(item.GetDestId());

    const int msgIn = item.GetMsgIn();
    const auto itemWParam = static_cast<int16_t>(item.GetMsgWp());
    const long long itemLParam = item.GetMsgLp();
    const long long itemLParamLess1 = static_cast<long long>(static_cast<uint64_t>(itemLParam) - 1u);

    switch (item.GetType())
    {
    case 0:
        // A switch: its two messages differ by one in lParam, the lower one
        // switching it off.
        if (UA_CLICK != user_action && UA_SR_CMD != user_action)
            UException::Assert("(UA_CLICK == user_action) || (UA_SR_CMD == user_action)", "", __FILE__, __LINE__);
        msg->Message = msgIn;
        msg->WParam = itemWParam;
        if (UA_CLICK == user_action)
            msg->LParam = item.IsOn() ? itemLParamLess1 : itemLParam;
        else if (UA_SR_CMD == user_action)
            msg->LParam = (value & 1) != 0 ? itemLParam : itemLParamLess1;
        break;
    case 1:
        if (UA_CLICK != user_action)
            UException::Assert("UA_CLICK == user_action", "", __FILE__, __LINE__);
        msg->Message = msgIn;
        msg->WParam = itemWParam;
        msg->LParam = value;
        break;
    case 2:
        msg->Message = msgIn;
        msg->WParam = static_cast<int16_t>(value);
        msg->LParam = 0;
        break;
    case 3:
        if (UA_INC_DEC != user_action && UA_SET_VALUE != user_action)
            UException::Assert("UA_INC_DEC == user_action || UA_SET_VALUE==user_action", "", __FILE__, __LINE__);
        msg->Message = msgIn;
        msg->WParam = UA_INC_DEC == user_action ? 0 : 2;
        msg->LParam = value;
        break;
    case 4:
        msg->Message = static_cast<int32_t>(static_cast<uint32_t>(msgIn) + static_cast<uint32_t>(user_action));
        msg->WParam = itemWParam;
        msg->LParam = 0;
        break;
    case 5:
        if (UA_SET_VALUE != user_action)
            UException::Assert("UA_SET_VALUE == user_action", "", __FILE__, __LINE__);
        msg->Message = msgIn;
        msg->WParam = itemWParam;
        msg->LParam = value;
        break;
    case 6:
        msg->Message = msgIn;
        msg->WParam = itemWParam;
        msg->LParam = value;
        break;
    case 7:
    case 8:
        // A parameter stepped, set or reset: wParam 2 steps up, 3 steps down,
        // 4 sets the value.
        msg->Message = msgIn;
        if (UA_INC_DEC == user_action)
        {
            msg->WParam = value < 0 ? 3 : 2;
            // The magnitude in two's complement, defined for every value.
            const auto bits = static_cast<uint64_t>(value);
            msg->LParam = static_cast<long long>(value < 0 ? 0u - bits : bits);
        }
        else if (UA_SET_VALUE == user_action)
        {
            msg->WParam = 4;
            msg->LParam = value;
        }
        else if (UA_CLICK == user_action)
        {
            msg->WParam = 2;
            msg->LParam = 1;
        }
        else
        {
            UException::Assert("UA_INC_DEC == user_action || UA_SET_VALUE == user_action || UA_CLICK == user_action",
                               "", __FILE__, __LINE__);
        }
        break;
    case 9:
        if (UA_CLICK != user_action)
            UException::Assert("UA_CLICK == user_action", "", __FILE__, __LINE__);
        msg->Message = msgIn;
        msg->WParam = itemWParam;
        msg->LParam = itemLParam;
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
}
