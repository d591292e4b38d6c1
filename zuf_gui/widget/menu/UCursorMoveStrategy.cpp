#include "UCursorMoveStrategy.h"

#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UObject.h"

UCursorMoveStrategy::~UCursorMoveStrategy() = default;

long long UCursorMoveStrategy::CursorLParam(short x, short y)
{
    return static_cast<long long>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                  static_cast<uint16_t>(x));
}

void UCursorMoveStrategy::MoveTo(short x, short y)
{
    // The strategy is no object: a passing one sends the request.
    UObject sender;
    sender.SendSyncMessage(UMenuMessages::ID_SCREEN, UMenuMessages::MSG_MOVE_CURSOR, 0, CursorLParam(x, y));
}

void UCursorMoveStrategy::MoveCursor(UMessage* msg, short, short)
{
    if (msg != nullptr)
        MoveTo(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
}
