// What the storage provider checks before it answers a C-STORE: files that
// the archive can file pass, every other one gets the status and comment of
// its fault. The files are written by make_dicom.py in one run.

#include "DcmJpegLsDecoder.h"
#include "DcmStoreCheck.h"
#include "DcmTransferSyntax.h"
#include "DcmtkPixelDataElement.h"
#include "DescriptorShortChild.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "JpegLsProgramForTest.h"
#include "LargestAllocation.h"
#include "UDescriptorFaults.h"
#include "UResourceFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace
{
constexpr const char* kImageClass = "1.2.840.10008.5.1.4.1.1.6.1";
constexpr const char* kLoopClass = "1.2.840.10008.5.1.4.1.1.3.1";
constexpr const char* kTextReportClass = "1.2.840.10008.5.1.4.1.1.88.11";

struct CheckCase
{
    const char* name;
    std::vector<std::string> options;
    // The request's SOP Class and Instance UIDs.
    const char* sopClass;
    const char* sopInstance;
    uint16_t status;
    // A text the comment holds ("" on success).
    const char* comment;
    // The place (UResourceFaults) whose next try fails during the check:
    // memory the check cannot have.
    const char* failing = nullptr;
};

const std::vector<CheckCase>& Cases()
{
    static const std::vector<CheckCase> cases = {
        {"Image", {"--sop-uid", "1.2.3.1"}, kImageClass, "1.2.3.1", 0, ""},
        {"RgbLoop", {"--photometric", "RGB", "--frames", "3", "--sop-uid", "1.2.3.2"}, kLoopClass, "1.2.3.2", 0, ""},
        {"RleLoop", {"--frames", "3", "--compress", "rle", "--sop-uid", "1.2.3.3"}, kLoopClass, "1.2.3.3", 0, ""},
        {"JpegBaseline", {"--photometric", "RGB", "--compress", "jpeg-baseline", "--sop-uid", "1.2.3.4"},
         kImageClass, "1.2.3.4", 0, ""},
        {"TextReport", {"--sr-text", "No finding", "--sop-uid", "1.2.3.5"}, kTextReportClass, "1.2.3.5", 0, ""},
        {"ShortPixelData",
         {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--pixel-bytes", "300000", "--sop-uid",
          "1.2.3.6"},
         kImageClass, "1.2.3.6", 0xA900, "Pixel data does not fit"},
        {"FewerFragmentsThanFrames",
         {"--frames", "3", "--compress", "rle", "--override", "00280008=IS:5", "--sop-uid", "1.2.3.7"}, kLoopClass,
         "1.2.3.7", 0xA900, "holds 3 of 5 frames"},
        {"UidWithSlash", {"--sop-uid", "1.2.3/8"}, kImageClass, "1.2.3/8", 0xA900, "not a valid UID"},
        {"UidWithTwoDots", {"--sop-uid", "1.2..9"}, kImageClass, "1.2..9", 0xA900, "not a valid UID"},
        {"OtherUidThanTheRequest", {"--sop-uid", "1.2.3.10"}, kImageClass, "1.2.3.11", 0xA900, "request"},
        {"OtherClassThanTheRequest", {"--sop-uid", "1.2.3.12"}, kLoopClass, "1.2.3.12", 0xA900, "request"},
        {"NoPatientId", {"--patient-id", "none", "--sop-uid", "1.2.3.13"}, kImageClass, "1.2.3.13", 0xA900,
         "Patient ID"},
        {"NoSeries", {"--series-uid", "none", "--sop-uid", "1.2.3.14"}, kImageClass, "1.2.3.14", 0xA900, "Series"},
        {"EndsEarly", {"--rows", "64", "--columns", "64", "--truncate", "-100", "--sop-uid", "1.2.3.15"}, kImageClass,
         "1.2.3.15", 0xC000, "read to its end"},
        {"Jpeg2000",
         {"--encapsulate", "1.2.840.10008.1.2.4.90", "--frames", "2", "--sop-uid", "1.2.3.16"},
         kLoopClass, "1.2.3.16", 0xC000, "1.2.840.10008.1.2.4.90"},
        {"NoPixelsNoReport", {"--no-pixel-data", "--sop-uid", "1.2.3.17"}, kImageClass, "1.2.3.17", 0xC000,
         "Neither"},
        // Hostile data sets: nested past what the reader walks, and pixel data
        // said to run past the end of the file.
        {"NestedTooDeeply", {"--nest-depth", "10000", "--sop-uid", "1.2.3.18"}, kImageClass, "1.2.3.18", 0xC000,
         "read to its end"},
        {"PixelDataPastTheEnd", {"--patch-length", "7FE00010=0x7FFFFFF0", "--sop-uid", "1.2.3.19"}, kImageClass,
         "1.2.3.19", 0xC000, "read to its end"},
        {"NoRows", {"--remove", "00280010", "--sop-uid", "1.2.3.20"}, kImageClass, "1.2.3.20", 0xA900,
         "Pixel data does not fit"},
        // Colour deeper than 8 bits is filed up to 16 bits a sample; images
        // whose samples the archive cannot show are refused at once, never
        // answered stored and then set aside.
        {"DeepColour", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12", "--sop-uid", "1.2.3.21"},
         kImageClass, "1.2.3.21", 0, ""},
        {"DeepColourJpegExtended",
         {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended", "--sop-uid",
          "1.2.3.22"},
         kImageClass, "1.2.3.22", 0, ""},
        {"ColourOf32Bits",
         {"--photometric", "RGB", "--bits", "16", "--override", "00280100=US:32", "--override", "00280011=US:8",
          "--sop-uid", "1.2.3.23"},
         kImageClass, "1.2.3.23", 0xC000, "Images of 3 x 32-bit samples are not filed"},
        {"GreyOf32Bits",
         {"--bits", "16", "--override", "00280100=US:32", "--override", "00280011=US:8", "--sop-uid", "1.2.3.24"},
         kImageClass, "1.2.3.24", 0xC000, "Images of 1 x 32-bit samples are not filed"},
        {"TwoSamples",
         {"--override", "00280002=US:2", "--override", "00280011=US:8", "--sop-uid", "1.2.3.25"}, kImageClass,
         "1.2.3.25", 0xC000, "Images of 2 x 8-bit samples are not filed"},
        // A segmentation of one bit a sample, its 32,768 bytes fitting its
        // 512 x 512 samples: refused for its sample size, which the archive
        // gives no thumbnail, not for its pixel data. So is one whose pixel
        // data truly do not fit, and one of 32 bits without room for them;
        // an image of 8 bits that does not fit hears that (ShortPixelData).
        {"OneBitSegmentation", {"--rows", "512", "--columns", "512", "--bits", "1", "--sop-uid", "1.2.3.26"},
         kImageClass, "1.2.3.26", 0xC000, "Images of 1 x 1-bit samples are not filed"},
        {"OneBitShortPixelData",
         {"--rows", "512", "--columns", "512", "--bits", "1", "--pixel-bytes", "1000", "--sop-uid", "1.2.3.27"},
         kImageClass, "1.2.3.27", 0xC000, "Images of 1 x 1-bit samples are not filed"},
        {"GreyOf32BitsShortPixelData", {"--bits", "16", "--override", "00280100=US:32", "--sop-uid", "1.2.3.28"},
         kImageClass, "1.2.3.28", 0xC000, "Images of 1 x 32-bit samples are not filed"},
        // The first frame, which the thumbnail is made from, passes the
        // reader's checks before its decoder (its frame header against the
        // image), or the object is refused with the reader's reason, cut to
        // what the comment holds: never answered stored and set aside.
        {"GreyJpegExtendedOf12Bits",
         {"--rows", "64", "--columns", "64", "--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended",
          "--sop-uid", "1.2.3.26"},
         kImageClass, "1.2.3.26", 0, ""},
        {"JpegExtendedDeclaringPrecision16",
         {"--rows", "64", "--columns", "64", "--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended",
          "--jpeg-precision", "16", "--sop-uid", "1.2.3.27"},
         kImageClass, "1.2.3.27", 0xC000, "First frame: precision 16 is no lossy JPEG precision (8 or 12)"},
        {"ColourJpegOf8BitsIn16Allocated",
         {"--rows", "64", "--columns", "64", "--photometric", "RGB", "--compress", "jpeg-baseline", "--override",
          "00280100=US:16", "--override", "00280101=US:8", "--override", "00280102=US:7", "--sop-uid", "1.2.3.28"},
         kImageClass, "1.2.3.28", 0xC000, "First frame: its frame header says rows 64, columns 64, compo..."},
        {"JpegLsFrameLargerThanItsImage",
         {"--rows", "64", "--columns", "64", "--compress", "jpeg-ls", "--jpeg-frame-size", "32768,32768",
          "--sop-uid", "1.2.3.29"},
         kImageClass, "1.2.3.29", 0xC000, "First frame: its frame header says rows 32768, columns 32768,..."},
        {"JpegTemMarkerBeforeTheFrameHeader",
         {"--rows", "64", "--columns", "64", "--compress", "jpeg-lossless", "--jpeg-insert", "FF01", "--sop-uid",
          "1.2.3.30"},
         kImageClass, "1.2.3.30", 0xC000, "First frame: a TEM marker before the frame header"},
        {"RleSegmentsTooShortForTheirImage",
         {"--rows", "64", "--columns", "64", "--compress", "rle", "--override", "00280010=US:16384", "--override",
          "00280011=US:16384", "--sop-uid", "1.2.3.31"},
         kImageClass, "1.2.3.31", 0xC000, "First frame: its RLE segment 0 holds "},
        {"JpegLsLoop",
         {"--frames", "2", "--photometric", "RGB", "--compress", "jpeg-ls", "--sop-uid", "1.2.3.32"}, kLoopClass,
         "1.2.3.32", 0, ""},
        // A first frame cut to 40 % of its bytes, as a transfer that lost
        // its end leaves it, in each coding the reader decodes: refused
        // with why, never answered stored with a thumbnail black past the
        // cut. Whole RLE frames of each layout, of segments of odd length
        // with their pad byte, pass.
        {"RleFirstFrameCut",
         {"--rows", "48", "--columns", "64", "--pattern", "random", "--compress", "rle", "--frame-cut", "40",
          "--sop-uid", "1.2.3.33"},
         kImageClass, "1.2.3.33", 0xC000, "First frame: its RLE segment 0 codes "},
        {"RleLoopFirstFrameCut",
         {"--frames", "3", "--rows", "48", "--columns", "64", "--pattern", "random", "--compress", "rle",
          "--frame-cut", "40", "--sop-uid", "1.2.3.34"},
         kLoopClass, "1.2.3.34", 0xC000, "First frame: its RLE segment 0 codes "},
        {"JpegLsFirstFrameCut",
         {"--rows", "48", "--columns", "64", "--pattern", "random", "--compress", "jpeg-ls", "--frame-cut", "40",
          "--sop-uid", "1.2.3.35"},
         kImageClass, "1.2.3.35", 0xC000, "First frame: "},
        {"JpegBaselineFirstFrameCut",
         {"--rows", "48", "--columns", "64", "--pattern", "random", "--compress", "jpeg-baseline", "--frame-cut",
          "40", "--sop-uid", "1.2.3.36"},
         kImageClass, "1.2.3.36", 0xC000, "First frame: "},
        {"JpegLosslessFirstFrameCut",
         {"--rows", "48", "--columns", "64", "--pattern", "random", "--compress", "jpeg-lossless", "--frame-cut",
          "40", "--sop-uid", "1.2.3.37"},
         kImageClass, "1.2.3.37", 0xC000, "First frame: "},
        {"RleGreyOddSegments",
         {"--rows", "3", "--columns", "8", "--pattern", "random", "--compress", "rle", "--sop-uid", "1.2.3.38"},
         kImageClass, "1.2.3.38", 0, ""},
        {"RleGrey16OddSegments",
         {"--rows", "3", "--columns", "8", "--bits", "16", "--pattern", "random", "--compress", "rle", "--sop-uid",
          "1.2.3.39"},
         kImageClass, "1.2.3.39", 0, ""},
        {"RleRgbOddSegmentsByPlane",
         {"--rows", "3", "--columns", "8", "--photometric", "RGB", "--planar", "1", "--pattern", "random",
          "--compress", "rle", "--sop-uid", "1.2.3.40"},
         kImageClass, "1.2.3.40", 0, ""},
        {"RleRgb16Loop",
         {"--frames", "2", "--rows", "10", "--columns", "12", "--photometric", "RGB", "--bits", "16", "--pattern",
          "random", "--compress", "rle", "--sop-uid", "1.2.3.41"},
         kLoopClass, "1.2.3.41", 0, ""},
        // No memory for the first frame's stream, which the check reads the
        // headers from: no verdict on the object, which may come again; the
        // peer hears that this side is out of resources, and why.
        {"JpegLsStreamWithoutMemory",
         {"--rows", "64", "--columns", "64", "--compress", "jpeg-ls", "--sop-uid", "1.2.3.42"}, kImageClass,
         "1.2.3.42", 0xA700, "Out of resources: no memory for its stream of ",
         DcmtkPixelDataElement::kFrameStreamPlace},
        {"JpegStreamWithoutMemory",
         {"--rows", "64", "--columns", "64", "--compress", "jpeg-baseline", "--sop-uid", "1.2.3.43"}, kImageClass,
         "1.2.3.43", 0xA700, "Out of resources: no memory for its stream of ",
         DcmtkPixelDataElement::kFrameStreamPlace},
        {"RleStreamWithoutMemory",
         {"--rows", "64", "--columns", "64", "--compress", "rle", "--sop-uid", "1.2.3.44"}, kImageClass, "1.2.3.44",
         0xA700, "Out of resources: no memory for its stream of ", DcmtkPixelDataElement::kFrameStreamPlace},
        // Native frames need no stream of their own.
        {"NativeWithoutMemoryForAStream", {"--rows", "64", "--columns", "64", "--sop-uid", "1.2.3.45"}, kImageClass,
         "1.2.3.45", 0, "", DcmtkPixelDataElement::kFrameStreamPlace},
    };
    return cases;
}

class StoreCheckTest : public ::testing::TestWithParam<CheckCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = std::make_unique<ScopedTempDir>();
        std::vector<dicom_test::Fixture> fixtures;
        for (const CheckCase& c : Cases())
            fixtures.push_back({Path(c), c.options});
        s_bMade = dicom_test::MakeDicoms(*s_pFolder / "list.txt", fixtures);
    }

    static void TearDownTestSuite() { s_pFolder.reset(); }

    static std::string Path(const CheckCase& c) { return *s_pFolder / (std::string(c.name) + ".dcm"); }

    static std::unique_ptr<ScopedTempDir> s_pFolder;
    static bool s_bMade;
};

std::unique_ptr<ScopedTempDir> StoreCheckTest::s_pFolder;
bool StoreCheckTest::s_bMade = false;

TEST_P(StoreCheckTest, AnswersWhatTheArchiveCanFile)
{
    ASSERT_TRUE(s_bMade);
    const CheckCase& c = GetParam();
    if (c.failing != nullptr)
        UResourceFaults::FailNextForTests(c.failing);
    const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(Path(c), c.sopClass, c.sopInstance);
    UResourceFaults::ClearForTests();
    EXPECT_EQ(verdict.status, c.status) << verdict.comment;
    EXPECT_EQ(verdict.Fileable(), c.status == 0);
    if (c.status == 0)
        EXPECT_EQ(verdict.comment, "");
    else
        EXPECT_NE(verdict.comment.find(c.comment), std::string::npos) << verdict.comment;
    EXPECT_LE(verdict.comment.size(), DcmStoreCheck::kMaxCommentLength);
}

INSTANTIATE_TEST_SUITE_P(Objects, StoreCheckTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The received file is the provider's own: one that cannot be opened (gone,
// say) is nothing of the object's bytes, and the peer may send it again.
TEST(StoreCheck, AFileThatCannotBeOpenedIsOutOfResources)
{
    ScopedTempDir folder;
    const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(folder / "none.dcm", kImageClass, "1.2.3");
    EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusOutOfResources);
    EXPECT_EQ(verdict.comment, "Out of resources: open: No such file or directory");
}

// The process's descriptors run short at the check's reopening of the file
// (its soft limit lowered so that 0, 1, 2, ... descriptors more can be
// opened): each of the check's opens that meets "Too many open files"
// answers 0xA700 with the call and the system's words, never a verdict on
// the object; with enough spare descriptors, and once the limit is lifted,
// the object gets the answer its bytes earn. The file is opened once: the
// parse and the reads of its first frame's bytes, which the parse leaves in
// the file, read that descriptor, so one spare descriptor is enough. Native,
// JPEG, JPEG-LS and RLE objects, and a JPEG object whose first frame was
// cut short, which its bytes still refuse.
TEST(StoreCheck, DescriptorsShortAtItsOpensAreOutOfResourcesNeverAVerdict)
{
    ScopedTempDir folder;
    if (!descriptor_short::InChild(folder / "child.txt"))
        return;
    struct Object
    {
        std::string name;
        std::vector<std::string> options;
        uint16_t status;
        const char* comment;
    };
    const std::vector<Object> objects = {
        {"native", {}, 0, ""},
        {"jpeg", {"--compress", "jpeg-baseline"}, 0, ""},
        {"jpegls", {"--compress", "jpeg-ls"}, 0, ""},
        {"rle", {"--compress", "rle"}, 0, ""},
        {"jpeg_cut", {"--compress", "jpeg-baseline", "--frame-cut", "40"}, 0xC000, "First frame: "},
    };
    std::vector<dicom_test::Fixture> fixtures;
    for (const Object& object : objects)
    {
        std::vector<std::string> all = {"--rows", "256", "--columns", "256", "--pattern", "random", "--sop-uid",
                                        "1.2.3.90"};
        all.insert(all.end(), object.options.begin(), object.options.end());
        fixtures.push_back({folder / (object.name + ".dcm"), all});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(folder / "list.txt", fixtures));
    const auto check = [&](const Object& object) {
        return DcmStoreCheck::Check(folder / (object.name + ".dcm"), kImageClass, "1.2.3.90");
    };
    // Once with every descriptor: the sanitizer's checker has seen the
    // check's objects before it runs short (DescriptorShortChild.h).
    for (const Object& object : objects)
        ASSERT_EQ(check(object).status, object.status) << object.name;
    for (const Object& object : objects)
    {
        SCOPED_TRACE(object.name);
        int refused = 0;
        int spare = 0;
        for (;; ++spare)
        {
            SCOPED_TRACE(spare);
            ASSERT_LT(spare, 16);
            UDescriptorFaults::LowerAtNextOpenForTests(DcmStoreCheck::kOpenPlace, spare);
            const DcmStoreCheck::Verdict verdict = check(object);
            UDescriptorFaults::LiftForTests();
            if (verdict.status != DcmStoreCheck::kStatusOutOfResources)
            {
                EXPECT_EQ(verdict.status, object.status) << verdict.comment;
                EXPECT_EQ(verdict.comment.rfind(object.comment, 0), 0u) << verdict.comment;
                break;
            }
            ++refused;
            EXPECT_EQ(verdict.comment, "Out of resources: open: Too many open files");
        }
        // The file's one open.
        EXPECT_EQ(refused, 1);
        const DcmStoreCheck::Verdict lifted = check(object);
        EXPECT_EQ(lifted.status, object.status) << lifted.comment;
    }
}

// Received data sets that hide an element declaring a value of gigabytes
// (the reader's fuzz findings, tests/data/fuzz/huge-length-*): refused as
// unreadable, the answer every damaged data set gets, without the memory
// ever being asked for.
TEST(StoreCheck, DataSetsDeclaringValuesPastTheirEndCannotBeUnderstood)
{
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_DATA_DIR) + "/fuzz"))
        if (entry.path().filename().string().rfind("huge-length-", 0) == 0)
            inputs.push_back(entry.path().string());
    ASSERT_FALSE(inputs.empty());
    largest_allocation::Watch watch;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        watch.Restart();
        const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(input, kImageClass, "1.2.3");
        EXPECT_EQ(verdict.status, DcmStoreCheck::kStatusCannotUnderstand);
        EXPECT_NE(verdict.comment.find("read to its end"), std::string::npos) << verdict.comment;
        if (watch.Watching())
        {
            EXPECT_LT(watch.Largest(), 1u << 20);
        }
    }
}

// JPEG-LS frames are decoded by the library's decoder program. While it is
// missing, or not a program this process may start, JPEG-LS is not among
// the syntaxes a receiver accepts (a peer then sends the object in another
// it offers) and a JPEG-LS object is refused as out of resources (the
// machine's want, not the object's: the peer may send it again), with a
// comment that says so; the other syntaxes stay. Each answer looks at the program anew: one put
// in place later is taken at once.
TEST(StoreCheck, JpegLsIsTakenOnlyWhileItsDecoderProgramIsThere)
{
    ScopedTempDir folder;
    const std::string lossless = folder / "lossless.dcm", near = folder / "near.dcm", plain = folder / "plain.dcm";
    ASSERT_TRUE(dicom_test::MakeDicoms(folder / "list.txt",
                                       {{lossless, {"--compress", "jpeg-ls", "--sop-uid", "1.2.3.40"}},
                                        {near, {"--compress", "jpeg-ls-near", "--sop-uid", "1.2.3.41"}},
                                        {plain, {"--sop-uid", "1.2.3.42"}}}));
    const std::string program = folder / "dicom-jpegls-decoder";
    const dicom_test::JpegLsProgramForTest putBack(program);
    const std::vector<const char*>& decodable = DcmTransferSyntax::DecodableUIDs();
    const std::vector<const char*> withoutJpegLs = [&] {
        std::vector<const char*> uids;
        for (const char* uid : decodable)
            if (std::string(uid) != "1.2.840.10008.1.2.4.80" && std::string(uid) != "1.2.840.10008.1.2.4.81")
                uids.push_back(uid);
        return uids;
    }();
    ASSERT_EQ(withoutJpegLs.size() + 2, decodable.size());
    const auto texts = [](const std::vector<const char*>& uids) {
        return std::vector<std::string>(uids.begin(), uids.end());
    };
    struct Step
    {
        const char* name;
        // The file at the program's place: none, or of this mode.
        bool there;
        mode_t mode;
        std::string missing;
    };
    const std::vector<Step> steps = {
        {"missing", false, 0, "the JPEG-LS decoder program " + program + " is missing: No such file or directory"},
        {"not executable", true, 0644,
         "the JPEG-LS decoder program " + program + " is not executable: Permission denied"},
        {"put in place", true, 0755, ""},
        {"gone again", false, 0, "the JPEG-LS decoder program " + program + " is missing: No such file or directory"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.there)
        {
            dicom_test::WriteAll(program, "#!/bin/sh\nexit 0\n");
            ASSERT_EQ(::chmod(program.c_str(), step.mode), 0);
        }
        else
            std::filesystem::remove(program);
        EXPECT_EQ(DcmJpegLsDecoder::ProgramMissing(), step.missing);
        std::string withheld = "unchanged";
        const std::vector<const char*> accepted = DcmStoreCheck::AcceptedUIDs(&withheld);
        EXPECT_EQ(texts(accepted), texts(step.missing.empty() ? decodable : withoutJpegLs));
        EXPECT_EQ(withheld, step.missing.empty() ? "" : "JPEG-LS, as " + step.missing);
        for (const auto& [path, uid] : {std::pair{lossless, "1.2.3.40"}, std::pair{near, "1.2.3.41"}})
        {
            const DcmStoreCheck::Verdict verdict = DcmStoreCheck::Check(path, kImageClass, uid);
            EXPECT_EQ(verdict.status, step.missing.empty() ? 0 : DcmStoreCheck::kStatusOutOfResources) << uid;
            EXPECT_EQ(verdict.comment,
                      step.missing.empty() ? "" : "Out of resources: the JPEG-LS decoder program is missing")
                << uid;
        }
        EXPECT_TRUE(DcmStoreCheck::Check(plain, kImageClass, "1.2.3.42").Fileable());
    }
}

TEST(StoreCheck, ValidUidsAreDigitComponentsWithoutLeadingZeros)
{
    const std::pair<std::string, bool> cases[] = {
        {"1.2.840.10008.5.1.4.1.1.6.1", true},
        {"0.1.0", true},
        {"1", true},
        {std::string(64, '1'), true},
        {std::string(65, '1'), false},
        {"", false},
        {"1.2..3", false},
        {".1.2", false},
        {"1.2.", false},
        {"1.02.3", false},
        {"1.2.3/4", false},
        {"1.2.3 ", false},
        {"1.2.a", false},
        {"..", false},
    };
    for (const auto& [uid, valid] : cases)
        EXPECT_EQ(DcmStoreCheck::IsValidUID(uid), valid) << "\"" << uid << "\"";
}
} // namespace
