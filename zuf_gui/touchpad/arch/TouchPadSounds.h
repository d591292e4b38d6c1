#pragma once

#include <cstdint>

// The sounds of the touch panel, by their place in the sounder's table.
namespace TouchPadSounds
{
enum SOUND_NAME : int32_t
{
    SOUND_TOUCH = 0,
    SOUND_INVALID_TOUCH = 1,
    SOUND_SAVE_IMAGE = 2,
};
} // namespace TouchPadSounds
