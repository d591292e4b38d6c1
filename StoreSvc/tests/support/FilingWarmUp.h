#pragma once

// For tests that fork filing children: files one file into an archive of
// its own in the parent, so that what every process loads once (the DICOM
// dictionary, the code converters, the XML library) is loaded before the
// children are forked and not again in each of them. The archive is closed
// again: no database connection may cross a fork.

#include "UArchiveToolForDcm.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <string>

namespace store_test
{
inline void WarmUpFiling(const std::string& path, const std::string& folder)
{
    UPatientArchives archive(folder.c_str(), true, nullptr);
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, path.c_str(), nullptr, &archive));
}
} // namespace store_test
