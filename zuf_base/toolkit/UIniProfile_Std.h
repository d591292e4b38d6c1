#pragma once

#include "UIniProfile.h"

// An INI profile that reads through the C library's file streams and can
// load a file on top of what it already holds. Saving replaces the file as
// the base class does.
class ZUF_BASE_EXPORT UIniProfile_Std : public UIniProfile
{
public:
    UIniProfile_Std();

    using UIniProfile::LoadFile;
    // Reads the whole file at once. With `clear` the sections read replace
    // the current ones, otherwise they are appended after them. False, with
    // the contents unchanged, for a null path, a file that cannot be opened,
    // an empty file or a short read.
    virtual bool LoadFile(const char* path, bool clear);
    bool SaveFile(const char* path) override;
};
