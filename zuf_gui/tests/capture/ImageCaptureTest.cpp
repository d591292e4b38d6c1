// Screen capture against the reference pictures of make_capture_refs.py:
// frames, image-only frames, back display mode, masks, the image-data
// test, snapshots and touch-pad frames.

#include "CaptureTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"

#include "UImage.h"
#include "UImageCapture.h"
#include "UImgMerge.h"
#include "UMessage.h"
#include "UObject.h"
#include "UTouchPadImageCapture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace capture_test;

namespace
{
// An odd width, so blending runs its vector and its single-pixel paths.
const URect kCapture(5, 4, 32, 25);
// On the 40 x 30 test screen this 20 x 15 rectangle hangs 10 pixels over the right edge and 5 over
// the bottom, so just its top-left 10 x 10 pixels lie on the screen.
const URect kPastEdge(30, 20, 50, 35);

// Sends the image's raw pixels and size to the shared comparison with the stored reference of that
// name; the tests take a result of 0 as a match.
int Diff(const std::string& name, const UImage& image)
{
    return DiffWithReference("capture", "make_capture_refs.py", name, image.Data(), image.Width(), image.Height());
}

// A macro and not a function, so that a failure is reported at the line of the test that used it.
#define EXPECT_MATCHES_REFERENCE(name, image)                                                            \
    EXPECT_EQ(Diff(name, image), 0) << "see " << TEST_BINARY_DIR << "/" << name << ".{actual,expected,diff}.png"

// Keeps the publications and messages that the capture sends around its
// GUI painting, in order.
class Recorder : public UObject
{
public:
    // The id decides which messages arrive: a test gives the recorder the id that the capture
    // sends to, and so receives them in place of the real object.
    explicit Recorder(int id = 0) : UObject(nullptr, id) {}
    // Just the message number is kept, which is enough to check both count and order.
    void HandleSyncMessage(UMessage* msg) override { messages.push_back(msg->Message); }
    std::vector<int> messages;
};

// Adds nothing of its own: the displays, the screen, the views and the system child used below
// come from CaptureScene.
class ImageCaptureTest : public CaptureScene
{
};

// Calls the merge directly, without a UImageCapture, so a mismatch here points to the blending and
// not to cropping or GUI painting.
TEST_F(ImageCaptureTest, MergingLaysEverySurfaceOverTheImageByTheBlendRule)
{
    UImage all(W, H, nullptr, 0);
    UImgMerge::MergeUltrasoundImage(all.Data(), false, URect(0, 0, W, H), false);
    EXPECT_MATCHES_REFERENCE("merge_all", all);
}

TEST_F(ImageCaptureTest, AnImageOnlyFrameLeavesOutGuiCursorAndTheTopmostSurface)
{
    UImageCapture capture(&kCapture);
    capture.Initialize();
    // Counted after Initialize, so that just the paintings caused by CaptureFrame itself can
    // change the total.
    const int before = TotalPaints();
    UImage& frame = capture.CaptureFrame(true);
    ASSERT_EQ(frame.Width(), kCapture.Width());
    ASSERT_EQ(frame.Height(), kCapture.Height());
    EXPECT_MATCHES_REFERENCE("frame_image_only", frame);
    EXPECT_EQ(TotalPaints(), before) << "no GUI is painted for an image-only frame";

    // With the ECG surface on top it is the topmost one that is left out.
    const std::vector<int> order = {UGlobalSurface::IMG, UGlobalSurface::GUI, UGlobalSurface::CURSOR,
                                    UGlobalSurface::ECG};
    // The list runs from bottom to top, so its last entry, ECG, is the topmost. With GUI and
    // cursor left out as well, IMG is the one listed surface that remains in the frame.
    m_pMain->SetActiveSurfaceList(order.data(), static_cast<int>(order.size()));
    EXPECT_MATCHES_REFERENCE("frame_image_only_ecg_top", capture.CaptureFrame(true));
}

TEST_F(ImageCaptureTest, AFrameLaysTheFreshlyPaintedGuiOverTheUltrasoundSurfaces)
{
    UImageCapture capture(&kCapture);
    capture.Initialize();
    // Initialize has sent this list to the screen. The system child's type comes first because
    // that widget lies inside kCapture; 17 and 144 are listed without regard to the rectangle, as
    // the past-edge test shows.
    const std::vector<int> listed = {kSysChildType, 17, 144};
    EXPECT_EQ(m_pScreen->GetUiMaskList(), listed);
    UImage& frame = capture.CaptureFrame(false);
    EXPECT_MATCHES_REFERENCE("frame_gui", frame);
    // The stored-image colours were asked for while painting, and reset.
    ASSERT_FALSE(m_Views[0]->modes.empty());
    // The view notes the painter's run mode at each painting, so the last entry tells which mode
    // the capture had set. The check before it matters, since back() on an empty vector is
    // undefined.
    EXPECT_EQ(m_Views[0]->modes.back(), UPainter::PaintRunMode_Reversed);
    EXPECT_EQ(UPainter::GetRunMode(), UPainter::PaintRunMode_Normal);
    EXPECT_TRUE(m_pSysChild->modes.empty()) << "the system child inside the capture is left out";

    // The mask list lives in the screen and not in the capture, so it stays in force for later
    // capture paintings until Cleanup takes it back.
    capture.Cleanup();
    EXPECT_TRUE(m_pScreen->GetUiMaskList().empty());
}

// Leaving the rectangle out and passing a null pointer must both end in the full 40 x 30 screen.
TEST_F(ImageCaptureTest, TheWholeScreenRectangleIsTheDefault)
{
    UImageCapture capture;
    EXPECT_EQ(capture.GetRect(), URect(0, 0, W, H));
    capture.Initialize();
    EXPECT_MATCHES_REFERENCE("frame_gui_whole", capture.CaptureFrame(false));
    UImageCapture fromNull(nullptr);
    EXPECT_EQ(fromNull.GetRect(), URect(0, 0, W, H));
}

TEST_F(ImageCaptureTest, ARectangleReachingPastTheScreenReadsAndWritesOnlyInsideTheImages)
{
    // Stands before the capture is built, so that assertions from the constructor and from
    // Initialize would be counted too. Hanging over an edge is allowed as long as the rectangle is
    // not larger than the screen, hence the count of 0 at the end.
    ScopedAssertRecorder asserts;
    UImageCapture capture(&kPastEdge);
    capture.Initialize();
    const std::vector<int> listed = {17, 144};
    EXPECT_EQ(m_pScreen->GetUiMaskList(), listed) << "the system child is not inside this rectangle";
    EXPECT_MATCHES_REFERENCE("frame_gui_past_edge", capture.CaptureFrame(false));
    EXPECT_MATCHES_REFERENCE("mask_past_edge", capture.CaptureImageMask());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ImageCaptureTest, ARectangleWiderThanTheScreenIsReportedAndFilledOnlyWhereTheScreenIs)
{
    ScopedAssertRecorder asserts;
    // 50 pixels wide on a screen of 40, so the screen-sized picture cannot fill a row of the
    // frame.
    const URect wide(0, 0, W + 10, H);
    UImageCapture capture(&wide);
    capture.Initialize();
    const UImage& frame = capture.CaptureFrame(false);
    ASSERT_EQ(frame.Width(), W + 10);
    // Checked before the second capture starts, so the one report belongs to the wide rectangle.
    EXPECT_EQ(asserts.Count(), 1u) << "the screen-sized picture is smaller than the frame";
    // A second capture object takes the reference picture, so that doing so cannot overwrite the
    // first frame, which is held by reference.
    UImageCapture whole;
    whole.Initialize();
    const UImage& reference = whole.CaptureFrame(false);
    // The two pictures have different row lengths: pixel (x, y) is at y * 50 + x in the frame and
    // at y * 40 + x in the reference. Columns 40 to 49 have no screen behind them and must be 0.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W + 10; ++x)
            ASSERT_EQ(frame.Data()[y * (W + 10) + x], x < W ? reference.Data()[y * W + x] : 0u) << x << ", " << y;
}

// The system child is left out when it lies wholly inside the capture rectangle, shared edges
// included. With the capture at (5, 4, 32, 25), a right edge of 32 is still inside, while 33
// reaches out and keeps the child in the picture.
TEST_F(ImageCaptureTest, TheSystemChildStaysInTheCaptureWhenItReachesOnePixelOut)
{
    struct Case
    {
        URect child;
        bool leftOut;
    };
    const Case cases[] = {
        {URect(26, 11, 32, 16), true},
        {URect(5, 4, 32, 25), true},  // exactly the capture rectangle
        {URect(26, 11, 33, 16), false}, // one past the right edge
        {URect(4, 11, 10, 16), false},  // one before the left edge
        {URect(26, 3, 32, 16), false},  // one above
        {URect(26, 11, 32, 26), false}, // one below
    };
    for (const Case& c : cases)
    {
        m_pSysChild->SetPosi(static_cast<short>(c.child.Left()), static_cast<short>(c.child.Top()));
        m_pSysChild->SetWidth(static_cast<short>(c.child.Width()));
        m_pSysChild->SetHeight(static_cast<short>(c.child.Height()));
        // Confirms that position and size, set one by one, give the rectangle of the case;
        // otherwise the checks below would test some other placement.
        ASSERT_EQ(m_pSysChild->GetBoundRect(), c.child);
        UImageCapture capture(&kCapture);
        // The mask list is made here from where the child stands now, so the child must be moved
        // before this call and each case needs its own Initialize.
        capture.Initialize();
        const std::vector<int>& listed = m_pScreen->GetUiMaskList();
        // Counting, instead of searching, also catches a type that is listed twice.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), kSysChildType), c.leftOut ? 1 : 0);
        // Drops the modes noted by earlier paintings. After the frame, an empty list then means
        // that the child was not painted in it.
        m_pSysChild->modes.clear();
        capture.CaptureFrame(false);
        EXPECT_EQ(m_pSysChild->modes.empty(), c.leftOut);
        // Empties the screen's list, so that the next case does not start with this one's entries.
        capture.Cleanup();
    }
}

TEST_F(ImageCaptureTest, TheSpecialModeFramePaintsWhiteTextBetweenItsTwoNotices)
{
    class Listener : public UObject
    {
    public:
        // Keeps a reference to the caller's log, so the log must be declared before the listener
        // and outlive it.
        explicit Listener(std::vector<std::string>& log) : m_Log(log)
        {
            SubscribeMessage(UImageCapture::PUB_SPECIAL_CAPTURE_BEGIN);
            SubscribeMessage(UImageCapture::PUB_SPECIAL_CAPTURE_END);
        }
        // Adds two entries for a notice: its name and the run mode at that moment. Since two
        // publications are subscribed, whatever is not the begin notice can be logged as the end.
        void HandleSubscribedMessage(UMessage* msg) override
        {
            m_Log.push_back(msg->Message == UImageCapture::PUB_SPECIAL_CAPTURE_BEGIN ? "begin" : "end");
            m_Log.push_back("mode " + std::to_string(UPainter::GetRunMode()));
        }

    private:
        std::vector<std::string>& m_Log;
    };
    std::vector<std::string> log;
    Listener listener(log);
    UImageCapture capture(&kCapture);
    capture.Initialize();
    m_Views[0]->modes.clear();
    // The same reference as for an ordinary frame, although that one is painted in the reversed
    // mode. The scene's pixels do not depend on the run mode, so the mode is checked through what
    // the view recorded.
    EXPECT_MATCHES_REFERENCE("frame_gui", capture.SpecialModeCaptureFrame(false));
    // Mode 0 at both notices shows that the white-text mode is set after the begin notice and put
    // back before the end notice.
    const std::vector<std::string> expected = {"begin", "mode 0", "end", "mode 0"};
    EXPECT_EQ(log, expected);
    ASSERT_FALSE(m_Views[0]->modes.empty());
    EXPECT_EQ(m_Views[0]->modes.back(), UPainter::PaintRunMode_WhiteText);

    log.clear();
    capture.SpecialModeCaptureFrame(true);
    EXPECT_TRUE(log.empty()) << "an image-only frame paints no GUI";
}

TEST_F(ImageCaptureTest, InBackDisplayModeTheGuiComesFromItsSurfaceWithoutFreshPainting)
{
    // The flag is static and not part of the capture, so it is set before the capture is created
    // and holds for whatever reads it from here on.
    RudevUrudev::s_IsBackZuvavir = true;
    UImageCapture capture(&kCapture);
    capture.Initialize();
    const int before = TotalPaints();
    EXPECT_MATCHES_REFERENCE("frame_back_mode", capture.CaptureFrame(false));
    // Back display mode must not change an image-only frame, so this is the reference of the
    // normal mode.
    EXPECT_MATCHES_REFERENCE("frame_image_only", capture.CaptureFrame(true));
    EXPECT_EQ(TotalPaints(), before);
}

TEST_F(ImageCaptureTest, TheMaskIsWhiteOverImageDataAndImageRegionsOnly)
{
    UImageCapture capture(&kCapture);
    // Taken without Initialize: the mask does not need the screen's list of left-out types.
    UImage& mask = capture.CaptureImageMask();
    EXPECT_MATCHES_REFERENCE("mask", mask);
}

// What counts is the whole 32-bit value, so opaque black is image data because of its alpha, and
// so is a pixel with alpha 0 and a colour of 1. Right and bottom are exclusive: in (5, 4, 32, 25)
// the last pixel inside is (31, 24), and (32, 24) is already outside.
TEST_F(ImageCaptureTest, ImageDataIsAnyNonZeroPixelInsideTheRectangle)
{
    struct Case
    {
        const char* what;
        int x, y;
        unsigned colour;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", -1, -1, 0, false},
        {"opaque black inside", 10, 10, 0xFF000000u, true},
        {"a transparent near-black inside", 31, 24, 0x00000001u, true},
        {"opaque white just outside", 32, 24, 0xFFFFFFFFu, false},
        {"opaque white above", 10, 3, 0xFFFFFFFFu, false},
    };
    UImageCapture capture(&kCapture);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_pMain->FillSurface(UGlobalSurface::IMG, 0u, nullptr));
        // A negative x stands for the case that draws no dot and leaves the surface at zero.
        if (c.x >= 0)
        {
            // Right and bottom are exclusive, so this rectangle covers exactly one pixel.
            RECT dot{c.x, c.y, c.x + 1, c.y + 1};
            ASSERT_TRUE(m_pMain->FillSurface(UGlobalSurface::IMG, c.colour, &dot));
        }
        EXPECT_EQ(capture.HasImageData(), c.expected) << c.what;
    }
    // The other surfaces do not count.
    ASSERT_TRUE(m_pMain->FillSurface(UGlobalSurface::IMG, 0u, nullptr));
    // The image surface has just been zeroed, so a result of true could come from nothing but the
    // GUI surface.
    ASSERT_TRUE(m_pMain->FillSurface(UGlobalSurface::GUI, 0xFFFFFFFFu, nullptr));
    EXPECT_FALSE(capture.HasImageData());
}

TEST_F(ImageCaptureTest, SnapshotsAreTheDisplaysOwnReadBack)
{
    std::vector<uint32_t> main(static_cast<size_t>(W) * H);
    // Read straight from the display into a buffer of screen size; the snapshots below are
    // measured against these pixels.
    m_pMain->CaptureScreen(false, reinterpret_cast<int*>(main.data()), 0, 0);
    UImageCapture capture;
    const UImage& whole = capture.CaptureSnapShot(false);
    ASSERT_EQ(whole.Width(), W);
    ASSERT_EQ(whole.Height(), H);
    EXPECT_TRUE(std::equal(main.begin(), main.end(), whole.Data()));

    // The left edge is 5 pixels off the screen. Clamped to 0 it leaves a width of 12, not 17, and
    // row 0 of the region is row 3 of the screen.
    URect rect(-5, 3, 12, 20);
    const UImage& region = capture.CaptureSnapShot(rect, true);
    EXPECT_EQ(rect, URect(0, 3, 12, 20)) << "the caller's rectangle is clamped in place";
    ASSERT_EQ(region.Width(), 12);
    ASSERT_EQ(region.Height(), 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(region.Data()[y * 12 + x], main[static_cast<size_t>(y + 3) * W + x]) << x << ", " << y;

    // Clamped from the other side: 60 becomes 40 and 50 becomes 30, which leaves the 10 x 5 corner
    // that begins at screen pixel (30, 25).
    URect past(30, 25, 60, 50);
    const UImage& corner = capture.CaptureSnapShot(past, false);
    EXPECT_EQ(past, URect(30, 25, W, H));
    ASSERT_EQ(corner.Width(), 10);
    ASSERT_EQ(corner.Height(), 5);
    EXPECT_EQ(corner.Data()[0], main[static_cast<size_t>(25) * W + 30]);

    // The touch display has its own size, so it gets its own buffer and is compared over TW x TH
    // pixels.
    std::vector<uint32_t> touch(static_cast<size_t>(TW) * TH);
    m_pTouch->CaptureScreen(false, reinterpret_cast<int*>(touch.data()), 0, 0);
    const UImage& pad = capture.CaptureSnapShotForTouchView(false);
    ASSERT_EQ(pad.Width(), TW);
    ASSERT_EQ(pad.Height(), TH);
    EXPECT_TRUE(std::equal(touch.begin(), touch.end(), pad.Data()));
}

// The four rectangles lie left, right, above and below. Clamping just the left edge of the first,
// (-20, 2, -5, 10), to 0 would give a width of -5, so the test asks for an empty size that is not
// negative either.
TEST_F(ImageCaptureTest, ARegionWhollyOffTheScreenGivesAnEmptySnapshot)
{
    UImageCapture capture;
    const URect offScreen[] = {URect(-20, 2, -5, 10), URect(45, 2, 60, 10), URect(3, -30, 10, -1),
                               URect(3, 31, 10, 40)};
    // Copied by value, because CaptureSnapShot clamps the rectangle it is given in place and the
    // array is const.
    for (URect rect : offScreen)
    {
        const UImage& region = capture.CaptureSnapShot(rect, false);
        EXPECT_TRUE(region.Width() <= 0 || region.Height() <= 0);
        EXPECT_GE(region.Width(), 0);
        EXPECT_GE(region.Height(), 0);
    }
}

TEST_F(ImageCaptureTest, ASnapshotOfADisplayOfAnotherSizeKeepsWhatBothShare)
{
    // The layout now says 44 x 28 while the display still has 40 x 30 pixels. The snapshot takes
    // its size from the layout, its pixels come from the shared 40 x 28 area, and columns 40 to 43
    // stay 0.
    ScopedScreenSizes::Layout()->SetScreenWidth(W + 4);
    ScopedScreenSizes::Layout()->SetScreenHeight(H - 2);
    std::vector<uint32_t> main(static_cast<size_t>(W) * H);
    m_pMain->CaptureScreen(false, reinterpret_cast<int*>(main.data()), 0, 0);
    UImageCapture capture;
    const UImage& whole = capture.CaptureSnapShot(false);
    ASSERT_EQ(whole.Width(), W + 4);
    ASSERT_EQ(whole.Height(), H - 2);
    for (int y = 0; y < H - 2; ++y)
        for (int x = 0; x < W + 4; ++x)
            ASSERT_EQ(whole.Data()[y * (W + 4) + x], x < W ? main[static_cast<size_t>(y) * W + x] : 0u)
                << x << ", " << y;
}

TEST_F(ImageCaptureTest, WithoutDisplaysEveryImageStaysZero)
{
    UDisplayDeviceManager::CloseDisplalyDevices();
    // The displays are closed, so the fixture's pointers to them are dropped and nothing can reach
    // a closed device through them.
    m_pMain = m_pTouch = nullptr;
    UImageCapture capture(&kCapture);
    capture.Initialize();
    const UImage& frame = capture.CaptureFrame(true);
    EXPECT_TRUE(std::all_of(frame.Data(), frame.Data() + frame.Width() * frame.Height(),
                            [](unsigned p) { return p == 0; }));
    EXPECT_FALSE(capture.HasImageData());
    const UImage& snap = capture.CaptureSnapShot(false);
    EXPECT_TRUE(std::all_of(snap.Data(), snap.Data() + snap.Width() * snap.Height(),
                            [](unsigned p) { return p == 0; }));
}

TEST_F(ImageCaptureTest, TouchPadFramesLayTheSurfacesOverTheOpaqueBackground)
{
    // Takes the id of the second screen, so the repaint request that the touch-pad capture sends
    // to that id lands in this list.
    Recorder second(UTouchPadImageCapture::Id_SecondScreen);
    UTouchPadImageCapture capture;
    EXPECT_EQ(capture.GetRect(), URect(0, 0, TW, TH));
    capture.Initialize();
    EXPECT_MATCHES_REFERENCE("touchpad_all", capture.CaptureFrame(false));
    EXPECT_EQ(second.messages, std::vector<int>{UTouchPadImageCapture::MSG_REPAINT_NOW});
    EXPECT_MATCHES_REFERENCE("touchpad_skip_top", capture.CaptureFrame(true));
    // The list is not cleared between the steps, so a size of 1 means that nothing has arrived
    // since the first frame.
    EXPECT_EQ(second.messages.size(), 1u) << "no repaint when the topmost surface is left out";
    capture.Cleanup();
    EXPECT_EQ(second.messages.size(), 1u) << "the clean-up repaints the main screen";
}
} // namespace

#undef EXPECT_MATCHES_REFERENCE
