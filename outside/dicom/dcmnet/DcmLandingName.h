#pragma once

#include <cstdint>
#include <string>

// Names of the files in a landing folder: a counter, then "_" and the SOP
// Instance UID when that holds only digits and dots (at most 64 of them),
// then ".dcm". Nothing else of what a peer sends reaches a name, so a name
// never leaves its folder.
class DcmLandingName
{
public:
    static bool IsPlainUID(const std::string& uid);
    static std::string Make(uint64_t counter, const std::string& uid);
    // The counter at the start of a landing name; 0 for any other name.
    static uint64_t CounterOf(const std::string& name);

    DcmLandingName() = delete;
};
