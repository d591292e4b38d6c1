#pragma once

// Builders of the messages a widget receives: mouse buttons and moves, key
// presses with modifiers, composed text, time ticks and gestures.

#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"

#include <cstdint>

namespace WidgetMessages
{
// The modifier bits of a key press.
constexpr unsigned kShift = 1;
constexpr unsigned kAlt = 2;
constexpr unsigned kCtrl = 4;
// Gesture record flags.
constexpr int kBegin = 1;
constexpr int kEnd = 2;
constexpr int kPan = 4;

inline UMessage Make(int id, short wParam, long long lParam)
{
    UMessage msg{};
    msg.Message = id;
    msg.WParam = wParam;
    msg.LParam = lParam;
    return msg;
}

// A mouse message at a screen point.
inline UMessage Mouse(int id, short x, short y)
{
    return Make(id, 0, MakeMouseLParam(x, y));
}

// A mouse message whose wParam carries the modifier keys (4 toggle, 1
// range).
inline UMessage MouseWithKeys(int id, short x, short y, short keys)
{
    return Make(id, keys, MakeMouseLParam(x, y));
}

// The multi-function rotary encoder: a rotation of `steps` in a direction
// (2 forward, 3 backward), a press of its switch and its confirm.
inline UMessage EncoderRotation(int direction, int steps)
{
    return Make(0x100100D, static_cast<short>(direction), steps);
}
inline UMessage EncoderSwitch()
{
    return Make(0x1001109, 0, 0);
}
inline UMessage EncoderConfirm()
{
    return Make(0x100110A, 0, 0);
}

// The character message: the code in the low, the modifiers in the high
// 32 bits.
inline UMessage Key(unsigned code, unsigned modifiers = 0, short count = 0)
{
    return Make(0x1000003, count,
                static_cast<long long>((static_cast<uint64_t>(modifiers) << 32) | static_cast<uint64_t>(code)));
}

// Composed text; the text must outlive the message.
inline UMessage Text(const char* text)
{
    return Make(0x100101E, 0, static_cast<long long>(reinterpret_cast<intptr_t>(text)));
}

// A time tick of the given 10-ms units.
inline UMessage Tick(long long units)
{
    return Make(0x1000002, 0, units);
}

inline UGestureInfo Gesture(int flags, short prevX, short prevY, short curX, short curY)
{
    UGestureInfo info{};
    info.Flags = flags;
    info.PrevX = prevX;
    info.PrevY = prevY;
    info.CurX = curX;
    info.CurY = curY;
    return info;
}

// A gesture message carrying the record, which must outlive it.
inline UMessage GestureMsg(UGestureInfo& info, int id = 0x100103D)
{
    return Make(id, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
}
} // namespace WidgetMessages
