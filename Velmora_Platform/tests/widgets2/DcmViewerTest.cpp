/*
 * Plays DICOM files through the viewer widget and checks what comes out. One test writes a
 * three-frame file, has pydicom decode the same frames into raw files, then drives the controller
 * by hand and compares each emitted picture byte for byte. The controller is found through the
 * widget tree, viewer to bar to controller, and must be paused before ticking so that its own
 * clock adds no frames. The other test gives the viewer a file that is not DICOM and expects no
 * frame.
 */
#include <gtest/gtest.h>

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "QtWidgetTestApp.h"
#include "ScopedLargeBufPools.h"
#include "UDcmPlayerController.h"
#include "UDcmPlayerCtrl.h"
#include "UDcmViewer.h"

#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>

#include <string>
#include <vector>

namespace
{
std::string ViewerPictureBytes(const QImage& picture)
{
    // Qt pads each scan line to a multiple of four bytes, so rows are copied one by one without
    // the padding: 37 pixels take 111 bytes in a 112-byte line.
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    std::string bytes;
    for (int row = 0; row < image.height(); ++row)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(row)), static_cast<size_t>(image.width()) * 3);
    return bytes;
}
} // namespace

// The viewer plays the file from its first frame: each tick shows the next
// frame, equal to what pydicom reads, and the image area gets it scaled.
TEST(DcmViewer, ShowsTheFramesOfTheFile)
{
    // Locals are destroyed in reverse order, so the viewer goes before the folder, the pools and
    // the library.
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools{16 * 1024 * 1024};
    ScopedTempDir dir;
    const std::string file = dir / "cine.dcm";
    ASSERT_TRUE(dicom_fixture::Make(file, {"--photometric", "RGB", "--frames", "3", "--rows", "21", "--columns", "37",
                                           "--pattern", "random", "--frame-time", "40"}));
    std::vector<dicom_fixture::PeerFrame> peer;
    for (int index = 0; index < 3; ++index)
        peer.push_back({file, index, false, dir / ("frame" + std::to_string(index) + ".raw")});
    // Fills the raw files that are read back below as the expected pixels.
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peer));

    UDcmViewer viewer(file.c_str(), nullptr);
    auto* bar = viewer.findChild<UDcmPlayerCtrl*>();
    ASSERT_NE(bar, nullptr);
    auto* controller = bar->findChild<UDcmPlayerController*>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->state(), UPlayerControllerBase::PLAYER_PLAYING);
    EXPECT_EQ(viewer.styleSheet(), "background-color:black");
    // The ticks come from the test, not from the clock.
    controller->setPaused(true);

    std::vector<int> frames;
    std::vector<QImage> pictures;
    // Copies each picture while the signal is handled, so the comparison below does not depend on
    // how long the pixmap lives.
    QObject::connect(bar, &UDcmPlayerCtrl::sigShowFrame, [&](int frame, QPixmap* pixmap) {
        frames.push_back(frame);
        pictures.push_back(pixmap->toImage());
    });
    viewer.resize(400, 300);
    viewer.show();
    // A direct call by name runs the tick before returning, so no event loop is needed; the first
    // tick gives frame 0, not 1.
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(controller, "autoPlayToNextFrame", Qt::DirectConnection);
    // Stops the test on a wrong count, since the loop below indexes three pictures.
    ASSERT_EQ(frames, (std::vector<int>{0, 1, 2}));
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(pictures[index].size(), QSize(37, 21));
        const std::string expected = dicom_fixture::ReadBytes(dir / ("frame" + std::to_string(index) + ".raw"));
        EXPECT_EQ(dicom_fixture::FirstDifference(ViewerPictureBytes(pictures[index]), expected), "");
    }

    // The image area shows the last frame scaled to fit, aspect kept.
    QLabel* image = nullptr;
    for (QLabel* label : viewer.findChildren<QLabel*>())
    {
        // The search is recursive; the parent check leaves out labels nested deeper, such as those
        // inside the bar.
        if (label->parent() == &viewer)
            image = label;
    }
    ASSERT_NE(image, nullptr);
    // The narrower fit decides: a 400 x 300 label would get 400 x 227.
    const QSize expected = QSize(37, 21).scaled(image->size(), Qt::KeepAspectRatio);
    EXPECT_EQ(image->pixmap(Qt::ReturnByValue).size(), expected);
}

// A file that cannot be read plays nothing and ends paused.
TEST(DcmViewer, UnreadableFileShowsNothing)
{
    ScopedDicomLibrary library;
    ScopedTempDir dir;
    const std::string file = dir / "broken.dcm";
    WriteWholeFile(file, "not a DICOM file");
    UDcmViewer viewer(file.c_str(), nullptr);
    auto* bar = viewer.findChild<UDcmPlayerCtrl*>();
    ASSERT_NE(bar, nullptr);
    auto* controller = bar->findChild<UDcmPlayerController*>();
    ASSERT_NE(controller, nullptr);
    int shown = 0;
    QObject::connect(bar, &UDcmPlayerCtrl::sigShowFrame, [&shown](int, QPixmap*) { ++shown; });
    QMetaObject::invokeMethod(controller, "autoPlayToNextFrame", Qt::DirectConnection);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(controller->state(), UPlayerControllerBase::PLAYER_PAUSED);
}
