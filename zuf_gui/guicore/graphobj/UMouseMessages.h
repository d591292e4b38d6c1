#pragma once

// Mouse messages as the display tree receives them. lParam holds x in the
// low and y in the high 16 bits: absolute screen positions, or the movement
// since the last message while an object's moving state holds the mouse.
enum MouseMessageId : int
{
    MSG_MOUSE_MOVE = 0x1001034,
    MSG_MOUSE_LB_DOWN = 0x1001035,
    MSG_MOUSE_LB_UP = 0x1001036,
    MSG_MOUSE_LB_DOUBLE_CLICK = 0x1001038,
    MSG_MOUSE_RB_DOWN = 0x1001039,
    MSG_MOUSE_RB_UP = 0x100103A,
    MSG_MOUSE_RB_DOUBLE_CLICK = 0x100103C,
    // Taken by the button path of the object holding the mouse, which has no
    // handler of its own for it.
    MSG_MOUSE_BUTTON_OTHER = 0x100103D,
    MSG_MOUSE_LB_LONG_PRESS = 0x100103E,
    // Answered as taken by whatever object they are offered to.
    MSG_MOUSE_ANSWERED_1 = 0x10010CC,
    MSG_MOUSE_ANSWERED_2 = 0x10010CD,
};

// What the tree tells its screen (synchronous messages to the screen's id).
enum ScreenMouseMessage : int
{
    // Find again which object holds the mouse under the cursor.
    MSG_SCREEN_REALLOCATE_MOUSE = 0x1001020,
    // The cursor position, lParam (y << 16) | x.
    MSG_SCREEN_CURSOR_POSI = 0x1001026,
};

// Child mail to the parent after a button was taken (lParam: the button's
// message id), and the publication after any mouse message was taken
// (lParam: the message).
constexpr int MAIL_MOUSE_BUTTON_TAKEN = 0x1002081;
constexpr int PUB_MOUSE_MSG_TAKEN = 0x1000060;

// Flags of a gesture message's UGestureInfo.
constexpr int GESTURE_FLAG_BEGIN = 0x1;
constexpr int GESTURE_FLAG_END = 0x2;

// The two 16-bit values of a mouse message's lParam.
inline short MouseMsgX(long long lParam)
{
    return static_cast<short>(lParam & 0xFFFF);
}
inline short MouseMsgY(long long lParam)
{
    return static_cast<short>((lParam >> 16) & 0xFFFF);
}
inline long long MakeMouseLParam(short x, short y)
{
    return static_cast<long long>(static_cast<unsigned>(static_cast<unsigned short>(y)) << 16 |
                                  static_cast<unsigned short>(x));
}
