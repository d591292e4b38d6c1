/*
 * Checks that a controller opened on a DICOM file reports its frame count and timing, hands out
 * the right picture for a frame index, and refuses what it cannot show. The tests write their
 * files into the fixture's folder, open a controller by path and ask it for pixmaps.
 * DcmPlayerPictureBytes flattens a pixmap into plain RGB bytes, so that it can be compared with an
 * independent reader's output or with an earlier picture. Playback is stepped by hand, so no test
 * waits for the timer.
 */
#include <gtest/gtest.h>

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UDcmPlayerController.h"
#include "UEnvironmentConfig.h"

#include <QImage>
#include <QMetaObject>
#include <QPixmap>

#include <string>
#include <vector>

namespace
{
// Each test gets the DICOM library, the bitmap pools, a folder of its own and
// no environment configuration.
class DcmPlayerController : public ::testing::Test
{
protected:
    // The configuration is one shared instance, so it is reset both before and after a test:
    // settings neither leak in from an earlier test nor out to a later one.
    void SetUp() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    // Members are destroyed in reverse order, so the folder goes first and the pools and the
    // library outlast it. Controllers are locals of the test bodies and are gone before any of
    // these.
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Dir;
};

// The picture's pixels as R, G, B bytes, row after row without padding.
std::string DcmPlayerPictureBytes(const QPixmap& pixmap)
{
    // A null pixmap becomes an image of height 0, and the result is then an empty string.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    std::string bytes;
    // QImage pads its rows to a multiple of four bytes. A row 37 pixels wide has 111 bytes of
    // colour in a 112-byte line, so the rows are copied one at a time and cut at width * 3.
    for (int row = 0; row < image.height(); ++row)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(row)), static_cast<size_t>(image.width()) * 3);
    return bytes;
}
} // namespace

// Every frame's picture equals pydicom's frame of the same file.
TEST_F(DcmPlayerController, PicturesEqualTheIndependentReader)
{
    // Rows and columns differ, so swapped dimensions would show. The frame time of 40 ms is what
    // the rate of 1000 / 40 = 25 and the stay time of 40 below come from.
    const std::vector<std::string> rgb = {"--photometric", "RGB", "--frames", "3", "--rows", "21", "--columns", "37",
                                          "--pattern", "random", "--frame-time", "40"};
    // The first list is taken by value, so rgb itself stays unchanged for the next case.
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<dicom_fixture::Named> cases = {
        {"interleaved", rgb},
        {"planar", with(rgb, {"--planar", "1"})},
        {"rle", with(rgb, {"--compress", "rle", "--seed", "5"})},
        {"baseline", with(rgb, {"--compress", "jpeg-baseline", "--seed", "9"})},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));
    // The requests for all files are gathered first and handed over in one call: four files of
    // three frames make twelve entries, each with its own output such as "rle.2.raw".
    std::vector<dicom_fixture::PeerFrame> peer;
    for (const auto& c : cases)
    {
        // pydicom reads baseline JPEG from DCMTK's decompressed copy.
        std::string peerFile = Path(c.name + ".dcm");
        if (c.name == "baseline")
        {
            peerFile = Path(c.name + "_plain.dcm");
            ASSERT_TRUE(dicom_fixture::Decompressed(Path(c.name + ".dcm"), peerFile));
        }
        for (int index = 0; index < 3; ++index)
            peer.push_back({peerFile, index, false, Path(c.name + "." + std::to_string(index) + ".raw")});
    }
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peer));

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDcmPlayerController controller(Path(c.name + ".dcm").c_str());
        EXPECT_EQ(controller.frameCount(), 3);
        EXPECT_EQ(controller.frameRate(), 25);
        EXPECT_EQ(controller.frameStayTime(), 40);
        // No frame is current until playback or a jump chooses one.
        EXPECT_EQ(controller.currentFrameNumber(), -1);
        // Frames in an order that a stale bitmap would betray.
        for (int index : {2, 0, 1})
        {
            SCOPED_TRACE(index);
            QPixmap pixmap;
            ASSERT_TRUE(controller.getPixmap(index, pixmap));
            EXPECT_EQ(pixmap.width(), 37);
            EXPECT_EQ(pixmap.height(), 21);
            const std::string expected =
                dicom_fixture::ReadBytes(Path(c.name + "." + std::to_string(index) + ".raw"));
            EXPECT_EQ(dicom_fixture::FirstDifference(DcmPlayerPictureBytes(pixmap), expected), "");
        }
    }
}

TEST_F(DcmPlayerController, PlaysFromBeforeTheFirstFrame)
{
    // The current frame starts at -1 here, so the first tick has to bring frame 0. Starting at 0
    // would skip the first picture.
    ASSERT_TRUE(dicom_fixture::Make(Path("loop.dcm"), {"--photometric", "RGB", "--frames", "2", "--frame-time", "50"}));
    UDcmPlayerController controller(Path("loop.dcm").c_str());
    std::vector<int> frames;
    QObject::connect(&controller, &UPlayerControllerBase::frameChanged, [&frames](int frame) { frames.push_back(frame); });
    controller.start(false);
    bool stepped = false;
    // The slot is called by name and runs at once in this thread. No event loop runs in between,
    // so the 50 ms timer cannot add a step of its own.
    ASSERT_TRUE(QMetaObject::invokeMethod(&controller, "autoPlayToNextFrame", Q_RETURN_ARG(bool, stepped)));
    EXPECT_TRUE(stepped);
    ASSERT_TRUE(QMetaObject::invokeMethod(&controller, "autoPlayToNextFrame", Q_RETURN_ARG(bool, stepped)));
    EXPECT_TRUE(stepped);
    EXPECT_EQ(frames, (std::vector<int>{0, 1}));
    // The class needs a meta object of its own; without one, className would answer with the base
    // class's name.
    EXPECT_STREQ(controller.metaObject()->className(), "UDcmPlayerController");
    EXPECT_STREQ(controller.metaObject()->superClass()->className(), "UPlayerControllerBase");
}

// Files and frames without a picture: false, never a wrong picture.
TEST_F(DcmPlayerController, PicturesThatCannotBeShownFail)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> options;
        int frames;
    };
    const std::vector<Case> cases = {
        {"mono8", {"--frames", "2"}, 2},
        {"mono16", {"--bits", "16", "--frames", "2"}, 2},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDcmPlayerController controller(Path(c.name + ".dcm").c_str());
        // The right frame count shows that the file was read, so the failure below concerns the
        // picture and not the loading.
        EXPECT_EQ(controller.frameCount(), c.frames);
        QPixmap pixmap;
        EXPECT_FALSE(controller.getPixmap(0, pixmap));
        EXPECT_TRUE(pixmap.isNull());
    }

    UDcmPlayerController missing(Path("missing.dcm").c_str());
    EXPECT_EQ(missing.frameCount(), 0);
    EXPECT_EQ(missing.frameRate(), 0);
    EXPECT_EQ(missing.currentFrameNumber(), -1);
    QPixmap pixmap;
    EXPECT_FALSE(missing.getPixmap(0, pixmap));
    // A null path is accepted by the constructor and behaves like a file without frames.
    UDcmPlayerController noPath(nullptr);
    EXPECT_EQ(noPath.frameCount(), 0);
    EXPECT_FALSE(noPath.getPixmap(0, pixmap));

    // A frame the file does not have leaves the picture as it was.
    ASSERT_TRUE(dicom_fixture::Make(Path("rgb.dcm"), {"--photometric", "RGB", "--frames", "2"}));
    UDcmPlayerController rgb(Path("rgb.dcm").c_str());
    ASSERT_TRUE(rgb.getPixmap(1, pixmap));
    const std::string shown = DcmPlayerPictureBytes(pixmap);
    // In a file of two frames, 2 is the first index past the end and -1 the one before the start.
    for (int index : {2, -1})
    {
        EXPECT_FALSE(rgb.getPixmap(index, pixmap)) << index;
        EXPECT_EQ(DcmPlayerPictureBytes(pixmap), shown);
    }
}
