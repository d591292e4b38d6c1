// The image pane: fitting with the aspect ratio kept, child views pinned to
// image rectangles, and the framework screen laid over the image on request.

#include "ZufScreenTestSupport.h"

#include "UCentreSampledPixmapItem.h"
#include "UImageView.h"
#include "UImageViewWithZufScreen.h"
#include "UViewForZufScreen.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace zufscreen_test;

// The image view with its protected placement reachable.
class PlacingImageView : public UImageView
{
public:
    PlacingImageView() : UImageView(nullptr) {}
    using UImageView::RepositionView;
};

TEST(ImageViewTest, ChildViewsFollowTheFittedImage)
{
    // (widget size, child position and size in the image, child geometry)
    // worked out by hand for a 200 x 100 image: fitted at scale 2 with 50
    // pixels above and below, then at scale 1.5 with 125.
    const struct
    {
        QSize widget;
        QPointF position;
        QSizeF size;
        QRect geometry;
        QRect image;
    } fits[] = {
        {{400, 300}, {50, 25}, {20, 10}, {100, 100, 41, 21}, {0, 50, 401, 201}},
        {{300, 400}, {50, 25}, {20, 10}, {75, 162, 31, 16}, {0, 125, 301, 151}},
    };
    for (const auto& fit : fits)
    {
        PlacingImageView view;
        view.setImageRect(QRectF(0, 0, 200, 100));
        QPixmap image(200, 100);
        image.fill(Qt::gray);
        view.updateImage(image);
        view.resize(fit.widget);
        view.show();
        auto* child = new QGraphicsView;
        view.addSubView(child, fit.position, fit.size);
        EXPECT_EQ(child->parentWidget(), &view);
        EXPECT_EQ(child->geometry(), fit.geometry) << fit.widget.width() << " x " << fit.widget.height();
        EXPECT_EQ(view.getImgRegion(), QRectF(fit.image));
    }
}

// A child view shows its scene rectangle over its image rectangle exactly
// as the image view maps the image there: under the middle of each of its
// screen pixels lies the scene point of the image point the image view has
// there, at every size and place (the child's edges on fractions of image
// pixels included), with or without a frame round the child's viewport.
// Qt's own fitting left a margin of two pixels round the scene: a point
// drawn in the child was kept up to a pixel from where the image shows it.
TEST(ImageViewTest, ChildViewsMapTheirSceneAsTheImageMapsIt)
{
    const struct
    {
        QSize widget;
        QPointF position;
        QSizeF size;
        QFrame::Shape frame;
    } fits[] = {
        {{400, 300}, {50, 25}, {20, 10}, QFrame::NoFrame},
        {{517, 263}, {13, 7}, {150, 80}, QFrame::NoFrame},
        {{1001, 613}, {101, 3}, {99, 97}, QFrame::Box},
        {{333, 777}, {0, 0}, {200, 100}, QFrame::NoFrame},
    };
    for (const auto& fit : fits)
    {
        SCOPED_TRACE(testing::Message() << fit.widget.width() << " x " << fit.widget.height() << " at "
                                        << fit.position.x() << ", " << fit.position.y());
        PlacingImageView view;
        view.setImageRect(QRectF(0, 0, 200, 100));
        view.resize(fit.widget);
        view.show();
        // The child's scene holds its rectangle elsewhere, as a region
        // scene holds the image's place of a region.
        QGraphicsScene scene(QRectF(QPointF(30, 40), fit.size));
        auto* child = new QGraphicsView(&scene);
        child->setFrameShape(fit.frame);
        view.addSubView(child, fit.position, fit.size);
        child->show();
        // As a view does once its viewport has its place.
        ASSERT_TRUE(view.PinSubView(child));
        const auto expectSameMapping = [&](const QPointF& position) {
            const QTransform image = view.viewportTransform();
            const QTransform own = child->viewportTransform();
            int checked = 0;
            for (int y = 0; y < child->viewport()->height(); y += 3)
                for (int x = 0; x < child->viewport()->width(); x += 3)
                {
                    const QPointF middle = QPointF(x, y) + QPointF(0.5, 0.5);
                    const QPointF there = QPointF(child->viewport()->mapTo(&view, QPoint(x, y)) -
                                                  view.viewport()->pos()) +
                                          QPointF(0.5, 0.5);
                    const QPointF expected = image.inverted().map(there) - position + scene.sceneRect().topLeft();
                    const QPointF shown = own.inverted().map(middle);
                    ASSERT_NEAR(shown.x(), expected.x(), 1e-6) << x << "," << y;
                    ASSERT_NEAR(shown.y(), expected.y(), 1e-6) << x << "," << y;
                    ++checked;
                }
            EXPECT_GT(checked, 0);
        };
        expectSameMapping(fit.position);
        // Placed again as the image is fitted anew, and when moved.
        view.resize(fit.widget.height(), fit.widget.width());
        expectSameMapping(fit.position);
        view.moveSubView(child, fit.position + QPointF(3, 2), QSizeF(-1, -1));
        expectSameMapping(fit.position + QPointF(3, 2));
        // Not listed: not pinned.
        QGraphicsView other(&scene);
        EXPECT_FALSE(view.PinSubView(&other));
    }
}

TEST(ImageViewTest, MovingResettingAndResizing)
{
    PlacingImageView view;
    view.setImageRect(QRectF(0, 0, 200, 100));
    view.resize(400, 300);
    view.show();
    auto* child = new QGraphicsView;
    view.addSubView(child, QPointF(10, 10), QSizeF(20, 10));
    child->show();
    // An invalid size moves the child and keeps its size.
    view.moveSubView(child, QPointF(50, 25), QSizeF(-1, -1));
    EXPECT_EQ(child->geometry(), QRect(100, 100, 41, 21));
    ASSERT_EQ(view.GetSubViews().size(), 1u);
    EXPECT_EQ(view.GetSubViews()[0].size, QSizeF(20, 10));
    // An unlisted view is not moved.
    QGraphicsView other(&view);
    other.setGeometry(1, 2, 3, 4);
    view.moveSubView(&other, QPointF(50, 25), QSizeF(20, 10));
    EXPECT_EQ(other.geometry(), QRect(1, 2, 3, 4));

    // A resize repositions the listed views; after reset they stay.
    view.resize(300, 400);
    EXPECT_EQ(child->geometry(), QRect(75, 162, 31, 16));
    view.reset();
    EXPECT_TRUE(view.GetSubViews().empty());
    view.resize(400, 300);
    EXPECT_EQ(child->geometry(), QRect(75, 162, 31, 16));
    EXPECT_TRUE(child->isVisibleTo(&view));
}

// Where the screen view puts a widget point on its frame, and where the
// image view puts it on its image: the same pixel, the one whose place in
// the view holds the middle of the widget pixel (on the line between two
// pixels, either).
void ExpectOneMapping(UImageViewWithZufScreen& view)
{
    UViewForZufScreen* screenView = view.GetScreenView();
    const QTransform t = view.viewportTransform();
    const QRectF scene = view.sceneRect();
    for (int y = 0; y < view.height(); y += 7)
        for (int x = 0; x < view.width(); x += 5)
        {
            const QPointF middle = QPointF(x, y) + QPointF(0.5, 0.5);
            if (!t.mapRect(scene).contains(middle))
                continue;
            const QPoint frame = screenView->FramePixelAt(screenView->mapFrom(&view, QPoint(x, y)));
            const QRectF place = t.mapRect(QRectF(frame, QSizeF(1, 1))).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
            ASSERT_TRUE(place.contains(middle)) << x << "," << y << " on " << frame.x() << "," << frame.y();
        }
}

TEST(ImageViewTest, TheFrameworkScreenComesOnRequestOverTheWholeImage)
{
    NoScreen();
    UImageViewWithZufScreen view(nullptr);
    view.setImageRect(QRectF(0, 0, 200, 100));
    view.resize(400, 300);
    // Shown before the framework has a screen: no screen view.
    view.show();
    EXPECT_EQ(view.GetScreenView(), nullptr);

    view.displayZufScreen(true);
    UViewForZufScreen* screenView = view.GetScreenView();
    ASSERT_NE(screenView, nullptr);
    EXPECT_EQ(screenView->parentWidget(), &view);
    EXPECT_EQ(screenView->geometry(), view.viewport()->geometry());
    ExpectOneMapping(view);
    ASSERT_NE(ZufScreenTestApp::Application()->GetScreen(), nullptr);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), 200);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetHeight(), 100);
    view.resize(300, 400);
    EXPECT_EQ(screenView->geometry(), view.viewport()->geometry());
    ExpectOneMapping(view);
    view.resize(517, 263);
    ExpectOneMapping(view);
    view.displayZufScreen(true);
    EXPECT_EQ(view.GetScreenView(), screenView);
}

TEST(ImageViewTest, ShowingOnceTheScreenExistsDisplaysIt)
{
    ScreenOfSize(200, 100);
    UImageViewWithZufScreen view(nullptr);
    view.setImageRect(QRectF(0, 0, 200, 100));
    view.resize(200, 100);
    view.show();
    ASSERT_NE(view.GetScreenView(), nullptr);
    EXPECT_NE(view.GetScreenView()->GetRender(), nullptr);
}

// A view shown again after the framework made its screen (the program's
// measuring view opened a second time), before its first image: no screen
// view of an empty frame is made then; the request after the image came
// makes one over the image, mapping it pixel for pixel.
TEST(ImageViewTest, ShownBeforeItsImageTheViewMakesItsScreenWithTheImage)
{
    ScreenOfSize(200, 100);
    UImageViewWithZufScreen view(nullptr);
    view.resize(400, 300);
    view.show();
    EXPECT_EQ(view.GetScreenView(), nullptr);
    view.displayZufScreen(true);
    EXPECT_EQ(view.GetScreenView(), nullptr);

    view.setImageRect(QRectF(0, 0, 200, 100));
    view.displayZufScreen(true);
    UViewForZufScreen* screenView = view.GetScreenView();
    ASSERT_NE(screenView, nullptr);
    EXPECT_NE(screenView->GetRender(), nullptr);
    EXPECT_EQ(screenView->FramePixelAt(screenView->viewport()->rect().bottomRight()), QPoint(199, 99));
    ExpectOneMapping(view);
}

TEST(ImageViewTest, AnActiveScreenTakesTheClicksOfTheChildViews)
{
    NoScreen();
    UImageViewWithZufScreen view(nullptr);
    view.setImageRect(QRectF(0, 0, 200, 100));
    view.resize(200, 100);
    auto* before = new QGraphicsView;
    view.addSubView(before, QPointF(0, 0), QSizeF(10, 10));
    EXPECT_FALSE(before->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Active before any screen view: the flag is kept and the children let
    // clicks through; a child added now does so from the start.
    view.setZufScreenActive(true);
    EXPECT_TRUE(view.IsZufScreenActive());
    EXPECT_TRUE(before->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* after = new QGraphicsView;
    view.addSubView(after, QPointF(0, 0), QSizeF(10, 10));
    EXPECT_TRUE(after->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The later screen view starts inactive until activated again.
    view.displayZufScreen(true);
    ASSERT_NE(view.GetScreenView(), nullptr);
    EXPECT_FALSE(view.GetScreenView()->isActive());
    view.setZufScreenActive(true);
    EXPECT_TRUE(view.GetScreenView()->isActive());
    view.setZufScreenActive(false);
    EXPECT_FALSE(view.GetScreenView()->isActive());
    EXPECT_FALSE(before->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(after->testAttribute(Qt::WA_TransparentForMouseEvents));
}
// The pixels of the image view's viewport, over a colour no fill uses, so
// that a pixel nobody paints shows.
QImage RenderedPort(QGraphicsView& view)
{
    QImage out(view.viewport()->size(), QImage::Format_RGB32);
    out.fill(QColor(255, 0, 255));
    view.viewport()->render(&out);
    return out;
}

// A picture with a different colour in every pixel of a row and column.
QPixmap PatternPixmap(const QSize& size, bool alpha, int seed)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7 + seed) % 256, y * 5 % 256, (x + y) % 256, alpha ? (x * 3) % 256 : 255));
    return QPixmap::fromImage(image);
}

TEST(ImageViewTest, PaintsTheSamePixelsAsAPlainViewOfTheScene)
{
    // The view fills around an opaque frame only; a plain view of the same
    // scene (a frame item of the same kind), placed the same way, fills
    // under all of it as Qt does. Both must show the same pixels whatever
    // the size, the frame and its state.
    enum class State
    {
        Shown,
        Hidden,
        HalfOpaque,
        TexturedFill,
    };
    const struct
    {
        QSize widget;
        QSize scene;
        QSize frame;
        bool alpha;
        State state;
        bool ownFill;
    } cases[] = {
        {{512, 600}, {512, 600}, {512, 600}, false, State::Shown, true},     // unscaled, covering the viewport
        {{708, 600}, {512, 600}, {512, 600}, false, State::Shown, true},     // unscaled, bars beside
        {{400, 333}, {512, 600}, {512, 600}, false, State::Shown, true},     // scaled by a fraction, bars beside
        {{333, 217}, {200, 100}, {200, 100}, false, State::Shown, true},     // bars above and below
        {{400, 300}, {200, 100}, {64, 48}, false, State::Shown, true},       // a frame smaller than the scene
        {{400, 300}, {200, 100}, {200, 100}, true, State::Shown, true},      // translucent pixels
        {{400, 300}, {200, 100}, {200, 100}, false, State::Hidden, true},    // no frame shown
        {{400, 300}, {200, 100}, {200, 100}, false, State::HalfOpaque, true},
        {{400, 300}, {200, 100}, {200, 100}, false, State::TexturedFill, false},
    };
    for (const auto& c : cases)
    {
        const QRectF sceneRect(QPointF(0, 0), QSizeF(c.scene));
        UImageView view(nullptr);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(c.widget);
        view.setImageRect(sceneRect);
        view.show();
        QGraphicsScene plainScene(sceneRect);
        auto* plainItem = new UCentreSampledPixmapItem;
        plainScene.addItem(plainItem);
        QGraphicsView plain(&plainScene);
        plain.setFrameShape(QFrame::NoFrame);
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain.resize(c.widget);
        plain.show();
        if (c.state == State::TexturedFill)
        {
            QPalette palette = view.palette();
            palette.setBrush(QPalette::Base, QBrush(PatternPixmap({8, 8}, false, 0)));
            view.setPalette(palette);
            plain.setPalette(palette);
        }
        for (QGraphicsPixmapItem* item : {view.GetImageItem(), static_cast<QGraphicsPixmapItem*>(plainItem)})
        {
            item->setVisible(c.state != State::Hidden);
            item->setOpacity(c.state == State::HalfOpaque ? 0.5 : 1.0);
        }
        // A few frames in turn, the last of a size of its own.
        for (int frame = 0; frame < 3; ++frame)
        {
            const QSize size = frame < 2 ? c.frame : c.frame / 2;
            const QPixmap pixmap = PatternPixmap(size, c.alpha, frame * 40);
            view.updateImage(pixmap);
            plainItem->setPixmap(pixmap);
            view.fitImage();
            plain.setTransform(view.transform());
            plain.centerOn(sceneRect.center());
            ASSERT_EQ(plain.viewportTransform(), view.viewportTransform());
            EXPECT_EQ(view.viewport()->testAttribute(Qt::WA_OpaquePaintEvent), c.ownFill);
            const QImage ours = RenderedPort(view);
            const QImage theirs = RenderedPort(plain);
            ASSERT_EQ(ours.size(), theirs.size());
            int differing = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x)
                    differing += ours.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << c.widget.width() << " x " << c.widget.height() << ", frame " << frame;
        }
    }
}

} // namespace
