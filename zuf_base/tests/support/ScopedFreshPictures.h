#pragma once

// Picture names counted from 0 and the photo factory fresh, as in a new
// process, for as long as the object lives; both put back afterwards. As a
// fixture member, declare it last so that it starts after the others (the
// large buffers, the code page) and ends before them.

#include "UPhotoFactory.h"
#include "UPictureGlyph.h"

class ScopedFreshPictures
{
public:
    ScopedFreshPictures() { Reset(); }
    ~ScopedFreshPictures() { Reset(); }
    ScopedFreshPictures(const ScopedFreshPictures&) = delete;
    ScopedFreshPictures& operator=(const ScopedFreshPictures&) = delete;

private:
    static void Reset()
    {
        UPictureGlyph::ResetForTesting();
        UPhotoFactory::ResetForTesting();
    }
};
