// The follow-up window against a launcher of the test (a local server that
// records every text and sends "Destroy") and a patient archive in a
// temporary folder, read back with sqlite3: the window id, the close
// handshake, saving with its registration and "SaveAs", and the curve
// switches.

#include "FollowUpTestSupport.h"
#include "VaveLauncherSupport.h"

#include "ArchiveTestSupport.h"
#include "CaptureLogOutput.h"
#include "ScopedVaveArchive.h"
#include "ULocalClient.h"
#include "ULocalMessage.h"
#include "UPatientLevelFileInfo.h"
#include "UVaveExamDataMng.h"
#include "UVaveFUChartsView.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartController.h"
#include "UVaveFUWindow.h"
#include "UVaveSaveDialog.h"
#include "UWaitingDialog.h"
#include "XvfbServer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vave_followup_test::DayStamp;
using vave_followup_test::WriteHandPair;

namespace
{
using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;
using vave_launcher_test::PumpUntil;
using vave_launcher_test::TestLauncher;

class FollowUpWindowTest : public vave_followup_test::ComparisonTest
{
protected:
    void SetUp() override
    {
        ComparisonTest::SetUp();
        ASSERT_TRUE(m_Launcher.IsListening());
        ASSERT_TRUE(m_Archive.IsOpen());
        UPatientInfo patient = MakePatientInfo("P3", "1.2.3", "1.2.3.1");
        ASSERT_TRUE(m_Archive.SavePatientInfo(patient, nullptr, nullptr));
        m_nPatient = patient.m_SeriesInfo.m_nPatientIndex;
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{1, 1.0F}}}}));
        ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 2, 1), {{1, {{1, 2.0F}}}}));
        Load({"a.joint", "b.joint"});
    }
    // The window of the patient, connected to the launcher, its "WID" read.
    std::unique_ptr<UVaveFUWindow> OpenWindow(int patient)
    {
        auto window = std::make_unique<UVaveFUWindow>(
            QStringList{"KEY1", "2", QString::number(patient), "2", "1", QString::fromStdString(Exam("a.joint"))},
            nullptr);
        const QString before = m_Launcher.Received();
        auto* client = new ULocalClient(QStringLiteral("KEY1"));
        EXPECT_TRUE(m_Launcher.WaitFor(before + "KEY1"));
        window->SetLocalClient(client, 7);
        EXPECT_TRUE(m_Launcher.WaitFor(before + "KEY1,7,KEY1,WID"));
        m_strSent = m_Launcher.Received();
        return window;
    }
    // What the window sent after its "WID".
    QString SentSince() const { return m_Launcher.Received().mid(m_strSent.size()); }
    bool WaitForSent(const QString& texts) { return m_Launcher.WaitFor(m_strSent + texts); }
    // The archive's follow-up records, as sqlite3 prints them.
    std::string Records() const
    {
        return Sql(m_Archive.GetDBFilePath(), "SELECT TAG_PatientIndex, TAG_FileName, TAG_CustomFileName, "
                                              "TAG_FileKind, TAG_Status FROM PatientLevelFilesTable;");
    }
    std::string CfuName() const
    {
        return std::filesystem::path(Manager()->GetFollowUpFilePath()).filename().string();
    }
    std::string Row(int patient, const std::string& label) const
    {
        return std::to_string(patient) + "|" + CfuName() + "|" + label + "|68|2\n";
    }
    QString SaveAs(const QString& label, int patient) const
    {
        return QString("SaveAs,KEY1,%1,%2,%3")
            .arg(QString::fromStdString(Manager()->GetFollowUpFilePath()), label)
            .arg(patient);
    }

    TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_Scoped{&m_Archive};
    int m_nPatient = 0;
    QString m_strSent;
};
} // namespace

// The window id is announced once, as its low 32 bits printed signed.
TEST_F(FollowUpWindowTest, AnnouncesItsWindowId)
{
    UVaveFUWindow window(QStringList{"K9", "2", "1"}, nullptr);
    auto* client = new ULocalClient(QStringLiteral("K9"));
    ASSERT_TRUE(m_Launcher.WaitFor("K9"));
    window.SetLocalClient(client, qint64(0x1FFFFFFFF));
    ASSERT_TRUE(m_Launcher.WaitFor("K9,-1,K9,WID"));
    EXPECT_EQ(client->parent(), &window);
    EXPECT_EQ(window.GetSaveButton()->text(), "Save");
    EXPECT_EQ(window.GetTicCheckBox()->text(), "TIC - Linearized signal");
    EXPECT_EQ(window.GetFitCheckBox()->text(), "FIT - Perfusion model");
    EXPECT_FALSE(window.GetTicCheckBox()->isChecked());
}

// A fresh comparison asks before closing; each answer gives its reply.
TEST_F(FollowUpWindowTest, CloseHandshake)
{
    struct Case
    {
        const char* name;
        std::vector<BoxAnswer> answers;
        const char* reply;
    };
    const Case cases[] = {
        {"yes, name cancelled", {{1}, {0}}, "KEY1,CAN_DESTROY"},
        {"no", {{0}}, "KEY1,CAN_DESTROY"},
        {"escape", {{-1}}, "KEY1,CAN_DESTROY"},
        {"cancel", {{3}}, "KEY1,CANCEL_DESTROY"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<UVaveFUWindow> window = OpenWindow(m_nPatient);
        ASSERT_TRUE(Manager()->IsModified());
        ModalBoxAnswers answers(c.answers);
        m_Launcher.Send("Destroy");
        ASSERT_TRUE(WaitForSent(c.reply)) << SentSince().toStdString();
        EXPECT_EQ(answers.Answered(), int(c.answers.size()));
        EXPECT_TRUE(answers.Texts().contains("Would you like to save data?"));
        EXPECT_TRUE(answers.Texts().contains("Info"));
        EXPECT_FALSE(std::filesystem::exists(Manager()->GetFollowUpFilePath()));
        EXPECT_EQ(Records(), "");
        EXPECT_FALSE(Manager()->IsSaved());
        window.reset();
        m_strSent = m_Launcher.Received();
    }
}

// The first save names and registers the comparison and reports it; a
// second save neither asks nor reports; an unchanged comparison closes at
// once; other texts are ignored.
TEST_F(FollowUpWindowTest, SavingRegistersOnce)
{
    std::unique_ptr<UVaveFUWindow> window = OpenWindow(m_nPatient);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver 3 months"}});
        window->GetSaveButton()->click();
        EXPECT_EQ(answers.Answered(), 1);
    }
    ASSERT_TRUE(WaitForSent(SaveAs("Liver 3 months", m_nPatient)));
    EXPECT_EQ(Records(), Row(m_nPatient, "Liver 3 months"));
    EXPECT_TRUE(std::filesystem::exists(Manager()->GetFollowUpFilePath()));
    EXPECT_TRUE(std::filesystem::exists(Manager()->GetRawDataFilePath()));
    EXPECT_TRUE(Manager()->IsSaved());
    EXPECT_FALSE(Manager()->IsModified());

    Manager()->SetModified(true);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
        window->slotOnSaveBtnClicked();
        EXPECT_EQ(answers.Answered(), 0);
    }
    EXPECT_FALSE(Manager()->IsModified());
    EXPECT_EQ(Records(), Row(m_nPatient, "Liver 3 months"));

    for (const char* ignored : {"destroy", "Destroy ", "Destroyed"})
        window->SlotParseServerData(ignored);
    m_Launcher.Send("Destroy");
    ASSERT_TRUE(WaitForSent(SaveAs("Liver 3 months", m_nPatient) + "KEY1,CAN_DESTROY"))
        << SentSince().toStdString();
}

// "Yes" on closing saves with the name and then agrees.
TEST_F(FollowUpWindowTest, YesSavesThenCloses)
{
    std::unique_ptr<UVaveFUWindow> window = OpenWindow(m_nPatient);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1, "Two, three"}});
    m_Launcher.Send("Destroy");
    // Commas of the label become spaces in the message; the archive keeps
    // the label as typed.
    ASSERT_TRUE(WaitForSent(SaveAs("Two  three", m_nPatient) + "KEY1,CAN_DESTROY")) << SentSince().toStdString();
    EXPECT_EQ(Records(), Row(m_nPatient, "Two, three"));
}

// A comparison reopened from a follow-up file the archive does not list is
// registered at its first save with an empty label, without the dialog.
TEST_F(FollowUpWindowTest, ReopenedComparisonRegistersWithoutLabel)
{
    std::filesystem::create_directories(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    ASSERT_TRUE(Manager()->IsSaved());

    std::unique_ptr<UVaveFUWindow> window = OpenWindow(m_nPatient);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
    window->GetSaveButton()->click();
    EXPECT_EQ(answers.Answered(), 0);
    ASSERT_TRUE(WaitForSent(SaveAs("", m_nPatient)));
    EXPECT_EQ(Records(), Row(m_nPatient, ""));
}

// A registration the archive refuses is logged and not reported; the file
// is written all the same, and the next save registers and reports it.
TEST_F(FollowUpWindowTest, RefusedRegistrationIsNotReported)
{
    const int unknown = m_nPatient + 1;
    std::unique_ptr<UVaveFUWindow> window = OpenWindow(unknown);
    {
        ScopedCaptureLog log;
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Kidney"}});
        window->GetSaveButton()->click();
        ASSERT_EQ(log.LinesOf("vave.followup").size(), 1U);
        EXPECT_EQ(log.LinesOf("vave.followup").front().level, "Error");
    }
    EXPECT_EQ(Records(), "");
    EXPECT_TRUE(std::filesystem::exists(Manager()->GetFollowUpFilePath()));
    EXPECT_TRUE(std::filesystem::exists(Manager()->GetRawDataFilePath()));
    EXPECT_FALSE(Manager()->IsModified());

    UPatientInfo second = MakePatientInfo("P4", "1.2.4", "1.2.4.1");
    ASSERT_TRUE(m_Archive.SavePatientInfo(second, nullptr, nullptr));
    ASSERT_EQ(second.m_SeriesInfo.m_nPatientIndex, unknown);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
        window->GetSaveButton()->click();
        EXPECT_EQ(answers.Answered(), 0);
    }
    ASSERT_TRUE(WaitForSent(SaveAs("Kidney", unknown))) << SentSince().toStdString();
    EXPECT_EQ(Records(), Row(unknown, "Kidney"));
}

// The curve switches: without a ticked exam they warn and clear; otherwise
// they make the curve controller and chart.
TEST_F(FollowUpWindowTest, CurveSwitches)
{
    std::unique_ptr<UVaveFUWindow> window = OpenWindow(m_nPatient);
    window->GetTicCheckBox()->click();
    ASSERT_NE(Manager()->FindController(UVaveFUManager::kTicChartType), nullptr);
    EXPECT_TRUE(window->GetChartsView()->GetCharts().contains(UVaveFUManager::kTicChartType));
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(UVaveFUManager::kTicChartType));
    window->GetTicCheckBox()->click();
    EXPECT_EQ(Manager()->FindController(UVaveFUManager::kTicChartType), nullptr);
    EXPECT_FALSE(window->GetChartsView()->GetCharts().contains(UVaveFUManager::kTicChartType));

    for (const std::string& path : Manager()->GetFilePaths())
        Manager()->SetFileChecked(path, false);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
    window->GetTicCheckBox()->setChecked(true);
    window->GetFitCheckBox()->click();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_TRUE(answers.Texts().contains("No files are selected for analysis."));
    EXPECT_FALSE(window->GetTicCheckBox()->isChecked());
    EXPECT_FALSE(window->GetFitCheckBox()->isChecked());
    EXPECT_EQ(Manager()->FindController(UVaveFUManager::kTicChartType), nullptr);
}

// A comparison opened with a curve controller starts with its switches.
TEST_F(FollowUpWindowTest, SwitchesOfAnOpenedComparison)
{
    auto* tic = static_cast<UVaveFUTICChartController*>(Manager()->CreateController(UVaveFUManager::kTicChartType));
    tic->SetTICChecked(true);
    tic->SetFITChecked(false);
    UVaveFUWindow window(QStringList{"KEY1", "2", "1"}, nullptr);
    EXPECT_TRUE(window.GetTicCheckBox()->isChecked());
    EXPECT_FALSE(window.GetFitCheckBox()->isChecked());
    EXPECT_TRUE(window.GetChartsView()->IsTicShown());
    EXPECT_FALSE(window.GetChartsView()->IsFitShown());
    EXPECT_TRUE(window.GetChartsView()->GetCharts().contains(UVaveFUManager::kTicChartType));
}

// A comparison of two exams of the patient archive, saved from the window:
// the launcher lists the patient's comparisons from their records and opens
// each as the patient's folder joined with the stored name. The saved file
// lies there, reopens from there, and stays with its record when one of
// the exams it compares is deleted (the patient keeps the other).
TEST_F(FollowUpWindowTest, ASavedComparisonLiesWhereTheLauncherListsAndOpensIt)
{
    const std::string db = m_Dir.Path() + "/archive/PATIENTDATA";
    std::filesystem::create_directories(db);
    UPatientArchives archive(db.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    ScopedVaveArchive host(&archive);
    std::vector<int32_t> series;
    std::vector<std::string> exams;
    int patient = 0;
    for (const char* uid : {"1.2.5", "1.2.6"})
    {
        UPatientInfo info = MakePatientInfo("P5", uid, std::string(uid) + ".1");
        ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
        patient = info.m_SeriesInfo.m_nPatientIndex;
        char folder[UPatientArchives::s_nExamPathBufferSize];
        ASSERT_TRUE(archive.GetExamFullPath(info.m_SeriesInfo.m_nSeriesIndex, folder, sizeof(folder)));
        series.push_back(info.m_SeriesInfo.m_nSeriesIndex);
        exams.push_back(std::string(folder) + "/X" + std::to_string(series.size()) + "-RESULT_1.CER");
        ASSERT_TRUE(WriteHandPair(exams.back(), DayStamp(2026, int(series.size()), 1), {{1, {{1, 1.0F}}}}));
    }
    ASSERT_EQ(series.size(), 2U);
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles(series, exams);
    std::unique_ptr<UVaveFUWindow> window = OpenWindow(patient);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver"}});
        window->GetSaveButton()->click();
        ASSERT_EQ(answers.Answered(), 1);
    }
    ASSERT_TRUE(WaitForSent(SaveAs("Liver", patient))) << SentSince().toStdString();
    window.reset();

    // Where the launcher's list looks.
    auto listed = [&]() {
        std::vector<UPatientLevelFileInfo> records;
        EXPECT_TRUE(archive.GetFollowUpFile(patient, records));
        EXPECT_EQ(records.size(), 1U);
        char folder[UPatientArchives::s_nExamPathBufferSize];
        EXPECT_TRUE(archive.GetPatientFullPath(patient, folder, sizeof(folder)));
        return records.empty() ? std::string() : std::string(folder) + "/" + records.front().m_strFileName;
    };
    const std::string cfu = listed();
    EXPECT_EQ(cfu, Manager()->GetFollowUpFilePath());
    EXPECT_TRUE(std::filesystem::is_regular_file(cfu)) << cfu;

    ASSERT_TRUE(archive.DeleteExamList({series.front()}, true, nullptr));
    ASSERT_FALSE(std::filesystem::exists(exams.front()));
    ASSERT_EQ(listed(), cfu);
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_TRUE(Manager()->IsSaved());
    EXPECT_EQ(Manager()->GetFilePaths(), exams);
}
