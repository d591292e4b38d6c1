// The image pane: fitting with the aspect ratio kept, child views pinned to
// image rectangles, and the framework screen laid over the image on request.

#include "ZufScreenTestSupport.h"

#include "UImageView.h"
#include "UImageViewWithZufScreen.h"
#include "UViewForZufScreen.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>

#include <gtest/gtest.h>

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
    EXPECT_EQ(screenView->geometry(), QRect(0, 50, 401, 201));
    ASSERT_NE(ZufScreenTestApp::Application()->GetScreen(), nullptr);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), 200);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetHeight(), 100);
    view.resize(300, 400);
    EXPECT_EQ(screenView->geometry(), QRect(0, 125, 301, 151));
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
} // namespace
