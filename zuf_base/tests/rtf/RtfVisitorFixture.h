#pragma once

// The fixture of the RTF visitor tests: the process code page, the
// translation table, the picture names and the photo factory as in a new
// process, the large buffers in place, and a folder for the files.

#include "RtfTestSupport.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"
#include "URTFVisitor.h"

#include <gtest/gtest.h>

#include <string>

class RtfVisitorFixture : public ::testing::Test
{
protected:
    // Saves, checks that the file reads, and gives its content.
    std::string Save(URTFVisitor& visitor, const std::string& name = "out.rtf")
    {
        const std::string path = m_Dir / name;
        EXPECT_EQ(visitor.SaveRtfFile(path.c_str()), 60);
        ExpectReadableRtf(path);
        return ReadWholeFile(path);
    }

    ScopedTempDir m_Dir;
    ScopedLargeBufPools m_Pools;
    ScopedGbkCodePage m_CodePage;
    ScopedNlsTable m_Nls;
    ScopedFreshPictures m_Pictures;
};
