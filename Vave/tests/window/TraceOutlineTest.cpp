// Local regions traced by hand on the advanced panel of the main window, on
// a private X server at two window sizes, over a loop of two 210-pixel
// images side by side (pixels of 0.025 cm): a global rectangle dragged over
// the contrast image and calculated, "Trace" chosen, and each trace pressed,
// moved at a hand's pace and released, on the image of either side. What
// the screen shows is the judge, by the image's own mapping: each point of
// the region kept is the pixel the image showed under the pointer as the
// hand went, the outline painted over the images is that region (painted
// again through the image's mapping, pixel for pixel), and the middle of its
// pen read back along rays from the shape's middle gives the outline drawn:
// squares of 40 to 160 pixels and circles of radius 20 to 80, each way round
// on both images, list as AREA its area within 1 %, keep and save its box
// within half a pixel, and reopen from the saved result as they were kept.
//
// A trace that never gets farther than 30 pixels from its start is too
// small to take: released, it is dropped at once, with nothing drawn,
// listed or saved and the words saying so in the curve view's line, and
// nothing follows the pointer afterwards. So is a trace whose outline
// encloses no pixel centre (straight strokes in the eight directions of
// the pixel grid, strokes that double back on themselves, strokes along
// the image's edges), where it would be taken, with words that say why;
// thin traces that do enclose pixel centres (a sliver a pixel wide, a flat
// triangle) are taken and measured over numpy's pixels of their outline,
// and a result saved by an earlier build with a region of no pixels
// reopens with its values NA, in the sheet, the export and the result
// saved again. A trace re-opened with a double click follows the pointer
// until the release after its next press.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "TracedOutlineSupport.h"
#include "UGraphicsRoiScene.h"
#include "UGraphicsTraceItem.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "URemindInfoWidget.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePointsInShapeUtil.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"
#include "UVaveTraceRoiState2.h"
#include "UVaveTrendChart.h"
#include "RunProgram.h"
#include "VaveCsvReader.h"
#include "ZuzudadoDOParamImgType.h"

#include <QAction>
#include <QLineSeries>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kOutlineColumns = 432, kOutlineRows = 216;
constexpr double kOutlinePixelCm = 0.025;
// The tissue image first, then the contrast image, which the picture shows
// on the right: its image x runs from 210 in the picture. The regions'
// scene holds the image's own coordinates, whichever image they are drawn
// on.
const window_test::ArchivedLoopTest::LoopRegion kOutlineTissue{4, 4, 214, 214, kOutlinePixelCm};
const window_test::ArchivedLoopTest::LoopRegion kOutlineContrast{218, 4, 428, 214, kOutlinePixelCm};
// The program's outline pen, in image pixels.
constexpr double kOutlinePen = 5.0;

const traced_outline::WindowSize kOutlineWindowSizes[] = {{"Screen1920x1080", QSize(1920, 1080)},
                                                        {"Tab1280x706", QSize(1280, 706)}};

class TraceOutlineTest : public window_test::ArchivedLoopTest,
                         public ::testing::WithParamInterface<traced_outline::WindowSize>
{
protected:
    void TearDown() override
    {
        m_pHand.reset();
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }

    // The loop opened in the window at `size`, a global rectangle dragged
    // over most of the contrast image and calculated, "Trace" chosen.
    void OpenAndAnalyse()
    {
        m_strLoop = MakeSideBySideLoop("outlines", kOutlineColumns, kOutlineRows, kOutlineTissue, kOutlineContrast,
                                       false);
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, m_strLoop, false, GetParam().size));
        MakeHand();
        UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
        const UImageViewWithZufScreen* picture = basic->GetPlayerView()->m_pImageView;
        const auto on = [&](QPointF image) {
            return HandMouse::ImagePoint(m_pWindow.get(), picture,
                                         image + QPointF(traced_outline::kTracedImageWidth, 0.0));
        };
        m_pHand->MoveTo(on({2, 2}), 6);
        m_pHand->Press();
        m_pHand->MoveTo(on({100, 100}), 8);
        m_pHand->MoveTo(on({206, 206}), 8);
        m_pHand->Release();
        ASSERT_EQ(basic->GetPlayerView()->GetRoiRecords().size(), 1U);
        ClickOn(basic->GetCalcButton());
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        ASSERT_NO_FATAL_FAILURE(ChooseTrace());
    }
    // Reopens the saved result in a new window, as a new program would.
    void Reopen(const QString& saved)
    {
        const std::string cer = m_Temp.Path() + "/outlines/" + saved.toStdString() + ".CER";
        m_pHand.reset();
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, cer, true, GetParam().size));
        MakeHand();
        ASSERT_NO_FATAL_FAILURE(ChooseTrace());
    }
    void MakeHand()
    {
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), [this](int) {
            Tick();
            QApplication::processEvents();
        });
    }
    void ChooseTrace()
    {
        UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
        if (advanced->GetLocalRoiType() != 2)
            advanced->GetRoiTypeButton()->GetMenu()->actions().at(2)->trigger();
        ASSERT_EQ(advanced->GetLocalRoiType(), 2);
    }
    void ClickOn(QPushButton* button)
    {
        m_pHand->MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()), 8);
        m_pHand->Click();
    }
    UVaveDcmPlayerView* Player() const { return m_pWindow->GetAdvancedWidget()->GetPlayerView(); }
    UImageViewWithZufScreen* Picture() const { return Player()->m_pImageView; }
    traced_outline::Picture Shown() const { return {m_pWindow.get(), Picture()}; }
    QTransform ImageToWidget(int side) const { return Shown().ImageToWidget(side); }
    QPoint OnImage(int side, QPointF point) const { return Shown().OnImage(side, point); }
    void HandTo(int side, QPoint to, std::vector<QPointF>& shown)
    {
        traced_outline::HandTo(*m_pHand, Shown(), side, to, shown);
    }
    // The hand traces on the image on `side` and lets go at the last point,
    // or once the program closed the trace itself; the pixels shown under
    // the pointer from the press on.
    std::vector<QPointF> Trace(int side, const std::vector<QPointF>& points)
    {
        const std::size_t before = Exam()->GetLocalStudyCount();
        return traced_outline::TraceBy(*m_pHand, Shown(), side, points,
                                       [this, before] { return Exam()->GetLocalStudyCount() != before; });
    }
    void Calculate()
    {
        ClickOn(m_pWindow->GetAdvancedWidget()->GetCalcButton());
        ASSERT_TRUE(RunUntil([this] {
            const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
            return (study == nullptr || study->IsCalculated()) && QApplication::activeModalWidget() == nullptr;
        }));
    }

    // The picture as painted, with the regions' views over it.
    QImage Painted() const { return Shown().Painted(); }
    static QColor OutlineColour() { return UVaveLocalROIStudy::GetRoiColor(1); }
    static bool IsOutline(QRgb pixel) { return traced_outline::Picture::Is(pixel, OutlineColour()); }
    // How many painted pixels show local region 1's outline colour.
    static int OutlinePixels(const QImage& painted)
    {
        return traced_outline::Picture::Pixels(painted, OutlineColour());
    }
    double PaintedDifference(const QImage& painted, int side, const QPolygonF& kept) const
    {
        return Shown().PaintedDifference(painted, side, kept, OutlineColour(), kOutlinePen);
    }
    traced_outline::ReadOutline Read(const QImage& painted, int side, const traced_outline::Shape& shape) const
    {
        return Shown().Read(painted, side, shape, OutlineColour());
    }
    // The AREA the sheet lists on a region's row, as shown.
    double ListedOutlineArea(int row) const
    {
        const UVaveSheetView* sheet = m_pWindow->GetAdvancedWidget()->GetSheetView();
        const std::vector<QString>& names = sheet->GetParamNames();
        const auto at = std::find(names.begin(), names.end(), QString("AREA"));
        EXPECT_NE(at, names.end());
        const QTableWidgetItem* cell = at != names.end() ? sheet->item(row, int(at - names.begin()) + 2) : nullptr;
        bool number = false;
        const double shown = cell != nullptr ? cell->text().toDouble(&number) : std::nan("");
        EXPECT_TRUE(number) << (cell != nullptr ? cell->text().toStdString() : "no cell");
        return shown;
    }
    // Whether the sheet shows any region's row.
    bool SheetListsARegion() const
    {
        const UVaveSheetView* sheet = m_pWindow->GetAdvancedWidget()->GetSheetView();
        for (int row = 0; row < sheet->rowCount(); ++row)
            if (!sheet->isRowHidden(row) && sheet->item(row, 1) != nullptr)
                return true;
        return false;
    }
    // The box and the outline the study keeps (and saves).
    static QRectF KeptBox(const UVaveLocalROIStudy& study)
    {
        QRectF rect, shellRect;
        QPolygonF polygon, shellPolygon;
        int32_t level = 0;
        EXPECT_TRUE(study.GetTraceRoi(rect, shellRect, polygon, shellPolygon, level));
        return rect;
    }
    static QPolygonF KeptOutline(const UVaveLocalROIStudy& study)
    {
        QRectF rect, shellRect;
        QPolygonF polygon, shellPolygon;
        int32_t level = 0;
        EXPECT_TRUE(study.GetTraceRoi(rect, shellRect, polygon, shellPolygon, level));
        return polygon;
    }
    void DeleteAllLocal()
    {
        Player()->slotDeleteAllLocalTrigered();
        ASSERT_TRUE(RunUntil([this] { return Exam()->GetLocalStudyCount() == 0U; }));
    }
    // The words the curve view's line shows in place of its reminder.
    const QLabel* NoticeLabel() const
    {
        const URemindInfoWidget* line = m_pWindow->GetAdvancedWidget()->GetTICView()->GetNoticeWidget();
        return line != nullptr && line->isVisible() ? line->GetLabel() : nullptr;
    }
    UVaveTraceRoi* OnlyTrace() const
    {
        const std::vector<UVaveRoi*>& rois = Player()->GetRoiScene()->GetRoiList();
        return rois.size() == 1U ? dynamic_cast<UVaveTraceRoi*>(rois.front()) : nullptr;
    }

    // The hand strokes through the points on the image on `side`; the
    // pixels shown under the pointer.
    std::vector<QPointF> Stroke(int side, const std::vector<QPointF>& points)
    {
        return traced_outline::StrokeBy(*m_pHand, Shown(), side, points);
    }
    // The texts of the sheet's value cells on a region's row, by column.
    std::vector<std::string> ListedValues(int row) const
    {
        const UVaveSheetView* sheet = m_pWindow->GetAdvancedWidget()->GetSheetView();
        std::vector<std::string> values;
        for (std::size_t i = 0; i < sheet->GetParamNames().size(); ++i)
        {
            const QTableWidgetItem* cell = sheet->item(row, int(i) + 2);
            values.push_back(cell != nullptr ? cell->text().toStdString() : "no cell");
        }
        return values;
    }
    // A trace that was not taken: nothing of it kept, drawn or following
    // the pointer as it goes on, and the words saying why.
    void ExpectDropped(int side, const std::string& words)
    {
        EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
        EXPECT_TRUE(Player()->GetRoiRecords().empty());
        EXPECT_TRUE(Player()->GetRoiScene()->GetRoiList().empty());
        EXPECT_EQ(Player()->GetRoiScene()->mouseGrabberItem(), nullptr);
        EXPECT_EQ(OutlinePixels(Painted()), 0) << "drawn after the release";
        const QLabel* notice = NoticeLabel();
        ASSERT_NE(notice, nullptr) << "nothing said";
        EXPECT_EQ(notice->text().toStdString(), words);
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(notice->text()), notice->width()) << "the words are cut";
        // The pointer goes on, to the image's edge and back over it.
        std::vector<QPointF> unused;
        HandTo(side, OnImage(side, {200.5, 30.5}), unused);
        HandTo(side, OnImage(side, {205.5, 205.5}), unused);
        HandTo(side, OnImage(side, {40.5, 190.5}), unused);
        EXPECT_EQ(OutlinePixels(Painted()), 0) << "a line follows the pointer";
        EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
        EXPECT_TRUE(Player()->GetRoiScene()->GetRoiList().empty());
    }

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};

constexpr const char* kNoPixelWords = "The trace encloses no pixel.";
constexpr const char* kTooSmallWords = "The trace was too small to take.";
} // namespace

// Each shape of the table traced on each image, calculated and read from the
// screen, then saved, reopened and read again, and deleted before the next.
// The views the regions were drawn in were fitted with Qt's margin and the
// pointer's pixel taken at its corner: a square of 160 pixels kept a box
// 1.3 pixels too wide, from column 9.2 for the outline drawn from 10.5, and
// reopened a pixel up and left of where it was drawn.
TEST_P(TraceOutlineTest, ATracedRegionKeepsListsSavesAndReopensTheOutlineDrawn)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    ASSERT_EQ(OutlinePixels(Painted()), 0) << "the loop shows the outline's colour";
    const std::vector<traced_outline::Shape> shapes = traced_outline::ShapeTable();
    for (const int side : {1, 0})
    {
        for (const traced_outline::Shape& shape : shapes)
        {
            SCOPED_TRACE(shape.name + (side == 1 ? " on the contrast image" : " on the tissue image"));
            const std::vector<QPointF> shown = Trace(side, shape.points);
            ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
            ASSERT_NO_FATAL_FAILURE(Calculate());
            const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
            ASSERT_NE(study, nullptr);
            const QPolygonF kept = KeptOutline(*study);
            ASSERT_NO_FATAL_FAILURE(traced_outline::ExpectPointForPoint(kept, shown));
            const QImage painted = Painted();
            EXPECT_LT(PaintedDifference(painted, side, kept), 0.02) << "the outline painted is not the one kept";
            const traced_outline::ReadOutline drawn = Read(painted, side, shape);
            ASSERT_TRUE(drawn.whole) << "no outline painted all round";
            const double cm2 = drawn.area * kOutlinePixelCm * kOutlinePixelCm;
            const double listed = ListedOutlineArea(0);
            EXPECT_NEAR(listed, cm2, 0.01 * cm2) << "AREA of the outline drawn";
            const QRectF box = KeptBox(*study);
            if (shape.smoothExtremes)
                traced_outline::ExpectBoxesNear(box, drawn.box, 0.5, "the box kept");
            traced_outline::ExpectBoxesNear(box, kept.boundingRect(), 1e-4, "the box of the outline kept");

            QString saved;
            ASSERT_TRUE(Exam()->SaveResults(saved));
            ASSERT_NO_FATAL_FAILURE(Reopen(saved));
            const UVaveLocalROIStudy* reopened = Exam()->FindLocalStudy(1);
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(KeptOutline(*reopened), kept) << "the outline saved";
            traced_outline::ExpectBoxesNear(KeptBox(*reopened), box, 1e-4, "the box saved");
            const QImage again = Painted();
            EXPECT_LT(PaintedDifference(again, side, kept), 0.02) << "the outline reopened is not the one kept";
            const traced_outline::ReadOutline redrawn = Read(again, side, shape);
            ASSERT_TRUE(redrawn.whole) << "no outline painted all round once reopened";
            EXPECT_NEAR(redrawn.area, drawn.area, 0.002 * drawn.area) << "the outline reopened";
            traced_outline::ExpectBoxesNear(redrawn.box, drawn.box, 0.5, "the outline reopened");
            EXPECT_EQ(ListedOutlineArea(0), listed) << "AREA reopened";
            ASSERT_NO_FATAL_FAILURE(DeleteAllLocal());
            ASSERT_EQ(OutlinePixels(Painted()), 0) << "the deleted outline stays on the screen";
        }
    }
}

// Traces that never reach farther than 30 pixels from their start, released
// as a hand does: each is dropped at once, nothing is drawn or follows the
// pointer afterwards, the curve view's line says it was too small, Calculate
// lists nothing and Save keeps no local region; a circle of radius 20 is
// then taken and listed, and the words go. A circle of radius 10 went on
// following the pointer after the release, until the next click finished it
// with two lines to where that click was, unlisted, and saved it.
TEST_P(TraceOutlineTest, ATraceTooSmallToTakeIsDroppedAtItsRelease)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    const std::vector<QPointF> circle = traced_outline::SmallCircle();
    for (const int side : {1, 0})
    {
        for (const traced_outline::SmallTrace& c : traced_outline::SmallTraceTable())
        {
            SCOPED_TRACE(std::string(c.name) + (side == 1 ? " on the contrast image" : " on the tissue image"));
            Trace(side, c.points);
            ASSERT_NO_FATAL_FAILURE(ExpectDropped(side, kTooSmallWords));
        }
    }

    // The smallest circle the program takes: taken, the words gone, listed.
    Trace(1, traced_outline::Circle(20.0, true).points);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    EXPECT_EQ(NoticeLabel(), nullptr) << "the words stay after a region was taken";
    ASSERT_NO_FATAL_FAILURE(Calculate());
    EXPECT_TRUE(SheetListsARegion());
    EXPECT_GT(ListedOutlineArea(0), 0.0);
    EXPECT_GT(OutlinePixels(Painted()), 0);
    ASSERT_NO_FATAL_FAILURE(DeleteAllLocal());

    // A small circle the last thing done: Calculate lists nothing, and the
    // result saved holds no local region.
    Trace(1, circle);
    ASSERT_NE(NoticeLabel(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    EXPECT_FALSE(SheetListsARegion());
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
    QString saved;
    ASSERT_TRUE(Exam()->SaveResults(saved));
    ASSERT_NO_FATAL_FAILURE(Reopen(saved));
    EXPECT_NE(Exam()->GetGlobalStudy(), nullptr);
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U) << "saved as a local region";
    EXPECT_FALSE(SheetListsARegion());
    EXPECT_EQ(OutlinePixels(Painted()), 0);
}

// Traces that enclose no pixel centre, stroked as a hand does through the
// pixels of a line of the grid on either image: each is dropped where it
// would be taken (at its release, or where it came back to its start),
// nothing drawn or following the pointer afterwards, the curve view's line
// saying why; Calculate lists nothing and Save keeps no local region. A
// stroke of 50 pixels let go at its end was taken and listed as "ROI 1"
// with AREA 0.00, mTIC 0.00, GOF 0.00, PkI 0.00 and TTP 0.00, its line
// drawn over both images, and saved with those values.
TEST_P(TraceOutlineTest, ATraceThatEnclosesNoPixelIsDroppedWhereItWouldBeTaken)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    const std::vector<traced_outline::NoPixelTrace> traces = traced_outline::NoPixelTraceTable();
    for (const int side : {1, 0})
    {
        for (std::size_t i = 0; i < traces.size(); ++i)
        {
            // The tissue image takes every other stroke, the others all.
            if (side == 0 && i % 2 == 1 && i < 16)
                continue;
            const traced_outline::NoPixelTrace& t = traces[i];
            SCOPED_TRACE(t.name + (side == 1 ? " on the contrast image" : " on the tissue image"));
            const std::vector<QPointF> shown = Stroke(side, t.points);
            ASSERT_TRUE(traced_outline::TraceOnOneLine(shown)) << "the hand left the line";
            ASSERT_NO_FATAL_FAILURE(ExpectDropped(side, kNoPixelWords));
        }
    }
    ASSERT_NO_FATAL_FAILURE(Calculate());
    EXPECT_FALSE(SheetListsARegion());
    QString saved;
    ASSERT_TRUE(Exam()->SaveResults(saved));
    ASSERT_NO_FATAL_FAILURE(Reopen(saved));
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U) << "saved as a local region";
    EXPECT_FALSE(SheetListsARegion());
    EXPECT_EQ(OutlinePixels(Painted()), 0);

    // The too small ones are still dropped for being so; a region taken
    // after a trace not taken makes the words go.
    Trace(1, traced_outline::SmallCircle());
    ASSERT_NO_FATAL_FAILURE(ExpectDropped(1, kTooSmallWords));
    Stroke(1, traces.front().points);
    ASSERT_NO_FATAL_FAILURE(ExpectDropped(1, kNoPixelWords));
    Trace(1, traced_outline::Square(40, true).points);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    EXPECT_EQ(NoticeLabel(), nullptr) << "the words stay after a region was taken";
}

// Thin traces that enclose pixel centres, on either image: taken, their
// outline painted, and measured over the pixels numpy finds in the outline
// kept (Vave/tests/data/trace_region_truth.py), AREA its area.
TEST_P(TraceOutlineTest, AThinTraceThatEnclosesPixelsIsTakenAndMeasured)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    for (const int side : {1, 0})
    {
        for (const traced_outline::SmallTrace& t : traced_outline::ThinTraceTable())
        {
            SCOPED_TRACE(std::string(t.name) + (side == 1 ? " on the contrast image" : " on the tissue image"));
            Trace(side, t.points);
            ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U) << "not taken";
            EXPECT_EQ(NoticeLabel(), nullptr);
            ASSERT_NO_FATAL_FAILURE(Calculate());
            const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
            ASSERT_NE(study, nullptr);
            const QPolygonF kept = KeptOutline(*study);
            EXPECT_LT(PaintedDifference(Painted(), side, kept), 0.02) << "the outline painted is not the one kept";
            const traced_outline::RegionTruth truth =
                traced_outline::TruthOf(UVavePointsInShapeUtil::TraceVertices(kept), m_Temp.Path() + "/thin.txt");
            ASSERT_GT(truth.pixels, 0U) << "numpy finds no pixel in the outline kept";
            std::set<std::pair<int, int>> pixels;
            for (const UPoint& p : study->GetRoiPoints())
                pixels.emplace(p.GetX(), p.GetY());
            EXPECT_EQ(pixels, truth.inside) << "numpy's pixels of the outline";
            const double cm2 = truth.area * kOutlinePixelCm * kOutlinePixelCm;
            EXPECT_NEAR(study->GetParamValue(PARAM_IMG_AREA), cm2, 1e-5 * cm2);
            EXPECT_NEAR(ListedOutlineArea(0), cm2, 0.005 + 1e-4 * cm2) << "to the two decimals shown";
            ASSERT_NO_FATAL_FAILURE(DeleteAllLocal());
            ASSERT_NO_FATAL_FAILURE(ChooseTrace());
        }
    }
}

// A result an earlier build saved with a traced region that encloses no
// pixel (a straight stroke: its outline on one row, its curves and values
// 0, as Vave/tests/data/zero_pixel_result.py writes it over a result saved
// here) reopens with the region listed as measuring nothing: every value NA
// in the sheet and the exported sheet, no curve, and NA once saved again
// and reopened. It listed AREA 0.00, mTIC 0.00, GOF 0.00, PkI 0.00 and TTP
// 0.00, and saved them again.
TEST_P(TraceOutlineTest, AnEarlierResultsRegionOfNoPixelReopensWithItsValuesNA)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    Trace(1, traced_outline::Square(40, true).points);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    QString saved;
    ASSERT_TRUE(Exam()->SaveResults(saved));
    const std::string folder = m_Temp.Path() + "/outlines/" + saved.toStdString();
    const std::string script = std::string(TEST_DATA_DIR) + "/zero_pixel_result.py";
    std::vector<double> row;
    ASSERT_TRUE(RunNumpyScript(script, {"stroke", folder, "1"}, row));
    ASSERT_EQ(row.size(), 1U);

    const auto expectNA = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
        ASSERT_NE(study, nullptr) << "the region is not listed";
        EXPECT_TRUE(study->GetRoiPoints().empty());
        const QPolygonF outline = KeptOutline(*study);
        ASSERT_FALSE(outline.isEmpty());
        EXPECT_TRUE(std::all_of(outline.begin(), outline.end(), [&](const QPointF& p) { return p.y() == row[0] + 0.5; }))
            << "not the stroke saved";
        ASSERT_TRUE(SheetListsARegion());
        const std::vector<std::string> listed = ListedValues(0);
        ASSERT_FALSE(listed.empty());
        for (std::size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i], "NA") << m_pWindow->GetAdvancedWidget()->GetSheetView()->GetParamNames()[i].toStdString();
        const QtCharts::QLineSeries* raw = m_pWindow->GetAdvancedWidget()->GetTICView()->GetChart()->GetRawSeries(1);
        EXPECT_TRUE(raw == nullptr || raw->count() == 0) << "a curve of no pixels is drawn";
        // The exported sheet, read back by Python's csv.
        const std::string csv = m_Temp.Path() + "/params.csv";
        ASSERT_TRUE(m_pWindow->GetAdvancedWidget()->GetSheetView()->WriteParamData(QString::fromStdString(csv)));
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", kVaveCsvReader, csv}, output), 0) << output;
        std::string na = "ROI 1|";
        for (std::size_t i = 0; i < listed.size(); ++i)
            na += "NA|";
        EXPECT_NE(output.find("\n" + na + "\n"), std::string::npos) << output;
    };
    ASSERT_NO_FATAL_FAILURE(Reopen(saved));
    ASSERT_NO_FATAL_FAILURE(expectNA("reopened"));

    // Saved again: its values are kept as not measured.
    QString again;
    ASSERT_TRUE(Exam()->SaveResults(again));
    EXPECT_EQ(again, saved);
    std::vector<double> values;
    ASSERT_TRUE(RunNumpyScript(script, {"values", folder}, values));
    ASSERT_GE(values.size(), 3U);
    EXPECT_EQ(values[0], 1.0) << "the region saved";
    EXPECT_EQ(values[1], 0.0) << "a curve saved for no pixels";
    ASSERT_EQ(values.size(), 3 + 2 * std::size_t(values[2]));
    ASSERT_GT(values[2], 0.0);
    for (std::size_t i = 3; i + 1 < values.size(); i += 2)
        EXPECT_LT(values[i + 1], 0.0) << "type " << values[i] << " saved as measured";
    ASSERT_NO_FATAL_FAILURE(Reopen(again));
    ASSERT_NO_FATAL_FAILURE(expectNA("saved again and reopened"));
}

// A double click on a finished trace re-opens it: the release that re-opens
// it does not end it, the outline follows the pointer with no button held,
// and the release after the next press ends it, taken again with what was
// added (it is large enough still); then nothing follows the pointer.
TEST_P(TraceOutlineTest, AReopenedTraceEndsAtTheReleaseAfterItsNextPress)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    Trace(1, traced_outline::Square(100, true).points);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    const QPolygonF square = KeptOutline(*Exam()->FindLocalStudy(1));
    const double before = ListedOutlineArea(0);

    const QPoint inside = OnImage(1, {60.5, 70.5});
    m_pHand->MoveTo(inside, 6);
    QTest::mouseDClick(m_pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, inside);
    m_pHand->MoveTo(inside, 1);
    UVaveTraceRoi* trace = OnlyTrace();
    ASSERT_NE(trace, nullptr);
    ASSERT_NE(dynamic_cast<UVaveTraceRoiState1*>(trace->GetState()), nullptr) << "not re-opened";
    EXPECT_EQ(Player()->GetRoiScene()->mouseGrabberItem(), trace);

    // The pointer was put on the last point; with no button held the
    // outline follows it down to (60, 170).
    const auto outlineBelow = [this](const QImage& painted) {
        const QRect below = ImageToWidget(1).mapRect(QRectF(20, 160, 35, 15)).toRect();
        int n = 0;
        for (int y = below.top(); y <= below.bottom(); ++y)
            for (int x = below.left(); x <= below.right(); ++x)
                n += IsOutline(painted.pixel(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(outlineBelow(Painted()), 0);
    m_pHand->JumpTo(OnImage(1, square.last()));
    std::vector<QPointF> shown;
    HandTo(1, OnImage(1, {10.5, 170.5}), shown);
    HandTo(1, OnImage(1, {60.5, 170.5}), shown);
    ASSERT_GT(trace->GetTraceItem()->GetPolygon().size(), square.size());
    EXPECT_GT(outlineBelow(Painted()), 0) << "the outline does not follow the pointer";

    // A press and its release there end it.
    m_pHand->Click();
    ASSERT_NE(dynamic_cast<UVaveTraceRoiState2*>(trace->GetState()), nullptr) << "not ended by the release";
    EXPECT_EQ(Player()->GetRoiScene()->mouseGrabberItem(), nullptr);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    const QPolygonF longer = KeptOutline(*Exam()->FindLocalStudy(1));
    EXPECT_EQ(longer.mid(0, square.size()), square);
    EXPECT_EQ(longer.last(), QPointF(60.5, 170.5));
    EXPECT_NE(m_pWindow->GetAdvancedWidget()->GetTICView()->GetRemindWidget(), nullptr) << "no reminder to calculate";
    const QImage ended = Painted();
    HandTo(1, OnImage(1, {190.5, 190.5}), shown);
    HandTo(1, OnImage(1, {150.5, 30.5}), shown);
    EXPECT_EQ(KeptOutline(*Exam()->FindLocalStudy(1)), longer) << "the outline follows the pointer";
    EXPECT_EQ(Painted(), ended) << "the outline follows the pointer";
    ASSERT_NO_FATAL_FAILURE(Calculate());
    EXPECT_NE(ListedOutlineArea(0), before) << "the region listed is not the one ended";
}

INSTANTIATE_TEST_SUITE_P(Windows, TraceOutlineTest, ::testing::ValuesIn(kOutlineWindowSizes),
                         [](const ::testing::TestParamInfo<traced_outline::WindowSize>& info) {
                             return std::string(info.param.name);
                         });
