// The zoomed screen picture (fitting, letterbox, frame reuse, the return
// button and the close requests) and the rotated picture (canvas, turns
// against cairo, clip region against a per-pixel map, nothing before a
// picture is loaded).

#include "RecordingParentTest.h"
#include "ReferenceImage.h"
#include "RudevUrudev.h"
#include "ScopedClipRectPool.h"
#include "UAbstractZoomScrnPicCtrl.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UDIB.h"
#include "UFilterZoomStrategy.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMail.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URegion.h"
#include "URotatePicture.h"
#include "UZoomScrnPic.h"
#include "UZoomScrnPicCtrl.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedDlgCtrlFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Exercises two kinds of picture widget and judges them mainly by the pixels in their buffers.
// Source pictures come from Pattern, so a wrong offset, stride or turn changes the values found at
// a place. Expected results are worked out by hand, taken from a direct call of the zoom strategy,
// or produced by Python models that read and write .argb files beside the test binary. Close
// requests are checked by draining the global mailbox, and null or premature calls by the names
// the assert recorder collects.
constexpr unsigned kBackground = 0xFF010101;
constexpr int kProxyId = 0x1A02;

// An opaque picture whose pixels tell their place.
UImage Pattern(int w, int h)
{
    // Red steps by 5 per column, green by 7 per row, and blue mixes both, each cut to a byte.
    // Pixel (20, 10) has red 100, green 70 and blue 91, so it is 0xFF64465B. No pixel is pure
    // black, since blue is 1 wherever red and green are both 0.
    std::vector<unsigned> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<unsigned>((x * 5) & 0xFF) << 16 |
                                                     static_cast<unsigned>((y * 7) & 0xFF) << 8 |
                                                     static_cast<unsigned>(((x + y) * 3 + 1) & 0xFF);
    return UImage(w, h, pixels.data(), 0);
}

// Copies the pixels row after row as one run of Width x Height words, the layout in which pictures
// are written to file and compared.
std::vector<uint32_t> Words(const UImage& image)
{
    return std::vector<uint32_t>(image.Data(), image.Data() + image.Width() * image.Height());
}

// Makes plain buttons for the control under test.
class PicturesButtonFactory : public UCtrlAbstractFactory
{
public:
    PicturesButtonFactory() : UCtrlAbstractFactory(static_cast<UUIStyleType>(0)) {}
    UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UButton(parent, id, x, y, width, height);
    }
};

// Has no behaviour of its own. It lends its id to the control, so that mail addressed to the proxy
// can be told from other mail.
class PicturesProxy : public UObject
{
public:
    PicturesProxy() : UObject(nullptr, kProxyId) {}
};

// Takes every waiting message out, in the order the box gives them. Reading therefore also empties
// the box, and a call whose result is dropped serves to discard earlier mail.
std::vector<UMessage> Mailbox()
{
    std::vector<UMessage> out;
    UMessage m{};
    while (UMail::TheMailBox.Get(m))
        out.push_back(m);
    return out;
}
} // namespace

class PicturesTest : public RecordingParentTest
{
protected:

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // widgets and regions a test body keeps on its stack.
    ScopedClipRectPool m_Pool{65536};
};

// A picture that fits is not enlarged. 100 x 50 in 400 x 300 leaves margins of (400 - 100) / 2 =
// 150 columns and (300 - 50) / 2 = 125 rows, and the checks below index the frame as row * 400 +
// column.
TEST_F(PicturesTest, ASmallPictureIsCentredUnscaledOnTheBackground)
{
    UAbstractZoomScrnPicCtrl ctrl(m_pParent.get(), 0, 0, 0, 400, 300);
    UImage picture = Pattern(100, 50);
    // These two pixels pin how a missing alpha is treated: pure black comes out as the background
    // colour, any other colour keeps its value and becomes opaque.
    picture.Data()[0] = 0;            // pure black without alpha
    picture.Data()[1] = 0x00123456;   // no alpha
    ctrl.ChangeImage(&picture);
    const UImage* frame = ctrl.GetPicture()->GetFrameImage();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Width(), 400);
    ASSERT_EQ(frame->Height(), 300);
    // The picture widget must paint from the frame's own buffer; otherwise the checks on the frame
    // would say nothing about what is shown.
    EXPECT_EQ(ctrl.GetPicture()->GetPicData(), frame->Data());
    const unsigned* f = frame->Data();
    EXPECT_EQ(f[0], kBackground);
    // The neighbours just left of and just above the first picture pixel, at column 149 and row
    // 124, must still be background. An offset wrong by one shows here.
    EXPECT_EQ(f[125 * 400 + 149], kBackground);
    EXPECT_EQ(f[124 * 400 + 150], kBackground);
    EXPECT_EQ(f[125 * 400 + 150], kBackground); // the black pixel
    EXPECT_EQ(f[125 * 400 + 151], 0xFF123456u);
    EXPECT_EQ(f[(125 + 10) * 400 + 150 + 20], picture.Data()[10 * 100 + 20]);
    EXPECT_EQ(f[(125 + 49) * 400 + 150 + 99], picture.Data()[49 * 100 + 99]);
    // The picture ends at row 174 and column 249, so row 175 and column 250 are the first
    // background beyond it.
    EXPECT_EQ(f[(125 + 50) * 400 + 150 + 99], kBackground);
    EXPECT_EQ(f[(125 + 49) * 400 + 250], kBackground);
}

TEST_F(PicturesTest, ALargePictureIsReducedAndLetterboxedByTheRule)
{
    // The smaller of the two side ratios decides. 800 x 600 in 400 x 400 halves to 400 x 300, and
    // 90 x 300 in 200 x 100 takes a third, 30 x 100. In the last case only the width is too large:
    // 200 / 250 = 0.8 gives 200 x 32.
    const struct
    {
        const char* name;
        int w, h, areaW, areaH;
        int fitW, fitH;
    } cases[] = {
        {"wide", 800, 600, 400, 400, 400, 300},
        {"tall", 90, 300, 200, 100, 30, 100},
        {"one_side", 250, 40, 200, 120, 200, 32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UAbstractZoomScrnPicCtrl ctrl(m_pParent.get(), 0, 0, 0, static_cast<short>(c.areaW),
                                      static_cast<short>(c.areaH));
        const UImage picture = Pattern(c.w, c.h);
        ctrl.ChangeImage(const_cast<UImage*>(&picture));
        const UImage* frame = ctrl.GetPicture()->GetFrameImage();
        ASSERT_NE(frame, nullptr);

        // The fitted picture as the zoom strategy makes it.
        UDIB dib(c.h, c.w, 24, nullptr);
        // The DIB takes its height before its width. At 24 bits a pixel it carries no alpha, which
        // loses nothing here because Pattern is opaque.
        picture.ToDIB(&dib, 3);
        short outW = 0;
        short outH = 0;
        // Zoom hands over the result, so it is held in a unique_ptr. It gets the same area as the
        // control, which lets the model start from the fitted pixels and add just the borders.
        std::unique_ptr<UDIB> scaled(UFilterZoomStrategy(1).Zoom(dib, static_cast<short>(c.areaW),
                                                                  static_cast<short>(c.areaH), outW, outH, true));
        ASSERT_NE(scaled, nullptr);
        const UImage fitted(*scaled);
        EXPECT_EQ(fitted.Width(), c.fitW);
        EXPECT_EQ(fitted.Height(), c.fitH);
        // The case name is part of each file name, so the cases do not overwrite one another's
        // files.
        const std::string in = std::string(TEST_BINARY_DIR) + "/" + c.name + ".fitted.argb";
        const std::string out = std::string(TEST_BINARY_DIR) + "/" + c.name + ".frame.argb";
        WriteArgb(in, Words(fitted));
        // The model has to succeed before its output is read. Going on after a failure could
        // compare against a file left by an earlier run.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("pictures/letterbox_model.py"), std::to_string(c.areaW),
                              std::to_string(c.areaH), in, std::to_string(fitted.Width()),
                              std::to_string(fitted.Height()), out}),
                  0);
        EXPECT_EQ(DiffPictures("pictures", "letterbox_model.py", c.name, Words(*frame), ReadArgb(out), c.areaW,
                               c.areaH),
                  0);
    }
}

TEST_F(PicturesTest, ASecondPictureReusesAndFullyOverwritesTheFrame)
{
    UAbstractZoomScrnPicCtrl ctrl(m_pParent.get(), 0, 0, 0, 200, 100);
    UImage first = Pattern(200, 100);
    ctrl.ChangeImage(&first);
    // The frame and its pixel address are noted before the second change. Reuse means that both
    // stay the same, and the later checks read through these very pointers.
    const UImage* frame = ctrl.GetPicture()->GetFrameImage();
    const unsigned* pixels = frame->Data();
    UImage second = Pattern(10, 10);
    ctrl.ChangeImage(&second);
    EXPECT_EQ(ctrl.GetPicture()->GetFrameImage(), frame);
    EXPECT_EQ(frame->Data(), pixels);
    int background = 0;
    // No pixel of the 10 x 10 pattern equals the background, as its red values are multiples of 5
    // up to 45. The count must thus be exactly 20000 - 100 = 19900, and any remnant of the first
    // picture, which filled the frame, lowers it.
    for (int i = 0; i < 200 * 100; ++i)
        background += pixels[i] == kBackground;
    EXPECT_EQ(background, 200 * 100 - 10 * 10);
    // The new picture starts at column (200 - 10) / 2 = 95 and row (100 - 10) / 2 = 45.
    EXPECT_EQ(pixels[45 * 200 + 95], second.Data()[0]);

    // No picture: reported, nothing changes.
    ScopedAssertRecorder asserts;
    // The control and its picture are each called with null. Each call gives one report, and the
    // pixel checked afterwards shows that the frame kept the second picture.
    ctrl.ChangeImage(nullptr);
    ctrl.GetPicture()->ChangeImage(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_image", "p_image"}));
    EXPECT_EQ(pixels[45 * 200 + 95], second.Data()[0]);
}

TEST_F(PicturesTest, TheReturnButtonAndThePublishedCloseTellTheProxy)
{
    PicturesButtonFactory factory;
    // The factory has to be installed before the control is constructed, because the return button
    // is already expected right after construction.
    ScopedDlgCtrlFactory installed(&factory);
    {
        PicturesProxy proxy;
        UZoomScrnPicCtrl ctrl(m_pParent.get(), 0, 0, 0, 200, 100, &proxy);
        UButton* exit = ctrl.GetExitButton();
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->GetId(), 0x1004002);
        EXPECT_STREQ(exit->GetCaption(), "Return");
        ctrl.SetReturnBtnVisible(false);
        EXPECT_FALSE(exit->GetCanBeVisible());
        ctrl.SetReturnBtnVisible(true);
        EXPECT_TRUE(exit->GetCanBeVisible());
        // Drops whatever construction and the visibility calls posted, so that the count below
        // covers the three requests alone.
        Mailbox();

        // The click and the message after it differ just in their second value. Only 0x1002004
        // from the button counts as a request to close.
        UChildMessage click{0x1004002, 0x1002004, 0, 0, 0};
        ctrl.HandleChildMessage(&click);
        UChildMessage other{0x1004002, 0x1002009, 0, 0, 0};
        ctrl.HandleChildMessage(&other);
        UMessage published{};
        published.Message = 0x1000008;
        // The published close carries the same message number that the proxy is sent, and it must
        // be marked as processed once handled.
        ctrl.HandleSubscribedMessage(&published);
        EXPECT_TRUE(UMail::MessageBeenProcessed(&published));
        // Other child mail goes on as the object's; only the two close
        // requests reach the proxy.
        int toProxy = 0;
        for (const UMessage& m : Mailbox())
            toProxy += m.ReceiverId() == kProxyId && m.Message == 0x1000008;
        // One from the click and one from the published message. The other child message must add
        // none.
        EXPECT_EQ(toProxy, 2);
    }
    {
        // With no proxy a click is reported and posts nothing at all, so the mailbox stays empty.
        UZoomScrnPicCtrl lonely(m_pParent.get(), 0, 0, 0, 200, 100, nullptr);
        ScopedAssertRecorder asserts;
        UChildMessage click{0x1004002, 0x1002004, 0, 0, 0};
        lonely.HandleChildMessage(&click);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pProxy"}));
        EXPECT_TRUE(Mailbox().empty());
    }
}

TEST_F(PicturesTest, AReturnButtonIsNeededToShowOrHideIt)
{
    // With no factory installed the control is built without a return button.
    ScopedDlgCtrlFactory none(nullptr);
    ScopedAssertRecorder asserts;
    UZoomScrnPicCtrl ctrl(m_pParent.get(), 0, 0, 0, 200, 100, nullptr);
    EXPECT_EQ(ctrl.GetExitButton(), nullptr);
    // Reports made during construction are dropped here, so that the check sees just the one from
    // SetReturnBtnVisible.
    asserts.Clear();
    ctrl.SetReturnBtnVisible(true);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pExitBtn"}));
}

TEST_F(PicturesTest, ThePictureSitsUnscaledInTheMiddleOfItsCanvas)
{
    // The canvas is a square whose side is the longer picture side times the factor, 100 x 1.5 =
    // 150. Loading also resizes the widget from 5 x 5 to the canvas.
    URotatePicture rotated(m_pParent.get(), 0, 10, 20, 5, 5, 1.5);
    UImage picture = Pattern(100, 50);
    rotated.LoadPicture(&picture);
    EXPECT_EQ(rotated.GetCanvasWidth(), 150);
    EXPECT_EQ(rotated.GetCanvasHeight(), 150);
    EXPECT_EQ(rotated.GetWidth(), 150);
    EXPECT_EQ(rotated.GetHeight(), 150);
    const unsigned* canvas = rotated.GetCanvas();
    ASSERT_NE(canvas, nullptr);
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
        {
            // The margins are (150 - 100) / 2 = 25 columns and (150 - 50) / 2 = 50 rows. Outside
            // the picture the canvas is fully transparent, value 0.
            const bool inside = x >= 25 && x < 125 && y >= 50 && y < 100;
            const unsigned expected = inside ? picture.Data()[(y - 50) * 100 + (x - 25)] : 0u;
            differing += canvas[y * 150 + x] != expected;
        }
    EXPECT_EQ(differing, 0);
    UPoint centre;
    rotated.GetCenterPoint(&centre);
    EXPECT_EQ(centre, UPoint(10 + 75, 20 + 75));
    // The caller's picture may go; the widget keeps its own pixels.
    picture = UImage();
    rotated.SetRotateAngle(0.3);
    EXPECT_DOUBLE_EQ(rotated.GetRotateAngle(), 0.3);
}

TEST_F(PicturesTest, TurningTwiceEqualsTurningOnce)
{
    // Each turn clears what the one before drew: from wider drawings to
    // narrower ones, and after turns the painter draws (unturned, a right
    // angle) or the quick turn does, the canvas must be that of one turn.
    const UImage picture = Pattern(60, 40);
    const struct
    {
        double first, second;
    } cases[] = {{0.5, 0.2}, {0.785, 0.1}, {0.0, 0.3}, {1.5707963267948966, 0.4}, {0.3, 0.0}, {2.4, -0.7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        // Both widgets get the same picture and factor and differ just in the number of turns, so
        // any differing pixel was left by the first turn.
        URotatePicture twice(nullptr, 0, 0, 0, 1, 1, 1.5);
        URotatePicture once(nullptr, 0, 0, 0, 1, 1, 1.5);
        twice.LoadPicture(&picture);
        once.LoadPicture(&picture);
        twice.SetRotateAngle(c.first);
        twice.SetRotateAngle(c.second);
        once.SetRotateAngle(c.second);
        const int n = twice.GetCanvasWidth() * twice.GetCanvasHeight();
        int differing = 0, drawn = 0;
        for (int i = 0; i < n; ++i)
        {
            differing += twice.GetCanvas()[i] != once.GetCanvas()[i];
            drawn += once.GetCanvas()[i] != 0;
        }
        EXPECT_EQ(differing, 0);
        // Two blank canvases would also be equal. More than half of the 2400 picture pixels must
        // be drawn for the comparison to mean anything.
        EXPECT_GT(drawn, 60 * 40 / 2);
        // The angle is absolute: 0.5 followed by 0.2 leaves 0.2, not 0.7.
        EXPECT_DOUBLE_EQ(twice.GetRotateAngle(), c.second);
    }
}

TEST_F(PicturesTest, TurnedPicturesMatchCairo)
{
    // The cases cover no turn, a small one, one a hair short of a right angle, a negative one past
    // it with odd sides, and varying alpha. The factor sets the canvas side, for instance (int)(47
    // x 1.5) = 70.
    const struct
    {
        const char* name;
        int w, h;
        double factor, angle;
        bool translucent;
    } cases[] = {
        {"rot_0", 40, 30, 1.5, 0.0, false},     {"rot_small", 40, 30, 1.5, 0.3, false},
        {"rot_right", 50, 20, 1.2, 1.5707963, false}, {"rot_back", 31, 47, 1.5, -2.5, false},
        {"rot_alpha", 36, 36, 1.5, 0.8, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UImage picture = Pattern(c.w, c.h);
        // Alpha runs through all 256 values, because 13 is odd and the picture has 1296 pixels.
        // The colour bits stay as they were and are not scaled by alpha.
        if (c.translucent)
            for (int i = 0; i < c.w * c.h; ++i)
                picture.Data()[i] = (picture.Data()[i] & 0x00FFFFFFu) | static_cast<unsigned>((i * 13) & 0xFF) << 24;
        URotatePicture rotated(nullptr, 0, 0, 0, 1, 1, c.factor);
        rotated.LoadPicture(&picture);
        rotated.SetRotateAngle(c.angle);
        const int side = rotated.GetCanvasWidth();
        const std::string in = std::string(TEST_BINARY_DIR) + "/" + c.name + ".src.argb";
        const std::string out = std::string(TEST_BINARY_DIR) + "/" + c.name + ".reference.argb";
        WriteArgb(in, Words(picture));
        char angle[32];
        // Seventeen significant digits carry a double over exactly. std::to_string would keep six
        // decimals and give the script a slightly different angle.
        std::snprintf(angle, sizeof(angle), "%.17g", c.angle);
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("pictures/rotate_ref.py"), std::to_string(side), in,
                              std::to_string(c.w), std::to_string(c.h), angle, out}),
                  0);
        const std::vector<uint32_t> actual(rotated.GetCanvas(), rotated.GetCanvas() + side * side);
        EXPECT_EQ(DiffPictures("pictures", "rotate_ref.py", c.name, actual, ReadArgb(out), side, side), 0);
    }
}

TEST_F(PicturesTest, TheClipRegionHoldsExactlyTheShownPixels)
{
    // The stripe in row 10 has the second mask's colour, so it belongs to the clip in the first
    // round and is cut out in the second. Row 20 tests the alpha half of the rule in both.
    for (unsigned mask : {0u, 0x123456u})
    {
        SCOPED_TRACE(mask);
        UImage picture = Pattern(50, 30);
        // A stripe of the mask colour, and one without alpha.
        for (int x = 0; x < 50; ++x)
        {
            picture.Data()[10 * 50 + x] = 0xFF123456u;
            picture.Data()[20 * 50 + x] = 0x00ABCDEFu;
        }
        URotatePicture rotated(m_pParent.get(), 0, 7, 9, 1, 1, 1.5);
        rotated.LoadPicture(&picture);
        rotated.SetMaskedBgColor(mask);
        rotated.SetRotateAngle(0.6);
        // The region is built from the canvas as it stands, so the mask colour and the angle must
        // be set first.
        rotated.GenerateClipRegion();
        const URegion& clip = rotated.GetClipRegion();
        const int side = rotated.GetCanvasWidth();
        const unsigned* canvas = rotated.GetCanvas();
        const UPoint* at = rotated.GetPosi();
        int wrong = 0;
        int shown = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const unsigned p = canvas[y * side + x];
                // A pixel is shown if it has any alpha and its colour is not the mask. The region
                // lies in the widget's parent coordinates, hence the position added in the lookup.
                const bool expected = (p >> 24) != 0 && (p & 0xFFFFFFu) != mask;
                shown += expected;
                wrong += clip.PtInRegion(at->GetX() + x, at->GetY() + y) != expected;
            }
        EXPECT_EQ(wrong, 0);
        // Guards against an empty canvas, for which an empty region would match everywhere.
        EXPECT_GT(shown, 500);
        EXPECT_FALSE(clip.PtInRegion(at->GetX() - 1, at->GetY() + side / 2));
        EXPECT_FALSE(clip.PtInRegion(at->GetX() + side, at->GetY() + side / 2));
    }
}

TEST_F(PicturesTest, BeforeAPictureNothingIsPaintedAndTheClipIsTheRectangle)
{
    URotatePicture rotated(m_pParent.get(), 0, 3, 4, 20, 10, 1.5);
    ScopedAssertRecorder asserts;
    // Each of the three calls lacks something it needs, a loaded picture or a non-null argument,
    // and is reported once, in call order.
    rotated.SetRotateAngle(1.0);
    rotated.LoadPicture(nullptr);
    rotated.SetPicDataPtr(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pZavazevPainter", "img", "pic_struct"}));
    // With no canvas to scan, the region falls back to the widget's 20 x 10 rectangle.
    rotated.GenerateClipRegion();
    const URegion& clip = rotated.GetClipRegion();
    EXPECT_EQ(clip.GetBoundRect().Width(), 20);
    EXPECT_EQ(clip.GetBoundRect().Height(), 10);
    EXPECT_TRUE(clip.RectAllInRegion(rotated.GetBoundRect()));

    // A uniform grey that the widget could not produce by chance shows whether painting touched a
    // single pixel.
    UImage image(30, 30, nullptr, 0);
    for (int i = 0; i < 900; ++i)
        image.Data()[i] = 0xFF777777u;
    {
        UImageDevice device(&image);
        URegion full(URect(0, 0, 30, 30));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        rotated.Paint(&painter);
    }
    for (int i = 0; i < 900; ++i)
        ASSERT_EQ(image.Data()[i], 0xFF777777u) << i;
}

TEST_F(PicturesTest, PaintingCopiesNoMoreThanTheCanvas)
{
    // With a factor of 1.0 the canvas is exactly the 12 x 12 picture, so canvas and picture
    // coordinates agree.
    URotatePicture rotated(m_pParent.get(), 0, 0, 0, 1, 1, 1.0);
    const UImage picture = Pattern(12, 12);
    rotated.LoadPicture(&picture);
    // A widget grown beyond its canvas, and one made smaller.
    for (short size : {40, 7})
    {
        SCOPED_TRACE(size);
        // Changing the size leaves the canvas at 12 x 12. At size 40 a copy of the whole widget
        // would read past the canvas; at size 7 a copy of the whole canvas would paint outside the
        // widget.
        rotated.SetWidth(size);
        rotated.SetHeight(size);
        // Each round paints into a new image, so the 12 x 12 pixels of the first cannot hide a
        // fault in the second.
        UImage image(40, 40, nullptr, 0);
        {
            UImageDevice device(&image);
            URegion full(URect(0, 0, 40, 40));
            UPainter painter(&device, &device, &full, 0, 0, &full);
            rotated.Paint(&painter);
        }
        const int drawn = std::min<int>(size, 12);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // The limit is the smaller of widget and canvas, 12 and then 7. The picture is
                // read just inside it, which keeps the index within its 144 pixels.
                const unsigned expected = x < drawn && y < drawn ? picture.Data()[y * 12 + x] : 0u;
                ASSERT_EQ(image.Data()[y * 40 + x], expected) << x << "," << y;
            }
    }
}

TEST_F(PicturesTest, ACompiledInPictureTakesItsSizeFromItsBlock)
{
    // A 3 x 2 picture of the library's compiled-in encoding: 32-bit pixels
    // as blue, green, red, alpha.
    static const unsigned char block[3 + 3 * 2 * 4] = {
        1,    3,    2,    0x10, 0x20, 0x30, 0xFF, 0x11, 0x21, 0x31, 0xFF, 0x12, 0x22, 0x32, 0xFF,
        0x13, 0x23, 0x33, 0xFF, 0x14, 0x24, 0x34, 0xFF, 0x15, 0x25, 0x35, 0xFF};
    URotatePicture rotated(m_pParent.get(), 0, 0, 0, 1, 1, 1.5);
    rotated.SetPicDataPtr(block);
    // The larger of (int)(3 x 1.5) and (int)(2 x 1.5).
    ASSERT_EQ(rotated.GetCanvasWidth(), 4);
    ASSERT_EQ(rotated.GetCanvasHeight(), 4);
    const unsigned* canvas = rotated.GetCanvas();
    // Placed at ((4 - 3) / 2, (4 - 2) / 2) = (0, 1).
    EXPECT_EQ(canvas[0], 0u);
    // Canvas row 1, column 0 is the picture's first pixel. Column 2 of that row is its third, and
    // row 2, column 1 is its fifth.
    EXPECT_EQ(canvas[1 * 4 + 0], 0xFF302010u);
    EXPECT_EQ(canvas[1 * 4 + 2], 0xFF322212u);
    EXPECT_EQ(canvas[2 * 4 + 1], 0xFF342414u);
    // The odd spare column falls to the right of the picture and the second spare row below it;
    // both stay transparent.
    EXPECT_EQ(canvas[1 * 4 + 3], 0u);
    EXPECT_EQ(canvas[3 * 4 + 0], 0u);
}
