// The vessel tools of quality analysis as a hand uses them, on the
// synthetic exam drawn at two scales and packed as a scanner packs it (one
// ultrasound region over the whole B frame, 0.1 mm a pixel), with the
// analysis values made for its planes and with the scanner's own, imported
// into the archive and opened as the launcher opens it, in the window the
// program builds with the factory layout file, at the page sizes of the
// launcher's tab on a 1920 x 1080 and a 1280 x 800 screen. Every event goes
// through the window (HandMouse): a button is pressed where it is drawn, a
// point is clicked after the pointer jumped there or moved there slowly.
// What is checked is what the user reads: the table's rows against the
// exam's truth, the chart's painted pixels and axis labels, the notice under
// the table and the exported sheet.

#include "CaptureLogOutput.h"
#include "GrabbedPixels.h"
#include "QaHandSupport.h"
#include "RulerPointsText.h"
#include "UDrawerTrace.h"
#include "UMeasView.h"
#include "URuler.h"
#include "URulerTrace.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"
#include "USRVaveCurveResultView.h"
#include "USpdLogOutput.h"
#include "USysLog.h"

#include <QChart>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QValueAxis>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace qa_ruler_test;

// A line the user drew, by the vessel it crosses.
struct DrawnLine {
    int vessel;
    QPoint from, to;
};

struct VesselToolsByHand : HandQaExamAt {
    // Quality analysis entered, the window at the case's size, and a hand
    // on its mouse.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(OpenAt(GetParam().window));
        ASSERT_NO_FATAL_FAILURE(FindViews());
    }
    void FindViews()
    {
        qaPanel = run->window->GetMultiFuncWidget()->GetQAPanel();
        ASSERT_NE(qaPanel, nullptr);
        qaWidget = run->window->GetCenterWidget()->GetQAWidget();
        ASSERT_NE(qaWidget, nullptr);
        table = qaPanel->GetModel();
        image = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(image, nullptr);
        screen = image->GetScreenView();
        chartView = qaWidget->GetCurveResultView()->findChild<USRVaveChartView*>();
        ASSERT_NE(chartView, nullptr);
    }
    bool RowsListed(int rows) { return PumpUntil([&] { return table->rowCount() == rows; }, 10000); }

    // A line across a vessel on the middle row: its start clicked after the
    // pointer jumped there, its end after a slow move.
    DrawnLine LineAcross(int vessel)
    {
        const DrawnLine line{vessel, QPoint(int(VesselLeft(vessel)), MiddleRow()),
                             QPoint(int(VesselRight(vessel)), MiddleRow())};
        hand->PlaceAt(On(line.from), HandMouse::Pace::Jump);
        hand->PlaceAt(On(line.to), HandMouse::Pace::Slow);
        return line;
    }
    // The three rows of the line drawn `index`-th: each width within a
    // super-resolution pixel of the vessel's.
    void ExpectWidthsListed(int index, const DrawnLine& line)
    {
        const double truthUm = WidthTruthUm(truth["vessels"][std::size_t(line.vessel)]);
        const char* const names[] = {"max_diam", "min_diam", "ave_diam"};
        for (int k = 0; k < 3; ++k) {
            const int row = 3 * index + k;
            EXPECT_EQ(table->data(table->index(row, 1)).toString(), names[k]) << TableText(*table);
            EXPECT_NEAR(CellValue(*table, row, "um"), truthUm, PixelUm()) << names[k] << "\n" << TableText(*table);
        }
        EXPECT_EQ(table->data(table->index(3 * index, 0)).toString(), QString::number(index + 1)) << TableText(*table);
    }

    // The top of a line's profile as the analysis gives it: the normalised
    // profile's 1, lowered where the exam's pack smooths (a moving average
    // of its window, in the line's pixels, over the vessel's Gaussian on the
    // analysis's one-micrometre samples).
    double ProfileTop(const DrawnLine& line) const
    {
        std::vector<BEElement> pack = BEElements();
        SetAnalysisValues(pack);
        int level = -1;
        std::vector<std::int32_t> windows;
        for (const BEElement& e : pack) {
            if (e.path == "CurSmoothLeve")
                level = int(e.value);
            else if (e.path == "SmoothValueArray")
                windows = BEArray(e);
        }
        const int window = level >= 0 && level < int(windows.size()) ? windows[std::size_t(level)] : 0;
        if (window <= 0)
            return 1.0;
        const double sigmaUm = truth["vessels"][std::size_t(line.vessel)]["width"].get<double>() * PixelUm();
        const int half = (int(std::lround(window * PixelUm())) - 1) / 2;
        double sum = 0.0;
        for (int k = -half; k <= half; ++k)
            sum += std::exp(-0.5 * (k / sigmaUm) * (k / sigmaUm));
        return sum / (2 * half + 1);
    }

    // The chart as painted, and what it shows of the line on a channel: the
    // curve in the channel's colour across the plot, its top (the profile's,
    // ProfileTop) where the vessel's centre lies along the line (drawn along
    // a row from its left end), and the value axis labelled with its
    // numbers, drawn whole.
    void ExpectProfilePainted(int channel, const DrawnLine& line)
    {
        Pump(100);
        const QImage painted = chartView->grab().toImage();
        QtCharts::QChart* chart = chartView->chart();
        const QRect plot = chartView->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
        const QColor colour(kSRVaveRoiColours[channel - 1]);
        const auto near = [&](QRgb p) {
            return std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
                       std::abs(qBlue(p) - colour.blue()) < 90;
        };
        int columns = 0, topY = plot.bottom(), topX = -1;
        for (int x = plot.left(); x <= plot.right(); ++x) {
            bool any = false;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                if (near(painted.pixel(x, y))) {
                    any = true;
                    if (y < topY) {
                        topY = y;
                        topX = x;
                    }
                }
            columns += any ? 1 : 0;
        }
        EXPECT_GT(columns, plot.width() / 4) << "channel " << channel;
        const auto* values = qobject_cast<QtCharts::QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        ASSERT_NE(values, nullptr);
        const double topAt =
            plot.top() + (values->max() - ProfileTop(line)) / (values->max() - values->min()) * plot.height();
        EXPECT_NEAR(topY, topAt, 6) << "channel " << channel;
        const auto* axis = qobject_cast<QtCharts::QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        const double centreUm =
            (truth["vessels"][std::size_t(line.vessel)]["centre"].get<double>() - line.from.x()) * PixelUm();
        const double expectedX = plot.left() + (centreUm - axis->min()) / (axis->max() - axis->min()) * plot.width();
        EXPECT_NEAR(topX, expectedX, 0.03 * plot.width() + 4) << "channel " << channel;

        // The amplitude labels left of the plot, as drawn.
        QStringList labels;
        for (QGraphicsItem* item : chartView->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QRect at = chartView->mapFromScene(text->sceneBoundingRect()).boundingRect();
            if (at.center().x() >= plot.left() || at.center().y() < plot.top() - 20 || at.center().y() > plot.bottom() + 20)
                continue;
            labels << text->toPlainText();
            // Drawn whole: its ink is as wide as half the text at least,
            // where an ellipsis leaves a few dots.
            const int wanted = QFontMetrics(text->font()).horizontalAdvance(text->toPlainText()) / 2;
            int inked = 0;
            for (int x = std::max(0, at.left()); x <= std::min(painted.width() - 1, at.right()); ++x) {
                bool any = false;
                for (int y = std::max(0, at.top()); y <= std::min(painted.height() - 1, at.bottom()); ++y)
                    any = any || qGray(painted.pixel(x, y)) > 100;
                inked += any ? 1 : 0;
            }
            EXPECT_GE(inked, wanted) << text->toPlainText().toStdString();
        }
        EXPECT_TRUE(labels.contains("0.0") && labels.contains("1.0")) << labels.join(" ").toStdString();
        for (const QString& label : labels) {
            bool number = false;
            label.toDouble(&number);
            EXPECT_TRUE(number) << label.toStdString();
        }
    }

    double AreaMm2(const UEllipse& e) const
    {
        const double mm = PixelUm() / 1000.0;
        return double(e.ALength()) * mm * 3.14159265 * double(e.BLength()) * mm * 0.25;
    }
    // An ellipse drawn by hand about a centre: its first axis clicked at
    // both ends, then half its second.
    void EllipseAbout(QPointF centre, double halfA, double halfB)
    {
        hand->PlaceAt(On(centre - QPointF(halfA, 0)), HandMouse::Pace::Jump);
        hand->PlaceAt(On(centre + QPointF(halfA, 0)), HandMouse::Pace::Slow);
        hand->PlaceAt(On(centre - QPointF(0, halfB)), HandMouse::Pace::Slow);
    }
    double Cell(const QString& name, const QString& unit) const
    {
        const int row = RowNamed(*table, name);
        return row >= 0 ? CellValue(*table, row, unit) : std::nan("");
    }
    double Ratio(const QString& name) const
    {
        const int row = RowNamed(*table, name);
        return row >= 0 ? table->data(table->index(row, 2)).toDouble() : std::nan("");
    }

    // How many pixels of the widget, as painted, are text on the panel's
    // black.
    static int InkedPixels(QWidget* widget)
    {
        const QImage painted = widget->grab().toImage();
        int inked = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                inked += qGray(painted.pixel(x, y)) > 100 ? 1 : 0;
        return inked;
    }

    // The hand draws "Distance" and then "Manual" across each vessel, and
    // exports: each line's rows, its ruler's points, its painted profile
    // and its row of the sheet.
    void ExpectDistanceAndManualLinesMeasured()
    {
        std::vector<DrawnLine> lines;
        for (const char* tool : {"Distance", "Manual"})
            for (int vessel = 0; vessel < 2; ++vessel) {
                SCOPED_TRACE(std::string(tool) + " across vessel " + std::to_string(vessel));
                ASSERT_NE(Press(tool), nullptr);
                const int index = int(lines.size());
                lines.push_back(LineAcross(vessel));
                ASSERT_TRUE(RowsListed(3 * (index + 1))) << TableText(*table);
                // The table fills from the GUI thread's queue: the values
                // follow the rows.
                PumpUntil([&] { return !std::isnan(CellValue(*table, 3 * index + 2, "um")); }, 3000);
                ExpectWidthsListed(index, lines.back());
                // A Distance line is the straight line between the pixels
                // clicked; a Manual one the path the pointer took, which ran
                // along the row from the first click.
                if (std::string(tool) == "Distance") {
                    EXPECT_NE(FinishedRulerPoints().find(PointsText({lines.back().from, lines.back().to})),
                              std::string::npos)
                        << FinishedRulerPoints();
                } else {
                    ExpectTracedAlong(lines.back());
                }
                ExpectProfilePainted(index + 1, lines.back());
                EXPECT_FALSE(qaPanel->GetNotice()->isVisible()) << qaPanel->GetNotice()->text().toStdString();
            }

        // The sheet's block of the lines: a row each, its channel, then its
        // smallest, largest and mean width as the table lists them.
        const std::string sheet = ExportedSheet();
        const std::size_t block = sheet.find("Distance(Auto)");
        ASSERT_NE(block, std::string::npos) << sheet;
        std::istringstream rows(sheet.substr(block));
        std::string row;
        std::getline(rows, row);
        std::getline(rows, row);
        EXPECT_EQ(row.substr(0, row.find_last_not_of('\r') + 1), ",min_diam(um),max_diam(um),ave_diam(um)");
        for (std::size_t index = 0; index < lines.size(); ++index) {
            ASSERT_TRUE(std::getline(rows, row)) << sheet;
            const QStringList fields = QString::fromStdString(row).trimmed().split(',');
            ASSERT_EQ(fields.size(), 4) << row;
            EXPECT_EQ(fields[0].toInt(), int(index) + 1) << row;
            const double truthUm = WidthTruthUm(truth["vessels"][std::size_t(lines[index].vessel)]);
            for (int k = 1; k < 4; ++k)
                EXPECT_NEAR(fields[k].toDouble(), truthUm, PixelUm()) << row;
            EXPECT_EQ(fields[2].toDouble(), CellValue(*table, int(3 * index), "um")) << row;
        }
    }
    // The path of the trace ruler finished last, as the package keeps it:
    // it starts on the line's first pixel and stays on its row, going right
    // to its end (the pointer went there in even steps).
    void ExpectTracedAlong(const DrawnLine& line) const
    {
        const UDrawerTrace* drawer = nullptr;
        for (URuler* ruler : UMeasView::GetRulerList())
            if (auto* trace = dynamic_cast<URulerTrace*>(ruler); trace != nullptr && trace->IsFinished())
                drawer = dynamic_cast<const UDrawerTrace*>(trace->GetOutliner(0));
        ASSERT_NE(drawer, nullptr);
        const UErose* path = drawer->GetEroseData();
        ASSERT_NE(path, nullptr);
        std::vector<QPoint> points;
        for (int i = 0; i < path->GetPointNum(); ++i)
            points.emplace_back(path->GetPoints()[i].GetX(), path->GetPoints()[i].GetY());
        const std::string text = PointsText(points);
        ASSERT_GE(points.size(), 3u) << text;
        EXPECT_EQ(points.front(), line.from) << text;
        EXPECT_EQ(points.back(), line.to) << text;
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_EQ(points[i].y(), line.from.y()) << text;
            EXPECT_GE(points[i].x(), points[i - 1].x()) << text;
        }
    }

    USRVaveChartView* chartView = nullptr;
};

const QString kMm2 = QString::fromUtf8("mm\u00b2");

// "Distance" and "Manual" across each vessel: each line lists its largest,
// smallest and mean width, all within a super-resolution pixel of the
// vessel's own; a Distance line lies on the pixels clicked, a Manual one on
// the pixels the pointer went over from the first click on; the chart paints
// each line's profile in its channel's colour with the vessel's centre at
// its top and a value axis whose numbers are drawn; the exported sheet holds
// every line's three widths.
TEST_P(VesselToolsByHand, DistanceAndManualLinesListTheVesselsWidthsChartAndExportThem)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ExpectDistanceAndManualLinesMeasured());
}

// How many pixels of the framework's drawing lie on the row between the
// points, away from their ends.
int FrameworkDrawnAlong(QPoint from, QPoint to)
{
    const std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    UAbstractScreen* framework = RudevUrudev::GetScreen();
    if (buffer == nullptr || framework == nullptr)
        return 0;
    int drawn = 0;
    for (int x = from.x() + 8; x <= to.x() - 8; ++x)
        drawn += (buffer[std::size_t(from.y()) * std::size_t(framework->GetWidth()) + std::size_t(x)] >> 24) != 0;
    return drawn;
}

// The measured image is the analysis plane at the framework screen's
// origin; a line is painted on the image along its pixels and nowhere away
// from it and the cursor; measuring lets go of the mouse (the first click
// on Save acts); "Del.All" takes the line off the image.
TEST_P(VesselToolsByHand, ALineIsPaintedWhereClickedLetsGoOfTheMouseAndGoesWithDelAll)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(bound, URect(0, 0, truth["srWidth"].get<int>(), truth["srHeight"].get<int>()));
    ASSERT_NE(Press("Distance"), nullptr);
    const QImage before = image->grab().toImage();
    const DrawnLine line = LineAcross(0);
    ASSERT_TRUE(RowsListed(3)) << TableText(*table);
    const QPoint a = line.from, b = line.to;

    Pump(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const auto grabbed = [&](QPointF pixel) { return GrabbedPixelOf(*image, pixel); };
    int changed = 0, sampled = 0;
    for (int x = a.x() + 8; x <= b.x() - 8; ++x) {
        ++sampled;
        changed += PixelsDiffer(before.pixel(grabbed(QPointF(x, a.y()))), after.pixel(grabbed(QPointF(x, a.y())))) ? 1 : 0;
    }
    ASSERT_GT(sampled, 20);
    EXPECT_GE(changed, sampled / 4) << changed << " of " << sampled;
    const QPointF cursor = FrameworkCursor();
    int elsewhere = 0, away = 0;
    const int step = std::max(2, ExamScale() - 2);
    for (int y = 4; y < bound.Height() - 4; y += step)
        for (int x = 4; x < bound.Width() - 4; x += step) {
            if (std::abs(y - a.y()) < 12 || UnderCursor(QPointF(x, y), cursor))
                continue;
            ++away;
            elsewhere += PixelsDiffer(before.pixel(grabbed(QPointF(x, y))), after.pixel(grabbed(QPointF(x, y)))) ? 1 : 0;
        }
    ASSERT_GT(away, 100);
    EXPECT_EQ(elsewhere, 0) << "of " << away;

    // The first click on Save acts: its dialog asks for the result's name,
    // and is cancelled.
    {
        src_launcher_test::ModalBoxAnswers answers({src_launcher_test::BoxAnswer{0}});
        QPushButton* save = run->Button(4);
        ASSERT_TRUE(save->isEnabled());
        hand->MoveTo(On(QPoint(a.x(), a.y() + 3 * ExamScale())), 6);
        ClickOn(save);
        EXPECT_TRUE(PumpUntil([&] { return answers.Answered() == 1; }, 3000)) << "the click on Save was swallowed";
    }

    EXPECT_GT(FrameworkDrawnAlong(a, b), 0);
    ClickOn(ButtonOf(qaPanel->GetFuncPanel(), "Del.All"));
    ASSERT_TRUE(PumpUntil([&] { return FrameworkDrawnAlong(a, b) == 0; }, 3000)) << FrameworkDrawnAlong(a, b);
}

// A line along which there is no vessel (past the wide vessel, where the
// profile only falls) lists no widths and the notice under the table says
// why, as drawn in the panel; the next line across a vessel measures and the
// notice goes.
TEST_P(VesselToolsByHand, ALineThatCannotBeMeasuredSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QLabel* notice = qaPanel->GetNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    ASSERT_NE(Press("Distance"), nullptr);
    const int right = truth["srWidth"].get<int>() - 2;
    const int from = int(VesselRight(1)) - 2 * ExamScale();
    ASSERT_LT(from + 8, right);
    hand->PlaceAt(On(QPointF(from, MiddleRow())), HandMouse::Pace::Jump);
    hand->PlaceAt(On(QPointF(right, MiddleRow())), HandMouse::Pace::Slow);
    ASSERT_TRUE(RowsListed(3)) << TableText(*table);
    ASSERT_TRUE(PumpUntil([&] { return notice->isVisible(); }, 3000));
    for (int rowIndex = 0; rowIndex < 3; ++rowIndex)
        EXPECT_TRUE(std::isnan(CellValue(*table, rowIndex, "um"))) << TableText(*table);
    EXPECT_EQ(notice->text(), "Line 1 was not measured: No vessel was found along the line.");
    // Painted where the panel shows it.
    EXPECT_GT(InkedPixels(notice), 50);
    EXPECT_TRUE(run->window->rect().contains(notice->mapTo(run->window.get(), notice->rect().bottomRight())));

    ASSERT_NE(Press("Distance"), nullptr);
    const DrawnLine line = LineAcross(0);
    ASSERT_TRUE(RowsListed(6)) << TableText(*table);
    PumpUntil([&] { return !std::isnan(CellValue(*table, 5, "um")); }, 3000);
    ExpectWidthsListed(1, line);
    EXPECT_TRUE(PumpUntil([&] { return !notice->isVisible(); }, 3000)) << notice->text().toStdString();
}

// Quality analysis left for the image layouts and entered again: the new
// view's framework screen maps the image as the first did, so a line is
// drawn where it is clicked and measures the vessel there.
TEST_P(VesselToolsByHand, EnteredAgainALineMeasuresWhereItIsClicked)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickOn(run->Button(0));
    ASSERT_TRUE(PumpUntil([&] { return run->window->GetCenterWidget()->GetQAWidget() == nullptr; }, 3000));
    ClickOn(run->Button(1));
    ASSERT_TRUE(PumpUntil([&] { return run->window->GetCenterWidget()->GetQAWidget() != nullptr; }, 3000));
    Pump(300);
    ASSERT_NO_FATAL_FAILURE(FindViews());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return screen->isActive(); }, 3000));

    ASSERT_NE(Press("Distance"), nullptr);
    const DrawnLine line = LineAcross(1);
    ASSERT_TRUE(RowsListed(3)) << TableText(*table);
    PumpUntil([&] { return !std::isnan(CellValue(*table, 2, "um")); }, 3000);
    EXPECT_NE(FinishedRulerPoints().find(PointsText({line.from, line.to})), std::string::npos) << FinishedRulerPoints();
    ExpectWidthsListed(0, line);
}

// The density tools, each on an ellipse drawn by hand on the wide vessel
// (the rulers deleted between them): "VD" lists the density the truth gives
// the ellipse's pixels and its area; "VD Ratio-Fix" the ring and the core of
// half the area the package sets inside it; "VD Ratio-Shell" the shell the
// package draws outside it (2 mm) and the ellipse; "VD Ratio-Free" two
// ellipses, one on each vessel, and the two ratios of their densities.
TEST_P(VesselToolsByHand, TheDensityToolsGiveTheValuesOfTheRegionsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const int frame = Frame();
    const QPointF wide(truth["vessels"][1]["centre"].get<double>(), MiddleRow());
    const double sigma = truth["vessels"][1]["width"].get<double>();
    // The one finished ellipse, its first axis where the hand clicked it.
    const auto Drawn = [&](UEllipse& drawn, UEllipse* shell) {
        const auto finished = FinishedEllipses();
        ASSERT_EQ(finished.size(), 1u);
        drawn = finished[0].first;
        const UPoint a1(int16_t(std::lround(wide.x() - 2.8 * sigma)), int16_t(wide.y()));
        const UPoint a2(int16_t(std::lround(wide.x() + 2.8 * sigma)), int16_t(wide.y()));
        EXPECT_TRUE((drawn.GetA().GetStart() == a1 && drawn.GetA().GetEnd() == a2) ||
                    (drawn.GetA().GetStart() == a2 && drawn.GetA().GetEnd() == a1));
        if (shell != nullptr) {
            *shell = finished[0].second;
            ASSERT_GT(shell->ALength(), 0.0f);
        }
    };

    {
        SCOPED_TRACE("VD");
        ASSERT_NE(Press("VD"), nullptr);
        EllipseAbout(wide, 2.8 * sigma, 2.0 * sigma);
        ASSERT_TRUE(RowsListed(2)) << TableText(*table);
        PumpUntil([&] { return !std::isnan(Cell("Area", kMm2)); }, 3000);
        UEllipse drawn;
        ASSERT_NO_FATAL_FAILURE(Drawn(drawn, nullptr));
        const float density = DensityTruth(frame, EllipsePixels(AxisEnds(drawn)));
        ASSERT_GT(density, 0.0f);
        ASSERT_LT(density, 100.0f);
        EXPECT_NEAR(Cell("VD", "%"), density, 0.05) << TableText(*table);
        EXPECT_NEAR(Cell("Area", kMm2), AreaMm2(drawn), 0.01 * AreaMm2(drawn)) << TableText(*table);
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
    // The nested ratios: the ring between the outer and the inner ellipse
    // (p) and the inner one (c). A ring reaching past the image (the shell
    // does, just, at the right edge of the coarser exam) is measured over
    // its pixels inside it.
    const auto ExpectNested = [&](const UEllipse& outer, const UEllipse& inner) {
        const std::vector<UPoint> core = EllipsePixels(AxisEnds(inner));
        const std::vector<UPoint> whole = Without(EllipsePixels(AxisEnds(outer)), core);
        std::vector<UPoint> ring;
        std::copy_if(whole.begin(), whole.end(), std::back_inserter(ring), [&](const UPoint& p) {
            return p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() < truth["srWidth"].get<int>() &&
                   p.GetY() < truth["srHeight"].get<int>();
        });
        const float ringDensity = DensityTruth(frame, ring), coreDensity = DensityTruth(frame, core);
        ASSERT_GT(ringDensity, 0.0f);
        ASSERT_GT(coreDensity, ringDensity);
        EXPECT_NEAR(Cell("p-VD", "%"), ringDensity, 0.05) << TableText(*table);
        EXPECT_NEAR(Cell("c-VD", "%"), coreDensity, 0.05) << TableText(*table);
        const int pArea = RowNamed(*table, "p-VD") + 1, cArea = RowNamed(*table, "c-VD") + 1;
        const double mm = PixelUm() / 1000.0;
        const double ringArea =
            ring.size() < whole.size() ? double(ring.size()) * mm * mm : AreaMm2(outer) - AreaMm2(inner);
        EXPECT_NEAR(CellValue(*table, pArea, kMm2), ringArea, 0.01 * AreaMm2(outer)) << TableText(*table);
        EXPECT_NEAR(CellValue(*table, cArea, kMm2), AreaMm2(inner), 0.01 * AreaMm2(inner)) << TableText(*table);
        EXPECT_NEAR(Ratio("VDR(p/c)"), ringDensity / coreDensity, 0.006) << TableText(*table);
        EXPECT_NEAR(Ratio("VDR(c/p)"), coreDensity / ringDensity, 0.006) << TableText(*table);
    };
    {
        SCOPED_TRACE("VD Ratio-Fix");
        ASSERT_NE(Press("VD Ratio-Fix"), nullptr);
        EllipseAbout(wide, 2.8 * sigma, 2.0 * sigma);
        ASSERT_TRUE(RowsListed(6)) << TableText(*table);
        PumpUntil([&] { return !std::isnan(Ratio("VDR(c/p)")); }, 3000);
        UEllipse drawn, inner;
        ASSERT_NO_FATAL_FAILURE(Drawn(drawn, &inner));
        EXPECT_NEAR(double(inner.ALength()) * inner.BLength() / (double(drawn.ALength()) * drawn.BLength()), 0.5, 0.03);
        ASSERT_NO_FATAL_FAILURE(ExpectNested(drawn, inner));
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
    {
        SCOPED_TRACE("VD Ratio-Shell");
        ASSERT_NE(Press("VD Ratio-Shell"), nullptr);
        EllipseAbout(wide, 1.6 * sigma, 1.2 * sigma);
        ASSERT_TRUE(RowsListed(6)) << TableText(*table);
        PumpUntil([&] { return !std::isnan(Ratio("VDR(c/p)")); }, 3000);
        const auto finished = FinishedEllipses();
        ASSERT_EQ(finished.size(), 1u);
        const UEllipse drawn = finished[0].first, shell = finished[0].second;
        ASSERT_GT(shell.ALength(), drawn.ALength());
        // The shell lies 2 mm outside the ellipse on each side.
        EXPECT_NEAR((shell.ALength() - drawn.ALength()) / 2.0 * PixelUm(), 2000.0, 1.5 * PixelUm());
        ASSERT_NO_FATAL_FAILURE(ExpectNested(shell, drawn));
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
    {
        SCOPED_TRACE("VD Ratio-Free");
        ASSERT_NE(Press("VD Ratio-Free"), nullptr);
        EllipseAbout(wide, 2.8 * sigma, 2.0 * sigma);
        ASSERT_TRUE(PumpUntil([&] { return RowNamed(*table, "roi1-VD") >= 0; }, 10000)) << TableText(*table);
        UEllipse first;
        ASSERT_NO_FATAL_FAILURE(Drawn(first, nullptr));
        // The study goes on to its second region.
        // The second one on the narrow vessel.
        const QPointF narrow(truth["vessels"][0]["centre"].get<double>(), MiddleRow());
        const double narrowSigma = truth["vessels"][0]["width"].get<double>();
        EllipseAbout(narrow, 2.0 * narrowSigma, 2.0 * narrowSigma);
        ASSERT_TRUE(PumpUntil([&] { return !std::isnan(Ratio("VDR(VD2/VD1)")); }, 10000)) << TableText(*table);
        const auto finished = FinishedEllipses();
        ASSERT_EQ(finished.size(), 2u);
        const UEllipse second = finished[1].first;
        const float d1 = DensityTruth(frame, EllipsePixels(AxisEnds(first)));
        const float d2 = DensityTruth(frame, EllipsePixels(AxisEnds(second)));
        ASSERT_GT(d1, 0.0f);
        ASSERT_GT(d2, 0.0f);
        EXPECT_NEAR(Cell("roi1-VD", "%"), d1, 0.05) << TableText(*table);
        EXPECT_NEAR(Cell("roi2-VD", "%"), d2, 0.05) << TableText(*table);
        EXPECT_NEAR(Cell("roi1-Area", kMm2), AreaMm2(first), 0.01 * AreaMm2(first)) << TableText(*table);
        EXPECT_NEAR(Cell("roi2-Area", kMm2), AreaMm2(second), 0.01 * AreaMm2(second)) << TableText(*table);
        EXPECT_NEAR(Ratio("VDR(VD1/VD2)"), d1 / d2, 0.006) << TableText(*table);
        EXPECT_NEAR(Ratio("VDR(VD2/VD1)"), d2 / d1, 0.006) << TableText(*table);
    }
}

// The exam as the scanner's state in the fixture packs it, its analysis
// values untouched: an intensity floor of 12.5 for the profiles, which cuts
// only the vessels' tails, and smoothing level 2 (five samples).
struct VesselToolsOnTheScannersPack : VesselToolsByHand {
    void SetAnalysisValues(std::vector<BEElement>&) const override {}
};

// The widths, profiles and sheet of Distance and Manual lines, with the
// scanner's pack as with the one made for the planes.
TEST_P(VesselToolsOnTheScannersPack, DistanceAndManualLinesListTheVesselsWidthsChartAndExportThem)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ExpectDistanceAndManualLinesMeasured());
}

// The scanner's pack with its intensity floor above every value of the
// planes, on every frame. The system log is the one the program writes: its
// output opened on the settings' "SystemLogDir", as a start with the log
// switched on opens it.
struct VesselLinesBelowTheFloor : VesselToolsOnTheScannersPack {
    void SetAnalysisValues(std::vector<BEElement>& pack) const override
    {
        double highest = 0.0;
        for (const auto& vessel : truth["vessels"])
            for (const auto& scale : truth["frameScale"])
                highest = std::max(highest, vessel["peak"].get<double>() * scale.get<double>());
        for (BEElement& e : pack)
            if (e.path == "ThreforIntensityDis")
                e.value = 2.0 * highest;
    }
    void TearDown() override
    {
        CloseLog();
        VesselToolsByHand::TearDown();
    }
    void OpenLog()
    {
        USysLog::Instance()->SetOutput(new USpdLogOutput);
        USysLog::Instance()->Inital(nullptr);
        logOpen = true;
    }
    // Written out and closed; the process's default output (installed, not
    // opened) comes back.
    void CloseLog()
    {
        if (!logOpen)
            return;
        USysLog::Instance()->ShutDown();
        InstallDefaultLogOutput();
        logOpen = false;
    }
    bool logOpen = false;
};

// A line across a vessel whose values all lie below the pack's intensity
// floor lists no widths; the notice under the table and the program's log
// say why, beside the package's own line of the failed call.
TEST_P(VesselLinesBelowTheFloor, ALineBelowTheIntensityFloorSaysWhyInThePanelAndInTheLog)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(OpenLog());
    QLabel* notice = qaPanel->GetNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(Press("Distance"), nullptr);
    LineAcross(0);
    ASSERT_TRUE(RowsListed(3)) << TableText(*table);
    ASSERT_TRUE(PumpUntil([&] { return notice->isVisible(); }, 3000));
    for (int rowIndex = 0; rowIndex < 3; ++rowIndex)
        EXPECT_TRUE(std::isnan(CellValue(*table, rowIndex, "um"))) << TableText(*table);
    const std::string reason = "The values along the line all lie below the analysis's intensity threshold.";
    EXPECT_EQ(notice->text().toStdString(), "Line 1 was not measured: " + reason);
    EXPECT_GT(InkedPixels(notice), 50);

    CloseLog();
    const std::string logged = Logged();
    EXPECT_NE(logged.find("[Finegrain.qa] - UImgImpFinegrainQAPostProc, vessel distance not measured: " + reason),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("[zuvavir.application] - [Meas][AurelMSCQA][CallImgIf]: "
                          "UBEAdapterForAppFinegrainQA::GetVesselDistance Failed!!!"),
              std::string::npos)
        << logged;
}

// Each exam scale in a window of each of the launcher's page sizes.
const HandExamCase kEveryExamAndWindow[] = {{"Scale4At1280x800", 4, QSize(1280, 706)},
                                            {"Scale4At1920x1080", 4, QSize(1920, 986)},
                                            {"Scale8At1280x800", 8, QSize(1280, 706)},
                                            {"Scale8At1920x1080", 8, QSize(1920, 986)}};

INSTANTIATE_TEST_SUITE_P(Exams, VesselLinesBelowTheFloor, ::testing::ValuesIn(kReportExamAndFiner), HandExamCaseName);

INSTANTIATE_TEST_SUITE_P(Exams, VesselToolsOnTheScannersPack, ::testing::ValuesIn(kEveryExamAndWindow),
                         HandExamCaseName);

INSTANTIATE_TEST_SUITE_P(Exams, VesselToolsByHand, ::testing::ValuesIn(kEveryExamAndWindow), HandExamCaseName);
} // namespace
