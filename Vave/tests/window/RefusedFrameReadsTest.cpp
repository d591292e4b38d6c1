// The contrast program's window calculating a global region whose frames
// the machine will not give: from the press of Calculate on, the engine's
// reads go through the program's frame reader over the converted loop, but
// one frame's chunk is refused as a machine out of descriptors refuses its
// open, with the system's words. The calculation ends without a result: a
// box, read as it is painted, says which frame and why; the panel stays on
// its region, no parametric image is made, and Save and the export are
// refused with the same words. Pressed again once the machine gives the
// frames, Calculate makes the images; an export of the region's
// intensities, and a local region's Calculate, over the refused frame are
// said the same way, nothing of them kept. The retry clock stands still; a
// thread of the test moves it past each back-off the engine announces.

#include "WindowTestSupport.h"

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "HandMouse.h"
#include "PaintedOverlap.h"
#include "ULocalClient.h"
#include "URetryClock.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UDcm2RgbUtil.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

using vave_launcher_test::BoxAnswer;

namespace
{
constexpr int32_t kRefusedFrame = 20;

// The exam's frames as the program reads them, but while refusing, frame
// kRefusedFrame's chunk is refused as the machine refuses an open.
class WindowRefusingReader : public UVaveRgbFrameReader
{
public:
    explicit WindowRefusingReader(UVaveExamDataMng& exam)
        : UVaveRgbFrameReader(&exam.GetFrameTable(),
                              int32_t(int64_t(exam.GetBitsPerPixel()) * exam.GetFrameWidth() * exam.GetFrameHeight() / 8),
                              exam.GetFrameRate(), exam.GetConversion()),
          m_strFailure("open " + exam.GetFrameTable().front().m_strPath + ": " + std::strerror(EMFILE))
    {
    }
    int64_t ReadFrame(int32_t i, const unsigned char** data, int64_t* time) override
    {
        m_bRefused = refusing.load() && i == kRefusedFrame;
        if (!m_bRefused)
            return UVaveRgbFrameReader::ReadFrame(i, data, time);
        if (data)
            *data = nullptr;
        return 0;
    }
    const std::string& LastFailure() const override
    {
        return m_bRefused ? m_strFailure : UVaveRgbFrameReader::LastFailure();
    }
    const std::string& Failure() const { return m_strFailure; }

    std::atomic<bool> refusing{true};

private:
    std::string m_strFailure;
    bool m_bRefused = false;
};

class RefusedFrameReadsTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        std::filesystem::create_directories(m_Temp.Path() + "/loop");
        std::ofstream(m_Temp.Path() + "/loop/BasicInfo.txt") << "[VAVE]\nVAVE_Position=Left\n";
    }
    void TearDown() override
    {
        if (UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc())
            proc->ReleaseFrameSource(m_pReader.get());
        m_pWindow.reset();
        m_pReader.reset();
        ArchivedLoopTest::TearDown();
    }

    void OpenWindow()
    {
        const QString loop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
        Exam()->SetExamPath(loop);
        Exam()->SetPageOpened(false);
        const QString before = m_Launcher.Received();
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), loop}, nullptr);
        m_pWindow->resize(QSize(1280, 800));
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), 7);
        ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
        m_Launcher.Send("FinishOpenPage");
        ASSERT_TRUE(RunUntil([this] {
            const UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
            return whole != nullptr && whole->IsCalculated() && QApplication::activeModalWidget() == nullptr;
        }));
    }

    // Save and Export pressed, each refused with `refused` (its %1 the deed),
    // and no result written.
    void ExpectSaveAndExportRefused(UVaveBasicWidget* basic, const QString& refused)
    {
        ExpectBoxSaying([&] { Press(basic->GetSaveButton()); }, refused.arg("save the analysis"), "Save");
        ExpectBoxSaying(
            [&] {
                m_pWindow->slotOnExportData(true, true, false, false, false, false, true, false,
                                            QString::fromStdString(m_Temp.Path()));
            },
            refused.arg("export its data"), "Export");
        EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/loop-RESULT_1"));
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
        ASSERT_TRUE(RunUntil([&] { return answers.Answered() == 1 && QApplication::activeModalWidget() == nullptr; }))
            << where;
        RunUntil([] { return false; }, 20);
        EXPECT_EQ(looked, 1) << where << ": " << answers.Texts().join('\n').toStdString();
        EXPECT_TRUE(answers.Texts().join('\n').contains(why)) << where << ": "
                                                              << answers.Texts().join('\n').toStdString();
    }

    std::unique_ptr<WindowRefusingReader> m_pReader;
};

// Moves the held retry clock past each back-off the engine announces, as
// many as a read refused at every try waits through.
class ReadBackOffMover
{
public:
    explicit ReadBackOffMover(ScopedCaptureLog& log)
        : m_Thread([&log] {
              for (int k = 1; k < UImgImpContrastAnalyseProc::kMostReadTries; ++k)
              {
                  synctest::WaitUntil(
                      [&] {
                          int n = 0;
                          for (const CapturedLine& line : log.LinesOf("vave.analysis"))
                              n += line.text.find("is read again in") != std::string::npos ? 1 : 0;
                          return n == k;
                      },
                      "a back-off of a refused read");
                  URetryClock::AdvanceForTests(UImgImpContrastAnalyseProc::kFirstReadBackOffMs << (k - 1));
              }
          })
    {
    }
    ~ReadBackOffMover() { m_Thread.join(); }
    ReadBackOffMover(const ReadBackOffMover&) = delete;
    ReadBackOffMover& operator=(const ReadBackOffMover&) = delete;

private:
    std::thread m_Thread;
};
} // namespace

TEST_F(RefusedFrameReadsTest, AGlobalRegionWhoseFramesTheMachineRefusesEndsWithoutAResultAndSaysWhy)
{
    OpenWindow();
    ASSERT_FALSE(HasFatalFailure());
    m_pReader = std::make_unique<WindowRefusingReader>(*Exam());
    UVaveAnalyseProcMng::GetInstance()->GetProc()->SetFrameSourceForTesting(m_pReader.get());

    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    panel_test::SceneMouse mouse(basic->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(3, 3), QPointF(40, 38));
    const QString words = QString::fromStdString("frame " + std::to_string(kRefusedFrame) +
                                                 " could not be read: " + m_pReader->Failure());
    {
        URetryClock::FakeForTests();
        ScopedCaptureLog log;
        {
            ReadBackOffMover mover(log);
            ExpectBoxSaying([&] { Press(basic->GetCalcButton()); },
                            "Velmora can't read every frame of this exam now (" + words +
                                "), so the calculation ended without a result. Press Calculate to try again.",
                            "Calculate");
        }
        URetryClock::RealForTests();
    }
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    EXPECT_EQ(Exam()->GetGlobalStudy()->GetReadFailure(), words.toStdString());
    EXPECT_TRUE(Exam()->GetGlobalStudy()->GetImageIndexMap().empty()) << "parametric images of unread frames";
    EXPECT_EQ(m_pWindow->GetCentreName(), "Basic") << "the results' panel shown for no result";

    const QString refused = "The last calculation could not read every frame of the exam (" + words +
                            "), so Velmora can't %1. Press Calculate to try again.";
    ExpectSaveAndExportRefused(basic, refused);
    for (const auto& entry : std::filesystem::directory_iterator(m_Temp.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("ExportData-", 0), std::string::npos) << entry.path();

    // The machine gives the frames again: Calculate, pressed again, makes
    // the images, and nothing more is said.
    m_pReader->refusing = false;
    {
        program_launcher_test::ModalBoxAnswers none(std::vector<BoxAnswer>{{1}}, {});
        Press(basic->GetCalcButton());
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        RunUntil([] { return false; }, 50);
        EXPECT_EQ(none.Answered(), 0) << none.Texts().join('\n').toStdString();
    }
    EXPECT_EQ(Exam()->GetGlobalStudy()->GetReadFailure(), "");
    EXPECT_FALSE(Exam()->GetGlobalStudy()->GetImageIndexMap().empty());
    EXPECT_EQ(UVaveAnalysisReadiness::Refusal(Exam(), UVaveAnalysisReadiness::Action::Save), "");

    // The global region's intensities exported while the machine refuses
    // the frame: the box says why, and no table of that frame is written.
    m_pReader->refusing = true;
    {
        URetryClock::FakeForTests();
        ScopedCaptureLog log;
        {
            ReadBackOffMover mover(log);
            ExpectBoxSaying(
                [&] {
                    m_pWindow->slotOnExportData(false, false, false, false, false, false, false, true,
                                                QString::fromStdString(m_Temp.Path()));
                },
                "Some of the data could not be exported: " + words + ".", "Export of the intensities");
        }
        URetryClock::RealForTests();
    }
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Temp.Path()))
    {
        if (entry.path().filename().string().rfind("ExportData-", 0) != 0)
            continue;
        const std::string folder = entry.path().string() + "/GlobalRoiContrastIntensity";
        ++tables;
        EXPECT_TRUE(std::filesystem::exists(folder + "/Frame_" + std::to_string(kRefusedFrame - 1) + ".csv"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/Frame_" + std::to_string(kRefusedFrame) + ".csv"))
            << "a table of a frame never read";
    }
    EXPECT_EQ(tables, 1);
    m_pReader->refusing = false;

    // A local region on the advanced panel whose frame the machine refuses:
    // the same box, no curve and no value of it, Save refused; calculated
    // again once the machine gives the frame, it is measured.
    UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
    panel_test::SceneMouse local(advanced->GetPlayerView()->GetRoiViews().front());
    local.Draw(QPointF(4, 4), QPointF(39, 37));
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
    UVaveLocalROIStudy* region = Exam()->GetLocalStudyAt(0);
    m_pReader->refusing = true;
    {
        URetryClock::FakeForTests();
        ScopedCaptureLog log;
        {
            ReadBackOffMover mover(log);
            ExpectBoxSaying([&] { Press(advanced->GetCalcButton()); },
                            "Velmora can't read every frame of this exam now (" + words +
                                "), so the calculation ended without a result. Press Calculate to try again.",
                            "Calculate of a local region");
        }
        URetryClock::RealForTests();
    }
    EXPECT_FALSE(region->IsCalculated());
    int32_t length = -1;
    region->GetTIC(length);
    EXPECT_EQ(length, 0) << "a curve of frames never read";
    for (const auto& [type, value] : region->GetParamValues())
        EXPECT_EQ(value, UVaveLocalROIStudy::kNoValue) << "parameter " << type;
    ExpectBoxSaying([&] { Press(advanced->GetSaveButton()); }, refused.arg("save the analysis"), "Save of a region");
    EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/loop-RESULT_1"));

    m_pReader->refusing = false;
    {
        program_launcher_test::ModalBoxAnswers none(std::vector<BoxAnswer>{{1}}, {});
        Press(advanced->GetCalcButton());
        ASSERT_TRUE(RunUntil([&] { return region->IsCalculated(); }));
        RunUntil([] { return false; }, 50);
        EXPECT_EQ(none.Answered(), 0) << none.Texts().join('\n').toStdString();
    }
    region->GetTIC(length);
    EXPECT_EQ(length, Exam()->GetFrameCount());
    EXPECT_EQ(region->GetReadFailure(), "");
    EXPECT_EQ(UVaveAnalysisReadiness::Refusal(Exam(), UVaveAnalysisReadiness::Action::Save), "");
}

// The loop's own curve, calculated as the launcher's page opens, over a
// chunk the kernel will not map (a folder in the chunk file's place, which
// opens but has no mapping: mmap answers ENODEV, through the program's own
// frame reader): a box says that the curve is not calculated and why, no
// curve is drawn, and Calculate and Save are refused with the words.
TEST_F(RefusedFrameReadsTest, ALoopCurveWhoseChunkTheMachineWillNotMapIsSaidAndNothingIsCalculated)
{
    const std::string loop = m_Temp.Path() + "/loop.dcm";
    StartFresh();
    std::filesystem::remove_all(m_Temp.Path() + "/root/loop.dcm_vave_tmp");
    Exam()->SetExamPath(QString::fromStdString(loop));
    Exam()->SetPageOpened(false);
    Exam()->OpenExam({loop});
    const std::string chunk = Exam()->GetFrameTable().front().m_strPath;
    synctest::WaitUntil(
        [&] { return Exam()->GetConversion()->GetChunkState(chunk) == UDcm2RgbUtil::ChunkState::kConverted; },
        "the conversion of the loop");
    std::filesystem::remove(chunk);
    std::filesystem::create_directory(chunk);
    const QString words = QString::fromStdString("frame 0 could not be read: mmap " + chunk + ": " +
                                                 std::strerror(ENODEV));

    URetryClock::FakeForTests();
    {
        ScopedCaptureLog log;
        ReadBackOffMover mover(log);
        ExpectBoxSaying(
            [&] {
                const QString before = m_Launcher.Received();
                m_pWindow = std::make_unique<UVaveWindow>(
                    QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), QString::fromStdString(loop)},
                    nullptr);
                m_pWindow->resize(QSize(1280, 800));
                m_pWindow->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
                m_pWindow->SetLocalClient(new ULocalClient("KEY"), 7);
                ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
                m_Launcher.Send("FinishOpenPage");
            },
            "Velmora can't read every frame of this exam now (" + words +
                "), so its whole-loop curve is not calculated. Close the exam and open it again.",
            "the opening curve");
    }
    URetryClock::RealForTests();
    const UVaveWholeTICStudy* whole = Exam()->FindWholeTicStudy();
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->IsCalculated());
    EXPECT_EQ(m_pWindow->GetBasicWidget()->GetTICView()->GetChart()->GetRawSeries(0), nullptr)
        << "a curve drawn of frames never read";

    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    const QString refused =
        "The whole-loop curve could not read every frame of the exam (" + words + "), so Velmora can't %1. " +
        "Close the exam and open it again.";
    ExpectBoxSaying([&] { Press(basic->GetCalcButton()); }, refused.arg("calculate"), "Calculate");
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
    ExpectSaveAndExportRefused(basic, refused);
}
