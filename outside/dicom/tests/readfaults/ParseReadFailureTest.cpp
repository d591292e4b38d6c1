// A read of a file that the machine refuses (EIO from the disk, EMFILE,
// ENOMEM) is the machine's, never the file's end nor its damage: the parse
// says which call failed and the system's words, and the store check
// answers "out of resources" with them, so that the peer may send the
// object again. The calls fail as the C library makes them fail
// (FailingCalls.h), in this thread only, one call after another.

#include "DcmStoreCheck.h"
#include "DcmtkFileParse.h"
#include "DicomTestSupport.h"
#include "FailingCalls.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
const struct ReRun
{
    ReRun() { failing_calls::ReRunUnderTheWrappers(); }
} g_ReRun;

constexpr const char* kImageClass = "1.2.840.10008.5.1.4.1.1.6.1";
constexpr const char* kPread = "posix/io/rw/pread";

class ParseReadFailureTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(failing_calls::Loaded()) << "libfiu's POSIX wrappers are not loaded"; }

    ScopedTempDir dir;
};

// Every read of a valid image failing with EIO, as a disk that fails does:
// out of resources, saying so, never "cannot be read to its end"; once
// reads work, the same file passes.
TEST_F(ParseReadFailureTest, EveryReadFailingIsOutOfResourcesAndTheFileCheckedAgainPasses)
{
    const std::string file = dir / "image.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--rows", "256", "--columns", "256", "--pattern", "random",
                                             "--sop-uid", "1.2.3.501"}));
    {
        failing_calls::FailingCall reads(kPread, EIO);
        const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(file, kImageClass, "1.2.3.501");
        EXPECT_GT(reads.Failed(), 0);
        EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusOutOfResources) << verdict.comment;
        EXPECT_EQ(verdict.comment, "Out of resources: pread: Input/output error");
    }
    const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(file, kImageClass, "1.2.3.501");
    EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusSuccess) << verdict.comment;
}

// Each read the check makes failing in turn (the first, the second, ...,
// the others passing): the walk's, the meta information's, the toolkit's
// parse through its stream, the first frame's stored bytes. Every one is
// out of resources with "pread" and the system's words, whichever read it
// was (a frame's: "... its stored bytes could not be read now"); once no
// read is left to fail, the object passes. Objects whose pixel data the
// parse leaves in the file (native, JPEG, RLE, JPEG-LS), a deflated one
// (its dataset read through zlib), a small one read at once, and one whose
// first frame is cut short, which its bytes still refuse at the end.
TEST_F(ParseReadFailureTest, EachReadFailingInTurnIsOutOfResourcesAndNoneAVerdict)
{
    struct Object
    {
        const char* name;
        std::vector<std::string> options;
        uint16_t status;
    };
    const std::vector<Object> objects = {
        {"native", {}, DcmStoreCheck::kStatusSuccess},
        {"jpeg", {"--compress", "jpeg-baseline"}, DcmStoreCheck::kStatusSuccess},
        {"rle", {"--compress", "rle"}, DcmStoreCheck::kStatusSuccess},
        {"jpegls", {"--compress", "jpeg-ls"}, DcmStoreCheck::kStatusSuccess},
        {"deflated", {"--transfer-syntax", "deflate"}, DcmStoreCheck::kStatusSuccess},
        {"small", {"--rows", "8", "--columns", "8"}, DcmStoreCheck::kStatusSuccess},
        {"jpeg_cut", {"--compress", "jpeg-baseline", "--frame-cut", "40"}, DcmStoreCheck::kStatusCannotUnderstand},
    };
    std::vector<dicom_test::Fixture> fixtures;
    for (const Object& object : objects)
    {
        std::vector<std::string> options = {"--rows", "256", "--columns", "256", "--pattern", "random",
                                            "--sop-uid", "1.2.3.502"};
        options.insert(options.end(), object.options.begin(), object.options.end());
        fixtures.push_back({dir / (std::string(object.name) + ".dcm"), options});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(dir / "list.txt", fixtures));
    for (const Object& object : objects)
    {
        SCOPED_TRACE(object.name);
        const std::string file = dir / (std::string(object.name) + ".dcm");
        int failed = 0;
        for (int pass = 0;; ++pass)
        {
            SCOPED_TRACE("reads passed: " + std::to_string(pass));
            ASSERT_LT(pass, 64) << "the check reads without end";
            failing_calls::FailingCall reads(kPread, EIO, pass);
            const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(file, kImageClass, "1.2.3.502");
            if (reads.Failed() == 0)
            {
                EXPECT_EQ(verdict.status, object.status) << verdict.comment;
                break;
            }
            ++failed;
            EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusOutOfResources) << verdict.comment;
            EXPECT_EQ(verdict.comment.rfind("Out of resources: pread: Input/output error", 0), 0u)
                << verdict.comment;
        }
        // The small file is read once; every other is read by the walk,
        // for its meta information and through the toolkit's stream.
        EXPECT_GE(failed, std::string(object.name) == "small" ? 1 : 3);
    }
}

// The file's open refused as the machine refuses it (no descriptor left,
// no access for the service's account, the disk failing): out of
// resources with the call and the system's words.
TEST_F(ParseReadFailureTest, AnOpenTheMachineRefusesIsOutOfResourcesWithItsWords)
{
    const std::string file = dir / "image.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--sop-uid", "1.2.3.503"}));
    for (const int error : {EMFILE, EACCES, EIO, ENOMEM})
    {
        SCOPED_TRACE(error);
        failing_calls::FailingCall opens("posix/io/oc/open", error);
        const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(file, kImageClass, "1.2.3.503");
        EXPECT_EQ(opens.Failed(), 1);
        EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusOutOfResources) << verdict.comment;
        EXPECT_EQ(verdict.comment, std::string("Out of resources: open: ") + ::strerrordesc_np(error));
    }
}
} // namespace
