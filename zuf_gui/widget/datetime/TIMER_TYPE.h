#pragma once

// The clock a date or time display control follows.
enum TIMER_TYPE : int
{
    SYS_TIMER = 0, // the system clock
    IMG_TIMER = 1  // the clock of the image being shown
};
