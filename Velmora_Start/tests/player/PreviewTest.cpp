/*
 * Builds small DICOM loops with known pixels and creation times, hands their paths to a preview
 * controller, and checks what the controller, its bar, its slider and its page make of them.
 * Timeline numbers count the pause between two loops as well as the real frames, so many checks
 * translate between the two: after a gap at 10 to 29, timeline frame 30 is real frame 10. Pixel
 * checks compare pictures byte for byte with raw frames written by other decoders. The files have
 * to exist before a controller or viewer is built, since their paths go into its constructor.
 */
#include "DicomFixture.h"
#include "HandMouse.h"
#include "ScopedLargeBufPools.h"
#include "StartTestApp.h"
#include "UDicomFile.h"
#include "UDicomPlayerController.h"
#include "UDicomPlayerCtrl.h"
#include "UDicomPlayerSlider.h"
#include "UDicomViewer.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Segment = UDicomPlayerController::Segment;

// Loops of RGB frames at the given rate, created at 12:00:00 plus the given
// milliseconds (negative: before), each with frames of its own pattern.
struct PreviewLoop
{
    int frames;
    // Frames per second, and also what turns a pause into gap frames when this is the first loop.
    // Zero stands for a loop without a frame rate.
    int rate;
    // Milliseconds from noon, so the differences between loops decide the gaps, and a loop listed
    // later may still be the earlier one.
    int createdMs;
    // At 8 columns an RGB row is 24 bytes, a multiple of four, so a picture's rows carry no
    // padding. Tests that need padded rows have to set another width.
    int rows = 6;
    int columns = 8;
};

// Turns the offset into a DICOM time of the form HHMMSS.fff. An offset of -3000 gives 43197000 ms
// since midnight and so "115957.000". The creation date is the same for each loop, so the offset
// must stay within twelve hours either way for the text to be a valid time.
std::string CreationTime(int ms)
{
    // Starting from noon keeps the total positive for negative offsets, so the divisions and
    // remainders below don't produce minus signs.
    const int total = 12 * 3600 * 1000 + ms;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d%02d%02d.%03d", total / 3600000, total / 60000 % 60, total / 1000 % 60,
                  total % 1000);
    return text;
}

// Writes one file per loop and returns the paths in the order of the loops, which is the order the
// controller gets them in. The names depend on the index alone, so a second call in the same
// folder would reuse loop0.dcm and so on.
std::vector<std::string> MakeLoops(const ScopedTempDir& folder, const std::vector<PreviewLoop>& loops)
{
    std::vector<dicom_fixture::Spec> specs;
    std::vector<std::string> paths;
    for (size_t i = 0; i < loops.size(); ++i)
    {
        const PreviewLoop& loop = loops[i];
        paths.push_back(folder / ("loop" + std::to_string(i) + ".dcm"));
        // The seed changes with the index, 7 for the first loop and 8 for the second, so a frame
        // taken from the wrong file shows up as different pixels.
        specs.push_back({paths.back(),
                         {"--rows", std::to_string(loop.rows), "--columns", std::to_string(loop.columns),
                          "--photometric", "RGB", "--frames", std::to_string(loop.frames), "--display-frame-rate",
                          std::to_string(loop.rate), "--creation-date", "20240101", "--creation-time",
                          CreationTime(loop.createdMs), "--pattern", "random", "--seed", std::to_string(7 + i)}});
    }
    // An EXPECT, because a fatal assertion can't be used in a function that returns a value. After
    // a failure the paths are still returned and the caller carries on.
    EXPECT_TRUE(dicom_fixture::MakeAll(specs));
    return paths;
}

// Flattens the segments into tuples of gap flag, first frame and last frame, which compare with ==
// against the expected lists. Both frame numbers are inclusive: ten frames from the start are 0 to
// 9.
std::vector<std::tuple<bool, int, int>> SegmentsOf(const UDicomPlayerController& controller)
{
    std::vector<std::tuple<bool, int, int>> out;
    for (const Segment& s : controller.Segments())
        out.emplace_back(s.bGap, s.nFirst, s.nLast);
    return out;
}

// The RGB bytes of a picture, row after row.
std::string RgbBytes(const QPixmap& pixmap)
{
    // The conversion fixes three bytes per pixel in R, G, B order whatever format the pixmap
    // holds. QImage pads each line to a multiple of four bytes, so the loop below copies width * 3
    // bytes per line: 39 of 40 for a width of 13.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    std::string bytes;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), static_cast<size_t>(image.width() * 3));
    return bytes;
}

// Members are built from top to bottom and destroyed in reverse, after the locals of the test
// body. The pools are therefore there before anything else in the fixture and go last, while the
// folder goes first, once a test's controllers and viewers are gone.
class PreviewTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedStartConfig m_Config;
    ScopedDicomLibrary m_Library;
    ScopedTempDir m_Folder;
};
} // namespace

TEST_F(PreviewTest, TheTimelineKeepsGapsFromTheCreationTimes)
{
    // Each expected gap follows from the pause times the rate, less the earlier loop's frames. For
    // 2.4 s at 25 fps that is 60 - 10 = 50 gap frames, 10 to 59, and the second loop starts at 60.
    // A result of zero or less leaves no gap segment: 500 ms at 10 fps is 5 - 10.
    struct Case
    {
        const char* name;
        std::vector<PreviewLoop> loops;
        std::vector<std::tuple<bool, int, int>> segments;
        // Length of the whole timeline, gap frames included.
        int length;
        int rate;
    };
    // The pause between two loops is the time between their creations at
    // the timeline's rate, less the frames the earlier loop plays itself.
    const std::vector<Case> cases = {
        {"3 s apart at 10 fps", {{10, 10, 0}, {20, 10, 3000}}, {{false, 0, 9}, {true, 10, 29}, {false, 30, 49}}, 50,
         10},
        {"2.4 s apart at 10 fps", {{10, 10, 0}, {20, 10, 2400}}, {{false, 0, 9}, {true, 10, 23}, {false, 24, 43}}, 44,
         10},
        {"3 s apart at 25 fps", {{10, 25, 0}, {20, 25, 3000}}, {{false, 0, 9}, {true, 10, 74}, {false, 75, 94}}, 95,
         25},
        {"2.4 s apart at 25 fps", {{10, 25, 0}, {20, 25, 2400}}, {{false, 0, 9}, {true, 10, 59}, {false, 60, 79}}, 80,
         25},
        {"within the first loop's own time", {{10, 10, 0}, {20, 10, 500}}, {{false, 0, 9}, {false, 10, 29}}, 30, 10},
        {"made before the first", {{10, 10, 0}, {20, 10, -3000}}, {{false, 0, 9}, {false, 10, 29}}, 30, 10},
        // Out of order: the third loop's pause counts from the second,
        // which was made first of all.
        {"out of order",
         {{10, 10, 0}, {10, 10, -3000}, {10, 10, 6000}},
         {{false, 0, 9}, {false, 10, 19}, {true, 20, 99}, {false, 100, 109}},
         110,
         10},
        // The time label's rate (the first loop's) counts the pause too.
        {"a last loop of another rate", {{10, 10, 0}, {20, 25, 3000}},
         {{false, 0, 9}, {true, 10, 29}, {false, 30, 49}}, 50, 10},
        {"no frame rate in the last loop", {{10, 10, 0}, {20, 0, 3000}},
         {{false, 0, 9}, {true, 10, 29}, {false, 30, 49}}, 50, 10},
        {"no frame rate in the first loop", {{10, 0, 0}, {20, 10, 3000}}, {{false, 0, 9}, {false, 10, 29}}, 30, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a folder of its own because MakeLoops reuses the same file names. It is
        // declared before the controller so that the controller is destroyed first.
        ScopedTempDir folder;
        UDicomPlayerController controller(MakeLoops(folder, c.loops));
        EXPECT_EQ(SegmentsOf(controller), c.segments);
        EXPECT_EQ(controller.frameCount(), c.length);
        int real = 0;
        // The real total leaves the gap out: 30 frames in a timeline of 50 for the first case.
        for (const PreviewLoop& loop : c.loops)
            real += loop.frames;
        EXPECT_EQ(controller.RealFrameTotal(), real);
        EXPECT_EQ(controller.frameRate(), c.rate);
    }
}

// Calls the static gap calculation directly, so no files or fixture are needed and times can be
// tried that no creation time could express.
TEST(PreviewGapTest, GapsOfExtremeTimesNeitherWrapNorGrowPastTheLimit)
{
    // The difference between these two ends doesn't fit a signed 64-bit number. A plain
    // subtraction would overflow, so the pair is tried both ways round: forward must give the
    // limit, backward no gap.
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        std::int64_t previous;
        std::int64_t later;
        int rate;
        int frames;
        int gap;
    };
    // The ordinary rows are the same sum as in the timeline test: 2400 ms at 25 fps is 60 frames,
    // less 10 played, leaves 50. A pause that just equals the loop's own playing time gives 0, as
    // does a rate of zero or below. In the row above 32 bits, the low half alone would be 3000 ms
    // and give 20 instead of the limit.
    const std::vector<Case> cases = {
        {0, 3000, 10, 10, 20},
        {1000, 3400, 25, 10, 50},
        // A day's worth of milliseconds at 30 fps is far past the limit.
        {0, 86400000, 30, 10, UDicomPlayerController::kMaximumGap},
        {kLeast, kMost, 1000, 0, UDicomPlayerController::kMaximumGap},
        {kMost, kLeast, 1000, 0, 0},
        // The difference counts whole, not in its low 32 bits.
        {0, 0x100000000LL + 3000, 10, 10, UDicomPlayerController::kMaximumGap},
        {3000, 0, 10, 10, 0},
        {0, 3000, 0, 10, 0},
        {0, 3000, -10, 10, 0},
        {0, 1000, 10, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UDicomPlayerController::GapFrames(c.previous, c.later, c.rate, c.frames), c.gap)
            << c.previous << " " << c.later << " " << c.rate << " " << c.frames;
}

// A jump into the gap must end on a real frame, while a jump to a real frame stays where it is.
// The gap covers 10 to 29, so the candidates are 9 and 30.
TEST_F(PreviewTest, JumpsLandOnTheNearerRealFrame)
{
    UDicomPlayerController controller(MakeLoops(m_Folder, {{10, 10, 0}, {20, 10, 3000}}));
    controller.start(true);
    // The pairs 19 and 20 sit on either side of the middle: 19 is 10 away from 9 and 11 away from
    // 30, and for 20 it is the reverse.
    const std::pair<int, int> cases[] = {{12, 9}, {25, 30}, {19, 9}, {20, 30}, {5, 5}, {40, 40}};
    for (const auto& [asked, landed] : cases)
    {
        // A fresh spy for each jump, so that the count of one below is this jump's own signal.
        QSignalSpy changed(&controller, SIGNAL(frameChanged(int, int, bool)));
        EXPECT_TRUE(controller.jumpToFrame(asked, 0)) << asked;
        EXPECT_EQ(controller.currentFrameNumber(), landed) << asked;
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toInt(), landed);
        // The signal's second argument is the real frame number. Past the gap it is the timeline
        // number less the 20 gap frames, so landing on 30 reports 10.
        EXPECT_EQ(changed.at(0).at(1).toInt(), landed < 10 ? landed : landed - 20);
        EXPECT_EQ(controller.state(), UPlayerControllerBase::PLAYER_PAUSED);
    }
    // Beyond either end: the end frame again, and a stop that leaves the
    // player paused.
    const std::pair<int, int> ends[] = {{50, 49}, {-1, 0}};
    for (const auto& [asked, landed] : ends)
    {
        QSignalSpy changed(&controller, SIGNAL(frameChanged(int, int, bool)));
        // A jump past an end returns false but still sends one signal, for the last or first
        // frame. The last timeline frame, 49, is real frame 29.
        EXPECT_FALSE(controller.jumpToFrame(asked, 0));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toInt(), landed);
        EXPECT_EQ(changed.at(0).at(1).toInt(), landed == 0 ? 0 : 29);
        EXPECT_EQ(controller.state(), UPlayerControllerBase::PLAYER_PAUSED);
    }
}

TEST_F(PreviewTest, PlayingSkipsTheGapAndTheBarStepsOverIt)
{
    auto* controller = new UDicomPlayerController(MakeLoops(m_Folder, {{10, 10, 0}, {20, 10, 3000}}));
    UDicomPlayerCtrl bar(controller, nullptr);
    bar.Init();
    bar.ConnectController(true);
    std::vector<int> shownPictures;
    // The picture arrives as a pointer that the receiver has to delete. The listener records the
    // timeline number and frees it.
    QObject::connect(&bar, &UDcmPlayerCtrl::sigShowFrame, [&](int frame, QPixmap* pixmap) {
        shownPictures.push_back(frame);
        delete pixmap;
    });
    QSignalSpy changed(controller, SIGNAL(frameChanged(int, int, bool)));
    // Each call by name stands for one tick of the clock, so the test needn't wait for a timer.
    // The first tick shows frame 0, hence 30 ticks for the 30 real frames.
    for (int tick = 0; tick < 30; ++tick)
        ASSERT_TRUE(QMetaObject::invokeMethod(controller, "autoPlayToNextFrame"));
    std::vector<int> played;
    for (int i = 0; i < changed.count(); ++i)
    {
        played.push_back(changed.at(i).at(0).toInt());
        // Real numbers run on without a break across the gap: tick 10 reports timeline frame 30
        // and real frame 10. The third argument is true for each frame reached by playing.
        EXPECT_EQ(changed.at(i).at(1).toInt(), i);
        EXPECT_TRUE(changed.at(i).at(2).toBool());
    }
    std::vector<int> expected;
    for (int f = 0; f < 10; ++f)
        expected.push_back(f);
    for (int f = 30; f < 50; ++f)
        expected.push_back(f);
    EXPECT_EQ(played, expected);
    EXPECT_EQ(shownPictures, expected);
    // The labels are picked by their order among the bar's children: the time label is at index 0
    // and the frame label at 1. Adding a label before them would break these lookups.
    auto* frameLabel = bar.findChildren<QLabel*>()[1];
    EXPECT_EQ(frameLabel->text(), "Frame:30/30");

    // Frame 9 is the last one before the gap, so a single step forward has to cross it to 30.
    bar.JumpToFrame(9, 0);
    bar.slotOnNextFrameClicked();
    EXPECT_EQ(controller->currentFrameNumber(), 30);
    // The frame label counts real frames from one, so timeline frame 30, real frame 10, reads 11
    // of 30.
    EXPECT_EQ(frameLabel->text(), "Frame:11/30");
    // The time label divides the real number, counted from zero, by the rate: 10 / 10 is 1.00 and
    // the last frame, 29 / 10, is 2.90. The pause isn't part of either figure.
    EXPECT_EQ(bar.findChildren<QLabel*>()[0]->text(), "Time(s):1.00/2.90");
    // This slot steps one real frame back, from 30 to 9, and doesn't go to the end of the
    // timeline.
    bar.slotOnLastFrameClicked();
    EXPECT_EQ(controller->currentFrameNumber(), 9);
    EXPECT_EQ(frameLabel->text(), "Frame:10/30");
}

TEST_F(PreviewTest, FramesArePydicomsPixelsAlsoForFilesOfAnotherSize)
{
    // The second file is larger, and its rows of 3 x 13 bytes are padded
    // in a picture.
    PreviewLoop second{4, 10, 3000};
    second.rows = 12;
    second.columns = 13;
    const std::vector<std::string> paths = MakeLoops(m_Folder, {{10, 10, 0}, second});
    UDicomPlayerController controller(paths);
    ASSERT_EQ(SegmentsOf(controller), (std::vector<std::tuple<bool, int, int>>{{false, 0, 9}, {true, 10, 29},
                                                                                {false, 30, 33}}));
    // Pairs a timeline frame with the file and the frame within it that must be shown. The second
    // file begins at 30, so its frame 3 is timeline frame 33. The frames lie on both sides of the
    // gap and at the last file's ends.
    const std::vector<std::pair<int, dicom_fixture::PeerFrame>> frames = {
        {3, {paths[0], 3, false, m_Folder / "a.raw"}},
        {30, {paths[1], 0, false, m_Folder / "b.raw"}},
        {33, {paths[1], 3, false, m_Folder / "c.raw"}},
    };
    std::vector<dicom_fixture::PeerFrame> peers;
    for (const auto& frame : frames)
        peers.push_back(frame.second);
    // Must run before the loop below, which reads the raw files it leaves at each rawPath.
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peers));
    for (const auto& [timeline, peer] : frames)
    {
        QPixmap pixmap;
        ASSERT_TRUE(controller.getPixmap(timeline, pixmap, nullptr)) << timeline;
        EXPECT_EQ(pixmap.width(), timeline < 10 ? 8 : 13);
        EXPECT_EQ(dicom_fixture::FirstDifference(RgbBytes(pixmap), ReadWholeFile(peer.rawPath)), "") << timeline;
    }
    // A picture kept while later frames are fetched keeps its pixels.
    QPixmap kept;
    // Fetches from the same file and from the other one follow while this picture is held. If it
    // shared a buffer that the next decode fills, the comparison afterwards would find a later
    // frame's pixels.
    ASSERT_TRUE(controller.getPixmap(3, kept, nullptr));
    for (const int later : {4, 30, 5})
    {
        QPixmap next;
        ASSERT_TRUE(controller.getPixmap(later, next, nullptr));
    }
    EXPECT_EQ(dicom_fixture::FirstDifference(RgbBytes(kept), ReadWholeFile(frames[0].second.rawPath)), "");
    QPixmap none;
    // Frame 15 lies in the gap and has no picture, so the fetch must fail.
    EXPECT_FALSE(controller.getPixmap(15, none, nullptr));
}

namespace
{
// Re-codes the frames of a native file with libjpeg's cjpeg (its options)
// into a copy of a baseline JPEG file: streams DCMTK does not write, under
// the same transfer syntax and photometric.
bool Recoded(const std::string& native, const std::string& baseline, const std::string& out,
             const std::string& options)
{
    // Each frame goes to cjpeg as a binary PPM, a short text header followed by the RGB bytes. The
    // new streams replace the pixel data while the rest of the baseline file's header is kept, so
    // both inputs need the same rows, columns and number of frames. With check=True a failing
    // cjpeg ends the script with an error.
    static const char* kProgram = R"(
import subprocess, sys, numpy, pydicom
from pydicom.encaps import encapsulate
native, baseline, out, options = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].split()
plain = pydicom.dcmread(native)
frames = plain.pixel_array.reshape(int(plain.NumberOfFrames), plain.Rows, plain.Columns, 3)
streams = []
for frame in frames:
    ppm = b"P6\n%d %d\n255\n" % (plain.Columns, plain.Rows) + numpy.ascontiguousarray(frame).tobytes()
    streams.append(subprocess.run(["cjpeg"] + options, input=ppm, capture_output=True, check=True).stdout)
ds = pydicom.dcmread(baseline)
ds.PixelData = encapsulate(streams)
ds.save_as(out)
)";
    std::string output;
    return dicom_test::RunPython(kProgram, {native, baseline, out, options}, output);
}
} // namespace

// JPEG loops of every chroma sampling and colour DCMTK writes, of random
// and smooth pixels and of odd sizes, and baseline files holding streams
// DCMTK does not write (chroma at half the height only, where the decoders'
// smoothing differs, and a progressive stream) show the pixels the file's
// reader decodes (what the preview always showed) and DCMTK's dcmdjpeg
// decodes, byte for byte, frame after frame; a second controller over the
// same file agrees after stepping backwards.
TEST_F(PreviewTest, JpegFramesAreTheReadersAndDcmdjpegsPixels)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> pattern;
        // Options for dcmcjpeg, unless the first entry is "cjpeg". Then the last entry is cjpeg's
        // own option text, which the script splits at spaces.
        std::vector<std::string> dcmcjpeg;
        int rows;
        int columns;
    };
    const std::vector<std::string> random = {"--pattern", "random", "--seed", "5"};
    // The first case has to be one that dcmcjpeg writes, because the two cjpeg cases take their
    // pixels and header from its files. They also have to keep its size of 24 x 40, which the
    // comparison buffer is computed from.
    const Case cases[] = {
        {"ybr422", random, {"+eb", "+un"}, 24, 40},
        {"ybr422_smooth", {}, {"+eb", "+un"}, 21, 13},
        {"ybr444", random, {"+eb", "+un", "+s4"}, 24, 40},
        {"ybr422_full", random, {"+eb", "+un", "+n2"}, 17, 30},
        {"ybr420_full", random, {"+eb", "+un", "+n1"}, 23, 37},
        {"ybr420", {}, {"+eb", "+un", "+np"}, 32, 48},
        {"rgb", random, {"+eb", "+un", "+cr"}, 24, 40},
        {"ybr440", random, {"cjpeg", "-sample 1x2"}, 24, 40},
        {"progressive", random, {"cjpeg", "-progressive -sample 2x1"}, 24, 40},
    };
    constexpr int kFrames = 3;
    std::vector<dicom_fixture::Spec> natives;
    for (const Case& c : cases)
    {
        std::vector<std::string> options = {"--rows", std::to_string(c.rows), "--columns", std::to_string(c.columns),
                                            "--photometric", "RGB", "--frames", std::to_string(kFrames)};
        options.insert(options.end(), c.pattern.begin(), c.pattern.end());
        natives.push_back({m_Folder / (std::string(c.name) + "_native.dcm"), options});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(natives));
    std::vector<std::string> paths;
    std::vector<dicom_fixture::PeerFrame> peers;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        paths.push_back(m_Folder / (std::string(c.name) + ".dcm"));
        // Works because the first pass of this loop has already written both files used here: the
        // compressed one and its decompressed "_plain" copy.
        if (c.dcmcjpeg.front() == "cjpeg")
        {
            // Over the first file's pixels, in a copy of it.
            ASSERT_TRUE(Recoded(m_Folder / (std::string(cases[0].name) + "_plain.dcm"), paths.front(),
                                paths.back(), c.dcmcjpeg.back()))
                << c.name;
        }
        else
        {
            std::vector<std::string> compress = {"dcmcjpeg"};
            compress.insert(compress.end(), c.dcmcjpeg.begin(), c.dcmcjpeg.end());
            compress.insert(compress.end(), {natives[i].path, paths.back()});
            ASSERT_EQ(RunProgram(compress), 0) << c.name;
        }
        const std::string plain = m_Folder / (std::string(c.name) + "_plain.dcm");
        // The reference pixels come from this decompressed copy and not from the native file, as
        // baseline JPEG is lossy and the source's pixels wouldn't match.
        ASSERT_TRUE(dicom_fixture::Decompressed(paths.back(), plain)) << c.name;
        // Peers form one flat list with kFrames entries per case, so frame 1 of the case at index
        // 2 is entry 2 * 3 + 1 = 7. The comparisons below rely on this order.
        for (int frame = 0; frame < kFrames; ++frame)
            peers.push_back({plain, frame, true, m_Folder / (std::string(c.name) + std::to_string(frame) + ".raw")});
    }
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peers));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UDicomFile reader;
        ASSERT_TRUE(reader.LoadFile(paths[i].c_str()));
        UDicomPlayerController controller({paths[i]});
        UDicomPlayerController backwards({paths[i]});
        ASSERT_EQ(controller.frameCount(), kFrames);
        // The cast comes first so that the whole product is computed as size_t: 24 * 40 * 3 is
        // 2880 bytes per frame.
        const size_t size = static_cast<size_t>(c.rows) * c.columns * 3;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            std::string read(size, '\0');
            int length = 0;
            ASSERT_TRUE(reader.GetFrame(frame, static_cast<int>(size), reinterpret_cast<unsigned char*>(read.data()),
                                        length));
            // The checks form a chain: the reader must agree with the reference, and the
            // controller's picture must agree with the reader. A failure here points to the
            // decoding, one further down to the way the picture is made.
            EXPECT_EQ(dicom_fixture::FirstDifference(read, ReadWholeFile(peers[i * kFrames + frame].rawPath)), "")
                << frame;
            QPixmap pixmap;
            ASSERT_TRUE(controller.getPixmap(frame, pixmap, nullptr)) << frame;
            EXPECT_EQ(dicom_fixture::FirstDifference(RgbBytes(pixmap), read), "") << frame;
            QPixmap stepped;
            // Takes the second controller through 2, 1, 0 while the first one goes forward. These
            // pictures just have to exist; their pixels are compared in the next loop.
            ASSERT_TRUE(backwards.getPixmap(kFrames - 1 - frame, stepped, nullptr));
        }
        // The test decrements after comparing, so the frames are 2, 1, 0 and the loop ends
        // cleanly. The second controller thus jumps from frame 0 back to the last one and steps
        // down again, now with pixels compared.
        for (int frame = kFrames; frame-- > 0;)
        {
            QPixmap pixmap;
            ASSERT_TRUE(backwards.getPixmap(frame, pixmap, nullptr));
            EXPECT_EQ(dicom_fixture::FirstDifference(RgbBytes(pixmap),
                                                     ReadWholeFile(peers[i * kFrames + frame].rawPath)),
                      "")
                << frame;
        }
    }
}

// JPEG-LS loops as other encoders write them, with an application segment
// after the start of each frame's image and fill bytes before its scan:
// every frame is the pixels of the uncompressed source.
TEST_F(PreviewTest, JpegLsFramesWithApplicationSegmentsAndFillBytesAreTheSourcesPixels)
{
    const std::vector<std::string> image = {"--rows", "12", "--columns", "16", "--photometric", "RGB", "--frames",
                                            "3", "--display-frame-rate", "10", "--pattern", "random"};
    // Both files are made with the same pattern options, so they hold the same pixels and the
    // lossless one can be compared exactly with its source.
    std::vector<std::string> compressed = image;
    compressed.insert(compressed.end(), {"--compress", "jpeg-ls", "--jpeg-insert", "FFE10008457869660000",
                                         "--jpeg-fill", "DA=2"});
    const std::string source = m_Folder / "source.dcm";
    const std::string loop = m_Folder / "loop.dcm";
    ASSERT_TRUE(dicom_fixture::MakeAll({{source, image}, {loop, compressed}}));
    std::vector<dicom_fixture::PeerFrame> peers;
    for (int frame = 0; frame < 3; ++frame)
        peers.push_back({source, frame, false, m_Folder / ("frame" + std::to_string(frame) + ".raw")});
    ASSERT_TRUE(dicom_fixture::PydicomFrames(peers));
    UDicomPlayerController controller({loop});
    ASSERT_EQ(SegmentsOf(controller), (std::vector<std::tuple<bool, int, int>>{{false, 0, 2}}));
    // Starting with the last frame and then going back shows that a frame doesn't depend on the
    // one before it having been decoded.
    for (int frame : {2, 0, 1})
    {
        QPixmap pixmap;
        ASSERT_TRUE(controller.getPixmap(frame, pixmap, nullptr)) << frame;
        EXPECT_EQ(dicom_fixture::FirstDifference(RgbBytes(pixmap), ReadWholeFile(peers[static_cast<size_t>(frame)].rawPath)), "")
            << frame;
    }
}

namespace
{
// A copy of a JPEG loop whose frame `broken` only holds a TEM marker before
// its frame header: the reader refuses that frame, and decodes the others.
bool WithOneFrameRefused(const std::string& loop, const std::string& out, int broken)
{
    // A JPEG stream opens with a two-byte start marker. The extra marker goes in right behind it,
    // and the other frames are packed again unchanged. The frame index counts from zero.
    static const char* kProgram = R"(
import sys, pydicom
from pydicom.encaps import encapsulate, generate_pixel_data_frame
loop, out, broken = sys.argv[1], sys.argv[2], int(sys.argv[3])
ds = pydicom.dcmread(loop)
frames = list(generate_pixel_data_frame(ds.PixelData, int(ds.NumberOfFrames)))
frames[broken] = frames[broken][:2] + b"\xff\x01" + frames[broken][2:]
ds.PixelData = encapsulate(frames)
ds.save_as(out)
)";
    std::string output;
    return dicom_test::RunPython(kProgram, {loop, out, std::to_string(broken)}, output);
}

// Pixels of the picture the page's image label paints that are not black.
int PaintedNonBlack(QLabel* label)
{
    // RGB32 gives each pixel full alpha, as qRgb does, so the comparison with black depends on the
    // colour alone. The grab covers the whole label, including the black margins around a picture.
    const QImage painted = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            count += painted.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    return count;
}
} // namespace

// A frame the reader refuses gives no picture: the controller answers false
// with a null pixmap, never the frame decoded before it, and the page shows
// nothing (its black) there. Stepped through by hand with the bar's
// buttons, forward and back, the frames around it show their pictures.
TEST_F(PreviewTest, AFrameThatIsNotDecodedShowsNoPicture)
{
    const std::string sound = m_Folder / "sound.dcm";
    const std::string loop = m_Folder / "loop.dcm";
    ASSERT_TRUE(dicom_fixture::MakeAll({{sound,
                                         {"--rows", "12", "--columns", "16", "--photometric", "RGB", "--frames", "3",
                                          "--display-frame-rate", "10", "--pattern", "random", "--compress",
                                          "jpeg-baseline"}}}));
    ASSERT_TRUE(WithOneFrameRefused(sound, loop, 1));
    {
        // The controller lives in a block of its own, so it is gone before the viewer opens the
        // same file.
        UDicomPlayerController controller({loop});
        ASSERT_EQ(controller.frameCount(), 3);
        QPixmap pixmap;
        ASSERT_TRUE(controller.getPixmap(0, pixmap, nullptr));
        QPixmap refused;
        // Frame 0 has just been decoded, so a leftover picture would be noticed here. Frame 2 must
        // still work after the refusal.
        EXPECT_FALSE(controller.getPixmap(1, refused, nullptr));
        EXPECT_TRUE(refused.isNull());
        QPixmap after;
        EXPECT_TRUE(controller.getPixmap(2, after, nullptr));
    }

    UDicomViewer viewer({loop}, nullptr);
    // The steps come from the hand, not from the clock.
    viewer.Controller()->setPaused(true);
    viewer.resize(480, 360);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QList<QPushButton*> found =
        viewer.PlayerCtrl()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Sorting by x needs the laid-out positions, so it comes after the window is exposed. The
    // count is checked before the first two are taken by index.
    std::vector<QPushButton*> buttons(found.begin(), found.end());
    // Previous, then next, play and speed, left to right.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    ASSERT_EQ(buttons.size(), 4u);
    QPushButton* previous = buttons[0];
    QPushButton* next = buttons[1];
    HandMouse hand(&viewer, HandMouse::RunQtEvents);
    const auto press = [&](QPushButton* button, HandMouse::Pace pace) {
        hand.PlaceAt(button->mapTo(&viewer, button->rect().center()), pace);
    };
    auto* frameLabel = viewer.PlayerCtrl()->findChildren<QLabel*>()[1];
    QLabel* image = viewer.ImageLabel();
    // The 16 x 12 picture is fitted into the label with its shape kept. In a label of 400 x 300,
    // for example, it would cover all 120000 pixels, and a pictured step would need at least
    // 108000 that aren't black.
    const QSize shown = QSize(16, 12).scaled(image->size(), Qt::KeepAspectRatio);
    const int area = shown.width() * shown.height();
    // The first step forward lands on frame 0, as the first tick of playing does. Frame 1 is then
    // reached from both sides, so neither neighbour's picture may stay on the page.
    const struct
    {
        QPushButton* button;
        HandMouse::Pace pace;
        int frame;
        bool pictured;
    } steps[] = {
        {next, HandMouse::Pace::Jump, 0, true},     {next, HandMouse::Pace::Slow, 1, false},
        {next, HandMouse::Pace::Slow, 2, true},     {previous, HandMouse::Pace::Jump, 1, false},
        {previous, HandMouse::Pace::Slow, 0, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.frame);
        press(step.button, step.pace);
        EXPECT_EQ(viewer.Controller()->currentFrameNumber(), step.frame);
        EXPECT_EQ(frameLabel->text(), QString("Frame:%1/3").arg(step.frame + 1));
        // The tenth allowed for leaves room for picture pixels that are black themselves. A
        // refused frame gets no such room: a single coloured pixel would mean that an old picture
        // is still there.
        const int painted = PaintedNonBlack(image);
        if (step.pictured)
            EXPECT_GE(painted, area * 9 / 10);
        else
            EXPECT_EQ(painted, 0);
    }
}

TEST_F(PreviewTest, TheSliderPaintsTheGapRed)
{
    auto* controller = new UDicomPlayerController(MakeLoops(m_Folder, {{10, 10, 0}, {20, 10, 3000}}));
    UDicomPlayerCtrl bar(controller, nullptr);
    bar.Init();
    auto* slider = bar.findChild<UDicomPlayerSlider*>();
    ASSERT_NE(slider, nullptr);
    slider->setFixedSize(420, 30);
    // Value 0 keeps the handle at the left end, away from the gap in the middle.
    slider->setCurValue(0);
    // The first paint settles the handle's radius and the track's thickness.
    slider->grab();
    const QImage image = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Repeats the slider's own geometry, so a change to its painting has to be made here too. For
    // a width of 420, r is 4200 / 720, about 5.83, and the track is about 408.33 wide.
    const float r = std::max(10.0F * image.width() / (2 * 10.0F + 700), 5.0F);
    const double trackWidth = image.width() - 2 * r;
    // The red part runs from the last frame before the gap, 9, to the first one after it, 30, on a
    // scale of 50. That gives 73.5 and 245, and after shifting by r and cutting to whole pixels,
    // columns 79 to 249.
    const double x0 = (10 - 1) * trackWidth / 50;
    const double x1 = (29 + 1) * trackWidth / 50;
    const int first = static_cast<int>(x0 + r);
    const int end = first + static_cast<int>(x1 - x0);
    const int y = image.height() / 2;
    // The comparison goes both ways: each column inside the range must be pure red and no column
    // outside it may be.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, y) == qRgb(255, 0, 0), x >= first && x < end) << x;
}

TEST_F(PreviewTest, TheViewerPlaysAtOnceAndLetsGoOfItsFiles)
{
    // The second loop was made 100 ms after the first, less than the first one's playing time, so
    // there is no gap. The viewer must be playing as soon as it is built, without being shown.
    auto viewer = std::make_unique<UDicomViewer>(MakeLoops(m_Folder, {{3, 10, 0}, {2, 10, 100}}), nullptr);
    EXPECT_EQ(viewer->Controller()->state(), UPlayerControllerBase::PLAYER_PLAYING);
    ASSERT_TRUE(QMetaObject::invokeMethod(viewer->Controller(), "autoPlayToNextFrame"));
    EXPECT_FALSE(viewer->ImageLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The files and bitmaps go with the page (the leak check watches).
    viewer.reset();
    // Without a file that loads: no timeline, and the first tick stops.
    UDicomPlayerController empty({m_Folder / "missing.dcm"});
    EXPECT_EQ(empty.frameCount(), 0);
    EXPECT_EQ(empty.frameRate(), 0);
    empty.start(false);
    // Starts as true so that the false checked below must have come from the call.
    bool played = true;
    ASSERT_TRUE(QMetaObject::invokeMethod(&empty, "autoPlayToNextFrame", Q_RETURN_ARG(bool, played)));
    EXPECT_FALSE(played);
    EXPECT_EQ(empty.state(), UPlayerControllerBase::PLAYER_PAUSED);
}
