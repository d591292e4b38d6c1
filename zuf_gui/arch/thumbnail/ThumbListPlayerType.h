#pragma once

// Which player makes a thumbnail list's element valid.
enum ThumbListPlayerType : int
{
    ThumbListPlayerType_SINGLE_FRAME = 0,
    ThumbListPlayerType_CIN = 1,
    ThumbListPlayerType_UNDEF = 2,
};
