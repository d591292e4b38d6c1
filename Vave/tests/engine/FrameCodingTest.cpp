// How a loop's first frame was coded, as the program reads it through the
// platform's DICOM file: files written by the fixture generator and coded
// by DCMTK's coders (the real peers), each coding's verdict and, for
// JPEG-LS, the NEAR of its scans; the exam takes its earliest file's.

#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UDicomFile.h"
#include "UVaveExamDataMng.h"
#include "UVaveFrameCoding.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kImage = {"--rows", "24", "--columns", "32", "--frames", "2", "--frame-rate", "10",
                                         "--region", "0,0,32,24"};

std::vector<std::string> With(std::vector<std::string> more)
{
    more.insert(more.begin(), kImage.begin(), kImage.end());
    return more;
}
} // namespace

TEST(FrameCodingTest, EachCodingIsReadFromItsFile)
{
    ScopedTempDir temp;
    ScopedVaveExam exam(temp.Path() + "/root");
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        UVaveFrameCoding coding;
        int32_t greySpread;
    };
    const std::vector<Case> cases = {
        {"native", With({}), UVaveFrameCoding::Lossless(), 0},
        {"deflated", With({"--transfer-syntax", "deflate"}), UVaveFrameCoding::Lossless(), 0},
        {"RLE", With({"--compress", "rle"}), UVaveFrameCoding::Lossless(), 0},
        {"JPEG lossless", With({"--compress", "jpeg-lossless"}), UVaveFrameCoding::Lossless(), 0},
        {"JPEG-LS lossless", With({"--compress", "jpeg-ls"}), UVaveFrameCoding::Lossless(), 0},
        {"JPEG-LS NEAR 3, lines interleaved", With({"--compress", "jpeg-ls-near", "--compress-args", "+md 3 +il"}),
         UVaveFrameCoding::NearLossless(3), 6},
        {"JPEG-LS NEAR 10, samples interleaved",
         With({"--compress", "jpeg-ls-near", "--compress-args", "+md 10 +is"}), UVaveFrameCoding::NearLossless(10),
         20},
        {"JPEG-LS NEAR 7, a scan per component",
         With({"--compress", "jpeg-ls-near", "--compress-args", "+md 7 +in"}), UVaveFrameCoding::NearLossless(7), 14},
        {"baseline JPEG", With({"--compress", "jpeg-baseline"}), UVaveFrameCoding::Lossy(), 24},
        {"native after a lossy compression", With({"--set", "00282110=CS:01"}), UVaveFrameCoding::Lossy(), 24},
        {"native never compressed lossy", With({"--set", "00282110=CS:00"}), UVaveFrameCoding::Lossless(), 0},
        {"JPEG 2000 without loss", With({"--compress", "jpeg2000"}), UVaveFrameCoding::Lossless(), 0},
        {"JPEG 2000 without loss of a lossy source", With({"--compress", "jpeg2000", "--override", "00282110=CS:01"}),
         UVaveFrameCoding::Lossy(), 24},
    };
    std::vector<vave_test::Loop> loops;
    for (size_t i = 0; i < cases.size(); ++i)
        loops.push_back({temp.Path() + "/" + std::to_string(i) + ".dcm", cases[i].options});
    ASSERT_TRUE(vave_test::MakeLoops(loops));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(loops[i].path.c_str()));
        const UVaveFrameCoding coding = UVaveFrameCoding::OfFile(file);
        EXPECT_EQ(coding.Describe(), c.coding.Describe());
        EXPECT_EQ(coding, c.coding);
        EXPECT_EQ(coding.GreySpread(), c.greySpread);
    }
}

// The platform reads JPEG-LS scans only: another coding has no NEAR.
TEST(FrameCodingTest, OnlyJpegLsFramesHaveANear)
{
    ScopedTempDir temp;
    ScopedVaveExam exam(temp.Path() + "/root");
    const std::string native = temp.Path() + "/native.dcm";
    const std::string coded = temp.Path() + "/coded.dcm";
    ASSERT_TRUE(vave_test::MakeLoops(
        {{native, With({})}, {coded, With({"--compress", "jpeg-ls-near", "--compress-args", "+md 4"})}}));
    int nearLossless = -1;
    EXPECT_FALSE(UDicomFile().GetNearLossless(0, nearLossless));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(native.c_str())) << native;
    EXPECT_FALSE(file.GetNearLossless(0, nearLossless));
    ASSERT_TRUE(file.LoadFile(coded.c_str()));
    EXPECT_FALSE(file.GetNearLossless(2, nearLossless));
    EXPECT_EQ(nearLossless, -1);
    EXPECT_TRUE(file.GetNearLossless(1, nearLossless));
    EXPECT_EQ(nearLossless, 4);
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_strLossyCompression, "01");
}

// An exam of two files judges its first frame, the earliest file's, by that
// file's coding.
TEST(FrameCodingTest, TheExamTakesItsEarliestFilesCoding)
{
    ScopedTempDir temp;
    const std::string early = temp.Path() + "/early.dcm";
    const std::string late = temp.Path() + "/late.dcm";
    ASSERT_TRUE(vave_test::MakeLoops(
        {{early, With({"--compress", "jpeg-ls-near", "--compress-args", "+md 5", "--creation-time", "101000"})},
         {late, With({"--creation-time", "102000"})}}));
    ScopedVaveExam exam(temp.Path() + "/root");
    exam->LoadDcmFiles({late, early});
    ASSERT_EQ(exam->GetDcmFileList().size(), 2U);
    EXPECT_EQ(exam->GetFrameCoding(), UVaveFrameCoding::NearLossless(5));
}
