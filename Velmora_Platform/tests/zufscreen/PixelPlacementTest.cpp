// Which image pixel a screen pixel shows, and which one a click on it lands
// on: the image view and the framework screen over it, at scales where
// pixel middles fall exactly on the line between two image pixels (2.125,
// 1.75), at scales that are no simple fraction, a hair above the image's
// size and below it. Every viewport pixel is read back from the painted
// pixels of a picture whose colour names each of its pixels.

#include "ZufScreenTestSupport.h"

#include "UAbstractScreen.h"
#include "UBufferDevice.h"
#include "UCentreSampledPixmapItem.h"
#include "UCursor.h"
#include "UImageViewWithZufScreen.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UViewForZufScreen.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTransform>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
using namespace zufscreen_test;

// A pixel of the picture names itself: red its column, green its row.
constexpr int kNameBlue = 0x33;
QRgb NamedPixel(int x, int y)
{
    return qRgb(x, y, kNameBlue);
}
// The picture pixel a painted colour names; (-1, -1) for any other colour.
QPoint Named(QRgb painted)
{
    if (qAlpha(painted) != 255 || qBlue(painted) != kNameBlue)
        return QPoint(-1, -1);
    return QPoint(qRed(painted), qGreen(painted));
}

QPixmap NamingPicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, NamedPixel(x, y));
    return QPixmap::fromImage(image);
}

// A widget's pixels over a colour that names no picture pixel.
QImage Rendered(QWidget* widget)
{
    QImage out(widget->size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(qRgba(255, 0, 255, 255));
    widget->render(&out);
    return out;
}

// Where the view's transform puts a picture pixel, widened by a rounding
// error: a pixel middle on the line between two pixels belongs to either.
QRectF Place(const QTransform& t, QPoint pixel)
{
    return t.mapRect(QRectF(pixel, QSizeF(1, 1))).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
}

struct Fit
{
    const char* name;
    QSize widget;
};
// Over a 200 x 100 picture: scales 2.125 (17/8), 1.75, 2.585, 1.005, 0.75.
const Fit kFits[] = {{"Ties17Over8", {425, 300}}, {"Ties7Over4", {350, 240}}, {"NoSimpleFraction", {517, 263}},
                     {"AHairAboveSize", {201, 140}}, {"BelowSize", {150, 90}}};

class PixelPlacementTest : public ::testing::TestWithParam<Fit>
{
protected:
    static constexpr int kPictureW = 200;
    static constexpr int kPictureH = 100;
    void SetUp() override { NoScreen(); }
    // The view over the naming picture at the case's size, shown with the
    // framework screen over it: the screen's view, or null.
    UViewForZufScreen* ShowNamingPicture(UImageViewWithZufScreen& view) const
    {
        view.setImageRect(QRectF(0, 0, kPictureW, kPictureH));
        view.updateImage(NamingPicture({kPictureW, kPictureH}));
        view.resize(GetParam().widget);
        view.show();
        view.displayZufScreen(true);
        return view.GetScreenView();
    }
};

// Every viewport pixel shows the picture pixel its middle lies on, and a
// click there lands on that pixel; every pixel whose middle lies on the
// picture shows it.
TEST_P(PixelPlacementTest, EveryScreenPixelShowsTheImagePixelAClickThereLandsOn)
{
    UImageViewWithZufScreen view(nullptr);
    UViewForZufScreen* screen = ShowNamingPicture(view);
    ASSERT_NE(screen, nullptr);
    const QTransform t = view.viewportTransform();
    const QRectF picture = t.mapRect(QRectF(0, 0, kPictureW, kPictureH));
    const QImage shown = Rendered(view.viewport());
    int painted = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
        {
            const QPointF middle(x + 0.5, y + 0.5);
            const QPoint pixel = Named(shown.pixel(x, y));
            if (pixel.x() < 0)
            {
                // Unpainted only off the picture (or on its very edge).
                if (picture.adjusted(1e-9, 1e-9, -1e-9, -1e-9).contains(middle))
                    ++wrong;
                continue;
            }
            ++painted;
            const QPoint clicked = screen->FramePixelAt(screen->mapFrom(&view, view.viewport()->mapTo(&view, QPoint(x, y))));
            if (clicked != pixel || !Place(t, pixel).contains(middle))
            {
                ++wrong;
                if (first.empty())
                    first = std::to_string(x) + "," + std::to_string(y) + " shows " + std::to_string(pixel.x()) +
                            "," + std::to_string(pixel.y()) + ", a click lands on " + std::to_string(clicked.x()) +
                            "," + std::to_string(clicked.y());
            }
        }
    EXPECT_GT(painted, kPictureW * kPictureH / 2);
    EXPECT_EQ(wrong, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Fits, PixelPlacementTest, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<Fit>& info) { return info.param.name; });

// The framework's frame and cursor are shown as the image is: at the
// image's size and above, each screen pixel shows the frame pixel a click
// there lands on, so a mark drawn on a frame pixel covers the screen
// pixels of that image pixel and no other.
class FramePlacementTest : public PixelPlacementTest
{
};

TEST_P(FramePlacementTest, TheFrameAndTheCursorCoverTheScreenPixelsOfTheirPixels)
{
    UImageViewWithZufScreen view(nullptr);
    UViewForZufScreen* screen = ShowNamingPicture(view);
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(view.viewportTransform().m11(), 1.0);
    std::uint32_t* display = RudevUrudev::GetDisplayBuff();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), kPictureW);
    // The left half named as the picture is, the right half clear, where
    // the cursor stands.
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x)
            display[y * kPictureW + x] = x < kPictureW / 2 ? NamedPixel(x, y) : 0u;
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
    UCursor* cursor = ZufScreenTestApp::Application()->GetScreen()->GetCursor();
    ASSERT_NE(cursor, nullptr);
    cursor->LoadStrategy(IDU_ARROW, 0xFF20F040u);
    cursor->SetPosi(150, 40);
    cursor->Show();
    QApplication::processEvents();
    UBufferDevice* cursorBuffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    ASSERT_NE(cursorBuffer, nullptr);

    QImage shown(screen->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    screen->viewport()->render(&shown);
    const QRectF frame = screen->viewportTransform().mapRect(QRectF(0, 0, kPictureW, kPictureH));
    int wrong = 0, cursorShown = 0;
    std::string first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
        {
            const QPointF middle(x + 0.5, y + 0.5);
            const QPoint clicked = screen->FramePixelAt(QPoint(x, y));
            const QRgb pixel = shown.pixel(x, y);
            bool right = false;
            if (!frame.adjusted(1e-9, 1e-9, -1e-9, -1e-9).contains(middle))
            {
                // Beside the frame nothing is drawn; on its very edge
                // either may be.
                if (frame.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(middle))
                    continue;
                right = qAlpha(pixel) == 0;
            }
            else if (!Place(screen->viewportTransform(), clicked).contains(middle))
                right = false;
            else if (const std::uint32_t dot = cursorBuffer->GetPixel(clicked.x(), clicked.y()); dot != 0)
            {
                ++cursorShown;
                right = qAlpha(pixel) == qAlpha(dot) && (qAlpha(dot) < 255 || pixel == QRgb(dot));
            }
            else if (clicked.x() < kPictureW / 2)
                right = Named(pixel) == clicked;
            else
                right = qAlpha(pixel) == 0;
            if (!right && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + " on " + std::to_string(clicked.x()) + "," +
                        std::to_string(clicked.y()) + " shows " + QString::number(pixel, 16).toStdString();
        }
    EXPECT_EQ(wrong, 0) << first;
    EXPECT_GT(cursorShown, 20);
    cursor->Hide();
}

const Fit kFitsAtSize[] = {kFits[0], kFits[1], kFits[2], kFits[3]};
INSTANTIATE_TEST_SUITE_P(Fits, FramePlacementTest, ::testing::ValuesIn(kFitsAtSize),
                         [](const ::testing::TestParamInfo<Fit>& info) { return info.param.name; });

// Below its size the frame is shown smoothly: a line one frame pixel thick
// on a row no screen row is sampled from still shows.
TEST(PixelPlacementBelowSizeTest, AThinLineOfTheFrameStaysInSight)
{
    NoScreen();
    UViewForZufScreen view(200, 100, nullptr);
    view.resize(120, 60);
    view.show();
    view.displayZufScreen(true);
    QApplication::processEvents();
    ASSERT_EQ(view.viewportTransform().m22(), 0.6);
    // Screen rows are sampled from frame rows 0, 2, 4, 5, 7, ...: row 1
    // is none of them.
    for (int y = 0; y < view.viewport()->height(); ++y)
        ASSERT_NE(view.FramePixelAt(QPoint(10, y)).y(), 1);
    std::uint32_t* display = RudevUrudev::GetDisplayBuff();
    ASSERT_NE(display, nullptr);
    for (int i = 0; i < 200 * 100; ++i)
        display[i] = 0u;
    for (int x = 0; x < 200; ++x)
        display[200 + x] = 0xFFFFFFFFu;
    Send(kScreenId, UVelmoraAppBase::MSG_SCREEN_REFRESH_ALL, 0);
    QImage shown(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    view.viewport()->render(&shown);
    int lit = 0;
    for (int x = 0; x < shown.width(); ++x)
        lit += qAlpha(shown.pixel(x, 0)) > 0 || qAlpha(shown.pixel(x, 1)) > 0 ? 1 : 0;
    EXPECT_EQ(lit, shown.width());
}
} // namespace
