// The main window's data export and screenshots: the export folder's name,
// each option's files read back with Python's csv and PIL, the per-frame
// intensity tables of the global region, and a closing box that says
// whether everything was written.

#include "FileTestSupport.h"
#include "PanelTestSupport.h"

#include "ScopedParamOrder.h"
#include "RunProgram.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "UVaveWindow.h"
#include "VaveLauncherSupport.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;

namespace
{

// Prints every file below the folder (relative, sorted), then checks the
// pictures with PIL and the intensity tables with csv: "frame N: header,
// rect, finite count, nan count".
const char* const kReadExport = R"(
import csv, math, os, sys
from PIL import Image
root = sys.argv[1]
for folder, _, files in sorted(os.walk(root)):
    for name in sorted(files):
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, root)
        if name.endswith(".jpg"):
            with Image.open(path) as image:
                print(rel, "jpeg", image.format, image.size[0] > 0)
        elif rel.startswith("GlobalRoiContrastIntensity"):
            with open(path, newline="") as f:
                rows = list(csv.reader(f))
            values = [float(v) for row in rows[3:] for v in row if v != ""]
            finite = sum(1 for v in values if not math.isnan(v))
            print(rel, ",".join(rows[0]), ",".join(rows[1]), len(rows[2]), len(rows) - 3, finite,
                  len(values) - finite)
        else:
            print(rel)
)";

class ExportTest : public panel_test::PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        m_Export = m_Temp.Path() + "/export";
        std::filesystem::create_directories(m_Export);
        const QString loop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
        m_pWindow = std::make_unique<UVaveWindow>(QStringList{"Vave", "KEY", "0", "1", loop}, nullptr);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }
    // The whole-image curve and a global region calculated.
    UVaveGlobalROIStudy* CalculateGlobalStudy(const QRect& rect, int shape)
    {
        UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        EXPECT_TRUE(whole->StartCalc());
        whole->WaitForCalc();
        UVaveGlobalROIStudy* study = Exam()->CreateGlobalStudy(0, rect, shape, 1);
        EXPECT_TRUE(study->StartCalc());
        study->WaitForCalc();
        return study;
    }
    // The one export folder made, read back.
    std::string Exported(std::string& folderName)
    {
        std::vector<std::filesystem::path> made;
        for (const auto& entry : std::filesystem::directory_iterator(m_Export))
            made.push_back(entry.path());
        EXPECT_EQ(made.size(), 1U);
        if (made.size() != 1)
            return {};
        folderName = made.front().filename().string();
        std::string out;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kReadExport, made.front().string()}, out), 0) << out;
        return out;
    }
    void Export(const std::vector<bool>& o, const std::string& folder)
    {
        m_pWindow->slotOnExportData(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], QString::fromStdString(folder));
    }

    std::string m_Export;
    ScopedParamOrder m_ParamOrder;
    std::unique_ptr<UVaveWindow> m_pWindow;
};

TEST_F(ExportTest, TheExportFolderIsNamedAfterTheFileAndTheTime)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    struct Case
    {
        const char* file;
        const char* chosen;
        const char* folder;
    } cases[] = {
        {"/data/a.b.DCM", "/out", "/out/ExportData-a.b-2026_03_04_05_06_07"},
        {"/data/a.b.DCM", "/out/", "/out/ExportData-a.b-2026_03_04_05_06_07"},
        {"/data/a.b.DCM", "/out\\", "/out/ExportData-a.b-2026_03_04_05_06_07"},
        {"/data/loop", "/out", "/out/ExportData-loop-2026_03_04_05_06_07"},
    };
    for (const Case& c : cases)
    {
        UVaveWindow window({"Vave", "KEY", "0", "1", c.file}, nullptr);
        EXPECT_EQ(window.MakeExportFolderName(c.chosen, at).toStdString(), c.folder) << c.file << " " << c.chosen;
    }
}

// Nothing chosen: nothing made, no box.
TEST_F(ExportTest, NoOptionDoesNothing)
{
    ModalBoxAnswers none(std::vector<BoxAnswer>{});
    Export({false, false, false, false, false, false, false, false}, m_Export);
    EXPECT_EQ(none.Answered(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_Export));
}

// Every option at once.
// Under the usual umask (022) the export folder and all it holds are the
// owner's alone; the chosen folder keeps its own mode.
TEST_F(ExportTest, EveryOptionWritesItsFiles)
{
    const ScopedUmask mask(022);
    ASSERT_EQ(::chmod(m_Export.c_str(), 0755), 0);
    ASSERT_NE(CalculateGlobalStudy(QRect(2, 2, 36, 34), 0), nullptr);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
    Export({true, true, true, true, true, true, true, true}, m_Export);
    ASSERT_EQ(answers.Answered(), 1);
    EXPECT_TRUE(answers.Texts().contains("Export data successed.")) << answers.Texts().join("|").toStdString();
    std::string folder;
    const std::string listing = Exported(folder);
    EXPECT_EQ(folder.rfind("ExportData-loop-", 0), 0U) << folder;
    for (const char* expected :
         {"CurrentImage.jpg jpeg JPEG True", "ScreenShot.jpg jpeg JPEG True", "TICPlot.jpg jpeg JPEG True",
          "CurveData_", "ParamData_", "ParamImageData/Data/PkI.csv", "ParamImageData/Image/",
          "GlobalRoiContrastIntensity/Frame_0.csv", "GlobalRoiContrastIntensity/Frame_31.csv"})
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    EXPECT_EQ(listing.find("Frame_32.csv"), std::string::npos);
    EXPECT_EQ(ModeOf(m_Export), "0755");
    int entries = 0;
    EXPECT_EQ(ModeOf(m_Export + "/" + folder), "0700");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Export + "/" + folder))
    {
        EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? "0700" : "0600") << entry.path();
        ++entries;
    }
    EXPECT_GT(entries, 8);
}

// The global region's table of each frame: its rectangle row, then a value
// per pixel, NaN where the ellipse leaves the bounding box.
TEST_F(ExportTest, IntensityTablesHoldTheRectangleAndNanOutsideTheRegion)
{
    UVaveGlobalROIStudy* study = CalculateGlobalStudy(QRect(4, 4, 12, 10), 1);
    ASSERT_NE(study, nullptr);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
    Export({false, false, false, false, false, false, false, true}, m_Export);
    EXPECT_TRUE(answers.Texts().contains("Export data successed.")) << answers.Texts().join("|").toStdString();
    std::string folder;
    const std::string listing = Exported(folder);
    for (int frame : {0, 31})
    {
        const QRect rect = study->GetTrackedRect(frame);
        const std::string line = "GlobalRoiContrastIntensity/Frame_" + std::to_string(frame) +
                                 ".csv frame_index,global_roi_x,global_roi_y,global_roi_width,global_roi_height " +
                                 std::to_string(frame) + "," + std::to_string(rect.x()) + "," +
                                 std::to_string(rect.y()) + "," + std::to_string(rect.width()) + "," +
                                 std::to_string(rect.height()) + " 0 " + std::to_string(rect.height()) + " ";
        const size_t at = listing.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << listing;
        int finite = 0;
        int nan = 0;
        ASSERT_EQ(std::sscanf(listing.c_str() + at + line.size(), "%d %d", &finite, &nan), 2);
        EXPECT_EQ(finite + nan, rect.width() * rect.height()) << frame;
        // An ellipse leaves its bounding box's corners unwritten.
        EXPECT_GT(finite, 0) << frame;
        EXPECT_GE(nan, 4) << frame;
    }
}

// Only the curve plot; the folder chosen with a trailing backslash.
TEST_F(ExportTest, OnlyTheCurvePlot)
{
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
    Export({false, false, false, false, false, false, true, false}, m_Export + "\\");
    EXPECT_TRUE(answers.Texts().contains("Export data successed."));
    std::string folder;
    const std::string listing = Exported(folder);
    EXPECT_EQ(listing, "TICPlot.jpg jpeg JPEG True\n");
}

// What could not be written turns the closing box into a warning: a chosen
// folder that does not exist, or the intensities without a global study.
TEST_F(ExportTest, FailuresAreReported)
{
    struct Case
    {
        const char* name;
        std::vector<bool> options;
        std::string folder;
    } cases[] = {
        {"missing folder", {false, false, false, false, false, false, true, false}, m_Export + "/none/deeper"},
        {"no global study", {false, false, false, false, false, false, false, true}, m_Export},
    };
    for (const Case& c : cases)
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        Export(c.options, c.folder);
        ASSERT_EQ(answers.Answered(), 1) << c.name;
        EXPECT_TRUE(answers.Texts().contains("Some of the data could not be exported."))
            << c.name << " " << answers.Texts().join("|").toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(m_Export + "/none"));
}

// A screenshot goes into the settings' folder, made when missing; without
// one it goes under the program's folder. Under the usual umask (022) the
// folders made and the picture are the owner's alone.
TEST_F(ExportTest, ScreenshotsGoIntoTheirFolder)
{
    const ScopedUmask mask(022);
    EXPECT_EQ(m_pWindow->ScreenShotFolder(), QCoreApplication::applicationDirPath() + "/UserData/ScreenShot/Vave");
    const std::string shots = m_Temp.Path() + "/shots/deep";
    m_pWindow->SetScreenShotPath(shots);
    m_pWindow->show();
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
    m_pWindow->slotOnScreenShotBtnClicked();
    EXPECT_TRUE(answers.Texts().contains("Save screenshot completed."));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0].rfind("VaveScreenShot_", 0), 0U);
    EXPECT_EQ(names[0].size(), std::string("VaveScreenShot_2026-03-04-05-06-07-890.jpg").size());
    EXPECT_EQ(ModeOf(m_Temp.Path() + "/shots"), "0700");
    EXPECT_EQ(ModeOf(shots), "0700");
    EXPECT_EQ(ModeOf(shots + "/" + names[0]), "0600");
}
} // namespace
