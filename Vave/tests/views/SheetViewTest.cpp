// The parameter sheet over an exam with local region studies whose values
// are set as a saved study brings them: columns from the settings file's
// current group, rows, check boxes and clicks with their signals, Delete,
// the selection, value texts, and the CSV file read back by Python's csv.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "VaveCsvReader.h"
#include "ScopedVaveExam.h"
#include "UDataTree.h"
#include "UEnvironmentConfig.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveSheetView.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

extern std::string VaveViewsFirstLoop();
extern std::string VaveViewsSecondLoop();

namespace
{
// Each test gets its own exam and user directory. A test first prepares studies and, where needed,
// the group file, and only then constructs its sheet, because the expected columns follow from
// what the settings file holds at construction.
class SheetViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        m_User = m_Temp.Path() + "/user";
        // An ofstream does not create directories, so without this step WriteGroups would write
        // nothing and report no error.
        std::filesystem::create_directories(m_User + "/Setting/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        {
            // The inner scope closes the stream, so the text is on disk before the file is bound
            // below.
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << m_User << "\nExamFileTempDir=" << m_Temp.Path() << "/root\n";
        }
        // The configuration is one instance shared by all tests in the process, so it is reset
        // before being bound to this test's file.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        (*m_pExam)->LoadDcmFiles({VaveViewsFirstLoop(), VaveViewsSecondLoop()});
    }
    void TearDown() override { m_pExam.reset(); }
    // A local study with these parameter values, as loaded from a save.
    void Study(int index, const std::map<int, float>& values)
    {
        // Inside the global region, as every local region lies.
        if ((*m_pExam)->GetGlobalStudy() == nullptr)
        {
            // A failed ASSERT here returns from this helper only; the calling test carries on.
            ASSERT_NE((*m_pExam)->CreateGlobalStudy(0, QRect(0, 0, 10, 10), 0, -1), nullptr);
        }
        UVaveLocalROIStudy* study = (*m_pExam)->AddLocalStudy(QRectF(1, 1, 5, 5), 0, index);
        ASSERT_NE(study, nullptr);
        UDataTree tree("Study", "");
        tree.AddElement("LocalRoiIndex", index);
        tree.AddElement("ROIShapeType", 0);
        UDataTree* params = tree.AddSubTree("ParamValuesInfo");
        // The count must equal the number of entries written below, which are keyed from zero: two
        // values give ParamValuesMap0 and ParamValuesMap1. The map sorts by parameter type, so the
        // order in a test's initialiser does not matter.
        params->AddElement("ParamValuesMapSize", static_cast<int32_t>(values.size()));
        int i = 0;
        for (const auto& [type, value] : values)
        {
            UDataTree* entry = params->AddSubTree(("ParamValuesMap" + std::to_string(i++)).c_str());
            entry->AddElement("Type", static_cast<int32_t>(type));
            entry->AddElement("Value", value);
        }
        study->Load(&tree, nullptr);
    }
    // Replaces the whole settings file. Binary mode keeps the line ends exactly as the caller
    // gives them.
    void WriteGroups(const std::string& text)
    {
        std::ofstream out(m_User + "/Setting/VAVE/VAVE_Setting.ini", std::ios::binary);
        out << text;
    }
    // Every column must have a header item, since each one is dereferenced.
    static QStringList Headers(UVaveSheetView& sheet)
    {
        QStringList headers;
        for (int c = 0; c < sheet.columnCount(); ++c)
            headers << sheet.horizontalHeaderItem(c)->text();
        return headers;
    }

    // Declared before the exam so that it is destroyed after it; the exam's root lies inside this
    // directory.
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::string m_User;
};

TEST_F(SheetViewTest, ColumnsComeFromTheCurrentGroup)
{
    // No group file has been written yet, so these 18 columns are what the sheet shows without
    // one.
    UVaveSheetView unlisted(nullptr);
    EXPECT_EQ(unlisted.rowCount(), 12);
    EXPECT_EQ(unlisted.columnCount(), 18);
    for (int row = 0; row < 12; ++row)
        EXPECT_TRUE(unlisted.isRowHidden(row));
    EXPECT_FALSE(unlisted.isVisible());

    // The doubled backslash puts the two characters \t into the file, not a tab, after each name
    // including the last.
    WriteGroups("[Group]\r\nTwo=PkI\\tAUC\\t\r\n[Current_Group_Name]\r\nCurrent_Group_Name=Two\r\n");
    UVaveSheetView two(nullptr);
    EXPECT_EQ(Headers(two), QStringList({"", "ROI", "AREA", "mTIC", "GOF", "DT/2", "PkI", "AUC"}));

    // Only the columns after the first six are replaced; the check box, ROI and four leading
    // parameters stay.
    two.slotUpdateSheetTitle({PARAM_IMG_TTP, PARAM_IMG_SR});
    EXPECT_EQ(Headers(two), QStringList({"", "ROI", "AREA", "mTIC", "GOF", "DT/2", "TTP", "SR"}));
}

TEST_F(SheetViewTest, RowsShowTheValuesAndClicksReportTheirRegion)
{
    // Covers three kinds of value: -1 is shown as NA, a real zero as 0.00, and GOF, which is not
    // set at all, also as 0.00. The float nearest 12.345 lies slightly above it, hence 12.35.
    Study(3, {{PARAM_IMG_PKI, 12.345f}, {PARAM_IMG_AUC, -1.0f}, {PARAM_IMG_AREA, 0.0f}});
    Study(12, {{PARAM_IMG_PKI, 1.5f}});
    UVaveSheetView sheet(nullptr);
    sheet.AddRoiRow(3);
    sheet.AddRoiRow(12);
    // Region n sits in row n - 1, so region 3 is row 2 and region 12 is row 11.
    EXPECT_FALSE(sheet.isRowHidden(2));
    EXPECT_TRUE(sheet.isRowHidden(0));
    EXPECT_EQ(sheet.item(2, 1)->text(), "ROI 3");
    EXPECT_EQ(sheet.item(2, 1)->foreground().color(), UVaveLocalROIStudy::GetRoiColor(3));
    const QStringList headers = Headers(sheet);
    EXPECT_EQ(sheet.item(2, static_cast<int>(headers.indexOf("PkI")))->text(), "12.35");
    EXPECT_EQ(sheet.item(2, static_cast<int>(headers.indexOf("AUC")))->text(), "NA");
    EXPECT_EQ(sheet.item(2, static_cast<int>(headers.indexOf("AREA")))->text(), "0.00");
    EXPECT_EQ(sheet.item(2, static_cast<int>(headers.indexOf("GOF")))->text(), "0.00");
    EXPECT_TRUE(sheet.GetRoiChecked()[2]);

    QSignalSpy curves(&sheet, &UVaveSheetView::sigShowLocalRoiCurve);
    QSignalSpy chosen(&sheet, &UVaveSheetView::sigOnRoiChosed);
    // The box starts checked, so the first click in column 0 reports false and the second true.
    sheet.slotCellClicked(2, 0);
    ASSERT_EQ(curves.size(), 1);
    EXPECT_EQ(curves.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(curves.at(0).at(1).toBool());
    sheet.slotCellClicked(2, 0);
    EXPECT_TRUE(curves.at(1).at(1).toBool());
    // A click outside column 0 chooses the region without touching its curve: the curve count
    // stays at 2 while the chosen count reaches 3.
    sheet.slotCellClicked(11, 5);
    EXPECT_EQ(curves.size(), 2);
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen.at(2).at(0).toInt(), 12);

    sheet.slotUpdateSelectedShow(12);
    EXPECT_EQ(sheet.selectedRanges().front().topRow(), 11);
    sheet.slotUpdateSelectedShow(5);
    EXPECT_EQ(sheet.selectedRanges().front().topRow(), 11) << "a region without a row leaves the selection";
    sheet.slotUpdateSelectedShow(-1);
    EXPECT_TRUE(sheet.selectedRanges().isEmpty());
}

TEST_F(SheetViewTest, DeleteRemovesTheOneSelectedRow)
{
    Study(2, {});
    UVaveSheetView sheet(nullptr);
    sheet.AddRoiRow(2);
    QSignalSpy deleted(&sheet, &UVaveSheetView::sigDeleteRoiBySheet);
    // sendEvent delivers synchronously and takes no ownership, so one event on the stack can serve
    // both presses.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&sheet, &del);
    EXPECT_TRUE(deleted.isEmpty()) << "nothing selected";
    sheet.selectRow(1);
    QApplication::sendEvent(&sheet, &del);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 2);
    // The key takes the row out of the table instead of hiding it, so later regions move up one
    // row until ClearRows restores all twelve.
    EXPECT_EQ(sheet.rowCount(), 11);
    sheet.ClearRows();
    EXPECT_EQ(sheet.rowCount(), 12);
    sheet.AddRoiRow(4);
    sheet.RemoveRoiRow(4);
    EXPECT_TRUE(sheet.isRowHidden(3));
    EXPECT_EQ(sheet.item(3, 1), nullptr);
}

TEST_F(SheetViewTest, TheCsvListsTheStudiesInOrderAndReplacesALongerFile)
{
    // Created as 5 then 1 to show that the file is ordered by region number. No row is added to
    // the sheet, so the lines come from the exam's studies, not from visible rows.
    Study(5, {{PARAM_IMG_PKI, 1.5f}, {PARAM_IMG_AREA, 20.0f}});
    Study(1, {{PARAM_IMG_GOF, -1.0f}});
    WriteGroups("[Group]\r\nTwo=PkI\\tAUC\\t\r\n[Current_Group_Name]\r\nCurrent_Group_Name=Two\r\n");
    UVaveSheetView sheet(nullptr);
    const std::string path = m_Temp.Path() + "/ParamData_x.csv";
    {
        std::ofstream longer(path);
        // Far longer than the new content, so any remainder left by writing over the file without
        // truncating it would show up in the reader's output.
        longer << std::string(4000, 'x') << "\n";
    }
    ASSERT_TRUE(sheet.WriteParamData(QString::fromStdString(path)));
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", kVaveCsvReader, path}, output), 0) << output;
    EXPECT_EQ(output, "crlf\n"
                      "|AREA|mTIC|GOF|DT/2|PkI|AUC|\n"
                      "ROI 1|0.00|0.00|NA|0.00|0.00|0.00|\n"
                      "ROI 5|20.00|0.00|0.00|0.00|1.50|0.00|\n");

    EXPECT_TRUE(sheet.ExportParamData(QString::fromStdString(m_Temp.Path())));
    // A missing directory makes the export fail; it is not created on the way.
    EXPECT_FALSE(sheet.ExportParamData(QString::fromStdString(m_Temp.Path() + "/missing")));
}
} // namespace
