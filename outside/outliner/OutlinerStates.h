#pragma once

// What a drawer tells its event handler about its drawing.
enum SHAPEDRAW_STATE
{
    SHAPEDRAW_START = 0,    // back in its first state
    SHAPEDRAW_STEP = 1,     // went on to the next state
    SHAPEDRAW_FINISHED = 2, // shape complete
    SHAPEDRAW_SUSPENDED = 3,
    SHAPEDRAW_RESUMED = 4,
};

// Why a drawer gave up its shape.
enum CANCEL_STATE
{
    CANCEL_BY_USER = 0,
    // Stepped back past the drawer's first state.
    CANCEL_BACK_PAST_FIRST = 1,
};
