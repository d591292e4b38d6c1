/*
 * Copies the boundary records member by member, out of line so the operators exist as linkable
 * symbols; a new field must be added here by hand, though the defaulted copy constructors pick it
 * up.
 */
#include "UMotionLock.h"

namespace UMotionLock
{
ImagePara& ImagePara::operator=(const ImagePara& other)
{
    nWidth = other.nWidth;
    nHeight = other.nHeight;
    nReserved0 = other.nReserved0;
    fReserved1 = other.fReserved1;
    nReserved2 = other.nReserved2;
    nFirstFrameIndex = other.nFirstFrameIndex;
    // Copies the address alone: both records then share one mask, which neither frees.
    pMask = other.pMask;
    return *this;
}

TrackingPara& TrackingPara::operator=(const TrackingPara& other)
{
    nFrameIndex = other.nFrameIndex;
    nStartFrameIndex = other.nStartFrameIndex;
    bFirstFrame = other.bFirstFrame;
    // The target's padding bytes keep their old values, so memcmp may differ after assignment.
    return *this;
}

Mypoint& Mypoint::operator=(const Mypoint& other)
{
    x = other.x;
    y = other.y;
    return *this;
}

BlockPara& BlockPara::operator=(const BlockPara& other)
{
    nHalfWidth = other.nHalfWidth;
    nHalfHeight = other.nHalfHeight;
    nSearchX = other.nSearchX;
    nSearchY = other.nSearchY;
    return *this;
}
}  // namespace UMotionLock
