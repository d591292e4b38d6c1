#pragma once

// The numbers of the animation actions the factory makes when it is made.
enum AnimationActionType : int
{
    LEFT_MOVE_IN = 1,
    LEFT_MOVE_OUT = 2,
    RIGHT_MOVE_IN = 3,
    RIGHT_MOVE_OUT = 4,
    BOTTOM_MOVE_IN = 5,
    BOTTOM_MOVE_OUT = 6,
    TOP_MOVE_IN = 7,
    TOP_MOVE_OUT = 8,
    MOVE_POSI = 11,
    MOVE_POSI_FOR_TOUCHPAD = 12,
    IMAGE_CHANGE = 13,
};
