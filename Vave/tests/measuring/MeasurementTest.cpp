// Measuring on the contrast loop in the program, on a private X server: the
// framework application and its message loop as the program's start makes
// them, the window shown to a launcher of the test at the sizes users give
// it, the measurement definitions read from a definition database where the
// settings name it, and the mouse driven through the window as a hand
// drives it (HandMouse): a distance is a click on its start and one on its
// end, an ellipse two clicks for its first axis and a third for half its
// second. What is measured is checked three ways: the points the ruler
// took are the image pixels clicked, the value listed with its unit is the
// drawn geometry in the image regions' physical pixel size (0.025 cm), and
// the pixels the image view shows along the clicked line or outline are the
// ruler's, with nothing drawn elsewhere. The definitions come from the
// package's graph fixture with the panel's two items, or, as at a new
// user's first start, from the factory database the build made, found
// through the settings template alone; without a definitions file the
// panel says so.

#include "MeasuringProgram.h"

#include "PaintedCellText.h"
#include "UGroupParaNode.h"
#include "UMeasFrmFileInterface.h"
#include "UMeasResultView.h"
#include "UViewConfirmDlg.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

class MeasurementTest : public MeasuringProgramTest
{
protected:
    void MeasureOn(const MeasuringPanel& panel, Kind kind);
};

// One measurement as a hand makes it, then its checks: the clicked pixels
// taken, the value listed within 1 % of the drawn geometry and painted
// whole with its unit beside its name, the shape drawn where clicked and
// nowhere else, kept while the loop steps, gone with Clear; and the first
// click on the panel's Save after measuring acts.
void MeasurementTest::MeasureOn(const MeasuringPanel& panel, Kind kind)
{
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    QTest::mouseClick(ButtonOf(view, kind == Kind::Distance ? "Distance" : "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    UImageViewWithZufScreen* image = panel.image;
    const QImage before = image->grab().toImage();
    // The framework cursor stands where the pointer last left the image.
    const QPointF cursorBefore = FrameworkCursor();

    // The measured image is the first (contrast on the left): its pixels
    // are the picture's from (0, 0). Lengths with decimals: a distance of
    // 19.75 mm, an ellipse of 30 mm by 10 mm (235.62 mm²).
    const QPoint a(20, 60), b(99, 60), c(10, 60), d(130, 60), w(70, 80);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(image, pixel); };
    std::vector<QPointF> shape;
    double expected = 0;
    QString unit;
    std::vector<QPoint> placed;
    if (kind == Kind::Distance)
    {
        m_pHand->PlaceAt(at(a), HandMouse::Pace::Jump);
        m_pHand->PlaceAt(at(b), HandMouse::Pace::Slow);
        shape = Segment(a, b);
        expected = std::hypot(b.x() - a.x(), b.y() - a.y()) * kMmPerPixel;
        unit = kMm;
        placed = {a, b};
    }
    else
    {
        m_pHand->PlaceAt(at(c), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(at(d), HandMouse::Pace::Drag);
        m_pHand->PlaceAt(at(w), HandMouse::Pace::Slow);
        // The first axis from c to d, half the second the distance of w
        // from it.
        shape = Outline(QPointF(70, 60), 60, 20);
        expected = kPi / 4 * (120 * kMmPerPixel) * (40 * kMmPerPixel);
        unit = kMm2;
        placed = {c, d, w};
    }
    ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, unit).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText(placed));
    const std::vector<double> values = Values(table, unit);
    ASSERT_EQ(values.size(), 1u) << TableText(table);
    EXPECT_NEAR(values[0], expected, 0.01 * expected) << TableText(table);

    // The value is painted whole with its unit in the column the panel
    // gives it, in one row, and its name beside it: read from the table's
    // pixels against the value the geometry gives, to the table's two
    // decimals.
    UMeasResultView* cells = view->findChild<UMeasResultView*>();
    ASSERT_NE(cells, nullptr);
    const QString listed = QString::number(expected, 'f', 2) + unit;
    std::vector<int> rows;
    // The rows take their heights once the events after the value ran.
    EXPECT_TRUE(RunUntil([&] {
        rows = painted_text::RowsShowing(*cells, 2, listed);
        return rows.size() == 1;
    }, 3000)) << painted_text::ColumnReport(*cells, 2, listed) << TableText(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(painted_text::ShowsWhole(*cells, table.index(rows[0], 1), kind == Kind::Distance ? "Dist" : "Area"));

    // Drawn where clicked: the view shows other pixels along the shape,
    // the same ones away from it (apart from the cursors, old and new).
    RunFor(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const auto grabbed = [&](QPointF pixel) { return image->mapFromScene(pixel + QPointF(0.5, 0.5)); };
    // The ends of the first line, where the ruler puts its marks.
    const std::vector<QPointF> ends{QPointF(placed[0]), QPointF(placed[1])};
    int changedAlong = 0, sampled = 0;
    for (const QPointF& p : shape)
    {
        if (Distance(p, ends) < 6)
            continue;
        const QPoint g = grabbed(p);
        ++sampled;
        changedAlong += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
    }
    ASSERT_GT(sampled, 20);
    EXPECT_GE(changedAlong, sampled / 4) << changedAlong << " of " << sampled;
    const QPointF cursorAfter = image->mapToScene(image->viewport()->mapFrom(m_pWindow.get(), m_pHand->Position()));
    int changedElsewhere = 0, away = 0;
    const QRectF picture = image->sceneRect();
    for (double y = 2; y < picture.height() - 2; y += 5)
        for (double x = 2; x < picture.width() - 2; x += 5)
        {
            const QPointF p(x, y);
            if (Distance(p, shape) < 12 || UnderCursor(p, cursorBefore) || UnderCursor(p, cursorAfter))
                continue;
            ++away;
            changedElsewhere += PixelsDiffer(before.pixel(grabbed(p)), after.pixel(grabbed(p))) ? 1 : 0;
        }
    ASSERT_GT(away, 100);
    EXPECT_EQ(changedElsewhere, 0) << "of " << away;

    // The loop steps on: the ruler stays.
    const int drawn = DrawnNear(shape);
    EXPECT_GE(drawn, int(shape.size()) / 3);
    UVaveDcmPlayerView* player = dynamic_cast<UVaveDcmPlayerView*>(image->parentWidget());
    ASSERT_NE(player, nullptr);
    player->JumpToFrame(7);
    RunFor(150);
    player->JumpToFrame(8);
    RunFor(150);
    EXPECT_EQ(DrawnNear(shape), drawn);

    // Measuring gives the mouse back at once: the first click on Save acts.
    QSignalSpy saved(panel.panel, SIGNAL(sigOnSave()));
    const bool wired = QObject::disconnect(panel.panel, SIGNAL(sigOnSave()), m_pWindow.get(), SLOT(slotOnSave()));
    m_pHand->MoveTo(panel.save->mapTo(m_pWindow.get(), panel.save->rect().center()), 6);
    m_pHand->Click();
    EXPECT_EQ(saved.count(), 1) << "the click on Save was swallowed";
    if (wired)
        QObject::connect(panel.panel, SIGNAL(sigOnSave()), m_pWindow.get(), SLOT(slotOnSave()));

    // "Clear": the table empties, the ruler goes from the image and the
    // measurement chosen stays.
    const int chosen = view->GetFuncPanel()->GetButtonGroup()->checkedId();
    QPushButton* clear = ButtonOf(view, "Clear");
    ASSERT_NE(clear, nullptr);
    m_pHand->MoveTo(clear->mapTo(m_pWindow.get(), clear->rect().center()), 6);
    m_pHand->Click();
    ASSERT_TRUE(RunUntil([&] { return Values(table, unit).empty(); })) << TableText(table);
    EXPECT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), chosen);
    RunFor(100);
    EXPECT_EQ(DrawnNear(shape), 0);
    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

// The table of cases: each measurement on each panel, in a window of each
// of two sizes (the image then shown at two scales).
struct WindowCase
{
    const char* name;
    QSize size;
};
class MeasuringWindowTest : public MeasurementTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(MeasuringWindowTest, DistancesAndEllipsesAreDrawnWhereClickedAndListedWithTheirUnits)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().size));
    ASSERT_EQ(m_pWindow->GetCentreName(), "Basic");
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) {
        for (Kind kind : {Kind::Distance, Kind::Ellipse})
        {
            SCOPED_TRACE(kind == Kind::Distance ? "distance" : "ellipse");
            ASSERT_NO_FATAL_FAILURE(MeasureOn(panel, kind));
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeasuringWindowTest,
                         ::testing::Values(WindowCase{"Small", QSize(1280, 800)},
                                           WindowCase{"FullScreen", QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The end of a distance starts the next one: two distances in a row, the
// second listed under the first; then an ellipse kept with the frame
// through the measurement package's frame file entry: the measurements go,
// and reading the frame's tree brings the ellipse back with its points and
// its area.
TEST_F(MeasurementTest, DistancesFollowEachOtherAndASavedEllipseReopens)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const MeasuringPanel panel = Basic(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    ASSERT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), 0);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
    m_pHand->PlaceAt(at({20, 30}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({120, 30}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({30, 40}), HandMouse::Pace::Drag);
    m_pHand->PlaceAt(at({30, 90}), HandMouse::Pace::Jump);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).size() == 2; })) << TableText(table);
    EXPECT_NEAR(Values(table, kMm)[0], 100 * kMmPerPixel, 0.01 * 100 * kMmPerPixel) << TableText(table);
    EXPECT_NEAR(Values(table, kMm)[1], 50 * kMmPerPixel, 0.01 * 50 * kMmPerPixel) << TableText(table);
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).empty(); })) << TableText(table);

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    m_pHand->PlaceAt(at({20, 60}), HandMouse::Pace::Jump);
    m_pHand->PlaceAt(at({120, 60}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({70, 80}), HandMouse::Pace::Slow);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).size() == 1; })) << TableText(table);
    const double area = kPi / 4 * (100 * kMmPerPixel) * (40 * kMmPerPixel);
    ASSERT_NEAR(Values(table, kMm2)[0], area, 0.01 * area) << TableText(table);
    const std::string drawn = FinishedRulerPoints();
    ASSERT_EQ(drawn, PointsText({{20, 60}, {120, 60}, {70, 80}}));

    UGroupParaNode tree("ImgApplication");
    ASSERT_TRUE(UMeasFrmFileInterface::SaveFrameFile(tree, FILE_TYPE_FRM));
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).empty(); })) << TableText(table);
    ASSERT_EQ(FinishedRulerPoints(), "");
    UMeasFrmFileInterface::LoadFrameFile(tree, m_strLoop.c_str(), FILE_TYPE_FRM);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).size() == 1; })) << TableText(table);
    EXPECT_NEAR(Values(table, kMm2)[0], area, 0.01 * area) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), drawn);
    // The reopened ellipse is drawn again.
    EXPECT_GE(DrawnNear(Outline(QPointF(70, 60), 50, 20)), 60);

    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0 || Values(table, kMm2).empty(); }));
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

// A new user's first start: beside the program the settings template alone
// (its "%UserBaseDir%" the user data folder there, whose folders the start
// makes) and, of the user data, only what the build makes: the factory
// definition database and layout file.
class FirstStartMeasurementTest : public MeasurementTest
{
protected:
    void WriteDefinitions() override
    {
        const std::string folder = m_Temp.Path();
        m_strFactory = folder + "/UserData/Setting/Factory/Meas/MeasDefinition.db";
        std::filesystem::create_directories(std::filesystem::path(m_strFactory).parent_path());
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, m_strFactory);
        std::filesystem::copy_file(VELMORA_LAYOUT_FILE, folder + "/UserData/Setting/Factory/LayoutInfo.ini");
        const std::string ini = folder + "/envconfig.ini";
        std::filesystem::copy_file(VELMORA_SETTINGS_TEMPLATE, ini, std::filesystem::copy_options::overwrite_existing);
        UEnvironmentConfig::OverrideBaseDirForTesting(folder.c_str());
        UEnvironmentConfig::GetInstance()->setMacro();
        BindSettings(ini);
        ASSERT_FALSE(UVaveStartSettings::Check(ini).has_value());
    }
    void TearDown() override
    {
        MeasurementTest::TearDown();
        UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
        UEnvironmentConfig::GetInstance()->setMacro();
    }
    std::string m_strFactory;
};

// The shipped definitions measure: a distance and an ellipse on the basic
// panel give the loop's lengths in mm and its area in mm², read from the
// user's copy of the factory file, which stays as the build made it.
TEST_F(FirstStartMeasurementTest, TheShippedDefinitionsMeasureDistancesAndEllipseAreas)
{
    const std::vector<unsigned char> factory = ReadBytes(m_strFactory);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (Kind kind : {Kind::Distance, Kind::Ellipse})
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Basic(*m_pWindow), kind));
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefinitionsFile(),
              m_Temp.Path() + "/UserData/Setting/Meas/MeasDefinition.db");
    EXPECT_EQ(ReadBytes(m_strFactory), factory);
}

// Without the definitions file: Measurement and each measurement button
// tell in a box, in words that show whole, the setting and what is wrong;
// the log line names the file and the item too; and the clicks on the
// image measure nothing.
class MissingDefinitionsMeasurementTest : public MeasurementTest
{
protected:
    void WriteDefinitions() override
    {
        m_strMissing = m_Temp.Path() + "/nowhere/measdef.db";
        NameDefinitions(m_strMissing);
    }
    // The texts of the box over the panel, which is then closed; empty
    // when there is none.
    static QString TakeBox(UVaveMeasResultView* view)
    {
        QString texts;
        for (UViewConfirmDlg* box : view->GetFuncPanel()->findChildren<UViewConfirmDlg*>())
        {
            if (!box->isVisible())
                continue;
            for (const QLabel* label : box->findChildren<QLabel*>())
                texts += label->text() + "\n";
            box->close();
        }
        RunFor(100);
        return texts;
    }
    std::string m_strMissing;
};

TEST_F(MissingDefinitionsMeasurementTest, TheButtonsNameTheSettingTheFileAndTheItem)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const MeasuringPanel panel = Basic(*m_pWindow);
    ScopedCaptureLog log;
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    ASSERT_NE(view, nullptr);
    RunFor(200);
    const QString told = TakeBox(view);
    for (const QString& part : {QStringLiteral("\"MeasDefinitionDB\""), QStringLiteral("is missing")})
        EXPECT_TRUE(told.contains(part)) << told.toStdString();
    const auto logged = [&log](const std::string& item) {
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            if (line.text.find(item) != std::string::npos)
                return line.text;
        return std::string();
    };
    const std::string line = logged("B.MOPID.GEN.Distance");
    for (const std::string& part : {std::string("\"MeasDefinitionDB\""), m_strMissing})
        EXPECT_NE(line.find(part), std::string::npos) << line;

    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
    m_pHand->PlaceAt(at({20, 60}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({100, 60}), HandMouse::Pace::Slow);
    RunFor(300);
    EXPECT_EQ(view->GetModel()->rowCount(), 0) << TableText(*view->GetModel());

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(100);
    EXPECT_TRUE(TakeBox(view).contains("\"MeasDefinitionDB\""));
    EXPECT_NE(logged("B.MOPID.GEN.AreaEllipse").find(m_strMissing), std::string::npos);
}

// The program started again in the same process, as the launcher's tests
// and a restart after a stop do: a run ended while its opening curve is
// still being calculated, then two runs that each measure on the basic
// panel. What the framework keeps for the whole process (its clip
// rectangles, the large buffer pools they come from) and the engine the
// ended run's calculation still used serve the next run.
TEST_F(MeasurementTest, TheProgramStartsAgainInTheSameProcessAndMeasures)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1280, 800), false));
    EndProgram();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Basic(*m_pWindow), Kind::Distance));
        EndProgram();
    }
}
} // namespace
