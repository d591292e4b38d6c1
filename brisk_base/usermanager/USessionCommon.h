#pragma once

#include "BriskBaseExport.h"

#include <string>

class BRISK_BASE_EXPORT USessionCommon
{
public:
    // The profile file of a user: the USER_PROFILE_PREFIX location, a
    // separator ('/' for a POSIX path, '\' for a Windows one) unless it ends
    // in one, the name and ".conf". A name that is not one plain path
    // component (empty, "." or "..", or holding a separator) is reported and
    // gives an empty path, so that no name reaches outside the folder.
    static std::string SynthesizePath(const char* user_name);
};
