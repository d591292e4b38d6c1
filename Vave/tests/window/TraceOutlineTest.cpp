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
// nothing follows the pointer afterwards. A trace re-opened with a double
// click follows the pointer until the release after its next press.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "UGraphicsRoiScene.h"
#include "UGraphicsTraceItem.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "URemindInfoWidget.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"
#include "UVaveTraceRoiState2.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
constexpr double kOutlineImageWidth = 210.0;
// The program's outline pen, in image pixels.
constexpr double kOutlinePen = 5.0;

struct OutlineWindowSize
{
    const char* name;
    QSize size;
};
const OutlineWindowSize kOutlineWindowSizes[] = {{"Screen1920x1080", QSize(1920, 1080)},
                                                 {"Tab1280x706", QSize(1280, 706)}};

// A shape as the hand goes round it, in the image's pixels (the middle of
// pixel (x, y) lies at (x + 0.5, y + 0.5)): its corners, or a circle's
// points, in the order the hand passes them.
struct OutlineShape
{
    std::string name;
    std::vector<QPointF> points;
    // The middle the outline is read from, and how far it may lie from it.
    QPointF middle;
    double reach;
    // Whether the outline's farthest points in x and y lie on straight
    // sides or smooth arcs: at a sharp corner (where the program closed a
    // small circle) the pen's bevel pulls the middle read along the rays
    // inward by more than half a pixel, and the picture painted again
    // stands for the box there.
    bool smoothExtremes;
};

// A square of `side` pixels from the middle of pixel (10, 20), its corners
// clockwise or anticlockwise on the screen, released at the last corner.
OutlineShape OutlineSquare(int side, bool clockwise)
{
    const double x0 = 10.5, y0 = 20.5, x1 = x0 + side, y1 = y0 + side;
    OutlineShape shape{"a square of " + std::to_string(side) + (clockwise ? " clockwise" : " anticlockwise"),
                       {},
                       {(x0 + x1) / 2.0, (y0 + y1) / 2.0},
                       side * 0.75 + 8.0,
                       true};
    shape.points = clockwise ? std::vector<QPointF>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}
                             : std::vector<QPointF>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    return shape;
}

// A circle of radius r about the middle of pixel (104, 104), begun at its
// right end and gone round the way asked, in steps of about 4 pixels and on
// for a quarter turn more: the program closes it where it comes back within
// 30 of its start (a chord of 97 degrees for a radius of 20).
OutlineShape OutlineCircle(double r, bool clockwise)
{
    const QPointF c(104.5, 104.5);
    OutlineShape shape{"a circle of radius " + std::to_string(int(r)) + (clockwise ? " clockwise" : " anticlockwise"),
                       {},
                       c,
                       r + 8.0,
                       r >= 50.0};
    const int steps = std::max(40, int(2.0 * M_PI * r / 4.0));
    for (int k = 0; k <= steps * 5 / 4; ++k)
    {
        const double t = (clockwise ? 1.0 : -1.0) * 2.0 * M_PI * k / steps;
        shape.points.emplace_back(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
    }
    return shape;
}

// The outline read from a painted picture: the middle of its pen along rays
// from the shape's middle, in image pixels.
struct ReadOutline
{
    double area = 0.0;
    QRectF box;
    bool whole = false;
};

class TraceOutlineTest : public window_test::ArchivedLoopTest, public ::testing::WithParamInterface<OutlineWindowSize>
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
            return HandMouse::ImagePoint(m_pWindow.get(), picture, image + QPointF(kOutlineImageWidth, 0.0));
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
    // The image's own mapping from its pixels on `side` (0 the left image,
    // 1 the right one) to the picture's widget pixels.
    QTransform ImageToWidget(int side) const
    {
        const QPoint port = Picture()->viewport()->pos();
        return QTransform::fromTranslate(side * kOutlineImageWidth, 0.0) * Picture()->viewportTransform() *
               QTransform::fromTranslate(port.x(), port.y());
    }
    // The window point over the middle of an image point on `side`, as the
    // picture shows it.
    QPoint OnImage(int side, QPointF point) const
    {
        return HandMouse::ImagePoint(m_pWindow.get(), Picture(),
                                     point - QPointF(0.5, 0.5) + QPointF(side * kOutlineImageWidth, 0.0));
    }
    // The middle of the image pixel the picture shows under the middle of
    // the window pixel `at`, as the image's coordinates on `side`.
    QPointF PixelShownAt(int side, QPoint at) const
    {
        const QPoint widget = Picture()->mapFrom(m_pWindow.get(), at);
        const QPointF image = ImageToWidget(side).inverted().map(QPointF(widget) + QPointF(0.5, 0.5));
        return QPointF(std::floor(image.x()) + 0.5, std::floor(image.y()) + 0.5);
    }
    // The hand moves to `to` at some eight screen pixels an event, each
    // position's pixel noted.
    void HandTo(int side, QPoint to, std::vector<QPointF>& shown)
    {
        const QPoint from = m_pHand->Position();
        const QPoint way = to - from;
        const int steps = std::max(1, (std::abs(way.x()) + std::abs(way.y())) / 8);
        for (int i = 1; i <= steps; ++i)
        {
            const QPoint at = from + way * i / steps;
            m_pHand->MoveTo(at, 1);
            shown.push_back(PixelShownAt(side, at));
        }
    }
    // The hand presses on the first point, goes through the others with the
    // button held and lets go at the last one, or once the program closed
    // the trace itself; the pixels shown under the pointer from the press
    // on.
    std::vector<QPointF> Trace(int side, const std::vector<QPointF>& points)
    {
        std::vector<QPointF> shown;
        m_pHand->MoveTo(OnImage(side, points.front()), 6);
        m_pHand->Press();
        shown.push_back(PixelShownAt(side, m_pHand->Position()));
        const std::size_t before = Exam()->GetLocalStudyCount();
        for (std::size_t k = 1; k < points.size() && Exam()->GetLocalStudyCount() == before; ++k)
            HandTo(side, OnImage(side, points[k]), shown);
        m_pHand->Release();
        return shown;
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
    QImage Painted() const
    {
        QApplication::processEvents();
        return Picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static bool IsOutline(QRgb pixel)
    {
        return (pixel & 0xffffff) == (UVaveLocalROIStudy::GetRoiColor(1).rgb() & 0xffffff);
    }
    // How many painted pixels show local region 1's outline colour.
    static int OutlinePixels(const QImage& painted)
    {
        int n = 0;
        for (int y = 0; y < painted.height(); ++y)
        {
            const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
            for (int x = 0; x < painted.width(); ++x)
                n += IsOutline(row[x]) ? 1 : 0;
        }
        return n;
    }
    // Of the pixels over the image on `side`, the share that differ between
    // the outline painted and the kept outline painted through the image's
    // own mapping with the program's pen, against the pixels of the latter.
    double PaintedDifference(const QImage& painted, int side, const QPolygonF& kept) const
    {
        QImage expected(painted.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter painter(&expected);
            painter.setTransform(ImageToWidget(side));
            painter.setPen(QPen(UVaveLocalROIStudy::GetRoiColor(1), kOutlinePen, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(kept, Qt::OddEvenFill);
        }
        const QRect image = ImageToWidget(side).mapRect(QRectF(0, 0, kOutlineImageWidth, kOutlineImageWidth)).toRect();
        int differ = 0, drawn = 0;
        for (int y = std::max(0, image.top()); y <= std::min(painted.height() - 1, image.bottom()); ++y)
            for (int x = std::max(0, image.left()); x <= std::min(painted.width() - 1, image.right()); ++x)
            {
                const bool want = IsOutline(expected.pixel(x, y));
                drawn += want ? 1 : 0;
                differ += want != IsOutline(painted.pixel(x, y)) ? 1 : 0;
            }
        return drawn > 0 ? double(differ) / drawn : 1.0;
    }
    // Reads the outline over the image on `side` about the shape's middle:
    // along 720 rays the stretch of pen each crosses, its middle mapped back
    // to image pixels by the image's own mapping.
    ReadOutline Read(const QImage& painted, int side, const OutlineShape& shape) const
    {
        ReadOutline read;
        const QTransform toWidget = ImageToWidget(side);
        const auto pen = [&](QPointF image) {
            const QPointF at = toWidget.map(image);
            const int x = int(std::floor(at.x())), y = int(std::floor(at.y()));
            return x >= 0 && y >= 0 && x < painted.width() && y < painted.height() && IsOutline(painted.pixel(x, y));
        };
        const int rays = 720;
        // A tenth of a screen pixel a step.
        const double step = 0.1 / std::max(toWidget.m11(), toWidget.m22());
        std::vector<QPointF> points;
        std::vector<double> radii;
        for (int i = 0; i < rays; ++i)
        {
            const double t = 2.0 * M_PI * i / rays;
            const QPointF way(std::cos(t), std::sin(t));
            double first = -1.0, last = -1.0;
            for (double r = 0.0; r <= shape.reach; r += step)
            {
                if (pen(shape.middle + way * r))
                {
                    if (first < 0.0)
                        first = r;
                    last = r;
                }
                else if (first >= 0.0)
                    break;
            }
            if (first < 0.0)
                return read;
            // The stretch runs from its first sample to a step past its last.
            const double middle = (first + last + step) / 2.0;
            radii.push_back(middle);
            points.push_back(shape.middle + way * middle);
        }
        read.whole = true;
        for (std::size_t i = 0; i < radii.size(); ++i)
            read.area += radii[i] * radii[(i + 1) % radii.size()] * std::sin(2.0 * M_PI / rays) / 2.0;
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const QPointF& p : points)
        {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        read.box = QRectF(QPointF(left, top), QPointF(right, bottom));
        return read;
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
    static void ExpectBoxesNear(const QRectF& kept, const QRectF& drawn, double within, const std::string& what)
    {
        EXPECT_NEAR(kept.left(), drawn.left(), within) << what;
        EXPECT_NEAR(kept.right(), drawn.right(), within) << what;
        EXPECT_NEAR(kept.top(), drawn.top(), within) << what;
        EXPECT_NEAR(kept.bottom(), drawn.bottom(), within) << what;
    }
    // Each point kept is a pixel the picture showed under the pointer, in
    // the order the hand passed them, from the pixel pressed on.
    static void ExpectPointForPoint(const QPolygonF& kept, const std::vector<QPointF>& shown)
    {
        ASSERT_FALSE(kept.isEmpty());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(kept.first(), shown.front()) << "the pixel pressed on";
        std::size_t at = 0;
        for (const QPointF& p : kept)
        {
            while (at < shown.size() && shown[at] != p)
                ++at;
            ASSERT_LT(at, shown.size()) << "(" << p.x() << ", " << p.y() << ") is no pixel shown under the pointer";
        }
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

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};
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
    std::vector<OutlineShape> shapes;
    for (const bool clockwise : {true, false})
    {
        for (const int side : {160, 100, 40})
            shapes.push_back(OutlineSquare(side, clockwise));
        for (const double r : {80.0, 50.0, 20.0})
            shapes.push_back(OutlineCircle(r, clockwise));
    }
    for (const int side : {1, 0})
    {
        for (const OutlineShape& shape : shapes)
        {
            SCOPED_TRACE(shape.name + (side == 1 ? " on the contrast image" : " on the tissue image"));
            const std::vector<QPointF> shown = Trace(side, shape.points);
            ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
            ASSERT_NO_FATAL_FAILURE(Calculate());
            const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
            ASSERT_NE(study, nullptr);
            const QPolygonF kept = KeptOutline(*study);
            ASSERT_NO_FATAL_FAILURE(ExpectPointForPoint(kept, shown));
            const QImage painted = Painted();
            EXPECT_LT(PaintedDifference(painted, side, kept), 0.02) << "the outline painted is not the one kept";
            const ReadOutline drawn = Read(painted, side, shape);
            ASSERT_TRUE(drawn.whole) << "no outline painted all round";
            const double cm2 = drawn.area * kOutlinePixelCm * kOutlinePixelCm;
            const double listed = ListedOutlineArea(0);
            EXPECT_NEAR(listed, cm2, 0.01 * cm2) << "AREA of the outline drawn";
            const QRectF box = KeptBox(*study);
            if (shape.smoothExtremes)
                ExpectBoxesNear(box, drawn.box, 0.5, "the box kept");
            ExpectBoxesNear(box, kept.boundingRect(), 1e-4, "the box of the outline kept");

            QString saved;
            ASSERT_TRUE(Exam()->SaveResults(saved));
            ASSERT_NO_FATAL_FAILURE(Reopen(saved));
            const UVaveLocalROIStudy* reopened = Exam()->FindLocalStudy(1);
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(KeptOutline(*reopened), kept) << "the outline saved";
            ExpectBoxesNear(KeptBox(*reopened), box, 1e-4, "the box saved");
            const QImage again = Painted();
            EXPECT_LT(PaintedDifference(again, side, kept), 0.02) << "the outline reopened is not the one kept";
            const ReadOutline redrawn = Read(again, side, shape);
            ASSERT_TRUE(redrawn.whole) << "no outline painted all round once reopened";
            EXPECT_NEAR(redrawn.area, drawn.area, 0.002 * drawn.area) << "the outline reopened";
            ExpectBoxesNear(redrawn.box, drawn.box, 0.5, "the outline reopened");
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
    std::vector<QPointF> circle;
    for (int k = 0; k <= 40; ++k)
        circle.emplace_back(104.5 + 10.0 * std::cos(2.0 * M_PI * k / 32), 104.5 + 10.0 * std::sin(2.0 * M_PI * k / 32));
    const struct
    {
        const char* name;
        std::vector<QPointF> points;
    } cases[] = {
        {"a click", {{60.5, 60.5}}},
        {"a circle of radius 10 and a bit more", circle},
        {"a stroke out 25 pixels and back", {{30.5, 150.5}, {55.5, 150.5}, {31.5, 151.5}}},
    };
    for (const int side : {1, 0})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (side == 1 ? " on the contrast image" : " on the tissue image"));
            Trace(side, c.points);
            EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
            EXPECT_TRUE(Player()->GetRoiRecords().empty());
            EXPECT_TRUE(Player()->GetRoiScene()->GetRoiList().empty());
            EXPECT_EQ(Player()->GetRoiScene()->mouseGrabberItem(), nullptr);
            EXPECT_EQ(OutlinePixels(Painted()), 0) << "drawn after the release";
            const QLabel* words = NoticeLabel();
            ASSERT_NE(words, nullptr) << "nothing said";
            EXPECT_EQ(words->text(), "The trace was too small to take.");
            EXPECT_LE(words->fontMetrics().horizontalAdvance(words->text()), words->width()) << "the words are cut";
            // The pointer goes on, to the image's edge and back over it.
            std::vector<QPointF> unused;
            HandTo(side, OnImage(side, {200.5, 30.5}), unused);
            HandTo(side, OnImage(side, {205.5, 205.5}), unused);
            HandTo(side, OnImage(side, {40.5, 190.5}), unused);
            EXPECT_EQ(OutlinePixels(Painted()), 0) << "a line follows the pointer";
            EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
            EXPECT_TRUE(Player()->GetRoiScene()->GetRoiList().empty());
        }
    }

    // The smallest circle the program takes: taken, the words gone, listed.
    Trace(1, OutlineCircle(20.0, true).points);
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

// A double click on a finished trace re-opens it: the release that re-opens
// it does not end it, the outline follows the pointer with no button held,
// and the release after the next press ends it, taken again with what was
// added (it is large enough still); then nothing follows the pointer.
TEST_P(TraceOutlineTest, AReopenedTraceEndsAtTheReleaseAfterItsNextPress)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    Trace(1, OutlineSquare(100, true).points);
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
                         [](const ::testing::TestParamInfo<OutlineWindowSize>& info) {
                             return std::string(info.param.name);
                         });
