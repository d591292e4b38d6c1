#pragma once

#include <cstdint>

// Where the image-review click and pan resources send the events of their
// current user: the main screen (the event becomes mouse input there), or
// the user's applicant, with or without the pan points converted to the
// main screen's coordinates first.
enum MSG_DESTINATION : int32_t
{
    MSG_DEST_MAIN_SCREEN = 0,
    MSG_DEST_APPLICANT = 1,
    MSG_DEST_APPLICANT_CONVERTED = 2,
};
