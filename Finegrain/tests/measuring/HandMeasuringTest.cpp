// Vessel quality analysis as a hand does it, through the program's window
// at the sizes users give it (HandMouse: every event through the window,
// the event loop running between them): "Distance" pressed, a line clicked
// across a vessel of the super-resolution image (its start clicked after
// the pointer jumped there, its end after a slow move), on the definitions
// the build ships. The line's points are the image pixels clicked, which
// are the analysis planes' own; it is drawn there on the image and nowhere
// else; the three diameters are listed with their numbers, the curve chart
// shows the line's profile, the export writes the numbers; and the first
// click on Save after measuring acts.

#include "GrabbedPixels.h"
#include "HandMouse.h"
#include "RulerPointsText.h"
#include "QaRulerSupport.h"
#include "UMeasView.h"
#include "UOutliner.h"
#include "URuler.h"
#include "USRVaveChartView.h"
#include "USRVaveCurveResultView.h"
#include "USRVaveQAResultExportDlg.h"

#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace qa_ruler_test;

struct WindowSize {
    const char* name;
    QSize size;
};

struct HandMeasuring : QaRulerExam, ::testing::WithParamInterface<WindowSize> {
    int ExamScale() const override { return 8; }
    bool ShippedDefinitions() const override { return true; }
};


// How many pixels of the framework's drawing lie on the row between the
// points, away from their ends.
int DrawnAlong(QPoint from, QPoint to)
{
    const std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    if (buffer == nullptr || screen == nullptr)
        return 0;
    int drawn = 0;
    for (int x = from.x() + 8; x <= to.x() - 8; ++x)
        drawn += (buffer[std::size_t(from.y()) * std::size_t(screen->GetWidth()) + std::size_t(x)] >> 24) != 0 ? 1 : 0;
    return drawn;
}

TEST_P(HandMeasuring, AVesselDistanceIsDrawnWhereClickedListedExportedAndLetsGoOfTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    run->window->resize(GetParam().size);
    PumpUntil([] { return false; }, 300);
    UImageViewWithZufScreen* image = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
    ASSERT_NE(image, nullptr);
    // The framework screen over the image is the image, the image the
    // analysis planes.
    ASSERT_EQ(bound, URect(0, 0, truth["srWidth"].get<int>(), truth["srHeight"].get<int>()));
    HandMouse hand(run->window.get(), [](int ms) { PumpUntil([] { return false; }, ms); });

    QPushButton* distance = ButtonOf(qaPanel->GetFuncPanel(), "Distance");
    ASSERT_NE(distance, nullptr);
    hand.JumpTo(distance->mapTo(run->window.get(), distance->rect().center()));
    hand.Click();
    ASSERT_TRUE(PumpUntil([&] { return distance->isChecked(); }, 1000));
    const QImage before = image->grab().toImage();

    const QPoint a(int(VesselLeft(0)), MiddleRow()), b(int(VesselRight(0)), MiddleRow());
    hand.PlaceAt(hand.ImagePoint(image, a), HandMouse::Pace::Jump);
    hand.PlaceAt(hand.ImagePoint(image, b), HandMouse::Pace::Slow);
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText({a, b}));

    // The three diameters with their numbers: the vessel's width the largest.
    const int largest = RowNamed(*table, "max_diam"), smallest = RowNamed(*table, "min_diam"),
              mean = RowNamed(*table, "ave_diam");
    ASSERT_TRUE(largest >= 0 && smallest >= 0 && mean >= 0) << TableText(*table);
    const double fwhm = WidthTruthUm(truth["vessels"][0]);
    EXPECT_NEAR(CellValue(*table, largest, "um"), fwhm, WidthTolerance(fwhm)) << TableText(*table);
    EXPECT_FALSE(std::isnan(CellValue(*table, smallest, "um"))) << TableText(*table);
    EXPECT_FALSE(std::isnan(CellValue(*table, mean, "um"))) << TableText(*table);

    // Drawn along the line, and nowhere away from it and the cursor.
    PumpUntil([] { return false; }, 100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const auto grabbed = [&](QPointF pixel) { return image->mapFromScene(pixel + QPointF(0.5, 0.5)); };
    int changed = 0, sampled = 0;
    for (int x = a.x() + 8; x <= b.x() - 8; ++x) {
        ++sampled;
        changed += PixelsDiffer(before.pixel(grabbed(QPointF(x, a.y()))), after.pixel(grabbed(QPointF(x, a.y())))) ? 1 : 0;
    }
    ASSERT_GT(sampled, 20);
    EXPECT_GE(changed, sampled / 4) << changed << " of " << sampled;
    const QPointF cursor = FrameworkCursor();
    int elsewhere = 0, away = 0;
    for (int y = 4; y < bound.Height() - 4; y += 6)
        for (int x = 4; x < bound.Width() - 4; x += 6) {
            if (std::abs(y - a.y()) < 12 || UnderCursor(QPointF(x, y), cursor))
                continue;
            ++away;
            elsewhere += PixelsDiffer(before.pixel(grabbed(QPointF(x, y))), after.pixel(grabbed(QPointF(x, y)))) ? 1 : 0;
        }
    ASSERT_GT(away, 100);
    EXPECT_EQ(elsewhere, 0) << "of " << away;

    // The chart shows the line's profile.
    auto* chartView = qaWidget->GetCurveResultView()->findChild<USRVaveChartView*>();
    ASSERT_NE(chartView, nullptr);
    std::size_t points = 0;
    for (QtCharts::QAbstractSeries* series : chartView->chart()->series())
        if (auto* line = qobject_cast<QtCharts::QLineSeries*>(series))
            points = std::max<std::size_t>(points, std::size_t(line->count()));
    EXPECT_GT(points, 2u);

    // Export: the sheet holds the numbers, and the window says it is done.
    const fs::path target = dir / "export";
    fs::create_directories(target);
    ExportResultsInto(target);
    {
        src_launcher_test::ModalBoxAnswers answers({{1}, {1}});
        QPushButton* exportButton = run->Button(3);
        hand.MoveTo(exportButton->mapTo(run->window.get(), exportButton->rect().center()), 6);
        hand.Click();
        EXPECT_EQ(answers.Answered(), 2) << answers.Texts().join("|").toStdString();
        EXPECT_TRUE(answers.Texts().contains("Export completed.")) << answers.Texts().join("|").toStdString();
    }
    std::string sheet;
    for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.path().filename().string().rfind("SR_VAVE_QA_", 0) == 0) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sheet = text.str();
        }
    EXPECT_NE(sheet.find(std::to_string(int(CellValue(*table, largest, "um")))), std::string::npos) << sheet;

    // Measuring let go of the mouse: the first click on Save acts (its
    // dialog asks for the result's name, and is cancelled).
    {
        src_launcher_test::ModalBoxAnswers answers({src_launcher_test::BoxAnswer{0}});
        QPushButton* save = run->Button(4);
        ASSERT_TRUE(save->isEnabled());
        hand.MoveTo(hand.ImagePoint(image, QPoint(a.x(), a.y() + 30)), 6);
        hand.MoveTo(save->mapTo(run->window.get(), save->rect().center()), 8);
        hand.Click();
        EXPECT_EQ(answers.Answered(), 1) << "the click on Save was swallowed";
    }

    // "Del.All" takes the line off the image.
    EXPECT_GT(DrawnAlong(a, b), 0);
    QPushButton* deleteAll = ButtonOf(qaPanel->GetFuncPanel(), "Del.All");
    ASSERT_NE(deleteAll, nullptr);
    hand.MoveTo(deleteAll->mapTo(run->window.get(), deleteAll->rect().center()), 6);
    hand.Click();
    ASSERT_TRUE(PumpUntil([&] { return DrawnAlong(a, b) == 0; }, 3000)) << DrawnAlong(a, b);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandMeasuring,
                         ::testing::Values(WindowSize{"Launcher", QSize(1280, 706)},
                                           WindowSize{"FullScreen", QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return info.param.name; });
} // namespace
