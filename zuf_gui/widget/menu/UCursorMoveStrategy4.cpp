#include "UCursorMoveStrategy4.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UMessage.h"
#include "UMouseMessages.h"

#include <algorithm>
#include <iterator>

UCursorMoveStrategy4::~UCursorMoveStrategy4() = default;

UCursorMoveStrategy4* UCursorMoveStrategy4::Instance()
{
    // Never freed: entries may still snap while the process ends.
    static UCursorMoveStrategy4* instance =
        new UCursorMoveStrategy4(RudevUrudev::GetScreen() != nullptr ? RudevUrudev::GetScreen()->GetCursor() : nullptr);
    return instance;
}

void UCursorMoveStrategy4::SetSamples(short x, short y)
{
    std::fill(std::begin(mX), std::end(mX), x);
    std::fill(std::begin(mY), std::end(mY), y);
}

void UCursorMoveStrategy4::MoveCursor(UMessage* msg, short, short)
{
    if (msg == nullptr)
        return;
    std::copy(std::begin(mX) + 1, std::end(mX), std::begin(mX));
    std::copy(std::begin(mY) + 1, std::end(mY), std::begin(mY));
    mX[3] = MouseMsgX(msg->LParam);
    mY[3] = MouseMsgY(msg->LParam);
    const auto sum = static_cast<int16_t>(mY[0] + mY[1] + mY[2] + mY[3]);
    const auto y = static_cast<short>(sum * 0.25 + 0.25);
    MoveTo(mX[3], y);
}
