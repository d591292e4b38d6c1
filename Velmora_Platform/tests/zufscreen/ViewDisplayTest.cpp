// What the Qt view shows: a framework view drawn on the screen, translucent
// pixels written straight into the display buffer and the framework cursor
// above them, grabbed over a parent of known colour and compared with the
// straight-alpha blend of both buffers computed here; and frames whose size
// differs from the created screen's, which must not read past its buffer.

#include "ZufScreenTestSupport.h"

#include "UAbstractScreen.h"
#include "UBufferDevice.h"
#include "UCursor.h"
#include "UPainter.h"
#include "URectView.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UViewForZufScreen.h"
#include "UZufScreenRender.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using namespace zufscreen_test;

constexpr int kShownW = 180;
constexpr int kShownH = 120;
constexpr QRgb kParent = qRgb(40, 90, 150);
constexpr unsigned kViewColour = 0xFFD04020u;

// An opaque block of the framework.
class Block : public URectView
{
public:
    Block(UObject* parent) : URectView(parent, 0, 20, 30, 50, 40) {}
    ~Block() override { Hide(); }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(kViewColour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }
};

// `top` (0xAARRGGBB, straight alpha) over the opaque `under`, per channel.
QRgb Over(std::uint32_t top, QRgb under)
{
    const int a = static_cast<int>(top >> 24);
    auto channel = [a](int t, int u) { return (t * a + u * (255 - a) + 127) / 255; };
    return qRgb(channel(qRed(top), qRed(under)), channel(qGreen(top), qGreen(under)),
                channel(qBlue(top), qBlue(under)));
}

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The screen's cursor as an arrow at (140, 50), shown; null without one.
UCursor* ShowArrowCursor(UScreen* screen)
{
    UCursor* cursor = screen->GetCursor();
    if (cursor == nullptr)
        return nullptr;
    cursor->LoadStrategy(IDU_ARROW, 0xFF20F040u);
    cursor->SetPosi(140, 50);
    cursor->Show();
    return cursor;
}

TEST(ViewDisplayTest, TheViewShowsBothBuffersBlendedOverWhatLiesBelow)
{
    NoScreen();
    QWidget parent;
    parent.resize(kShownW, kShownH);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(kParent));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* view = new UViewForZufScreen(kShownW, kShownH, &parent);
    view->setGeometry(0, 0, kShownW, kShownH);
    parent.show();
    view->displayZufScreen(true);
    UScreen* screen = ZufScreenTestApp::Application()->GetScreen();
    ASSERT_NE(screen, nullptr);

    // A framework view, painted through the screen's own repaint.
    auto* block = new Block(screen->GetAppLayer());
    block->Show();
    Send(kScreenId, UAbstractScreen::MSG_REPAINT_NOW, 0);
    std::uint32_t* display = RudevUrudev::GetDisplayBuff();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display[(30 + 10) * kShownW + 20 + 10], kViewColour) << "the framework painted its block";

    // Translucent rows of every alpha, then the whole frame refreshed.
    for (int y = 90; y < 110; ++y)
        for (int x = 0; x < kShownW; ++x)
            display[y * kShownW + x] = (static_cast<std::uint32_t>(x * 255 / (kShownW - 1)) << 24) | 0x00F0E010u;
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);

    // The framework cursor, drawn into its own layer.
    UCursor* cursor = ShowArrowCursor(screen);
    ASSERT_NE(cursor, nullptr);
    UBufferDevice* cursorBuffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    ASSERT_NE(cursorBuffer, nullptr);

    const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width(), kShownW);
    ASSERT_EQ(shown.height(), kShownH);
    int cursorPixels = 0;
    for (int y = 0; y < kShownH; ++y)
        for (int x = 0; x < kShownW; ++x)
        {
            const std::uint32_t top = cursorBuffer->GetPixel(x, y);
            cursorPixels += top != 0 ? 1 : 0;
            const QRgb expected = Over(top, Over(display[y * kShownW + x], kParent));
            const int distance = Distance(shown.pixel(x, y), expected);
            EXPECT_LE(distance, 1) << "at " << x << "," << y;
            if (distance > 1)
                return;
        }
    EXPECT_GT(cursorPixels, 0) << "the cursor was drawn";
    // Hidden, the cursor layer holds nothing to draw.
    cursor->Hide();
    EXPECT_TRUE(view->GetCursorItem()->pixmap().isNull());
    delete block;
}

// The display buffer's pixels as the item must show them: Qt's own
// premultiplied conversion of the frame's width x height, read with the
// screen's width as stride.
void ExpectShownFrameIsTheBufferPremultiplied(UViewForZufScreen& view, int width, int height, int stride)
{
    const QImage straight(reinterpret_cast<const uchar*>(RudevUrudev::GetDisplayBuff()), width, height, stride * 4,
                          QImage::Format_ARGB32);
    const QImage expected = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shown = view.GetDisplayItem()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(width, height));
    ASSERT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

// Every alpha with varied channels, different on every row.
void FillEveryAlpha(int width, int height)
{
    std::uint32_t* display = RudevUrudev::GetDisplayBuff();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            display[y * width + x] = (static_cast<std::uint32_t>((x + 3 * y) & 0xFF) << 24) |
                                     (static_cast<std::uint32_t>((x * 7) & 0xFF) << 16) |
                                     (static_cast<std::uint32_t>((y * 13) & 0xFF) << 8) |
                                     static_cast<std::uint32_t>((x ^ y) & 0xFF);
}

TEST(ViewDisplayTest, AFrameIsShownAsTheBufferPremultipliedPixelForPixel)
{
    // Frames of many conversion bands with a short last one, of one row,
    // of one pixel, and of an odd size.
    const QSize sizes[] = {{700, 300}, {1500, 1}, {1, 1}, {33, 997}};
    for (const QSize& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        NoScreen();
        UViewForZufScreen view(size.width(), size.height(), nullptr);
        view.displayZufScreen(true);
        ASSERT_NE(RudevUrudev::GetDisplayBuff(), nullptr);
        FillEveryAlpha(size.width(), size.height());
        Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
        ExpectShownFrameIsTheBufferPremultiplied(view, size.width(), size.height(), size.width());
    }
    // A frame narrower than the screen is read with the screen's stride.
    NoScreen();
    UViewForZufScreen narrow(300, 200, nullptr);
    narrow.displayZufScreen(true);
    UViewForZufScreen wide(420, 260, nullptr);
    wide.displayZufScreen(true);
    ASSERT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), 420);
    narrow.displayZufScreen(true);
    FillEveryAlpha(420, 260);
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
    ExpectShownFrameIsTheBufferPremultiplied(narrow, 300, 200, 420);
}

// Two views of one frame, as two panels of a program have: the framework
// draws only what changes, so the view that takes the screen over shows
// the frame and the cursor as they stand at once, and so does the first
// one shown again after the other had the screen.
TEST(ViewDisplayTest, AViewThatTakesTheScreenOverShowsTheFrameAndTheCursorAtOnce)
{
    NoScreen();
    UViewForZufScreen first(kShownW, kShownH, nullptr);
    first.displayZufScreen(true);
    UScreen* screen = ZufScreenTestApp::Application()->GetScreen();
    ASSERT_NE(screen, nullptr);
    auto* block = new Block(screen->GetAppLayer());
    block->Show();
    Send(kScreenId, UAbstractScreen::MSG_REPAINT_NOW, 0);
    UCursor* cursor = ShowArrowCursor(screen);
    ASSERT_NE(cursor, nullptr);
    ASSERT_FALSE(first.GetCursorItem()->pixmap().isNull());

    UViewForZufScreen second(kShownW, kShownH, nullptr);
    second.displayZufScreen(true);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen(), screen) << "one screen for both views";
    ASSERT_NO_FATAL_FAILURE(ExpectShownFrameIsTheBufferPremultiplied(second, kShownW, kShownH, kShownW));
    EXPECT_EQ(second.GetDisplayItem()->pixmap().toImage().pixel(30, 40), QColor(QRgb(kViewColour)).rgba());
    EXPECT_EQ(second.GetCursorItem()->pixmap().toImage(), first.GetCursorItem()->pixmap().toImage());
    EXPECT_EQ(second.GetCursorItem()->offset(), first.GetCursorItem()->offset());

    // The block goes while the second view has the screen; the first one,
    // shown again, shows the frame without it.
    delete block;
    Send(kScreenId, UAbstractScreen::MSG_REPAINT_NOW, 0);
    ASSERT_NE(RudevUrudev::GetDisplayBuff()[40 * kShownW + 30], kViewColour);
    first.displayZufScreen(true);
    ASSERT_NO_FATAL_FAILURE(ExpectShownFrameIsTheBufferPremultiplied(first, kShownW, kShownH, kShownW));
    cursor->Hide();
}

TEST(ViewDisplayTest, AFrameNeverReadsPastTheCreatedScreen)
{
    NoScreen();
    // A fractional size: the frame rounds up to 101 x 80, the screen is
    // made 100 x 80.
    UViewForZufScreen rounded(100.6, 80.4, nullptr);
    rounded.displayZufScreen(true);
    ASSERT_NE(rounded.GetRender(), nullptr);
    EXPECT_EQ(rounded.GetRender()->GetFrameWidth(), 101);
    UScreen* screen = ZufScreenTestApp::Application()->GetScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWidth(), 100);
    EXPECT_EQ(screen->GetHeight(), 80);
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
    EXPECT_EQ(rounded.GetDisplayItem()->pixmap().size(), QSize(100, 80));

    // A second, smaller view makes the screen again; the first one's frame
    // is then cut to the new buffer.
    UViewForZufScreen smaller(60, 40, nullptr);
    smaller.displayZufScreen(true);
    ASSERT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), 60);
    rounded.displayZufScreen(true);
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
    EXPECT_EQ(rounded.GetDisplayItem()->pixmap().size(), QSize(60, 40));
}
} // namespace
