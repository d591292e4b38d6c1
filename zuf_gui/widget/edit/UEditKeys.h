#pragma once

// The key codes and modifier bits of the character message (0x1000003) that
// the editors handle: the code in the low 32 bits of the parameter, the
// modifiers in the high 32 bits.
namespace edit_keys
{
enum EditKey : unsigned
{
    Key_BackSpace = 8,
    Key_Tab = 9,
    Key_InsertToggle = 10,
    Key_Enter = 13,
    Key_Copy = 99,
    Key_Paste = 118,
    Key_Delete = 127,
    Key_Up = 144,
    Key_Down = 145,
    Key_Left = 147,
    Key_PageUp = 148,
    Key_PageDown = 149,
    Key_Home = 150,
    Key_End = 151,
    Key_Clear = 152,
    Key_Right = 153,
    Key_BlankDoubleClick = 154,
};
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 4;
} // namespace edit_keys
