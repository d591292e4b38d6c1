#include "BoundedChild.h"
#include "BusinessFixtures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UDIB.h"
#include "UDicomFile.h"
#include "UGlobalCharsetCodec.h"
#include "UJpgFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
// Prints the root element and each child as "tag name=value ...", through
// Python's own XML reader; attributes by name, since their order in the file
// is the XML writer's.
const char* const kShowXml = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
lines = []
for element in [root] + list(root):
    text = (element.text or "").strip()
    lines.append(" ".join([element.tag] + ["%s=%s" % kv for kv in sorted(element.attrib.items())] + (["TEXT"] if text else [])))
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
)";

// Compares a thumbnail with frame 0 as pydicom decodes it from the second
// file (YBR converted to RGB; 16-bit grey stretched from its darkest to its
// brightest sample; 16-bit colour as the top 8 of its stored bits): "sof"
// and the start-of-frame markers of the thumbnail, "size match" and the mean
// difference of the samples.
const char* const kCompareThumbnail = R"(
import sys, numpy, pydicom
from PIL import Image
from pydicom.pixel_data_handlers.util import convert_color_space
data = open(sys.argv[1], "rb").read()
frames = []
at = 2
while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] != 0xDA:
    marker = data[at + 1]
    if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
        frames.append("%02x" % marker)
    at += 2 + int.from_bytes(data[at + 2:at + 4], "big")
print("sof", " ".join(frames))
thumb = numpy.asarray(Image.open(sys.argv[1]).convert("RGB"), dtype=numpy.int64)
ds = pydicom.dcmread(sys.argv[2])
frame = ds.pixel_array
if int(getattr(ds, "NumberOfFrames", 1) or 1) > 1:
    frame = frame[0]
if str(ds.PhotometricInterpretation) in ("YBR_FULL", "YBR_FULL_422"):
    frame = convert_color_space(frame, str(ds.PhotometricInterpretation), "RGB")
frame = frame.astype(numpy.int64)
if ds.BitsAllocated == 16 and ds.SamplesPerPixel == 3:
    stored = int(ds.BitsStored)
    frame = (frame & ((1 << stored) - 1)) >> max(stored - 8, 0)
elif ds.BitsAllocated == 16:
    low, high = frame.min(), frame.max()
    frame = (frame - low) * 255 // max(high - low, 1)
if frame.ndim == 2:
    frame = numpy.stack([frame] * 3, axis=-1)
print("size", "match" if thumb.shape == frame.shape else "%s %s" % (thumb.shape, frame.shape))
if thumb.shape == frame.shape:
    print("mean %.2f" % numpy.abs(thumb - frame).mean())
)";

class ExamFolderFilesTest : public ::testing::Test
{
protected:
    void Load(const std::string& name)
    {
        m_Source = fx::Path(name);
        ASSERT_TRUE(m_File.LoadFile(m_Source.c_str())) << name;
    }

    std::string Folder() const { return m_Folder.Path(); }
    std::string Side(const std::string& name) const { return m_Folder / name; }

    // The file the framework's JPEG file writes for frame 0 of the loaded
    // image, given as its bitmaps hold colour: blue first.
    std::string FrameworkJpegOfTheFrame()
    {
        const UFileBasicInfoDcm& info = m_File.GetDcmFileBasicInfo();
        UDIB frame(info.m_nHeight, info.m_nWidth, info.m_nBitCount, nullptr);
        EXPECT_TRUE(m_File.GetFrame(&frame, 0, false));
        UDIB blueFirst(info.m_nHeight, info.m_nWidth, 24, nullptr);
        const int step = info.m_nBitCount / 8;
        for (int i = 0; i < info.m_nWidth * info.m_nHeight; ++i)
            for (int sample = 0; sample < 3; ++sample)
                blueFirst.GetImageData()[3 * i + sample] =
                    frame.GetConstImageData()[step * i + (step == 3 ? 2 - sample : 0)];
        UJpgFile jpeg;
        jpeg.SetDib(blueFirst);
        EXPECT_TRUE(jpeg.Save(Side("expected.jpg").c_str()));
        return ReadWholeFile(Side("expected.jpg"));
    }

    ScopedDicomLibrary m_Library;
    // Bitmaps take their pixels from the pools, as in a started program.
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Folder;
    UDicomFile m_File;
    std::string m_Source;
};

TEST_F(ExamFolderFilesTest, BasicInformationIsWrittenByteForByte)
{
    Load("rgb.dcm");
    UPatientAttributeDef::Labels labels = 99;
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcmBasicInfo(m_File, Folder().c_str(), labels));
    EXPECT_EQ(labels, 0);
    EXPECT_EQ(ReadWholeFile(Side("BasicInfo.txt")), "[BasicInfo]\r\nWidth=32\r\nHeight=24\r\nFrameNum=3\r\n"
                                                    "FrameRate=25\r\nBitDepth=24\r\n[VAVE]\r\nisVAVE=0\r\n"
                                                    "isSRVave=0\r\n[Elasto]\r\nisElasto=0\r\n[PA]\r\nisPA=0\r\n");
}

TEST_F(ExamFolderFilesTest, BasicInformationReplacesAnEarlierFileAndCarriesEveryFlag)
{
    WriteWholeFile(Side("BasicInfo.txt"), "\xEF\xBB\xBF[SaveInfo]\r\nSaveIndex=4\r\n[BasicInfo]\r\nWidth=1\r\n");
    Load("many_explicit.dcm");
    UPatientAttributeDef::Labels labels = 0;
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcmBasicInfo(m_File, Folder().c_str(), labels));
    EXPECT_EQ(labels, UPatientAttributeDef::Vave | UPatientAttributeDef::Elasto | UPatientAttributeDef::PA);
    EXPECT_EQ(ReadWholeFile(Side("BasicInfo.txt")), "[BasicInfo]\r\nWidth=16\r\nHeight=16\r\nFrameNum=3\r\n"
                                                    "FrameRate=10\r\nBitDepth=24\r\n[VAVE]\r\nisVAVE=1\r\n"
                                                    "isSRVave=0\r\n[Elasto]\r\nisElasto=1\r\n[PA]\r\nisPA=1\r\n");
}

TEST_F(ExamFolderFilesTest, RegionsAreReadBackByPythonInTheirOrder)
{
    for (bool utf8Process : {false, true})
    {
        SCOPED_TRACE(utf8Process ? "UTF-8 process" : "GBK process");
        if (utf8Process)
            UGlobalCharsetCodec::Instance()->SetLanguage(0);
        Load("rgb.dcm");
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcmRegionPara(m_File, Folder().c_str()));
        EXPECT_EQ(Python(kShowXml, {Side("DcmRegionPara.xml")}),
                  "DcmRegionInfo DcmRegionNum=2 ExamMode=" + fx::kExamMode +
                      " ImgHeight=24 ImgWidth=32\n"
                      "DcmRegion Bottom=15 Guid=0123456789-0123456789-0123456780-a-b ImgType=1 Left=20 "
                      "MMPerPixel=0.250000 Right=200 Top=5\n"
                      "DcmRegion Bottom=20 Guid=0123456789-0123456789-0123456781-a-b ImgType=1 Left=300 "
                      "MMPerPixel=0.012346 Right=400 Top=10\n");
        std::string output;
        EXPECT_EQ(RunProgram({"xmllint", "--noout", Side("DcmRegionPara.xml")}, output), 0);
    }
}

TEST_F(ExamFolderFilesTest, FileWithoutRegionsGivesAnEmptyRoot)
{
    Load("mono.dcm");
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcmRegionPara(m_File, Folder().c_str()));
    EXPECT_EQ(Python(kShowXml, {Side("DcmRegionPara.xml")}),
              "DcmRegionInfo DcmRegionNum=0 ExamMode= ImgHeight=16 ImgWidth=20\n");
}

// Every kind the reader decodes gets a baseline JPEG of its decoded first
// frame, never the stored stream (lossless, JPEG-LS or baseline alike).
TEST_F(ExamFolderFilesTest, ThumbnailIsABaselineJpegCloseToTheDecodedFrame)
{
    const struct {
        const char* name;
        // The DCMTK tool whose decompressed copy pydicom reads; none: the file.
        const char* decompress;
    } cases[] = {
        {"rgb.dcm", nullptr},
        {"rle_loop.dcm", nullptr},
        {"mono.dcm", nullptr},
        {"jpeg_loop.dcm", "dcmdjpeg"},
        {"mono_baseline.dcm", "dcmdjpeg"},
        {"lossless_mono.dcm", "dcmdjpeg"},
        {"lossless_mono16.dcm", "dcmdjpeg"},
        {"ls_rgb.dcm", "dcmdjpls"},
        {"ybr_red_rle.dcm", nullptr},
        {"ybr422.dcm", nullptr},
        {"rgb12.dcm", nullptr},
        {"rgb12_extended.dcm", "dcmdjpeg"},
        {"rgb10_rle.dcm", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(c.name);
        // A longer thumbnail of an earlier filing leaves nothing behind.
        WriteWholeFile(Side("0.jpg"), std::string(200000, 'x'));
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
        std::string peer = m_Source;
        if (c.decompress != nullptr)
        {
            peer = Side("plain.dcm");
            std::string output;
            ASSERT_EQ(RunProgram({c.decompress, m_Source, peer}, output), 0) << output;
        }
        const std::string result = Python(kCompareThumbnail, {Side("0.jpg"), peer});
        ASSERT_EQ(result.rfind("sof c0\nsize match\nmean ", 0), 0u) << result;
        EXPECT_LT(std::stod(result.substr(result.find("mean ") + 5)), 6.0) << result;
    }
}

// A fresh thumbnail is the very file the framework's JPEG file writes for
// the frame, given as its bitmaps hold colour: blue first. So it is when the
// thread keeps its buffers from one image to the next (a colour frame's
// larger buffers then hold a grey one's), and when it does not.
TEST_F(ExamFolderFilesTest, FreshThumbnailIsWhatTheFrameworksJpegFileWrites)
{
    std::unique_ptr<UArchiveToolForDcm::ThumbnailBuffers> kept;
    const std::vector<std::pair<const char*, bool>> runs = {
        {"rgb.dcm", false}, {"mono.dcm", false}, {"rgb.dcm", true}, {"mono.dcm", true}, {"rgb.dcm", true}};
    for (const auto& [name, keep] : runs)
    {
        SCOPED_TRACE(std::string(name) + (keep ? " in kept buffers" : ""));
        if (keep && kept == nullptr)
            kept = std::make_unique<UArchiveToolForDcm::ThumbnailBuffers>();
        Load(name);
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
        EXPECT_EQ(dicom_fixture::FirstDifference(ReadWholeFile(Side("0.jpg")), FrameworkJpegOfTheFrame()), "");
    }
}

// A thumbnail made right after another image in the buffers the filing
// thread keeps never shows that image. A frame whose header says 32 x 32 in
// an image of 64 x 64 (which the toolkit decodes into the first quarter of
// the kept frame, the rest left as the image before it) gives no thumbnail;
// the thumbnail of the sound image after it is its own frame's.
TEST_F(ExamFolderFilesTest, AThumbnailRightAfterAnotherImageNeverShowsThatImage)
{
    const UArchiveToolForDcm::ThumbnailBuffers kept;
    Load("patterned_lossless.dcm");
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
    for (const char* name :
         {"jpeg_lossless_frame_smaller", "jpeg_baseline_frame_smaller", "jpeg_ls_frame_smaller"})
    {
        SCOPED_TRACE(name);
        Load(std::string(name) + ".dcm");
        const std::string folder = Side(name);
        std::filesystem::create_directories(folder);
        EXPECT_FALSE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, folder.c_str()));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    Load("jpeg_lossless_frame_smaller_next.dcm");
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
    EXPECT_EQ(dicom_fixture::FirstDifference(ReadWholeFile(Side("0.jpg")), FrameworkJpegOfTheFrame()), "");
}

// An image whose attributes claim far more than its stream can fill gets no
// thumbnail, and no buffer of the size it claims (1 GB and 256 MB here): the
// thumbnail runs in a child under a heap bound of a few megabytes.
TEST_F(ExamFolderFilesTest, AnImageLargerThanItsStreamGetsNoThumbnailAndNoBufferOfItsSize)
{
    for (const char* name : {"jpeg_image_larger_than_its_stream.dcm", "jpeg_image_and_frame_larger_than_their_stream.dcm"})
    {
        SCOPED_TRACE(name);
        Load(name);
        const auto thumbnail = [&] {
            const UArchiveToolForDcm::ThumbnailBuffers kept;
            const heap_limit::Bound bound(std::size_t{8} << 20);
            EXPECT_FALSE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
        };
        EXPECT_TRUE(bounded_child::Returns(thumbnail));
        EXPECT_FALSE(std::filesystem::exists(Side("0.jpg")));
    }
}

// Kept buffers belong to the thread that made them, and nest.
TEST(ThumbnailBuffers, BelongToTheirThreadAndNest)
{
    using Buffers = UArchiveToolForDcm::ThumbnailBuffers;
    EXPECT_EQ(Buffers::OfThisThread(), nullptr);
    {
        const Buffers outer;
        Buffers::Buffers* const kept = Buffers::OfThisThread();
        ASSERT_NE(kept, nullptr);
        {
            const Buffers inner;
            EXPECT_NE(Buffers::OfThisThread(), nullptr);
            EXPECT_NE(Buffers::OfThisThread(), kept);
        }
        EXPECT_EQ(Buffers::OfThisThread(), kept);
        Buffers::Buffers* other = kept;
        std::thread([&other] { other = Buffers::OfThisThread(); }).join();
        EXPECT_EQ(other, nullptr);
    }
    EXPECT_EQ(Buffers::OfThisThread(), nullptr);
}

TEST_F(ExamFolderFilesTest, FrameThatDoesNotDecodeGivesNoThumbnail)
{
    Load("rle_hostile.dcm");
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, Folder().c_str()));
    EXPECT_FALSE(std::filesystem::exists(Side("0.jpg")));
}

TEST_F(ExamFolderFilesTest, SideFilesOfAPathTooLongForTheBufferAreNotWritten)
{
    Load("rgb.dcm");
    const std::string deep = m_Folder / std::string(250, 'd');
    std::filesystem::create_directories(deep);
    UPatientAttributeDef::Labels labels = 0;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcmThumbnail(m_File, deep.c_str()));
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcmRegionPara(m_File, deep.c_str()));
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcmBasicInfo(m_File, deep.c_str(), labels));
    EXPECT_TRUE(std::filesystem::is_empty(deep));
}
} // namespace
