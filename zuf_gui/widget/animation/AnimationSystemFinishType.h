#pragma once

// Which animation of an animation system a finish message is about.
enum AnimationSystemFinishType : int
{
    SHOW_ANIMATION_FINISH = 0,
    HIDE_ANIMATION_FINISH = 1,
    NO_ANIMATION_FINISH = 2,
};
