#pragma once

#include "ZufBaseExport.h"

#include <cstddef>

// One-call reads and writes of a single value of an INI file, the way the
// system's configuration files were always handled: section and key names
// are compared without regard to case or to blanks around them, a missing
// file or entry gives the default, and a value in one pair of matching
// quotes is given without them. Each call reads the file afresh, so a change
// made by another program is seen at once.
class ZUF_BASE_EXPORT UPrivateProfile
{
public:
    // Copies the value (or the default; null counts as empty) into `out`,
    // cut to size - 1 bytes and zero-terminated, and returns its length.
    // Nothing is written when out is null or size is 0.
    static size_t GetString(const char* file, const char* section, const char* key, const char* defaultValue,
                            char* out, size_t size);

    // Sets the value of the entry, adding the entry or the section when
    // missing, and replaces the file as a whole (a failed write leaves the
    // old file). False for a null argument or when the file cannot be written.
    static bool WriteString(const char* file, const char* section, const char* key, const char* value);

    // The rule for switch values: on for "true", "yes" or "on" in any case,
    // or text whose decimal reading is 1. Null is off.
    static bool IsSwitchOn(const char* text);

    UPrivateProfile() = delete;
};
