// Regions drawn on the picture the player shows, through the main window on
// a private X server, over loops whose two image regions lie apart by 0, 4
// and 50 columns, or differ in width or height. The picture holds both
// regions cut to the narrower width and packed side by side; a region drawn
// with the mouse over either image must be measured on the contrast image
// where it was drawn: the local region's curve equals the numpy reference's
// over pydicom's pixels of the loop at the place this test maps the drawn
// outline to (its own reading of the loop's regions, not the program's), its
// views lie over the images where the picture shows them, and a saved result
// reopens with the regions there. A global region that reaches outside an
// image is refused with a message.

#include "WindowTestSupport.h"

#include "URoiView.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRoi.h"
#include "UVaveWholeTICStudy.h"
#include "UViewMenu.h"
#include "VaveAnalysisSupport.h"
#include "VavePrivateInfoSupport.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;

namespace
{
constexpr int kRows = 48;
// The views are placed in whole screen pixels and fitted with Qt's margin:
// a drawn corner may land up to a picture pixel off; a region shown over
// the wrong place is off by at least two.
constexpr double kPlaceTolerance = 1.5;

struct Region
{
    int x0, y0, x1, y1;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// A loop of two regions, the tissue region first (left) in the file; which
// of the two images holds the contrast, and on which the user draws.
struct LayoutCase
{
    const char* name;
    int columns;
    Region first, second;
    bool contrastOnLeft;
    int drawnOn; // index of the image in the picture: 0 left, 1 right
};

class RegionPlacementTest : public window_test::ArchivedLoopTest
{
protected:
    void TearDown() override
    {
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }

    // The loop of a case in a folder of its own.
    std::string MakeCaseLoop(const LayoutCase& c)
    {
        const auto region = [](const Region& r) { return LoopRegion{r.x0, r.y0, r.x1, r.y1}; };
        return MakeSideBySideLoop(c.name, c.columns, kRows, region(c.first), region(c.second), c.contrastOnLeft);
    }
    void Run(const std::string& loop, const std::string& item, bool advanced)
    {
        OpenInWindow(loop, item, advanced);
    }

    // A screen point of the picture the player shows, and back.
    static QPoint ScreenOf(UVaveDcmPlayerView* player, QPointF picture)
    {
        UImageViewWithZufScreen* image = player->m_pImageView;
        return image->viewport()->mapToGlobal(image->mapFromScene(picture));
    }
    static QPointF PictureOf(UVaveDcmPlayerView* player, QPoint screen)
    {
        UImageViewWithZufScreen* image = player->m_pImageView;
        return image->mapToScene(image->viewport()->mapFromGlobal(screen));
    }
    // The part of the picture a region view covers on the screen.
    static QRectF PictureRectOf(UVaveDcmPlayerView* player, const QGraphicsView* view)
    {
        const QWidget* port = view->viewport();
        return QRectF(PictureOf(player, port->mapToGlobal(QPoint(0, 0))),
                      PictureOf(player, port->mapToGlobal(QPoint(port->width(), port->height()))));
    }
    // Where a region of a view's scene shows in the picture.
    static QRectF PictureRectOf(UVaveDcmPlayerView* player, const QGraphicsView* view, const QRectF& sceneRect)
    {
        const QWidget* port = view->viewport();
        return QRectF(PictureOf(player, port->mapToGlobal(view->mapFromScene(sceneRect.topLeft()))),
                      PictureOf(player, port->mapToGlobal(view->mapFromScene(sceneRect.bottomRight()))));
    }
    static void ExpectNear(const QRectF& got, const QRectF& want, const char* what)
    {
        EXPECT_NEAR(got.left(), want.left(), kPlaceTolerance) << what;
        EXPECT_NEAR(got.top(), want.top(), kPlaceTolerance) << what;
        EXPECT_NEAR(got.right(), want.right(), kPlaceTolerance) << what;
        EXPECT_NEAR(got.bottom(), want.bottom(), kPlaceTolerance) << what;
    }

    // A drag with the left button from one picture point to another, sent
    // to the region view that lies on the screen under the press, as the
    // user's pointer would.
    static void DragOnPicture(UVaveDcmPlayerView* player, QPointF from, QPointF to)
    {
        QApplication::processEvents();
        const QPoint press = ScreenOf(player, from);
        QWidget* target = nullptr;
        for (URoiView* view : player->GetRoiViews())
            if (view->isVisible() && view->viewport()->rect().contains(view->viewport()->mapFromGlobal(press)))
                target = view->viewport();
        ASSERT_NE(target, nullptr) << "no region view over the picture point";
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
            const QPoint screen = ScreenOf(player, at);
            QMouseEvent event(type, target->mapFromGlobal(screen), screen, button, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    std::vector<double> ReferenceCurve(const std::string& loop, const LayoutCase& c, const Region& contrast,
                                       const std::vector<std::pair<int, int>>& pixels)
    {
        return ArchivedLoopTest::ReferenceCurve(loop, m_Temp.Path() + "/" + c.name + "/reference", c.columns, kRows,
                                                LoopRegion{contrast.x0, contrast.y0, contrast.x1, contrast.y1}, pixels);
    }
};

// The picture's images as this test reads the loop: the regions cut to the
// narrower width, side by side from the picture's left, each from the top.
QRectF ImageOfPicture(const LayoutCase& c, int index)
{
    const int width = std::min(c.first.Width(), c.second.Width());
    const Region& r = index == 0 ? c.first : c.second;
    return QRectF(index * width, 0, width, r.Height());
}

TEST_F(RegionPlacementTest, RegionsDrawnOnEitherImageAreMeasuredAndReopenedWhereTheyWereDrawn)
{
    const LayoutCase cases[] = {
        {"adjoining", 84, {2, 2, 42, 40}, {42, 2, 82, 40}, false, 1},
        {"four apart", 92, {2, 2, 42, 40}, {46, 2, 86, 40}, false, 1},
        {"fifty apart", 250, {2, 2, 100, 40}, {150, 2, 248, 40}, false, 1},
        {"unequal widths", 104, {2, 2, 52, 40}, {60, 2, 100, 40}, false, 1},
        {"contrast left, drawn on the tissue", 92, {2, 2, 42, 40}, {46, 2, 86, 40}, true, 1},
        {"contrast left, drawn on it", 250, {2, 2, 100, 40}, {150, 2, 248, 40}, true, 0},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string loop = MakeCaseLoop(c);
        ASSERT_NO_FATAL_FAILURE(Run(loop, loop, false));
        const int width = std::min(c.first.Width(), c.second.Width());
        const int height = std::max(c.first.y1, c.second.y1) - std::min(c.first.y0, c.second.y0);
        ASSERT_EQ(Exam()->GetFrameWidth(), 2 * width);
        const QRectF drawnImage = ImageOfPicture(c, c.drawnOn);
        const Region& contrast = c.contrastOnLeft ? c.first : c.second;

        // The basic panel: one view over each image, the global rectangle
        // drawn on the chosen image.
        UVaveDcmPlayerView* basic = m_pWindow->GetBasicWidget()->GetPlayerView();
        ASSERT_EQ(basic->GetRoiViews().size(), 2U);
        for (int i = 0; i < 2; ++i)
        {
            const QRectF image = ImageOfPicture(c, i);
            ExpectNear(PictureRectOf(basic, basic->GetRoiViews()[size_t(i)]),
                       QRectF(image.x(), 0, width, height), "basic region view");
        }
        // In the image, over the contrast region's disc (its centre).
        const double left = std::clamp(contrast.Width() / 2.0 - 18, 2.0, width - 38.0);
        const QRectF global(left, 2, 36, 35);
        ASSERT_NO_FATAL_FAILURE(DragOnPicture(basic, drawnImage.topLeft() + global.topLeft(),
                                              drawnImage.topLeft() + global.bottomRight()));
        ASSERT_EQ(basic->GetRoiRecords().size(), 1U);
        ExpectNear(basic->GetRoiRecords().front().rectRoi, global, "global region");
        m_pWindow->GetBasicWidget()->GetCalcButton()->click();
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        const QRectF globalRect(Exam()->GetGlobalStudy()->GetRoiRect());

        // The advanced panel: a view over the global region in each image,
        // a local rectangle drawn inside it on the chosen image.
        UVaveAdvancedWidget* advancedPanel = m_pWindow->GetAdvancedWidget();
        UVaveDcmPlayerView* advanced = advancedPanel->GetPlayerView();
        ASSERT_EQ(advanced->GetRoiViews().size(), 2U);
        for (int i = 0; i < 2; ++i)
            ExpectNear(PictureRectOf(advanced, advanced->GetRoiViews()[size_t(i)]),
                       globalRect.translated(ImageOfPicture(c, i).x(), 0), "local region view");
        if (advancedPanel->GetLocalRoiType() != 0)
            advancedPanel->GetRoiTypeButton()->GetMenu()->actions().at(0)->trigger();
        const QRectF local(left + 2, 4, 31, 31); // in the image
        ASSERT_NO_FATAL_FAILURE(DragOnPicture(advanced, drawnImage.topLeft() + local.topLeft(),
                                              drawnImage.topLeft() + local.bottomRight()));
        ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
        advancedPanel->GetCalcButton()->click();
        ASSERT_TRUE(RunUntil([this] {
            return Exam()->FindLocalStudy(1) != nullptr && Exam()->FindLocalStudy(1)->IsCalculated() &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);

        // The pixels averaged are those under the outline as drawn: their
        // box is the drawn rectangle, and the curve is the reference's over
        // the loop's contrast pixels there.
        const std::vector<UPoint>& points = study->GetRoiPoints();
        ASSERT_FALSE(points.empty());
        std::vector<std::pair<int, int>> pixels;
        QRectF box(points.front().GetX(), points.front().GetY(), 1, 1);
        for (const UPoint& p : points)
        {
            pixels.emplace_back(p.GetX(), p.GetY());
            box |= QRectF(p.GetX(), p.GetY(), 1, 1);
        }
        ExpectNear(box, local, "measured pixels");
        EXPECT_EQ(pixels.size(), size_t(box.width() * box.height()));
        int32_t length = 0;
        const float* tic = study->GetTIC(length);
        const std::vector<double> reference = ReferenceCurve(loop, c, contrast, pixels);
        ASSERT_EQ(size_t(length), reference.size());
        for (int32_t i = 0; i < length; ++i)
            EXPECT_NEAR(tic[i], reference[size_t(i)], 1e-5 * std::max(1.0, std::fabs(reference[size_t(i)])))
                << "frame " << i;
        // The bolus of the contrast region's disc is in it.
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()), reference.front() + 0.1);

        // Saved, then opened again from the result: the views lie over the
        // global region in each image, the local region shows where it was
        // drawn.
        QString name;
        ASSERT_TRUE(Exam()->SaveResults(name));
        const std::string cer = m_Temp.Path() + "/" + c.name + "/L-RESULT_1.CER";
        ASSERT_NO_FATAL_FAILURE(Run(loop, cer, true));
        advanced = m_pWindow->GetAdvancedWidget()->GetPlayerView();
        ASSERT_EQ(advanced->GetRoiViews().size(), 2U);
        for (int i = 0; i < 2; ++i)
            ExpectNear(PictureRectOf(advanced, advanced->GetRoiViews()[size_t(i)]),
                       globalRect.translated(ImageOfPicture(c, i).x(), 0), "reopened local region view");
        ASSERT_NE(advanced->GetRoiScene(), nullptr);
        ASSERT_EQ(advanced->GetRoiScene()->GetRoiList().size(), 1U);
        const QRectF reopened = advanced->GetRoiScene()->GetRoiList().front()->GetRoiSceneRect();
        const QGraphicsView* over = advanced->GetRoiViews()[size_t(c.drawnOn)];
        ExpectNear(PictureRectOf(advanced, over, reopened), local.translated(drawnImage.topLeft()),
                   "reopened local region");
        m_pWindow.reset();
    }
}

// A global region that reaches below the shorter image (the contrast image,
// 34 rows of the picture's 38) has no pixels there to measure: Calculate
// says so and makes no study.
TEST_F(RegionPlacementTest, AGlobalRegionOutsideAnImageIsRefusedWithAMessage)
{
    const LayoutCase c{"contrast shorter", 92, {2, 2, 42, 40}, {46, 2, 86, 36}, false, 1};
    const std::string loop = MakeCaseLoop(c);
    ASSERT_NO_FATAL_FAILURE(Run(loop, loop, false));
    UVaveDcmPlayerView* basic = m_pWindow->GetBasicWidget()->GetPlayerView();
    const QRectF image = ImageOfPicture(c, 1);
    ASSERT_NO_FATAL_FAILURE(DragOnPicture(basic, image.topLeft() + QPointF(3, 3), image.topLeft() + QPointF(36, 37)));
    ASSERT_EQ(basic->GetRoiRecords().size(), 1U);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        m_pWindow->GetBasicWidget()->GetCalcButton()->click();
        ASSERT_EQ(answers.Answered(), 1);
        EXPECT_TRUE(answers.Texts().join('\n').contains("The region reaches outside the image"))
            << answers.Texts().join('\n').toStdString();
    }
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
    EXPECT_EQ(m_pWindow->GetCentreName(), "Basic");

    // Drawn inside both images it is calculated.
    basic->DeleteAllRois();
    ASSERT_TRUE(basic->GetRoiRecords().empty());
    ASSERT_NO_FATAL_FAILURE(DragOnPicture(basic, image.topLeft() + QPointF(3, 2), image.topLeft() + QPointF(36, 33)));
    ASSERT_EQ(basic->GetRoiRecords().size(), 1U);
    m_pWindow->GetBasicWidget()->GetCalcButton()->click();
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    EXPECT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
}
} // namespace
