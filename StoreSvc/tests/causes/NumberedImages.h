#pragma once

// The second image of the business tests' fixture series ("rgb_second.dcm")
// under SOP Instance UIDs of its own, for tests that file it again and
// again: the UID keeps its length, so the file stays whole.

#include "BusinessFixtures.h"
#include "FileTestSupport.h"

#include <cstdio>
#include <string>

namespace numbered_images
{
inline const std::string kSecondUid = "1.2.826.0.1.3680043.10.543.7.1.1.2";

// The UID that `number` (0 to 999) names.
inline std::string Uid(int number)
{
    char own[16];
    std::snprintf(own, sizeof own, "9.%03d", number % 1000);
    return kSecondUid.substr(0, kSecondUid.size() - 5) + own;
}

// The image's bytes under that UID.
inline std::string SecondImage(int number)
{
    const std::string renamed = Uid(number);
    std::string bytes = ReadWholeFile(business_fixtures::Path("rgb_second.dcm"));
    for (std::string::size_type at = bytes.find(kSecondUid); at != std::string::npos;
         at = bytes.find(kSecondUid, at))
        bytes.replace(at, kSecondUid.size(), renamed);
    return bytes;
}
} // namespace numbered_images
