#pragma once

#include "BriskBaseExport.h"

class UDIB;

// Reader of the framework's screen-capture cine files: the frames of a
// recorded screen, read one by one as 24-bit bitmaps of the file's frame
// size.
//
// The layout of these files is not known to this system, so no file opens:
// OpenFile logs why it refuses the file and answers false, and with no file
// open there is no frame to read. The interface stands so that its callers
// build and run; what they do without the file is theirs.
class BRISK_BASE_EXPORT UScreenCapFile
{
public:
    UScreenCapFile();
    virtual ~UScreenCapFile();

    UScreenCapFile(const UScreenCapFile&) = delete;
    UScreenCapFile& operator=(const UScreenCapFile&) = delete;

    // False for a null path, and for every file (see above), with the
    // reason logged.
    bool OpenFile(const char* path);
    // False when the index is outside the open file's frames, as is every
    // index while no file is open; the bitmap is then left alone.
    bool GetFrameImage(int frameIndex, UDIB& dib);
    // The frame size and the number of frames of the open file; 0 without
    // one.
    int GetFrameWidth() const;
    int GetFrameHeight() const;
    int GetFrameCount() const;
};
