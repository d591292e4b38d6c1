/*
 * Runs UDicomFile against small DICOM files that each test generates into a folder of its own. A
 * test usually makes its files, loads them, and then checks the image description, the frames, the
 * regions, the patient records or the dataset seen through a visitor. Expected pixels and
 * identities come from pydicom and DCMTK's tools where an independent answer is needed, and from
 * numbers written in the tables elsewhere. A reader may be loaded again without being closed, and
 * several tests rely on this to show what one file leaves behind for the next. Damaged and
 * oversized files must be refused with false, and two tests run in a child process because the
 * code under test may be killed or may not return.
 */
#include <gtest/gtest.h>

#include "BoundedChild.h"
#include "CaptureLogOutput.h"
#include "DataElement.h"
#include "Dataset.h"
#include "DcmValueType.h"
#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UDIB.h"
#include "UDicomFile.h"
#include "UExamFilesInfoDcm.h"
#include "UPatientInfoDcm.h"
#include "UDicomFileVistor.h"
#include "UEnvironmentConfig.h"
#include "UGetDataFromDataset.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

// Each test gets the library started, a folder of its own and no
// environment configuration (so no DefaultFrameRate) unless it binds one.
class DicomFileReader : public ::testing::Test {
protected:
    // The configuration is one object for the whole process. Resetting it before and after each
    // test keeps a rate bound by one test from deciding the result of another.
    void SetUp() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    // Takes the value as text, so a test can also configure a rate such as "0". The profile lies
    // in the test's own folder, which still exists when TearDown resets the configuration, because
    // the fixture's members are destroyed after that.
    void BindDefaultFrameRate(const std::string& value)
    {
        const std::string ini = Path("envconfig.ini");
        WriteWholeFile(ini, "[CONFIG]\nDefaultFrameRate=" + value + "\n");
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }

    // Members are destroyed in reverse order, so the folder goes first, then the pools, and the
    // library last. Readers and bitmaps are locals of the test bodies and are gone before any of
    // them.
    ScopedDicomLibrary m_Library;
    // Bitmaps take their pixels from the pools.
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Dir;
};

// One row of the rate table. The name is also the file name without ".dcm", so names must be
// unique within a table.
struct RateCase {
    const char* name;
    std::vector<std::string> options;
    // Empty: no DefaultFrameRate key.
    const char* configured;
    int expected;
    // What GetExactFrameRate gives.
    double exact;
};

// The rows together fix the order of the rules: display frame rate, frame time, second value of
// the frame time vector, the configured default, and at last 10. A value that is zero, negative or
// gives a rate past int does not end the search but passes it on to the next rule.
TEST_F(DicomFileReader, FrameRateComesFromTheFirstRuleThatGivesAUsableRate)
{
    // The "\\" is one backslash in the file, DICOM's separator between values. So "0\\40" holds 0
    // and 40, and the second gives 1000 / 40 = 25. With "40\\0" the second value is unusable and
    // the first is not tried: the configured 12 wins. A frame time of 0.0000001 ms would mean
    // 10,000,000,000 frames a second, which no int holds, so 10 is used.
    const std::vector<RateCase> cases = {
        {"frame_time", {"--frame-time", "33.3"}, "", 30, 1000.0 / 33.3},
        // Whole rates are the nearest, not the next lower one.
        {"frame_time_15fps", {"--frame-time", "66.67"}, "", 15, 1000.0 / 66.67},
        {"frame_time_30fps", {"--frame-time", "33.33"}, "", 30, 1000.0 / 33.33},
        {"frame_time_25fps", {"--frame-time", "40"}, "", 25, 25.0},
        {"frame_time_rounds_down", {"--frame-time", "70"}, "", 14, 1000.0 / 70},
        {"vector_rounds_up", {"--frame-time-vector", "0\\66.67"}, "", 15, 1000.0 / 66.67},
        {"display_rate_wins", {"--frame-time", "33.3", "--display-frame-rate", "25"}, "", 25, 25.0},
        {"vector_second_value", {"--frame-time-vector", "0\\40"}, "", 25, 25.0},
        {"no_rate_no_key", {}, "", 10, 10.0},
        {"no_rate_configured", {}, "15", 15, 15.0},
        {"frame_time_over_vector", {"--frame-time", "50", "--frame-time-vector", "0\\40"}, "", 20, 20.0},
        // Cine Rate is not one of the rules: the frame time decides, or the
        // default.
        {"cine_rate_and_frame_time", {"--frame-time", "66.67", "--set", "00180040=IS:14"}, "", 15, 1000.0 / 66.67},
        {"cine_rate_alone", {"--set", "00180040=IS:24"}, "", 10, 10.0},
        // Hostile frame times count as absent: the next rule decides.
        {"zero_frame_time", {"--frame-time", "0"}, "", 10, 10.0},
        {"negative_frame_time", {"--frame-time", "-40"}, "", 10, 10.0},
        {"frame_time_past_int", {"--frame-time", "0.0000001"}, "", 10, 10.0},
        {"zero_frame_time_then_vector", {"--frame-time", "0", "--frame-time-vector", "0\\40"}, "", 25, 25.0},
        {"zero_vector_value", {"--frame-time-vector", "40\\0"}, "12", 12, 12.0},
        {"negative_vector_value", {"--frame-time-vector", "40\\-8"}, "", 10, 10.0},
        {"vector_past_int", {"--frame-time-vector", "40\\0.00000001"}, "", 10, 10.0},
        {"vector_single_value", {"--frame-time-vector", "40"}, "", 10, 10.0},
        {"display_rate_past_int", {"--display-frame-rate", "99999999999", "--frame-time", "40"}, "", 25, 25.0},
        // Below one frame a second: half a frame rounds up, a third down.
        {"slow_frame_time", {"--frame-time", "2000"}, "", 1, 0.5},
        {"slower_frame_time", {"--frame-time", "3000"}, "", 0, 1000.0 / 3000},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));

    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each row, not only for each test: the 15 bound for no_rate_configured would
        // otherwise still apply to cine_rate_alone, which expects 10.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        if (c.configured[0] != '\0')
            BindDefaultFrameRate(c.configured);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(Path(std::string(c.name) + ".dcm").c_str()));
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_nFrameRate, c.expected);
        // The exact rate stays unrounded beside the whole one. For 66.67 ms it is about 14.9993
        // while m_nFrameRate is 15, and for 3000 ms it is a third while m_nFrameRate is 0.
        EXPECT_DOUBLE_EQ(file.GetExactFrameRate(), c.exact);
    }
}

// Unlike a bad rate inside the file, a configured 0 is not replaced by 10. The load succeeds, the
// description carries 0, and one assertion is reported.
TEST_F(DicomFileReader, DefaultFrameRateNotAboveZeroIsReportedAndUsed)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {}));
    BindDefaultFrameRate("0");
    // Must exist before LoadFile, since the assertion is raised during the load.
    ScopedAssertRecorder asserts;
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("a.dcm").c_str()));
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_nFrameRate, 0);
    // The reported text is compared literally, so rewording that condition in the reader changes
    // this expectation too.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"fr > 0"});
}

// The sizes describe the decoded frame whatever the storage: rle_rgb has 16 x 16 x 3 = 768 bytes a
// frame although its stored frames are compressed. The photometric value is the stored one, so
// jpeg_rgb reports YBR_FULL_422 while its bit count is still 24.
TEST_F(DicomFileReader, ImageDescriptionOfTheFile)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int width, height, bitCount, frames, frameSize;
        bool multi;
        const char* photometric;
        int compression;
    };
    // The first row uses unequal sides so that swapped rows and columns would show: 800 x 600 x 3
    // = 1440000. A file without a frame count is described as one frame and not as multi-frame.
    const std::vector<Case> cases = {
        {"rgb", {"--rows", "600", "--columns", "800", "--photometric", "RGB", "--pattern", "constant"},
         800, 600, 24, 1, 1440000, false, "RGB", 0},
        {"no_frame_count", {"--rows", "4", "--columns", "6"}, 6, 4, 8, 1, 24, false, "MONOCHROME2", 0},
        {"frames", {"--frames", "3"}, 16, 16, 8, 3, 256, true, "MONOCHROME2", 0},
        {"rle_rgb", {"--photometric", "RGB", "--frames", "2", "--compress", "rle"}, 16, 16, 24, 2, 768, true, "RGB",
         3},
        {"jpeg_rgb", {"--photometric", "RGB", "--compress", "jpeg-baseline"}, 16, 16, 24, 1, 768, false,
         "YBR_FULL_422", 1},
        {"lossless_rgb", {"--photometric", "RGB", "--compress", "jpeg-lossless"}, 16, 16, 24, 1, 768, false, "RGB",
         2},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(Path(std::string(c.name) + ".dcm").c_str()));
        const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
        EXPECT_EQ(info.m_nWidth, c.width);
        EXPECT_EQ(info.m_nHeight, c.height);
        EXPECT_EQ(info.m_nBitsAllocated, 8);
        EXPECT_EQ(info.m_nBitCount, c.bitCount);
        EXPECT_EQ(info.m_nFrameNum, c.frames);
        EXPECT_EQ(info.m_bMultiFrame, c.multi);
        EXPECT_EQ(info.m_nFrameSize, c.frameSize);
        EXPECT_EQ(info.m_strPhotometric, c.photometric);
        EXPECT_EQ(info.m_TransferSyntax.GetCompressionKind(), c.compression);
        EXPECT_EQ(info.m_strCharset, "UTF-8");
    }
}

// Bit count follows the allocated bits and not the stored ones: 12 stored bits in 16 allocated
// give 16 for one sample and 48 for RGB. JPEG-LS has the compression kind -1, yet its frames must
// decode like the others, so -1 must not be taken to mean unreadable.
TEST_F(DicomFileReader, CompressedFilesOfEveryDepthLoad)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        int bitCount;
        int compression;
        int bitsStored;
    } cases[] = {
        {"mono", {}, 8, 0, 8},
        {"mono_jpeg", {"--compress", "jpeg-baseline"}, 8, 1, 8},
        {"mono_rle", {"--compress", "rle"}, 8, 3, 8},
        {"mono_ls", {"--compress", "jpeg-ls"}, 8, -1, 8},
        {"mono16_lossless", {"--bits", "16", "--compress", "jpeg-lossless"}, 16, 2, 16},
        {"mono16_rle", {"--bits", "16", "--compress", "rle"}, 16, 3, 16},
        {"mono12", {"--bits", "16", "--bits-stored", "12"}, 16, 0, 12},
        // Colour of 16-bit samples: RGB of 48 bits a pixel.
        {"rgb12", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12"}, 48, 0, 12},
        {"rgb12_extended", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12", "--compress",
                            "jpeg-extended"},
         48, 1, 12},
        {"rgb16_rle", {"--photometric", "RGB", "--bits", "16", "--compress", "rle"}, 48, 3, 16},
        {"rgb16_ls", {"--photometric", "RGB", "--bits", "16", "--compress", "jpeg-ls"}, 48, -1, 16},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const auto& c : cases)
        specs.push_back({Path(std::string(c.name) + ".dcm"), c.options});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    // One reader takes all files in turn, so a depth or compression kind left over from the row
    // before would fail the next one.
    UDicomFile file;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.LoadFile(Path(std::string(c.name) + ".dcm").c_str()));
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_nBitCount, c.bitCount);
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_TransferSyntax.GetCompressionKind(), c.compression);
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_nBitsStored, c.bitsStored);
        // The bitmap needs the row's own bit count, because GetFrame refuses a bitmap whose depth
        // differs from the file's.
        UDIB dib(16, 16, c.bitCount, nullptr);
        EXPECT_TRUE(file.GetFrame(&dib, 0, false));
    }
}

// Loading does not clear the whole description. Character set and planar configuration are written
// only when the file has them, while the processing function and the photometric value are
// replaced on every load. Resetting the record at the start of LoadFile would break the first two
// expectations after the second load.
TEST_F(DicomFileReader, AttributesReadOnlyWhenPresentKeepThePreviousFilesValues)
{
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{Path("gb.dcm"),
          {"--charset", "GB18030", "--photometric", "RGB", "--planar", "1", "--processing-function",
           "\xE9\x80\xA0\xE5\xBD\xB1"}},
         {Path("bare.dcm"), {}}}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("gb.dcm").c_str()));
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_strCharset, "GB18030");
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_nPlanarConfig, 1u);
    // The processing function in the process code page (GBK at start).
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_strProcessingFunction, "\xD4\xEC\xD3\xB0");

    // Without character set or planar configuration the fields keep what the
    // first file gave them; the others are read afresh.
    ASSERT_TRUE(file.LoadFile(Path("bare.dcm").c_str()));
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_strCharset, "GB18030");
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_nPlanarConfig, 1u);
    EXPECT_TRUE(file.GetDcmFileBasicInfo().m_strProcessingFunction.empty());
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_strPhotometric, "MONOCHROME2");

    // The same file in a new reader shows the defaults, which proves that GB18030 and 1 above came
    // from the earlier load and not from bare.dcm.
    UDicomFile fresh;
    ASSERT_TRUE(fresh.LoadFile(Path("bare.dcm").c_str()));
    EXPECT_EQ(fresh.GetDcmFileBasicInfo().m_strCharset, "UTF-8");
    EXPECT_EQ(fresh.GetDcmFileBasicInfo().m_nPlanarConfig, 0u);
}

// The size, depth and sample count are set by hand, so the description is complete and the absent
// pixel data is what makes the reads fail. Bitmap and buffer fit the described frame, 16 x 16 x 1
// = 256 bytes, which rules out a geometry mismatch as the cause.
TEST_F(DicomFileReader, FileWithoutPixelDataLoadsAndItsFrameReadsFail)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("nopixels.dcm"), {"--no-pixel-data", "--set", "00280010=US:16", "--set",
                                                           "00280011=US:16", "--set", "00280100=US:8", "--set",
                                                           "00280002=US:1"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("nopixels.dcm").c_str()));
    UDIB dib(16, 16, 8, nullptr);
    std::vector<unsigned char> buffer(256);
    int length = -1;
    EXPECT_FALSE(file.GetFrame(&dib, 0, true));
    EXPECT_FALSE(file.GetFrame(0, 256, buffer.data(), length));
    EXPECT_FALSE(file.GetFrameRawData(0, 256, buffer.data(), length));
}

// A structured report has no pixel data and no image attributes: its header
// is read (nothing of an image loaded before stays), its identity is the one
// pydicom reads, and it has no frame.
TEST_F(DicomFileReader, StructuredReportWithoutImageAttributesLoadsItsHeader)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("image.dcm"), {"--rows", "12", "--columns", "20"}},
                                        {Path("report.dcm"), {"--sr-text", "Liver normal", "--patient-id", "SR-7"}}}));
    std::string peer;
    // The last printed item is whether the report has Rows. It must be False, or the file would
    // not test what a report without image attributes does.
    ASSERT_TRUE(dicom_fixture::RunPython(
        "import sys, pydicom\nds = pydicom.dcmread(sys.argv[1])\n"
        "print(ds.PatientID, ds.StudyInstanceUID, ds.SeriesInstanceUID, ds.SOPInstanceUID, 'Rows' in ds)",
        {Path("report.dcm")}, peer));

    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("image.dcm").c_str()));
    // Loaded over an image of 20 x 12, so the zeros below show that its sizes were cleared. The
    // frame count is 1 all the same, so a count above zero does not promise a frame that can be
    // read.
    ASSERT_TRUE(file.LoadFile(Path("report.dcm").c_str()));
    const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
    EXPECT_EQ(info.m_nWidth, 0);
    EXPECT_EQ(info.m_nHeight, 0);
    EXPECT_EQ(info.m_nBitCount, 0);
    EXPECT_EQ(info.m_nFrameSize, 0);
    EXPECT_EQ(info.m_nFrameNum, 1);
    std::vector<unsigned char> buffer(64);
    int length = -1;
    EXPECT_FALSE(file.GetFrame(0, 64, buffer.data(), length));
    EXPECT_FALSE(file.GetFrameRawData(0, 64, buffer.data(), length));

    UPatientInfoDcm* patient = nullptr;
    UExamFilesInfoDcm* image = nullptr;
    ASSERT_TRUE(file.GetPatientInfo(&patient, nullptr, &image));
    // Built in the format of Python's print: items parted by single spaces, the word False for the
    // missing Rows, and the closing newline.
    const std::string ours = patient->GetBasicInfo()->m_strPatientID + " " +
                             patient->GetExamInfo()->m_strStudyInstanceUID + " " +
                             patient->GetSeriesInfo()->m_strSeriesInstanceUID + " " + image->m_strSOPInstanceUID +
                             " False\n";
    EXPECT_EQ(ours, peer);
    EXPECT_EQ(image->m_nFileKind, UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT);
}

// Each file lacks just one of Rows, Columns, Bits Allocated and Samples per Pixel. One gap in an
// image's description refuses the file, whereas the structured report above, which has no image
// attributes, loads.
TEST_F(DicomFileReader, MissingImageAttributesRefuseTheFile)
{
    const std::vector<std::string> required = {"00280010", "00280011", "00280100", "00280002"};
    std::vector<dicom_fixture::Spec> specs;
    for (const std::string& tag : required)
        specs.push_back({Path(tag + ".dcm"), {"--remove", tag}});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (const std::string& tag : required) {
        UDicomFile file;
        EXPECT_FALSE(file.LoadFile(Path(tag + ".dcm").c_str())) << tag;
    }
}

TEST_F(DicomFileReader, FrameReadsCheckIndexAndBitmapGeometry)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("loop.dcm"), {"--frames", "3", "--rows", "8", "--columns", "10"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("loop.dcm").c_str()));
    // UDIB takes the height before the width, so this is 8 rows of 10 pixels at 8 bits, the
    // geometry of loop.dcm.
    UDIB dib(8, 10, 8, nullptr);
    EXPECT_TRUE(file.GetFrame(&dib, 2, true));
    // Frames count from 0, so with three of them 2 is the last and 3 is already outside. The raw
    // read further down keeps the same bound.
    EXPECT_FALSE(file.GetFrame(&dib, 3, true));
    EXPECT_FALSE(file.GetFrame(&dib, -1, false));
    EXPECT_FALSE(file.GetFrame(nullptr, 0, false));
    // Each of the three bitmaps is off in one property only, so each check is proved by itself. A
    // larger bitmap is refused as well: the geometry must be equal, not merely big enough.
    UDIB wrongWidth(8, 11, 8, nullptr);
    UDIB wrongHeight(9, 10, 8, nullptr);
    UDIB wrongDepth(8, 10, 24, nullptr);
    EXPECT_FALSE(file.GetFrame(&wrongWidth, 0, true));
    EXPECT_FALSE(file.GetFrame(&wrongHeight, 0, true));
    EXPECT_FALSE(file.GetFrame(&wrongDepth, 0, true));
    std::vector<unsigned char> buffer(80);
    int length = 0;
    EXPECT_FALSE(file.GetFrameRawData(3, 80, buffer.data(), length));
    EXPECT_TRUE(file.GetFrameRawData(1, 80, buffer.data(), length));
    EXPECT_EQ(length, 80);
}

// The pixel data is bound on the first frame read: a reader loaded again
// binds the new file's, whichever read comes first.
TEST_F(DicomFileReader, AReloadedReaderReadsTheNewFilesFrames)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("first.dcm"), {"--frames", "3", "--rows", "8", "--columns", "10"}},
                                        {Path("second.dcm"), {"--frames", "2", "--rows", "4", "--columns", "6"}}}));
    std::vector<unsigned char> buffer(80);
    int length = 0;
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("first.dcm").c_str()));
    UDIB dib(8, 10, 8, nullptr);
    ASSERT_TRUE(file.GetFrame(&dib, 2, true));
    // Loads over an open file without Close, after a frame read has already bound the first file's
    // pixel data.
    ASSERT_TRUE(file.LoadFile(Path("second.dcm").c_str()));
    ASSERT_TRUE(file.GetFrameRawData(1, 80, buffer.data(), length));
    // The length tells whose data was read: 4 x 6 = 24 bytes for second.dcm, 8 x 10 = 80 for
    // first.dcm. The buffer holds 80 in both cases, so its size does not decide the answer.
    EXPECT_EQ(length, 24);
    ASSERT_TRUE(file.LoadFile(Path("first.dcm").c_str()));
    EXPECT_TRUE(file.GetFrame(0, 80, buffer.data(), length));
    EXPECT_EQ(length, 80);
}

// The largest difference of two equally long byte strings; 256 when their
// lengths differ.
int LargestDifference(const std::string& a, const std::string& b)
{
    // Two bytes differ by 255 at most, so 256 is above every tolerance and a wrong length cannot
    // pass as a small difference.
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    // The cast to unsigned char comes first because char may be signed: 0xFF against 0x00 would
    // otherwise count as a difference of 1 instead of 255.
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) -
                                             static_cast<int>(static_cast<unsigned char>(b[i]))));
    return largest;
}

// Frames against pydicom: native and lossless frames equal its pixel_array
// of the uncompressed file, JPEG baseline equals it reading DCMTK's
// decompressed copy, stored frames equal its frame bytes.
TEST_F(DicomFileReader, FramesEqualTheIndependentReader)
{
    // One file to compare and where its expected pixels come from. Rows in the table may stop
    // after peer: source then stays "rgb_source" and tolerance 0, which means an exact match.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // The file pydicom decodes: the file itself (YBR converted to RGB for
        // SelfRgb), the uncompressed source (lossless) or dcmdjpeg's or
        // dcmdjpls's copy.
        enum { Self, SelfRgb, Source, Decompressed, DecompressedLs } peer;
        // The source of a Source case.
        const char* source = "rgb_source";
        // Largest difference of a sample: 1 for YBR, which pydicom converts
        // with rounding and the platform's coders with truncation.
        int tolerance = 0;
    };
    // Unequal sides and random pixels make a swapped dimension, a shifted row or a wrong frame
    // visible, which a constant picture would hide.
    const std::vector<std::string> rgb = {"--photometric", "RGB", "--frames", "3", "--rows", "24", "--columns", "40",
                                          "--pattern", "random"};
    const std::vector<std::string> mono = {"--frames", "2", "--rows", "24", "--columns", "40", "--pattern", "random"};
    const std::vector<std::string> ybr = {"--photometric", "YBR_FULL", "--frames", "2", "--rows", "24", "--columns",
                                          "40", "--pattern", "random"};
    // Both lists are taken by value, so the shared lists rgb, mono and ybr stay unchanged and each
    // row gets its own extended copy.
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"rgb_native", rgb, Case::Self},
        {"rgb_planar", with(rgb, {"--planar", "1"}), Case::Self},
        {"mono_native", mono, Case::Self},
        {"rgb_rle", with(rgb, {"--compress", "rle"}), Case::Self},
        {"rgb_lossless", with(rgb, {"--compress", "jpeg-lossless"}), Case::Source},
        {"rgb_lossless_any", with(rgb, {"--compress", "jpeg-lossless-any"}), Case::Source},
        {"rgb_baseline", with(rgb, {"--compress", "jpeg-baseline"}), Case::Decompressed},
        {"mono_baseline", with(mono, {"--compress", "jpeg-baseline"}), Case::Decompressed},
        {"mono_rle", with(mono, {"--compress", "rle"}), Case::Self},
        {"rgb_ls", with(rgb, {"--compress", "jpeg-ls"}), Case::Source},
        {"mono_ls_near", with(mono, {"--compress", "jpeg-ls-near"}), Case::DecompressedLs},
        {"mono16_native", with(mono, {"--bits", "16"}), Case::Self},
        {"mono16_lossless", with(mono, {"--bits", "16", "--compress", "jpeg-lossless"}), Case::Source, "mono16_source"},
        {"mono16_rle", with(mono, {"--bits", "16", "--compress", "rle"}), Case::Source, "mono16_source"},
        {"ybr_native", with(ybr, {}), Case::SelfRgb, "", 1},
        {"ybr_planar", with(ybr, {"--planar", "1"}), Case::SelfRgb, "", 1},
        {"ybr_rle", with(ybr, {"--compress", "rle"}), Case::SelfRgb, "", 1},
        {"ybr422_native", {"--photometric", "YBR_FULL_422", "--frames", "2", "--rows", "24", "--columns", "40",
                           "--pattern", "random"}, Case::SelfRgb, "", 1},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const Case& c : cases)
        specs.push_back({Path(std::string(c.name) + ".dcm"), c.options});
    // The uncompressed sources are not cases themselves, so they are added to the files to make.
    // They carry the same options as the compressed files, minus the compression, and the
    // comparison relies on both getting the same pixels.
    specs.push_back({Path("rgb_source.dcm"), rgb});
    specs.push_back({Path("mono16_source.dcm"), with(mono, {"--bits", "16"})});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));

    // Every frame of every case through pydicom at once.
    std::vector<dicom_fixture::PeerFrame> peer;
    // First pass: it only collects which frames the peer must decode and where to write them. Each
    // case is loaded here to learn its frame count, and its frames are named case.index.raw, for
    // example rgb_native.2.raw. The second pass builds the same names again to find them.
    for (const Case& c : cases) {
        const std::string file = Path(std::string(c.name) + ".dcm");
        std::string peerFile = file;
        if (c.peer == Case::Source)
            peerFile = Path(std::string(c.source) + ".dcm");
        if (c.peer == Case::Decompressed || c.peer == Case::DecompressedLs) {
            peerFile = Path(std::string(c.name) + "_plain.dcm");
            // DCMTK's command line tool writes the decompressed copy. A failing tool stops the
            // test here, before pydicom is asked for a file that does not exist.
            ASSERT_EQ(RunProgram({c.peer == Case::Decompressed ? "dcmdjpeg" : "dcmdjpls", file, peerFile}), 0);
        }
        UDicomFile reader;
        ASSERT_TRUE(reader.LoadFile(file.c_str())) << c.name;
        for (int index = 0; index < reader.GetDcmFileBasicInfo().m_nFrameNum; ++index)
            peer.push_back({peerFile, index, false, Path(std::string(c.name) + "." + std::to_string(index) + ".raw"),
                            c.peer == Case::SelfRgb});
    }
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peer));

    // Second pass: reads every frame twice through the reader, into a bitmap and into a plain
    // buffer, and holds both against the same expected bytes. Both ways must agree with the peer,
    // not just with each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UDicomFile reader;
        ASSERT_TRUE(reader.LoadFile(Path(std::string(c.name) + ".dcm").c_str()));
        const UFileBasicInfoDcm& info = reader.GetDcmFileBasicInfo();
        for (int index = 0; index < info.m_nFrameNum; ++index) {
            SCOPED_TRACE(index);
            const std::string expected =
                dicom_fixture::ReadBytes(Path(std::string(c.name) + "." + std::to_string(index) + ".raw"));
            // Checked before any comparison, because the bitmap's bytes below are taken by this
            // size.
            ASSERT_EQ(static_cast<int>(expected.size()), info.m_nFrameSize);

            UDIB dib(info.m_nHeight, info.m_nWidth, info.m_nBitCount, nullptr);
            // The last argument alternates with the index, true for even and false for odd frames.
            // Every case has at least two frames, so both settings are covered and must give the
            // same kind of pixels.
            ASSERT_TRUE(reader.GetFrame(&dib, index, index % 2 == 0));
            // Takes the first m_nFrameSize bytes of the bitmap, that is, rows lying one after
            // another without gaps.
            EXPECT_LE(LargestDifference(
                          std::string(reinterpret_cast<const char*>(dib.GetConstImageData()), info.m_nFrameSize),
                          expected),
                      c.tolerance);

            std::vector<unsigned char> buffer(static_cast<size_t>(info.m_nFrameSize));
            int length = 0;
            ASSERT_TRUE(reader.GetFrame(index, info.m_nFrameSize, buffer.data(), length));
            EXPECT_EQ(length, info.m_nFrameSize);
            EXPECT_LE(LargestDifference(std::string(buffer.begin(), buffer.end()), expected), c.tolerance);
        }
    }
}

// The raw read gives the frame as it is stored, without decoding. Where a frame is split over
// several fragments, as the three of each j2k frame, the reader must join them into one run of
// bytes.
TEST_F(DicomFileReader, StoredFrameEqualsTheIndependentReadersFrameBytes)
{
    const std::vector<dicom_fixture::Named> cases = {
        {"native", {"--frames", "2", "--photometric", "RGB"}},
        {"rle", {"--frames", "2", "--photometric", "RGB", "--compress", "rle"}},
        {"baseline", {"--frames", "2", "--photometric", "RGB", "--compress", "jpeg-baseline", "--fragment-kb", "1"}},
        {"j2k", {"--frames", "2", "--photometric", "RGB", "--encapsulate", "1.2.840.10008.1.2.4.91", "--fragments-per-frame", "3"}},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));
    std::vector<dicom_fixture::PeerFrame> peer;
    for (const auto& c : cases)
        peer.push_back({Path(c.name + ".dcm"), 0, true, Path(c.name + ".raw")});
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peer));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = dicom_fixture::ReadBytes(Path(c.name + ".raw"));
        ASSERT_FALSE(expected.empty());
        UDicomFile reader;
        ASSERT_TRUE(reader.LoadFile(Path(c.name + ".dcm").c_str()));
        // The 64 spare bytes make the returned length meaningful: it must be the frame's size and
        // not that of the buffer.
        std::vector<unsigned char> buffer(expected.size() + 64);
        int length = 0;
        ASSERT_TRUE(reader.GetFrameRawData(0, static_cast<int>(buffer.size()), buffer.data(), length));
        ASSERT_EQ(static_cast<size_t>(length), expected.size());
        EXPECT_EQ(dicom_fixture::FirstDifference(std::string(buffer.begin(), buffer.begin() + length), expected), "");
        // One byte short: refused, not a cut frame.
        EXPECT_FALSE(reader.GetFrameRawData(0, static_cast<int>(expected.size()) - 1, buffer.data(), length));
    }
}

// Each --region lists left, top, right, bottom and the two physical deltas. The file stores the
// region starting at 500 first, yet the one starting at 10 comes out first, so the order is the
// reader's and not the file's.
TEST_F(DicomFileReader, RegionsAreAppendedAndTheWholeListSortedByMinX0)
{
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("regions.dcm"),
                                         {"--region", "500,20,700,400,0.02,0.03", "--region", "10,30,300,410,0.5,0.25"}},
                                        {Path("none.dcm"), {}}}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("regions.dcm").c_str()));
    std::vector<URegionDcmFormat> regions;
    file.GetImgRegionInfo(regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].RegionLocationMinX0, 10u);
    EXPECT_EQ(regions[0].RegionLocationMinY0, 30u);
    EXPECT_EQ(regions[0].RegionLocationMaxX1, 300u);
    EXPECT_EQ(regions[0].RegionLocationMaxY1, 410u);
    EXPECT_DOUBLE_EQ(regions[0].PhysicalDeltaX, 0.5);
    EXPECT_DOUBLE_EQ(regions[0].PhysicalDeltaY, 0.25);
    EXPECT_EQ(regions[0].RegionSpatialFormat, 1);
    EXPECT_EQ(regions[0].RegionDataType, 1);
    EXPECT_EQ(regions[0].PhysicalUnitsXDirection, 3);
    EXPECT_EQ(regions[0].PhysicalUnitsYDirection, 3);
    EXPECT_EQ(regions[0].AppScale, 1);
    EXPECT_EQ(regions[0].AppText1[0], '\0');
    EXPECT_EQ(regions[1].RegionLocationMinX0, 500u);
    EXPECT_DOUBLE_EQ(regions[1].PhysicalDeltaX, 0.02);

    // Reading into the same vector again adds the two regions a second time, 2 + 2 = 4, and sorts
    // old and new together. A caller who wants only this file's regions must pass an empty vector.
    file.GetImgRegionInfo(regions);
    ASSERT_EQ(regions.size(), 4u);
    const std::vector<unsigned> order = {regions[0].RegionLocationMinX0, regions[1].RegionLocationMinX0,
                                         regions[2].RegionLocationMinX0, regions[3].RegionLocationMinX0};
    EXPECT_EQ(order, (std::vector<unsigned>{10, 10, 500, 500}));

    // Without the sequence nothing is added, but what the caller had is
    // sorted.
    std::vector<URegionDcmFormat> unsorted(2);
    // The positions are compared as unsigned numbers. Taken as a signed int, 0xFFFFFFF0 would be
    // -16 and would wrongly sort before 3.
    unsorted[0].RegionLocationMinX0 = 0xFFFFFFF0u;
    unsorted[1].RegionLocationMinX0 = 3;
    ASSERT_TRUE(file.LoadFile(Path("none.dcm").c_str()));
    file.GetImgRegionInfo(unsorted);
    ASSERT_EQ(unsorted.size(), 2u);
    EXPECT_EQ(unsorted[0].RegionLocationMinX0, 3u);
    EXPECT_EQ(unsorted[1].RegionLocationMinX0, 0xFFFFFFF0u);
}

// The text reader answers, for every element and index, what the checked
// read answers: the text only of a text element with a value, at an index
// it has; empty values, padding only and empty values between others
// included.
TEST_F(DicomFileReader, TextReaderAnswersWhatTheCheckedReadAnswers)
{
    // In the file "a\\\\b" is a, an empty value and b, so index 1 must give empty text without
    // hiding index 2. LT holds a single value in DICOM, so the backslash in "one\\two" is part of
    // its text. The UL element is there as one that is not text.
    ASSERT_TRUE(dicom_fixture::Make(
        Path("texts.dcm"), {"--set", "00509990=LO:", "--set", "00509992=LO: ", "--set", "00509994=LO:a\\\\b",
                            "--set", "00509996=CS:\\X", "--set", "00509998=LT:one\\two", "--set", "0050999A=SH:x\\",
                            "--set", "0050999C=LT:", "--set", "0050999E=UL:5", "--set", "005099A0=PN:A^B\\C^D"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("texts.dcm").c_str()));
    // The dataset is reached through a visitor, so the comparison runs inside the visit.
    struct Visitor : UDicomFileVistor {
        bool VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* ds) override
        {
            for (size_t i = 0; i < ds->GetElementCount(); ++i)
            {
                DcmFrmDataStruct::DataElement* element = ds->GetElementAt(i);
                const uint32_t tag = element->GetTag();
                const long count = static_cast<long>(element->GetValueCount());
                // Runs from one below the first index to two past the last, so an element with 3
                // values is asked for -1 to 4 and both ends outside the range are covered.
                for (long index = -1; index <= count + 1; ++index)
                {
                    std::string expected;
                    // The order of the conditions matters: index >= 0 is tested before the cast,
                    // because -1 as unsigned long would become a huge index.
                    const bool readable = element->GetValueType() == DcmFrmDataStruct::kValueText &&
                                          element->HasValue() && index >= 0 &&
                                          element->GetStringValue(static_cast<unsigned long>(index), expected);
                    EXPECT_EQ(UGetDataFromDataset::GetStringFromDataset(*ds, tag, static_cast<int>(index)),
                              readable ? expected : std::string())
                        << std::hex << tag << std::dec << " index " << index;
                    ++checked;
                }
            }
            return true;
        }
        int checked = 0;
    } visitor;
    ASSERT_TRUE(file.Visit(visitor));
    // A visit that met no elements would make no comparison and still pass. Each element adds its
    // value count plus 3 checks, so this bound makes sure that the loop really ran.
    EXPECT_GT(visitor.checked, 30);
}

// The typed readers take an attribute only in its own value type.
TEST_F(DicomFileReader, TypedReadersTakeOnlyTheirOwnValueType)
{
    ASSERT_TRUE(dicom_fixture::Make(
        Path("typed.dcm"), {"--set", "00509990=UL:7\\9", "--set", "00509992=FL:2.5", "--set", "00509994=FD:1.25",
                            "--set", "00509996=SL:-3", "--set", "00509998=US:65535", "--set", "0050999A=LO:text\\two",
                            "--set", "0050999C=LO:"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("typed.dcm").c_str()));
    struct Visitor : UDicomFileVistor {
        bool VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* ds) override
        {
            using R = UGetDataFromDataset;
            // A wrong index or a wrong value type gives 0 and no error, so a caller cannot tell a
            // stored 0 from an attribute that was not readable. The FL element holds 2.5, yet the
            // unsigned long reader gives 0 and not 2: nothing is converted.
            EXPECT_EQ(R::GetULongFromDataset(*ds, 0x00509990, 0), 7ul);
            EXPECT_EQ(R::GetULongFromDataset(*ds, 0x00509990, 1), 9ul);
            EXPECT_EQ(R::GetULongFromDataset(*ds, 0x00509990, 2), 0ul);
            EXPECT_EQ(R::GetULongFromDataset(*ds, 0x00509990, -1), 0ul);
            EXPECT_EQ(R::GetULongFromDataset(*ds, 0x00509992, 0), 0ul);
            EXPECT_FLOAT_EQ(R::GetFloatFromDataset(*ds, 0x00509992, 0), 2.5f);
            EXPECT_EQ(R::GetFloatFromDataset(*ds, 0x00509994, 0), 0.0f);
            EXPECT_EQ(R::GetStringFromDataset(*ds, 0x0050999A, 0), "text");
            EXPECT_EQ(R::GetStringFromDataset(*ds, 0x0050999A, 1), "two");
            EXPECT_EQ(R::GetStringFromDataset(*ds, 0x0050999A, 2), "");
            EXPECT_EQ(R::GetStringFromDataset(*ds, 0x00509990, 0), "");
            EXPECT_EQ(R::GetStringFromDataset(*ds, 0x00509999, 0), "");

            // This reader differs from the one above: it gives the whole text with its separators,
            // "text\\two", and answers nullptr rather than empty text. Its callers must check for
            // null when the value is empty, the element is not text or there is no dataset.
            EXPECT_STREQ(R::GetStrValueFromItem(0x0050999A, ds), "text\\two");
            EXPECT_EQ(R::GetStrValueFromItem(0x0050999C, ds), nullptr);
            EXPECT_EQ(R::GetStrValueFromItem(0x00509998, ds), nullptr);
            EXPECT_EQ(R::GetStrValueFromItem(0x0050999A, nullptr), nullptr);
            EXPECT_DOUBLE_EQ(R::GetDoubleValueFromItem(0x00509994, ds), 1.25);
            EXPECT_EQ(R::GetDoubleValueFromItem(0x00509992, ds), 0.0);
            // The by-item readers are as strict about the type: a US value is not widened for the
            // unsigned long reader, nor an FL value for the double reader. 65535 must come back as
            // it is, not as -1.
            EXPECT_EQ(R::GetULongValueFromItem(0x00509990, ds), 7ul);
            EXPECT_EQ(R::GetULongValueFromItem(0x00509998, ds), 0ul);
            EXPECT_EQ(R::GetSLongValueFromItem(0x00509996, ds), -3);
            EXPECT_EQ(R::GetSLongValueFromItem(0x00509990, ds), 0);
            EXPECT_EQ(R::GetUShortValueFromItem(0x00509998, ds), 65535);
            EXPECT_EQ(R::GetUShortValueFromItem(0x00509996, ds), 0);
            return true;
        }
    } visitor;
    EXPECT_TRUE(file.Visit(visitor));
}

// SetSkipGuiFile is given a folder, and InitSkipGuiInfoFile writes SkipGuiInfo.bin into it. After
// that GetSkipGuiFile answers the path of the file instead of the folder.
TEST_F(DicomFileReader, SkipGuiFileIsExtractedWholeOnceAndKept)
{
    const int size = 2500000;
    ASSERT_TRUE(dicom_fixture::MakeAll({{Path("skip.dcm"), {"--skip-gui-bytes", std::to_string(size)}},
                                        {Path("plain.dcm"), {}}}));
    std::string expected(static_cast<size_t>(size), '\0');
    // Must be the same pattern as the generator's. Its period of 251 divides no power of two, so a
    // block of such a size that is lost, doubled or swapped shifts the pattern and shows as a
    // difference.
    for (int i = 0; i < size; ++i)
        expected[static_cast<size_t>(i)] = static_cast<char>(i % 251);

    UDicomFile file;
    EXPECT_FALSE(file.InitSkipGuiInfoFile());  // no folder set
    ASSERT_TRUE(file.LoadFile(Path("skip.dcm").c_str()));
    EXPECT_TRUE(file.IsSkipGuiDataValid());
    // Two levels that do not exist yet, so the extraction must create the whole path.
    const std::string folder = Path("cache/deeper");
    file.SetSkipGuiFile(folder.c_str());
    EXPECT_EQ(file.GetSkipGuiFile(), folder);
    ASSERT_TRUE(file.InitSkipGuiInfoFile());
    const std::string written = folder + "/SkipGuiInfo.bin";
    EXPECT_EQ(file.GetSkipGuiFile(), written);
    EXPECT_EQ(dicom_fixture::FirstDifference(dicom_fixture::ReadBytes(written), expected), "");
    // Only the file itself lies in the folder: no temporary file is left.
    EXPECT_EQ(FileCountIn(folder), 1);

    // A file already there is taken as it is.
    WriteWholeFile(written, "kept");
    // The reader now holds the path of the file, so the folder is set again before the second
    // extraction. The four bytes "kept" remain although the element holds 2500000, so an existing
    // file is not even checked for its size.
    file.SetSkipGuiFile(folder.c_str());
    EXPECT_TRUE(file.InitSkipGuiInfoFile());
    EXPECT_EQ(dicom_fixture::ReadBytes(written), "kept");

    // A file without the element writes nothing.
    UDicomFile plain;
    ASSERT_TRUE(plain.LoadFile(Path("plain.dcm").c_str()));
    EXPECT_FALSE(plain.IsSkipGuiDataValid());
    const std::string other = Path("other");
    plain.SetSkipGuiFile(other.c_str());
    EXPECT_FALSE(plain.InitSkipGuiInfoFile());
    EXPECT_FALSE(FileExists(other + "/SkipGuiInfo.bin"));
}

// A process killed while it writes the skip-GUI file leaves no file that a
// later run would take as complete. The child is killed by the kernel
// (SIGXFSZ) when its write passes a file-size limit, halfway through.
TEST_F(DicomFileReader, SkipGuiFileOfAKilledWriterIsNeverTakenAsComplete)
{
    const int size = 2500000;
    ASSERT_TRUE(dicom_fixture::Make(Path("skip.dcm"), {"--skip-gui-bytes", std::to_string(size)}));
    const std::string folder = Path("cache");
    // The answer tells how the child ended: 1 means the load failed, 2 that it got through the
    // extraction, and -1 that it was killed, which is the only result this test accepts.
    const int status = RunInChild(
        [&] {
            // 1500000 is less than the 2500000 bytes to be written, so the write cannot finish.
            // The limit covers writing only, so loading the larger skip.dcm still works, and it
            // holds for the child alone.
            struct rlimit limit = {1500000, 1500000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            UDicomFile file;
            if (!file.LoadFile(Path("skip.dcm").c_str()))
                return 1;
            file.SetSkipGuiFile(folder.c_str());
            file.InitSkipGuiInfoFile();
            return 2;
        },
        false);
    EXPECT_EQ(status, -1);  // killed, not ended
    // Since an existing SkipGuiInfo.bin is taken unchecked, the final name may appear only once
    // the data is complete. Writing straight to that name would leave a cut file here, and later
    // runs would keep using it.
    EXPECT_FALSE(FileExists(folder + "/SkipGuiInfo.bin"));

    // The second extraction runs in the test's own process without the limit and must succeed in
    // the folder the killed writer left behind.
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("skip.dcm").c_str()));
    file.SetSkipGuiFile(folder.c_str());
    ASSERT_TRUE(file.InitSkipGuiInfoFile());
    EXPECT_EQ(std::filesystem::file_size(folder + "/SkipGuiInfo.bin"), static_cast<uintmax_t>(size));
    // The dead writer's temporary file is gone too.
    EXPECT_EQ(FileCountIn(folder), 1);
}

// Closing keeps the image description and the skip-GUI folder; reads after
// it fail.
TEST_F(DicomFileReader, CloseForgetsTheFileButKeepsItsDescription)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--rows", "5", "--columns", "7"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(Path("a.dcm").c_str()));
    // The folder is only stored and never written to, since no extraction is asked for.
    file.SetSkipGuiFile("/somewhere");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetDcmFileBasicInfo().m_nWidth, 7);
    EXPECT_EQ(file.GetSkipGuiFile(), "/somewhere");
    // 5 x 7 = 35 bytes, the full size of the frame, so the read fails because the file is closed
    // and not because the buffer is too small.
    std::vector<unsigned char> buffer(35);
    int length = 0;
    EXPECT_FALSE(file.GetFrame(0, 35, buffer.data(), length));
    UPatientInfoDcm* patient = nullptr;
    EXPECT_FALSE(file.GetPatientInfo(&patient, nullptr, nullptr));
    // Closing a reader that is already closed is a success as well, so callers need not keep
    // track.
    EXPECT_TRUE(file.Close());
}

// Notes what it was given and answers what the test chose. It reads the width from the file and
// the modality from the dataset, which shows that both arguments belong to the loaded file.
class CountingVisitor : public UDicomFileVistor {
public:
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override
    {
        ++m_nCalls;
        m_nWidth = file->m_FileBasicInfo.m_nWidth;
        m_strModality = UGetDataFromDataset::GetStringFromDataset(*dataset, 0x00080060, 0);
        return m_bAnswer;
    }
    int m_nCalls = 0;
    int m_nWidth = 0;
    std::string m_strModality;
    bool m_bAnswer = true;
};

TEST_F(DicomFileReader, VisitorSeesTheFileAndItsDatasetAndGivesTheAnswer)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--columns", "9", "--modality", "OT"}));
    UDicomFile file;
    CountingVisitor visitor;
    // Nothing is loaded yet, so Visit answers false without calling the visitor. The false further
    // down is different: there the visitor runs and its own answer is passed on.
    EXPECT_FALSE(file.Visit(visitor));
    EXPECT_EQ(visitor.m_nCalls, 0);
    ASSERT_TRUE(file.LoadFile(Path("a.dcm").c_str()));
    EXPECT_TRUE(file.Visit(visitor));
    visitor.m_bAnswer = false;
    EXPECT_FALSE(file.Visit(visitor));
    EXPECT_EQ(visitor.m_nCalls, 2);
    EXPECT_EQ(visitor.m_nWidth, 9);
    EXPECT_EQ(visitor.m_strModality, "OT");
}

// Hostile files give false and leave nothing open; ASan watches every read.
TEST_F(DicomFileReader, HostileFilesAreRefused)
{
    // The patched lengths promise far more bytes than the files have. 0xFFFFFFF0 is not
    // 0xFFFFFFFF, DICOM's mark for an undefined length, so it must be treated as a real length of
    // almost 4 GiB. The sequence nested 10000 deep comes in three encodings, each of which has to
    // be stopped.
    const std::vector<dicom_fixture::Named> cases = {
        {"truncated", {"--frames", "2", "--truncate", "-40"}},
        {"truncated_header", {"--truncate", "200"}},
        {"huge_length", {"--skip-gui-bytes", "16", "--patch-length", "8FF16110=0xFFFFFFF0"}},
        {"huge_length_implicit", {"--transfer-syntax", "implicit", "--patch-length", "00100010=0xFFFFFFF0"}},
        {"huge_pixel_length", {"--patch-length", "7FE00010=0x7FFFFFF0"}},
        {"nesting_bomb", {"--nest-depth", "10000"}},
        {"nesting_bomb_implicit", {"--nest-depth", "10000", "--transfer-syntax", "implicit"}},
        {"nesting_bomb_defined", {"--nest-depth", "10000", "--nest-length", "defined"}},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));
    WriteWholeFile(Path("text.dcm"), "This is not a DICOM file at all.\r\n");
    WriteWholeFile(Path("empty.dcm"), "");
    // Computed instead of random, so every run sees the same bytes and a failure can be repeated.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u) >> 3);
    WriteWholeFile(Path("noise.dcm"), noise);

    // No file is written for "missing", so this name covers a path that does not exist.
    std::vector<std::string> names = {"text", "empty", "noise", "missing"};
    for (const auto& c : cases)
        names.push_back(c.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        UDicomFile file;
        // Read before the load, to show afterwards that a refused file was left as it was.
        const std::string before = dicom_fixture::ReadBytes(Path(name + ".dcm"));
        EXPECT_FALSE(file.LoadFile(Path(name + ".dcm").c_str()));
        UPatientInfoDcm* patient = nullptr;
        EXPECT_FALSE(file.GetPatientInfo(&patient, nullptr, nullptr));
        std::vector<unsigned char> buffer(16);
        int length = 0;
        EXPECT_FALSE(file.GetFrame(0, 16, buffer.data(), length));
        // Reading loses nothing.
        EXPECT_EQ(dicom_fixture::ReadBytes(Path(name + ".dcm")), before);
    }
}

// A JPEG frame with a TEM marker before its frame header, on which DCMTK's
// decoder would never return, in each JPEG syntax the reader decodes: the
// file loads and gives its stored bytes, and both frame reads (into a bitmap,
// as a player does, and into a buffer) answer false with the library's line
// that says why. In a child with a bound, so a reader that waits for ever
// fails the test instead of hanging it.
TEST_F(DicomFileReader, JpegFramesTheDecoderCannotGetThroughAreRefusedAtOnce)
{
    // The same damaged frame is labelled with four transfer syntaxes. cases.size() + 1 is taken
    // before the row is added, so the files get the UIDs 1.2.3.5.1 to 1.2.3.5.4, and the log check
    // below finds them again by i + 1.
    std::vector<dicom_fixture::Named> cases;
    for (const char* syntax : {"1.2.840.10008.1.2.4.70", "1.2.840.10008.1.2.4.57", "1.2.840.10008.1.2.4.50",
                               "1.2.840.10008.1.2.4.51"})
        cases.push_back({std::string("tem_") + syntax,
                         {"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless", "--jpeg-insert", "FF01",
                          "--relabel", syntax, "--sop-uid", "1.2.3.5." + std::to_string(cases.size() + 1)}});
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));
    EXPECT_TRUE(bounded_child::Returns([&] {
        // Created inside the child's function, because the lines to capture are written where the
        // frames are read.
        ScopedCaptureLog log;
        for (size_t i = 0; i < cases.size(); ++i)
        {
            SCOPED_TRACE(cases[i].name);
            UDicomFile file;
            ASSERT_TRUE(file.LoadFile(Path(cases[i].name + ".dcm").c_str()));
            UDIB dib(8, 8, 8, nullptr);
            EXPECT_FALSE(file.GetFrame(&dib, 0, false));
            std::vector<unsigned char> buffer(256);
            int length = 0;
            EXPECT_FALSE(file.GetFrame(0, static_cast<int>(buffer.size()), buffer.data(), length));
            // The stored bytes are still given, since a raw read decodes nothing. The inserted
            // marker FF 01 lies at bytes 20 and 21, which is the position the log line names.
            ASSERT_TRUE(file.GetFrameRawData(0, static_cast<int>(buffer.size()), buffer.data(), length));
            EXPECT_EQ(buffer[20], 0xFF);
            EXPECT_EQ(buffer[21], 0x01);
        }
        std::vector<std::string> lines;
        for (const CapturedLine& line : log.LinesOf("zuvavir.dicom"))
            lines.push_back(line.text);
        std::vector<std::string> expected;
        // Two lines for each file, one for the bitmap read and one for the buffer read, in the
        // order of the cases. The raw read must add none, and a refusal that logged twice would
        // fail as well.
        for (size_t i = 0; i < cases.size(); ++i)
            expected.insert(expected.end(), 2,
                            "DcmtkPixelDataElement, JPEG frame 0 of 1.2.3.5." + std::to_string(i + 1) +
                                " refused: a TEM marker before the frame header, which the decoder's search for the "
                                "precision never passes (at byte 20)");
        EXPECT_EQ(lines, expected);
    }));
}

// Rows x columns far beyond memory: the frame cannot be described in the
// record's int fields, and the file is refused.
TEST_F(DicomFileReader, ImageSizePastMemoryIsRefused)
{
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{Path("huge.dcm"), {"--photometric", "RGB", "--pixel-bytes", "48"}},
         {Path("big.dcm"), {"--pixel-bytes", "48"}}}));
    // The generator writes Rows and Columns itself; patch both to 65535.
    for (const char* name : {"huge.dcm", "big.dcm"}) {
        // Only the header claims a huge image, as the pixel data stays at 48 bytes. The refusal
        // must therefore come from the arithmetic on the sizes and not from reading a large file.
        std::string bytes = dicom_fixture::ReadBytes(Path(name));
        // Each pattern is an element's head in explicit little endian: group, element, the type US
        // and the length 2. The explicit size of 8 is needed because the literals contain zero
        // bytes, at which a string built from the bare literal would end.
        for (const std::string& tag : {std::string("\x28\x00\x10\x00US\x02\x00", 8),
                                       std::string("\x28\x00\x11\x00US\x02\x00", 8)}) {
            const size_t at = bytes.find(tag);
            ASSERT_NE(at, std::string::npos);
            // The value follows the 8 bytes of the head, so offsets 8 and 9 hold the 16-bit
            // number, and FF FF makes it 65535. Its length is unchanged, so the rest of the file
            // stays in place.
            bytes[at + 8] = '\xFF';
            bytes[at + 9] = '\xFF';
        }
        WriteWholeFile(Path(name), bytes);
    }
    // 65535 x 65535 is 4294836225, about twice what an int holds, and RGB triples it. The size has
    // to be worked out in a wider type before it is compared: in int the product would overflow
    // and could look acceptable.
    UDicomFile file;
    EXPECT_FALSE(file.LoadFile(Path("huge.dcm").c_str()));
    // 65535 x 65535 bytes of one sample exceed int as well.
    EXPECT_FALSE(file.LoadFile(Path("big.dcm").c_str()));
}

// Files are opened through the platform factory: without one nothing opens.
TEST(DicomFileWithoutLibrary, LoadFailsAndReportsTheMissingFileObject)
{
    // A plain TEST and not the fixture, whose m_Library member would start the library. The folder
    // is therefore made here.
    ScopedTempDir dir;
    ASSERT_TRUE(dicom_fixture::Make(dir / "a.dcm", {}));
    // Also fails when an earlier test left a factory behind, in which case the load below could
    // succeed.
    ASSERT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
    ScopedAssertRecorder asserts;
    UDicomFile file;
    EXPECT_FALSE(file.LoadFile((dir / "a.dcm").c_str()));
    // The missing factory is reported once and LoadFile still returns false, so a caller gets an
    // answer as well as the assertion.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pDcmfile"});
}

} // namespace
