// The global region traced by hand on the basic panel of the main window
// ("Global ROI", then "Trace"), on a private X server, over a loop of two
// 210-pixel images side by side (pixels of 0.025 cm): each trace pressed,
// moved at a hand's pace and released on the image of either side, then
// calculated. What the screen shows is the judge, by the picture's own
// mapping: each point of the region kept is the pixel the picture showed
// under the pointer as the hand went; the outline the basic panel paints is
// that region, and the middle of its pen read back along rays from the
// shape's middle gives the outline drawn. Squares of 40 to 160 pixels and
// circles of radius 20 to 80, each way round: the global study keeps the
// outline drawn and the box of its pixels (within half a pixel of the
// outline read), measures the pixels whose centres lie in it (numpy's and
// Shapely's, Vave/tests/data/trace_region_truth.py), the advanced panel
// paints it over both images where it was drawn, the parametric images are
// those pixels, and the saved result reopens it as kept. The global region
// lists no area or pixel count anywhere: the sheet's rows are the local
// regions'.
//
// A global trace that never gets farther than 30 pixels from its start is
// too small to take: released, it is dropped at once, nothing painted or
// following the pointer afterwards, the words saying so in the basic
// panel's curve line, and Calculate does nothing, as without a region. So
// is one whose outline encloses no pixel centre (straight strokes in the
// eight directions of the pixel grid, strokes that double back on
// themselves, strokes along the image's edges), where it would be taken,
// with words that say why; thin traces that do enclose pixel centres are
// taken and calculated over numpy's pixels of their outline.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "TracedOutlineSupport.h"
#include "UGraphicsRoiScene.h"
#include "UImageView.h"
#include "UImageViewWithZufScreen.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UPushButtonWithMenu2.h"
#include "URemindInfoWidget.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImageView.h"
#include "UVaveParamImgItem.h"
#include "UVavePointsInShapeUtil.h"
#include "UVaveTICView.h"
#include "UVaveTraceRoi.h"
#include "UViewMenu.h"
#include "UZuzudadoDOParamImg.h"
#include "ZuzudadoDOParamImgType.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kGlobalTraceColumns = 432, kGlobalTraceRows = 216;
// The tissue image first, then the contrast image, which the picture shows
// on the right: its image x runs from 210 in the picture. The region's scene
// holds the image's own coordinates, whichever image it is drawn on.
const window_test::ArchivedLoopTest::LoopRegion kGlobalTraceTissue{4, 4, 214, 214, 0.025};
const window_test::ArchivedLoopTest::LoopRegion kGlobalTraceContrast{218, 4, 428, 214, 0.025};
// The pen of a region drawn, in image pixels, and of the global region's
// outline over the advanced panel's images.
constexpr double kDrawnPen = 5.0;
constexpr double kGlobalOutlinePen = 4.0;
// A global region is green while drawn; its outline over the images too.
const QColor kGlobalGreen(0, 255, 0);
const traced_outline::WindowSize kGlobalTraceScreen{"Screen1920x1080", QSize(1920, 1080)};
const traced_outline::WindowSize kGlobalTraceTab{"Tab1280x706", QSize(1280, 706)};

class GlobalTraceOutlineTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        // The parametric images of the factory's group are shown.
        std::ofstream(m_Temp.Path() + "/user/Setting/VAVE/VAVE_Setting.ini", std::ios::binary)
            << "[Group]\r\nDefault=PkI\\tAUC\\tAT\\tWiAUC\\t\r\n[Current_Group_Name]\r\nCurrent_Group_Name=Default\r\n";
        m_strLoop = MakeSideBySideLoop("globaltraces", kGlobalTraceColumns, kGlobalTraceRows, kGlobalTraceTissue,
                                       kGlobalTraceContrast, false);
    }
    void TearDown() override
    {
        m_pHand.reset();
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }

    // The loop opened afresh in the window at `size`, on the basic panel,
    // "Trace" chosen for the global region.
    void OpenBasic(QSize size)
    {
        m_pHand.reset();
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, m_strLoop, false, size));
        MakeHand();
        ASSERT_EQ(m_pWindow->GetCentreName(), "Basic");
        Basic()->GetRoiTypeButton()->GetMenu()->actions().at(2)->trigger();
        ASSERT_NE(BasicPlayer()->GetRoiScene(), nullptr);
        ASSERT_EQ(BasicPlayer()->GetRoiScene()->m_nRoiType, 2);
        ASSERT_EQ(traced_outline::Picture::Pixels(BasicPicture().Painted(), kGlobalGreen), 0)
            << "the loop shows the outline's colour";
    }
    // Reopens the saved result in a new window, as a new program would.
    void Reopen(const QString& saved, QSize size)
    {
        const std::string cer = m_Temp.Path() + "/globaltraces/" + saved.toStdString() + ".CER";
        m_pHand.reset();
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, cer, true, size));
        MakeHand();
    }
    void MakeHand()
    {
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), [this](int) {
            Tick();
            QApplication::processEvents();
        });
    }
    void ClickOn(QPushButton* button)
    {
        m_pHand->MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()), 8);
        m_pHand->Click();
    }
    UVaveBasicWidget* Basic() const { return m_pWindow->GetBasicWidget(); }
    UVaveDcmPlayerView* BasicPlayer() const { return Basic()->GetPlayerView(); }
    UVaveDcmPlayerView* AdvancedPlayer() const { return m_pWindow->GetAdvancedWidget()->GetPlayerView(); }
    traced_outline::Picture BasicPicture() const { return {m_pWindow.get(), BasicPlayer()->m_pImageView}; }
    traced_outline::Picture AdvancedPicture() const { return {m_pWindow.get(), AdvancedPlayer()->m_pImageView}; }

    // The hand traces on the basic panel's image on `side`; the pixels shown
    // under the pointer.
    std::vector<QPointF> TraceGlobal(int side, const std::vector<QPointF>& points)
    {
        return traced_outline::TraceBy(*m_pHand, BasicPicture(), side, points,
                                       [this] { return !BasicPlayer()->GetRoiRecords().empty(); });
    }
    // Calculate on the basic panel, pressed where it is drawn, and the
    // advanced panel once the global study is done.
    void CalculateGlobal()
    {
        ClickOn(Basic()->GetCalcButton());
        ASSERT_TRUE(RunUntil([this] {
            return m_pWindow->GetCentreName() == "Advanced" && Exam()->GetGlobalStudy() != nullptr &&
                   !Exam()->GetGlobalStudy()->IsCalculating() && QApplication::activeModalWidget() == nullptr;
        }));
    }

    // The outline the global study keeps, through the middles of its
    // pixels, and its box: from the middle of its first pixel to that of
    // its last.
    static QPolygonF KeptGlobalOutline(const UVaveGlobalROIStudy& study)
    {
        QRect rect;
        QPolygon pixels;
        EXPECT_TRUE(study.GetTraceRoi(rect, pixels));
        return UVavePointsInShapeUtil::TraceOutline(pixels);
    }
    static QRectF KeptGlobalBox(const UVaveGlobalROIStudy& study)
    {
        QRect rect;
        QPolygon pixels;
        EXPECT_TRUE(study.GetTraceRoi(rect, pixels));
        return QRectF(QPointF(rect.left() + 0.5, rect.top() + 0.5), QPointF(rect.right() + 0.5, rect.bottom() + 0.5));
    }
    static QRect KeptGlobalRect(const UVaveGlobalROIStudy& study)
    {
        QRect rect;
        QPolygon pixels;
        EXPECT_TRUE(study.GetTraceRoi(rect, pixels));
        return rect;
    }
    traced_outline::RegionTruth Truth(const QPolygonF& outline)
    {
        return traced_outline::TruthOf(UVavePointsInShapeUtil::TraceVertices(outline),
                                       m_Temp.Path() + "/global-outline.txt");
    }
    // The pixels the global study measures are numpy's of its outline.
    static void ExpectMeasuredPixels(const UVaveGlobalROIStudy& study, const traced_outline::RegionTruth& truth)
    {
        std::set<std::pair<int, int>> pixels;
        for (const UPoint& p : study.GetRoiPoints())
            pixels.emplace(p.GetX(), p.GetY());
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(pixels.size(), study.GetRoiPoints().size()) << "a pixel twice";
        EXPECT_EQ(pixels, truth.inside) << "numpy's pixels of the outline";
        EXPECT_NEAR(double(pixels.size()), truth.area, 0.01 * truth.area) << "as many as the outline encloses";
    }
    // The outline over both images of the advanced panel, as painted: the
    // one kept, read back as the one drawn.
    void ExpectAdvancedOutline(const QPolygonF& kept, const traced_outline::Shape& shape,
                               const traced_outline::ReadOutline& drawn, const std::string& when)
    {
        const traced_outline::Picture picture = AdvancedPicture();
        const QImage painted = picture.Painted();
        for (const int side : {0, 1})
        {
            SCOPED_TRACE(when + (side == 1 ? ", over the contrast image" : ", over the tissue image"));
            EXPECT_LT(picture.PaintedDifference(painted, side, kept, kGlobalGreen, kGlobalOutlinePen), 0.02)
                << "the outline painted is not the one kept";
            const traced_outline::ReadOutline read = picture.Read(painted, side, shape, kGlobalGreen);
            ASSERT_TRUE(read.whole) << "no outline painted all round";
            EXPECT_NEAR(read.area, drawn.area, 0.01 * drawn.area);
            if (shape.smoothExtremes)
                traced_outline::ExpectBoxesNear(read.box, drawn.box, 0.5, "the outline painted");
        }
    }
    // The parametric images lie on the region's pixels: the maps hold a
    // cell of each pixel at its place in the box and none elsewhere, the PkI
    // tile paints the image's cells so (each screen pixel the cell under its
    // middle), and the region view laid over the tile shows each pixel of
    // the region over its own cell.
    void ExpectParamImagesOnThePixels(const QRect& rect, const traced_outline::RegionTruth& truth,
                                      const std::string& when)
    {
        SCOPED_TRACE(when);
        const auto inside = [&](int cx, int cy) { return truth.inside.count({rect.x() + cx, rect.y() + cy}) != 0; };
        const UZuzudadoDOParamImg& maps = UVaveAnalyseProcMng::GetInstance()->GetProc()->GetParamImg();
        ASSERT_EQ(maps.GetMapWidth(), rect.width());
        ASSERT_EQ(maps.GetMapHeight(), rect.height());
        const int32_t *arrival = nullptr, *peakFrame = nullptr, *endFrame = nullptr;
        const float *peak = nullptr, *washIn = nullptr, *washOut = nullptr;
        int32_t cells = 0;
        ASSERT_TRUE(maps.GetRawMaps(arrival, peakFrame, endFrame, peak, washIn, washOut, cells));
        ASSERT_EQ(cells, rect.width() * rect.height());
        int misplaced = 0;
        for (int cy = 0; cy < rect.height(); ++cy)
            for (int cx = 0; cx < rect.width(); ++cx)
                misplaced += inside(cx, cy) != (arrival[cy * rect.width() + cx] != -1) ? 1 : 0;
        EXPECT_EQ(misplaced, 0) << "cells of the maps of pixels elsewhere, of " << truth.inside.size();

        const UVaveParamImageView* images = m_pWindow->GetAdvancedWidget()->GetParamImageView();
        const UVaveParamImgItem* tile = nullptr;
        for (const UVaveParamImgItem* item : images->m_vecItems)
            if (item->isVisible() && item->GetTitleLabel()->text().startsWith("PkI"))
                tile = item;
        ASSERT_NE(tile, nullptr) << "no tile shows PkI";
        int32_t count = 0;
        const int32_t* image = Exam()->GetGlobalStudy()->GetParamImage(PARAM_IMG_PKI, count);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(count, cells);
        UImageView* view = tile->GetImageView();
        QApplication::processEvents();
        const QImage painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint port = view->viewport()->pos();
        const QTransform toWidget = view->viewportTransform() * QTransform::fromTranslate(port.x(), port.y());
        const QTransform toImage = toWidget.inverted();
        const auto cellAt = [&](QPoint at) {
            const QPointF cell = toImage.map(QPointF(at) + QPointF(0.5, 0.5));
            return QPoint(int(std::floor(cell.x())), int(std::floor(cell.y())));
        };
        const QRect shown = toWidget.mapRect(QRectF(0, 0, rect.width(), rect.height())).toAlignedRect();
        int screenPixels = 0, unlike = 0, outside = 0;
        for (int y = std::max(0, shown.top()); y <= std::min(painted.height() - 1, shown.bottom()); ++y)
            for (int x = std::max(0, shown.left()); x <= std::min(painted.width() - 1, shown.right()); ++x)
            {
                const QPoint cell = cellAt(QPoint(x, y));
                if (cell.x() < 0 || cell.y() < 0 || cell.x() >= rect.width() || cell.y() >= rect.height())
                    continue;
                const QRgb value = QRgb(image[cell.y() * rect.width() + cell.x()]);
                ++screenPixels;
                unlike += (painted.pixel(x, y) & 0xffffff) != (value & 0xffffff) ? 1 : 0;
                outside += (value & 0xffffff) != 0 && !inside(cell.x(), cell.y()) ? 1 : 0;
            }
        ASSERT_GT(screenPixels, 0) << "the tile paints no picture";
        EXPECT_EQ(unlike, 0) << "of " << screenPixels << " screen pixels, these show another cell";
        EXPECT_EQ(outside, 0) << "screen pixels that show a value outside the region";

        // At the picture's size or larger a screen pixel shows the cell of
        // the pixel whose middle it holds; smaller, one beside it.
        const int near = toWidget.m11() >= 1.0 && toWidget.m22() >= 1.0 ? 0 : 1;
        const URoiView* over = tile->GetRoiView();
        ASSERT_NE(over, nullptr) << "no region view over the tile";
        int astray = 0;
        for (const auto& [x, y] : truth.inside)
        {
            const QPointF middle = over->viewportTransform().map(QPointF(x + 0.5, y + 0.5));
            const QPoint at =
                over->viewport()->mapTo(view, QPoint(int(std::floor(middle.x())), int(std::floor(middle.y()))));
            const QPoint cell = cellAt(at);
            astray += std::abs(cell.x() - (x - rect.x())) > near || std::abs(cell.y() - (y - rect.y())) > near ? 1 : 0;
        }
        EXPECT_EQ(astray, 0) << "pixels of the region the view over the tile shows over other cells";
    }
    // The global region the basic panel holds after a result was reopened.
    void ExpectRestoredGlobal(const QPolygonF& kept, const QRect& rect)
    {
        const UGraphicsRoiScene* scene = BasicPlayer()->GetRoiScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetRoiList().size(), 1U) << "the global region is not put back";
        const auto* trace = dynamic_cast<const UVaveTraceRoi*>(scene->GetRoiList().front());
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->GetTraceScenePolygon(), kept) << "the global region put back";
        ASSERT_EQ(BasicPlayer()->GetRoiRecords().size(), 1U);
        const UVaveRoiRecord& record = BasicPlayer()->GetRoiRecords().front();
        EXPECT_EQ(record.polygonRoi, kept);
        EXPECT_EQ(record.rectRoi.toRect(), rect);
    }

    // Traces the shape on the basic panel's image on `side`, calculates,
    // reads it back from the screen, saves and reopens it.
    void TraceCalculateSaveReopen(const traced_outline::Shape& shape, int side, QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(OpenBasic(size));
        const std::vector<QPointF> shown = TraceGlobal(side, shape.points);
        ASSERT_EQ(BasicPlayer()->GetRoiRecords().size(), 1U) << "the trace was not taken";
        const UVaveRoiRecord record = BasicPlayer()->GetRoiRecords().front();
        ASSERT_EQ(record.nRoiType, 2);
        const QPolygonF kept = record.polygonRoi;
        ASSERT_NO_FATAL_FAILURE(traced_outline::ExpectPointForPoint(kept, shown));
        const traced_outline::Picture basic = BasicPicture();
        const QImage painted = basic.Painted();
        EXPECT_LT(basic.PaintedDifference(painted, side, kept, kGlobalGreen, kDrawnPen), 0.02)
            << "the outline painted is not the one kept";
        const traced_outline::ReadOutline drawn = basic.Read(painted, side, shape, kGlobalGreen);
        ASSERT_TRUE(drawn.whole) << "no outline painted all round";

        ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
        const UVaveGlobalROIStudy* study = Exam()->GetGlobalStudy();
        EXPECT_EQ(KeptGlobalOutline(*study), kept) << "the outline the study keeps";
        const QRectF box = KeptGlobalBox(*study);
        traced_outline::ExpectBoxesNear(box, kept.boundingRect(), 1e-4, "the box of the outline kept");
        if (shape.smoothExtremes)
            traced_outline::ExpectBoxesNear(box, drawn.box, 0.5, "the box kept");
        const traced_outline::RegionTruth truth = Truth(kept);
        EXPECT_NEAR(truth.area, drawn.area, 0.01 * drawn.area) << "the outline kept encloses another area";
        ASSERT_NO_FATAL_FAILURE(ExpectMeasuredPixels(*study, truth));
        ASSERT_NO_FATAL_FAILURE(ExpectAdvancedOutline(kept, shape, drawn, "calculated"));
        const QRect rect = KeptGlobalRect(*study);
        ASSERT_NO_FATAL_FAILURE(ExpectParamImagesOnThePixels(rect, truth, "calculated"));

        QString saved;
        ASSERT_TRUE(Exam()->SaveResults(saved));
        ASSERT_NO_FATAL_FAILURE(Reopen(saved, size));
        const UVaveGlobalROIStudy* reopened = Exam()->GetGlobalStudy();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(KeptGlobalOutline(*reopened), kept) << "the outline saved";
        EXPECT_EQ(KeptGlobalRect(*reopened), rect) << "the box saved";
        ASSERT_NO_FATAL_FAILURE(ExpectMeasuredPixels(*reopened, truth));
        ASSERT_NO_FATAL_FAILURE(ExpectAdvancedOutline(kept, shape, drawn, "reopened"));
        ASSERT_NO_FATAL_FAILURE(ExpectParamImagesOnThePixels(rect, truth, "reopened"));
        ASSERT_NO_FATAL_FAILURE(ExpectRestoredGlobal(kept, rect));
    }

    // The words the basic panel's curve line shows in place of its reminder.
    const QLabel* BasicNotice() const
    {
        const URemindInfoWidget* line = Basic()->GetTICView()->GetNoticeWidget();
        return line != nullptr && line->isVisible() ? line->GetLabel() : nullptr;
    }
    // Calculate pressed on the basic panel with no region: nothing happens
    // (a study is made, or a box opened, by the click itself).
    void ExpectCalculateDoesNothing(const std::string& when)
    {
        SCOPED_TRACE(when);
        ClickOn(Basic()->GetCalcButton());
        EXPECT_EQ(m_pWindow->GetCentreName(), "Basic");
        EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(BasicPlayer()->GetRoiRecords().empty());
    }
    // A global trace not taken on the basic panel's image on `side`: nothing
    // kept or painted as the pointer goes on, the words saying why shown in
    // full, Calculate doing nothing.
    void ExpectGlobalDropped(int side, const std::string& why)
    {
        const traced_outline::Picture basic = BasicPicture();
        EXPECT_TRUE(BasicPlayer()->GetRoiRecords().empty());
        EXPECT_TRUE(BasicPlayer()->GetRoiScene()->GetRoiList().empty());
        EXPECT_EQ(BasicPlayer()->GetRoiScene()->mouseGrabberItem(), nullptr);
        EXPECT_EQ(traced_outline::Picture::Pixels(basic.Painted(), kGlobalGreen), 0) << "drawn after the release";
        const QLabel* words = BasicNotice();
        ASSERT_NE(words, nullptr) << "nothing said";
        EXPECT_EQ(words->text().toStdString(), why);
        EXPECT_LE(words->fontMetrics().horizontalAdvance(words->text()), words->width()) << "the words are cut";
        const QRect line = words->geometry().translated(words->parentWidget()->pos());
        EXPECT_TRUE(Basic()->GetTICView()->rect().contains(line)) << "the words lie outside the curve view";
        // The pointer goes on, to the image's edge and back over it.
        std::vector<QPointF> unused;
        traced_outline::HandTo(*m_pHand, basic, side, basic.OnImage(side, {200.5, 30.5}), unused);
        traced_outline::HandTo(*m_pHand, basic, side, basic.OnImage(side, {205.5, 205.5}), unused);
        traced_outline::HandTo(*m_pHand, basic, side, basic.OnImage(side, {40.5, 190.5}), unused);
        EXPECT_EQ(traced_outline::Picture::Pixels(basic.Painted(), kGlobalGreen), 0) << "a line follows the pointer";
        EXPECT_TRUE(BasicPlayer()->GetRoiScene()->GetRoiList().empty());
        ASSERT_NO_FATAL_FAILURE(ExpectCalculateDoesNothing("Calculate after it"));
    }
    // Traces too small to take, released on the basic panel's image on
    // `side`: each dropped at once.
    void ExpectSmallTracesDropped(int side, const std::vector<traced_outline::SmallTrace>& traces)
    {
        for (const traced_outline::SmallTrace& c : traces)
        {
            SCOPED_TRACE(std::string(c.name) + (side == 1 ? " on the contrast image" : " on the tissue image"));
            TraceGlobal(side, c.points);
            ASSERT_NO_FATAL_FAILURE(ExpectGlobalDropped(side, "The trace was too small to take."));
        }
    }
    // Traces that enclose no pixel centre, stroked on the basic panel's
    // image: each dropped where it would be taken, the words saying why.
    // `every`: of the table, every such entry, on the contrast image and the
    // tissue image by turns.
    void ExpectNoPixelTracesDropped(std::size_t every)
    {
        const std::vector<traced_outline::NoPixelTrace> traces = traced_outline::NoPixelTraceTable();
        for (std::size_t i = 0; i < traces.size(); i += every)
        {
            const int side = int((i / every) % 2 == 0);
            SCOPED_TRACE(traces[i].name + (side == 1 ? " on the contrast image" : " on the tissue image"));
            const std::vector<QPointF> shown = traced_outline::StrokeBy(*m_pHand, BasicPicture(), side, traces[i].points);
            ASSERT_TRUE(traced_outline::TraceOnOneLine(shown)) << "the hand left the line";
            ASSERT_NO_FATAL_FAILURE(ExpectGlobalDropped(side, "The trace encloses no pixel."));
        }
    }

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};
} // namespace

// Each shape of the table traced in a window of the screen's size, on the
// contrast and the tissue image by turns, calculated, read from the screen,
// saved and reopened. The maps were laid from the smallest x and y of the
// region's pixels, not from its box: the parametric images of a traced
// region whose pixels leave the box's first row or column empty (those
// whose centres lie on the outline are not all inside) stood a pixel up or
// left of it (a circle of radius 20 in the smaller window: the cells of 80
// of its 1,056 pixels elsewhere).
TEST_F(GlobalTraceOutlineTest, AtTheScreensSizeAGlobalTraceIsTheOutlineDrawnOnEveryImage)
{
    const std::vector<traced_outline::Shape> shapes = traced_outline::ShapeTable();
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        const int side = int(i % 2 == 0);
        SCOPED_TRACE(shapes[i].name + (side == 1 ? " on the contrast image" : " on the tissue image"));
        ASSERT_NO_FATAL_FAILURE(TraceCalculateSaveReopen(shapes[i], side, kGlobalTraceScreen.size));
    }
}

// A few of them in the window the launcher's smaller tab gives the program.
TEST_F(GlobalTraceOutlineTest, InASmallerWindowAGlobalTraceIsTheOutlineDrawn)
{
    const struct
    {
        traced_outline::Shape shape;
        int side;
    } cases[] = {
        {traced_outline::Square(160, true), 1},
        {traced_outline::Circle(80.0, false), 0},
        {traced_outline::Circle(20.0, true), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape.name + (c.side == 1 ? " on the contrast image" : " on the tissue image"));
        ASSERT_NO_FATAL_FAILURE(TraceCalculateSaveReopen(c.shape, c.side, kGlobalTraceTab.size));
    }
}

// Global traces that never reach farther than 30 pixels from their start,
// released as a hand does, on either image: each is dropped at once and
// Calculate does nothing for it, as it does before any region; a circle of
// radius 20 is then taken, the words go, and Calculate calculates it.
TEST_F(GlobalTraceOutlineTest, AGlobalTraceTooSmallToTakeIsDroppedAtItsRelease)
{
    ASSERT_NO_FATAL_FAILURE(OpenBasic(kGlobalTraceScreen.size));
    ASSERT_NO_FATAL_FAILURE(ExpectCalculateDoesNothing("Calculate before any region"));
    for (const int side : {1, 0})
        ASSERT_NO_FATAL_FAILURE(ExpectSmallTracesDropped(side, traced_outline::SmallTraceTable()));

    TraceGlobal(1, traced_outline::Circle(20.0, true).points);
    ASSERT_EQ(BasicPlayer()->GetRoiRecords().size(), 1U) << "the smallest circle taken";
    EXPECT_EQ(BasicNotice(), nullptr) << "the words stay after a region was taken";
    EXPECT_GT(traced_outline::Picture::Pixels(BasicPicture().Painted(), kGlobalGreen), 0);
    ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
    EXPECT_EQ(KeptGlobalOutline(*Exam()->GetGlobalStudy()), BasicPlayer()->GetRoiRecords().front().polygonRoi);
}

// Global traces that enclose no pixel centre, stroked through the pixels of
// a line of the grid: each dropped where it would be taken, Calculate doing
// nothing for it; then a thin one that does enclose pixel centres is taken.
// A stroke of 50 pixels was taken as the global region and calculated over
// no pixels.
TEST_F(GlobalTraceOutlineTest, AGlobalTraceThatEnclosesNoPixelIsDroppedWhereItWouldBeTaken)
{
    ASSERT_NO_FATAL_FAILURE(OpenBasic(kGlobalTraceScreen.size));
    ASSERT_NO_FATAL_FAILURE(ExpectNoPixelTracesDropped(1));
    TraceGlobal(1, traced_outline::ThinTraceTable().front().points);
    ASSERT_EQ(BasicPlayer()->GetRoiRecords().size(), 1U) << "the sliver not taken";
    EXPECT_EQ(BasicNotice(), nullptr) << "the words stay after a region was taken";
}

// In the smaller window, the strokes of 50 pixels in the eight directions, a
// stroke doubling back to its start and one along the first row.
TEST_F(GlobalTraceOutlineTest, InASmallerWindowAGlobalTraceThatEnclosesNoPixelIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(OpenBasic(kGlobalTraceTab.size));
    ASSERT_NO_FATAL_FAILURE(ExpectNoPixelTracesDropped(2));
}

// Thin global traces that enclose pixel centres, on either image: taken,
// and calculated over the pixels numpy finds in the outline kept, their
// parametric images on those pixels.
TEST_F(GlobalTraceOutlineTest, AThinGlobalTraceIsTakenAndMeasuredOverNumpysPixels)
{
    int side = 1;
    for (const traced_outline::SmallTrace& t : traced_outline::ThinTraceTable())
    {
        SCOPED_TRACE(std::string(t.name) + (side == 1 ? " on the contrast image" : " on the tissue image"));
        ASSERT_NO_FATAL_FAILURE(OpenBasic(kGlobalTraceScreen.size));
        TraceGlobal(side, t.points);
        ASSERT_EQ(BasicPlayer()->GetRoiRecords().size(), 1U) << "not taken";
        ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
        const UVaveGlobalROIStudy* study = Exam()->GetGlobalStudy();
        const QPolygonF kept = KeptGlobalOutline(*study);
        const traced_outline::RegionTruth truth = Truth(kept);
        ASSERT_GT(truth.pixels, 0U) << "numpy finds no pixel in the outline kept";
        std::set<std::pair<int, int>> pixels;
        for (const UPoint& p : study->GetRoiPoints())
            pixels.emplace(p.GetX(), p.GetY());
        EXPECT_EQ(pixels, truth.inside) << "numpy's pixels of the outline";
        ASSERT_NO_FATAL_FAILURE(ExpectParamImagesOnThePixels(KeptGlobalRect(*study), truth, "calculated"));
        side = 1 - side;
    }
}

// The small circle in the smaller window: dropped, the words in full.
TEST_F(GlobalTraceOutlineTest, InASmallerWindowASmallGlobalTraceIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(OpenBasic(kGlobalTraceTab.size));
    ASSERT_NO_FATAL_FAILURE(ExpectSmallTracesDropped(1, {{"a circle of radius 10", traced_outline::SmallCircle()}}));
}
