// The drawing and signature pads on a main screen: touch drags become
// segments, drawn pixel-exact as cairo from Python draws the same paths;
// undo in steps, clearing, emptiness; the signature cropped as Pillow
// crops the same capture.

#include "UColorChangableWidgetUIDel.h"
#include "UImage.h"
#include "UTouchPadDrawWidget.h"
#include "UTouchPadSignatureWidget.h"
#include "USignatureClipGenerater.h"
#include "UUIManager.h"

#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using touchtest::Gesture;
using touchtest::SendGesture;

constexpr short kPadScreenW = 640, kPadScreenH = 480;

struct PadSegment
{
    int x0, y0, x1, y1;
    unsigned colour;
};

std::string PadHex(unsigned v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

class DrawingPadTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        animtest::AnimationClockTest::SetUp();
        screen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::MainScreen,
                                                                 kPadScreenW, kPadScreenH);
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(7, new UColorChangableWidgetUIDel);
    }
    void TearDown() override
    {
        screen.reset();
        UUIManager::Instance()->ResetForTesting();
        animtest::AnimationClockTest::TearDown();
    }

    UGraphObject* AppLayer() { return screen->GetLayer(Layer_App); }

    // A drag through the points: the first event, one move per step, the
    // last event.
    template <class Pad> static void Drag(Pad& pad, const std::vector<std::pair<int, int>>& points)
    {
        SendGesture(pad, Gesture::First(points[0].first, points[0].second));
        for (size_t i = 1; i < points.size(); ++i)
            SendGesture(pad, Gesture::Move(points[i - 1].first, points[i - 1].second, points[i].first,
                                           points[i].second));
        SendGesture(pad, Gesture::Last(points.back().first, points.back().second));
    }

    // The reference of the segments (screen coordinates) on a pad at
    // (x, y) of w x h over the background.
    static std::vector<uint32_t> Reference(int x, int y, int w, int h, unsigned background,
                                           const std::vector<PadSegment>& segments)
    {
        std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("gestures/pad_strokes.py"), std::to_string(w),
                                         std::to_string(h), PadHex(background), "5"};
        for (const PadSegment& s : segments)
            args.push_back(std::to_string(s.x0 - x) + "," + std::to_string(s.y0 - y) + "," +
                           std::to_string(s.x1 - x) + "," + std::to_string(s.y1 - y) + "," +
                           PadHex(s.colour).substr(2));
        const std::string out = std::string(TEST_BINARY_DIR) + "/pad_reference.argb";
        args.push_back(out);
        EXPECT_EQ(RunProgram(args), 0);
        return ReadArgb(out);
    }

    static std::vector<uint32_t> Pixels(const UImage& image)
    {
        return std::vector<uint32_t>(image.Data(), image.Data() + image.Width() * image.Height());
    }

    ScopedClipRectPool pools{65536};
    std::unique_ptr<touchtest::TouchPadTestScreen> screen;
};
} // namespace

TEST_F(DrawingPadTest, DragMovesBecomeSegmentsDrawnAsCairoDrawsThem)
{
    constexpr int x = 30, y = 20, w = 120, h = 80;
    auto* pad = new UTouchPadDrawWidget(AppLayer(), 0, x, y, w, h);
    pad->Show();
    EXPECT_TRUE(pad->IsBlank());
    EXPECT_EQ(pad->GetBrushColor(), 0xFF000000u);

    // A press without a move draws nothing.
    SendGesture(*pad, Gesture::First(60, 50));
    SendGesture(*pad, Gesture::Last(60, 50));
    EXPECT_TRUE(pad->IsBlank());

    Drag(*pad, {{40, 30}, {100, 45}, {70, 90}});
    pad->SetBrushColor(0xFFD04010u);
    // The second drag leaves the pad on the right: clipped to it.
    Drag(*pad, {{50, 70}, {170, 60}});
    // A cancelled move and a move that is no drag add nothing.
    SendGesture(*pad, Gesture::Move(40, 40, 140, 90).Cancel());
    SendGesture(*pad, Gesture::Move(40, 40, 140, 90).NotOwn());
    EXPECT_EQ(pad->GetSegmentCount(), 3);

    // A child's gesture request is the pad's too.
    auto* child = new UWidget(pad, 0, 5, 5, 20, 20);
    child->Show();
    pad->SetBrushColor(0xFF20A060u);
    SendGesture(*child, Gesture::Move(35, 95, 135, 25));
    EXPECT_EQ(pad->GetSegmentCount(), 4);
    child->Hide();

    std::unique_ptr<UImage> canvas(pad->SaveCanvas());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->Width(), w);
    ASSERT_EQ(canvas->Height(), h);
    const std::vector<PadSegment> segments = {{40, 30, 100, 45, 0xFF000000u},
                                              {100, 45, 70, 90, 0xFF000000u},
                                              {50, 70, 170, 60, 0xFFD04010u},
                                              {35, 95, 135, 25, 0xFF20A060u}};
    const std::vector<uint32_t> expected = Reference(x, y, w, h, 0, segments);
    EXPECT_EQ(DiffPictures("gestures", "pad_strokes.py", "pad_strokes", Pixels(*canvas), expected, w, h), 0);
    delete pad;
}

TEST_F(DrawingPadTest, UndoInStepsAndClearing)
{
    auto* pad = new UTouchPadDrawWidget(AppLayer(), 0, 10, 10, 200, 100);
    pad->Show();
    EXPECT_EQ(pad->GetEveryTimeBackSteps(), 1);
    // Nothing to undo or clear yet.
    pad->ExecutePullback();
    pad->ClearCanvas();
    EXPECT_TRUE(pad->IsBlank());

    Drag(*pad, {{20, 20}, {60, 40}, {100, 20}});
    EXPECT_FALSE(pad->IsBlank());
    ASSERT_EQ(pad->GetSegmentCount(), 2);

    // A negative count removes nothing, 0 removes nothing, 1 the last one.
    pad->SetEveryTimeBackSteps(-2);
    pad->ExecutePullback();
    EXPECT_EQ(pad->GetSegmentCount(), 2);
    pad->SetEveryTimeBackSteps(0);
    pad->ExecutePullback();
    EXPECT_EQ(pad->GetSegmentCount(), 2);
    pad->SetEveryTimeBackSteps(1);
    pad->ExecutePullback();
    EXPECT_EQ(pad->GetSegmentCount(), 1);
    // What remains is the first segment: the picture shows it alone.
    std::unique_ptr<UImage> one(pad->SaveCanvas());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(DiffPictures("gestures", "pad_strokes.py", "pad_undo", Pixels(*one),
                           Reference(10, 10, 200, 100, 0, {{20, 20, 60, 40, 0xFF000000u}}), 200, 100),
              0);

    // 3 steps over 2 segments remove both.
    Drag(*pad, {{60, 40}, {100, 20}});
    ASSERT_EQ(pad->GetSegmentCount(), 2);
    pad->SetEveryTimeBackSteps(3);
    pad->ExecutePullback();
    EXPECT_EQ(pad->GetSegmentCount(), 0);
    EXPECT_TRUE(pad->IsBlank());
    std::unique_ptr<UImage> empty(pad->SaveCanvas());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Pixels(*empty), std::vector<uint32_t>(200 * 100, 0u));

    Drag(*pad, {{20, 80}, {180, 80}});
    EXPECT_FALSE(pad->IsBlank());
    pad->ClearCanvas();
    EXPECT_TRUE(pad->IsBlank());
    std::unique_ptr<UImage> cleared(pad->SaveCanvas());
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(Pixels(*cleared), std::vector<uint32_t>(200 * 100, 0u));
    delete pad;
}

TEST_F(DrawingPadTest, TheSignatureIsCroppedAsPillowCropsTheCapture)
{
    constexpr int w = 400, h = 200;
    constexpr unsigned kBackground = 0xFFF0E8D0u;
    auto* pad = new UTouchPadSignatureWidget(AppLayer(), 0, 100, 150, w, h);
    pad->Show();
    pad->SetBackGroundColor(kBackground);
    pad->SetSignatureColor(0xFF102080u);
    EXPECT_EQ(pad->GetBackGroundColor(), kBackground);

    // Blank: the crop finds no ink and gives one background pixel.
    ASSERT_TRUE(pad->IsBlank());
    std::unique_ptr<UImage> blank(pad->SaveSignatrue());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 1);
    EXPECT_EQ(blank->Height(), 1);
    EXPECT_EQ(*blank->GetAddr(0, 0), kBackground);

    Drag(*pad, {{250, 230}, {290, 210}, {320, 260}, {360, 220}});
    Drag(*pad, {{260, 270}, {380, 265}});
    std::unique_ptr<UImage> capture(pad->SaveCanvas());
    ASSERT_NE(capture, nullptr);
    const std::string capturePath = std::string(TEST_BINARY_DIR) + "/signature_capture.argb";
    const std::string cropPath = std::string(TEST_BINARY_DIR) + "/signature_crop.argb";
    WriteArgb(capturePath, Pixels(*capture));
    std::string box;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("gestures/signature_crop.py"), capturePath,
                          std::to_string(w), std::to_string(h), PadHex(kBackground), cropPath},
                         box),
              0);
    int left = 0, top = 0, right = 0, bottom = 0;
    std::istringstream(box) >> left >> top >> right >> bottom;
    // The ink lies well inside the pad: the crop is a real one.
    EXPECT_GT(left, 100);
    EXPECT_GT(top, 40);
    EXPECT_LT(right, 300);
    EXPECT_LT(bottom, 140);

    std::unique_ptr<UImage> signature(pad->SaveSignatrue());
    ASSERT_NE(signature, nullptr);
    ASSERT_EQ(signature->Width(), right - left);
    ASSERT_EQ(signature->Height(), bottom - top);
    EXPECT_EQ(Pixels(*signature), ReadArgb(cropPath));

    pad->ClearSignature();
    EXPECT_TRUE(pad->IsBlank());
    delete pad;
}

// Pictures take their pixels from the buffer pools.
class SignatureClipTest : public ::testing::Test
{
protected:
    ScopedClipRectPool pools{4096};
};

TEST_F(SignatureClipTest, BoundsOfTheInk)
{
    USignatureClipGenerater clip;
    EXPECT_EQ(clip.ClipImage(nullptr, 0), nullptr);
    UImage none;
    EXPECT_EQ(clip.ClipImage(&none, 0), nullptr);
    // One pixel of ink at each of two corners of a 5 x 4 picture, and a
    // single pixel in the last row and column.
    const struct
    {
        std::vector<std::pair<int, int>> ink;
        int left, top, right, bottom;
    } cases[] = {
        {{{1, 1}, {3, 2}}, 1, 1, 3, 2},
        {{{4, 3}}, 4, 3, 4, 3},
        {{{0, 0}}, 0, 0, 0, 0},
        {{{2, 0}, {0, 3}}, 0, 0, 2, 3},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned> pixels(5 * 4, 7u);
        for (const auto& [x, y] : c.ink)
            pixels[static_cast<size_t>(y) * 5 + x] = 0xFF000000u + static_cast<unsigned>(y * 5 + x);
        UImage picture(5, 4, pixels.data(), 5);
        std::unique_ptr<UImage> crop(clip.ClipImage(&picture, 7u));
        ASSERT_NE(crop, nullptr);
        ASSERT_EQ(crop->Width(), c.right - c.left + 1);
        ASSERT_EQ(crop->Height(), c.bottom - c.top + 1);
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x)
                EXPECT_EQ(*crop->GetAddr(x - c.left, y - c.top), pixels[static_cast<size_t>(y) * 5 + x]);
    }
}
