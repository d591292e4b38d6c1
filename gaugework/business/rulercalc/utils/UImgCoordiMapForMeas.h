#pragma once

#include "UGUID.h"

#include <cstdint>

// One point of a 2-D image as exchanged with the image interface: the
// image it lies on, its coordinates in the image's own frame and on the
// screen. The image id is the caller's and must outlive the call.
struct UImgCoordiMapForMeas
{
    const UGUID* pImgId = nullptr;
    double dImgX = 0.0;
    double dImgY = 0.0;
    int16_t nScreenX = 0;
    int16_t nScreenY = 0;
};
