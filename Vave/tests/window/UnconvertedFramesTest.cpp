// The contrast program's window over an exam whose frames the machine keeps
// from being prepared for display: every try of the conversion finds no
// thread for it, as a system at its thread limit answers. Once the loop's
// own curve has read what came, a box in the window says which file and why
// in the system's words, read from the box as it is painted; the user's
// Calculate and Save, pressed at a hand's pace, and an export are refused
// with the same words, and nothing of the exam is analysed or saved. Opened
// again once the machine has threads to give, the exam opens whole and the
// window says nothing. The retry clock stands still; the test moves it past
// the conversion's back-offs.

#include "WindowTestSupport.h"

#include "BoundedWait.h"
#include "HandMouse.h"
#include "PaintedOverlap.h"
#include "ULocalClient.h"
#include "URetryClock.h"
#include "UDcm2RgbUtil.h"
#include "UDcmFrames2DIBList.h"
#include "UThreadStarts.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveBasicWidget.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using vave_launcher_test::BoxAnswer;

namespace
{
class UnconvertedFramesTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        m_strLoop = m_Temp.Path() + "/loop.dcm";
        // The side of the contrast image is known: no frame is needed to
        // tell it, and no question comes before the window's own.
        std::filesystem::create_directories(m_Temp.Path() + "/loop");
        std::ofstream(m_Temp.Path() + "/loop/BasicInfo.txt") << "[VAVE]\nVAVE_Position=Left\n";
        URetryClock::FakeForTests();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        UThreadStarts::ClearForTests();
        URetryClock::RealForTests();
        ArchivedLoopTest::TearDown();
    }

    // The exam read as the program's start reads it, the first `failing`
    // tries of its conversion without a thread, its conversion left to end
    // (the retry clock moved on while it waits), then the window built,
    // shown, announced to the launcher and given its page.
    void OpenAsTheLauncherGives(int failing)
    {
        m_pWindow.reset();
        StartFresh();
        // Nothing converted before is reused: the frames are converted now.
        std::filesystem::remove_all(m_Temp.Path() + "/root/loop.dcm_vave_tmp");
        UThreadStarts::ClearForTests();
        if (failing > 0)
            UThreadStarts::FailNextForTests(UDcmFrames2DIBList::kThreadStartPlace, failing);
        Exam()->SetExamPath(QString::fromStdString(m_strLoop));
        Exam()->SetPageOpened(false);
        Exam()->OpenExam({m_strLoop});
        UDcm2RgbUtil* conversion = Exam()->GetConversion();
        const std::string chunk = Exam()->GetFrameTable().front().m_strPath;
        synctest::WaitUntil(
            [&] {
                URetryClock::AdvanceForTests(UDcm2RgbUtil::kFirstBackOffMs << UDcm2RgbUtil::kMostTries);
                return conversion->GetChunkState(chunk) != UDcm2RgbUtil::ChunkState::kComing;
            },
            "the conversion's end");
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), QString::fromStdString(m_strLoop)}, nullptr);
        m_pWindow->resize(QSize(1280, 800));
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
        const QString before = m_Launcher.Received();
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), 7);
        ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
        m_Launcher.Send("FinishOpenPage");
    }

    bool CurveCalculated()
    {
        const UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        return whole != nullptr && whole->IsCalculated();
    }

    // Answers the one box `act` brings, which must show `why` whole as it is
    // painted, its title and button too, no text of it over another.
    void ExpectBoxSaying(const std::function<void()>& act, const QString& why, const std::string& where)
    {
        int looked = 0;
        program_launcher_test::ModalBoxAnswers answers(
            std::vector<BoxAnswer>{{1}}, [&](QWidget* box, const BoxAnswer&) {
                ++looked;
                window_test::ExpectBoxPaints(box, {why, QString("Warning"), QString("OK")}, where);
                return false;
            });
        act();
        // Until the progress of the loop's curve is gone too: a user waits
        // for it before pressing on.
        ASSERT_TRUE(RunUntil([&] {
            return answers.Answered() == 1 && CurveCalculated() && QApplication::activeModalWidget() == nullptr;
        })) << where;
        EXPECT_EQ(looked, 1) << where;
        EXPECT_TRUE(answers.Texts().join('\n').contains(why)) << where << ": "
                                                              << answers.Texts().join('\n').toStdString();
    }

    std::string m_strLoop;
};
} // namespace

TEST_F(UnconvertedFramesTest, FramesTheMachineKeptFromComingAreSaidAndNothingIsAnalysedOfThem)
{
    const QString words = QString::fromStdString(
        "the frames of " + m_strLoop +
        " could not be converted: a thread of the conversion could not be started: pthread_create: Resource "
        "temporarily unavailable");
    ExpectBoxSaying([&] { OpenAsTheLauncherGives(UDcm2RgbUtil::kMostTries); },
                    "Velmora can't show or analyse every frame of this exam now: " + words +
                        ". Close the exam and open it again.",
                    "the opening");
    EXPECT_EQ(UThreadStarts::FailingForTests(UDcmFrames2DIBList::kThreadStartPlace), 0);

    const QString refused = "Not every frame of the exam could be loaded (" + words + "), so Velmora can't %1. " +
                            "Close the exam and open it again.";
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    ExpectBoxSaying([&] { Press(basic->GetCalcButton()); }, refused.arg("calculate"), "Calculate");
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
    ExpectBoxSaying([&] { Press(basic->GetSaveButton()); }, refused.arg("save the analysis"), "Save");
    ExpectBoxSaying(
        [&] {
            m_pWindow->slotOnExportData(true, true, false, false, false, false, true, false,
                                        QString::fromStdString(m_Temp.Path()));
        },
        refused.arg("export its data"), "Export");
    EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/loop-RESULT_1"));
    for (const auto& entry : std::filesystem::directory_iterator(m_Temp.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("ExportData-", 0), std::string::npos) << entry.path();
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(), "SELECT count(*) FROM ExamFilesTable;"), "1\n");

    // Opened again with threads to give: whole, and nothing is said (a box
    // that came would be answered, and counted).
    {
        program_launcher_test::ModalBoxAnswers none(std::vector<BoxAnswer>{{1}}, {});
        OpenAsTheLauncherGives(0);
        ASSERT_TRUE(RunUntil([&] { return CurveCalculated(); }));
        RunUntil([] { return false; }, 50);
        EXPECT_EQ(none.Answered(), 0) << none.Texts().join('\n').toStdString();
    }
    EXPECT_EQ(Exam()->GetOpeningFailure(), "");
    EXPECT_EQ(UVaveAnalysisReadiness::Refusal(Exam(), UVaveAnalysisReadiness::Action::Save), "");
    std::unique_ptr<UVaveRgbFrameReader> reader(Exam()->CreateRgbFrameReader());
    for (int frame = 0; frame < Exam()->GetFrameCount(); ++frame)
        EXPECT_GT(reader->ReadFrame(frame, nullptr, nullptr), 0) << frame;
}
