// A DICOM file the machine will not read now (its open refused, a read
// meeting EIO) loads as such: LoadFile fails with LoadSystemFailure naming
// the call and the system's words, and a frame whose stored bytes cannot be
// read is not read now, for want of resources, never refused; once the
// machine reads again, the same file loads and its frames decode. The
// calls fail as the C library makes them fail (FailingCalls.h), in this
// thread only.

#include "DicomFixture.h"
#include "FailingCalls.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UDicomFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const struct ReRun
{
    ReRun() { failing_calls::ReRunUnderTheWrappers(); }
} g_ReRun;

constexpr const char* kPread = "posix/io/rw/pread";

class DicomFileReadFailure : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(failing_calls::Loaded()) << "libfiu's POSIX wrappers are not loaded"; }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Dir;
};

// Each read of the load failing in turn, then each read of the first
// frame's decode: the load or the frame fails as the machine's, saying
// "pread" and the system's words; with every read through, the file loads
// and its frame decodes to the same bytes as without any failure.
TEST_F(DicomFileReadFailure, EachReadFailingInTurnIsTheMachinesAndTheFileLoadsOnceReadsWork)
{
    struct Object
    {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Object> objects = {
        {"native", {}},
        {"jpeg", {"--compress", "jpeg-baseline"}},
        {"rle", {"--compress", "rle"}},
        {"jpegls", {"--compress", "jpeg-ls"}},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const Object& object : objects)
    {
        std::vector<std::string> options = {"--rows", "128", "--columns", "128", "--pattern", "random"};
        options.insert(options.end(), object.options.begin(), object.options.end());
        specs.push_back({Path(std::string(object.name) + ".dcm"), options});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (const Object& object : objects)
    {
        SCOPED_TRACE(object.name);
        const std::string path = Path(std::string(object.name) + ".dcm");
        std::vector<unsigned char> expected(128 * 128);
        {
            UDicomFile file;
            ASSERT_TRUE(file.LoadFile(path.c_str()));
            int length = 0;
            ASSERT_TRUE(file.GetFrame(0, static_cast<int>(expected.size()), expected.data(), length));
        }
        int loadFailures = 0;
        int frameFailures = 0;
        for (int pass = 0;; ++pass)
        {
            SCOPED_TRACE("reads passed: " + std::to_string(pass));
            ASSERT_LT(pass, 64) << "the load reads without end";
            UDicomFile file;
            std::vector<unsigned char> frame(expected.size(), 0xEE);
            int length = 0;
            bool loaded = false;
            bool decoded = false;
            int failed = 0;
            {
                failing_calls::FailingCall reads(kPread, EIO, pass);
                loaded = file.LoadFile(path.c_str());
                decoded = loaded && file.GetFrame(0, static_cast<int>(frame.size()), frame.data(), length);
                failed = reads.Failed();
            }
            if (failed == 0)
            {
                ASSERT_TRUE(loaded);
                ASSERT_TRUE(decoded) << file.FrameRefusal();
                EXPECT_EQ(frame, expected);
                break;
            }
            if (!loaded)
            {
                ++loadFailures;
                EXPECT_EQ(file.LoadSystemFailure(), "pread: Input/output error");
                continue;
            }
            ++frameFailures;
            EXPECT_EQ(file.LoadSystemFailure(), "");
            EXPECT_FALSE(decoded);
            EXPECT_TRUE(file.FrameShortOfResources()) << file.FrameRefusal();
            EXPECT_EQ(file.FrameRefusal().rfind("pread: Input/output error", 0), 0u) << file.FrameRefusal();
            // Read again once reads work: the same file object decodes it.
            ASSERT_TRUE(file.GetFrame(0, static_cast<int>(frame.size()), frame.data(), length)) << file.FrameRefusal();
            EXPECT_EQ(frame, expected);
        }
        EXPECT_GE(loadFailures, 3);
        EXPECT_GE(frameFailures, 1);
    }
}

// The file's open refused (no descriptor left, no access, the disk
// failing): the call and the system's words.
TEST_F(DicomFileReadFailure, AnOpenTheMachineRefusesIsSaidWithItsWords)
{
    const std::string path = Path("image.dcm");
    ASSERT_TRUE(dicom_fixture::MakeAll({{path, {}}}));
    for (const int error : {EMFILE, EACCES, EIO})
    {
        SCOPED_TRACE(error);
        UDicomFile file;
        failing_calls::FailingCall opens("posix/io/oc/open", error);
        EXPECT_FALSE(file.LoadFile(path.c_str()));
        EXPECT_EQ(file.LoadSystemFailure(), std::string("open: ") + ::strerrordesc_np(error));
    }
    UDicomFile file;
    EXPECT_TRUE(file.LoadFile(path.c_str()));
    EXPECT_EQ(file.LoadSystemFailure(), "");
}
} // namespace
