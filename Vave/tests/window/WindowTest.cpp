// The contrast program's main window against a launcher of the test (a
// local server that records every text) and a patient archive in a
// temporary folder read back with sqlite3: the panels it holds, the close
// handshake in each state, the launcher's "FinishOpenPage", the side of the
// contrast image, and saving with its registration and "SaveAs".

#include "FileTestSupport.h"
#include "WindowTestSupport.h"

#include "BoundedWait.h"
#include "ChildrenTogether.h"
#include "ResultFolderState.h"
#include "KilledAtFileChange.h"
#include "VaveIniPeer.h"
#include "ULocalClient.h"
#include "USetVAVEPositionUI.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveBasicWidget.h"
#include "UVaveCentreWidgetMng.h"
#include "UVaveMeasResultView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;

namespace
{

class WindowTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        m_strLoop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
        Exam()->SetExamPath(m_strLoop);
        // An analysis is saved only once the whole-loop curve is there.
        CalculateWhole();
    }
    // The exam as the launcher's command line opens it, before the launcher
    // has opened its page (and so before its frames are read).
    void ReopenBeforeThePage()
    {
        m_pWindow.reset();
        Exam()->ResetForTesting();
        Exam()->SetExamPath(m_strLoop);
        Exam()->OpenExam({m_strLoop.toStdString()});
        Exam()->SetPageOpened(false);
    }

    // A window of the command line, talking to the test's launcher.
    UVaveWindow* Open(const QStringList& tail, int mode = 0)
    {
        QStringList arguments{"Vave", "KEY", QString::number(mode), QString::number(m_nExamId)};
        arguments += tail;
        const QString before = m_Launcher.Received();
        m_pWindow = std::make_unique<UVaveWindow>(arguments, nullptr);
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), 7);
        EXPECT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
        m_strSent = m_Launcher.Received();
        return m_pWindow.get();
    }
    // What the window sent since the last look.
    QString Sent()
    {
        // What the client wrote is in the socket once flushed; a few turns
        // of the loop read it on the launcher's side.
        if (auto* socket = m_pWindow->findChild<QLocalSocket*>())
            socket->flush();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        const QString all = m_Launcher.Received();
        const QString news = all.mid(m_strSent.size());
        m_strSent = all;
        return news;
    }
    // Hands the window a launcher message; what it sent in answer.
    QString Ask(const QString& message)
    {
        m_pWindow->SlotParseServerData(message);
        return Sent();
    }
    std::string Db(const std::string& sql) { return Sql(m_Archive.GetDBFilePath(), sql); }
    std::string SaveInfo(const QString& ini)
    {
        return vave_test::ReadIniWithPython(ini.toStdString(), '/');
    }
    QString Companion() const { return QString::fromStdString(m_Temp.Path() + "/loop"); }
    // The loop's own curve, started by the page's opening, calculated and
    // plotted.
    void AwaitOpeningCurve()
    {
        UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        const UVaveTrendChart* chart = m_pWindow->GetBasicWidget()->GetTICView()->GetChart();
        for (int i = 0; i < 200 && chart->GetRawSeries(0) == nullptr; ++i)
        {
            whole->WaitForCalc();
            Tick(100);
        }
        ASSERT_NE(chart->GetRawSeries(0), nullptr);
    }

    QString m_strLoop;
    QString m_strSent;
};

// Where the focus is: each widget from the window down, by class and by
// its place among its parent's children.
std::string FocusPath(const QWidget* window)
{
    std::string path;
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != window; w = w->parentWidget())
    {
        const QWidget* parent = w->parentWidget();
        const int place =
            parent != nullptr ? static_cast<int>(parent->children().indexOf(const_cast<QWidget*>(w))) : -1;
        path = "/" + std::string(w->metaObject()->className()) + "#" + std::to_string(place) + path;
    }
    return path;
}

// The advanced panel built after the window's first paint is, once the user
// turns to it, the panel built at start: the same pixels on the X server's
// screen, the focus on the same widget before and after the turn, and the
// settings handed to the window before it was built applied to it.
TEST_F(WindowTest, AdvancedPanelBuiltAfterTheFirstPaintShowsAsOneBuiltAtStart)
{
    struct Shown
    {
        QImage basic;
        QImage advanced;
        std::string basicFocus;
        std::string advancedFocus;
    };
    auto show = [this](UVaveWindow::AdvancedBuild build) {
        Shown shown;
        m_pWindow.reset();
        const QStringList arguments{"Vave", "KEY", "0", QString::number(m_nExamId), m_strLoop};
        m_pWindow = std::make_unique<UVaveWindow>(arguments, nullptr, build);
        UVaveWindow* window = m_pWindow.get();
        EXPECT_EQ(window->IsAdvancedBuilt(), build == UVaveWindow::AdvancedBuild::AtStart);
        // Settings as the holder hands them over at start, each away from
        // the panel's own default.
        window->SetRawCurveShow(false);
        window->SetDataTableShow(false);
        window->SetLocalRoiType(0);
        window->SetXScale(3);
        window->resize(1100, 760);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, synctest::kMustHappenMs));
        for (int round = 0; round < 1000 && !window->IsAdvancedBuilt(); ++round)
            QCoreApplication::processEvents();
        EXPECT_TRUE(window->IsAdvancedBuilt());
        auto settle = [] {
            for (int round = 0; round < 50; ++round)
                QCoreApplication::processEvents();
        };
        settle();
        shown.basic = window->screen()->grabWindow(window->winId()).toImage();
        shown.basicFocus = FocusPath(window);
        window->SetCentreWidget("Advanced", false);
        settle();
        shown.advanced = window->screen()->grabWindow(window->winId()).toImage();
        shown.advancedFocus = FocusPath(window);
        window->SetCentreWidget("Basic", false);
        m_pWindow.reset();
        return shown;
    };
    const Shown atStart = show(UVaveWindow::AdvancedBuild::AtStart);
    const Shown later = show(UVaveWindow::AdvancedBuild::AfterFirstPaint);
    ASSERT_FALSE(atStart.advanced.isNull());
    EXPECT_EQ(atStart.basic.size(), QSize(1100, 760));
    EXPECT_TRUE(atStart.basic == later.basic);
    EXPECT_TRUE(atStart.advanced == later.advanced);
    EXPECT_FALSE(atStart.basic == atStart.advanced);
    EXPECT_FALSE(atStart.basicFocus.empty());
    EXPECT_EQ(atStart.basicFocus, later.basicFocus);
    EXPECT_EQ(atStart.advancedFocus, later.advancedFocus);
}

TEST_F(WindowTest, HoldsBothPanelsAndShowsTheBasicOne)
{
    UVaveWindow* window = Open({m_strLoop});
    EXPECT_EQ(window->GetCentreName(), "Basic");
    EXPECT_EQ(window->GetCentreWidgetMng()->GetCurrentWidget(), window->GetBasicWidget());
    EXPECT_TRUE(window->GetAdvancedWidget()->isHidden());
    EXPECT_FALSE(window->IsJoint());
    EXPECT_EQ(window->GetDcmPath(), m_strLoop);
    UVaveMeasResultView* lent = nullptr;
    window->slotGetMeasResultView(lent);
    EXPECT_EQ(lent, window->GetMeasResultView());
    EXPECT_FALSE(window->IsRemindSave());
    window->OnResultChanged();
    EXPECT_TRUE(window->IsRemindSave());
    window->slotResetRemindSave();
    EXPECT_FALSE(window->IsRemindSave());
    window->slotRemindUpdateUI();
    EXPECT_EQ(Sent(), "UpdateUI");
}

// "Destroy" in each state of the remind flag and each answer of the box.
TEST_F(WindowTest, DestroyIsAnsweredByTheStateAndTheUser)
{
    struct Case
    {
        const char* name;
        bool changed;
        std::vector<BoxAnswer> answers;
        const char* reply;
        bool remindAfter;
    } cases[] = {
        {"no change", false, {}, "KEY,CAN_DESTROY", false},
        {"cancel", true, {{3}}, "KEY,CANCEL_DESTROY", true},
        {"no", true, {{0}}, "KEY,CAN_DESTROY", true},
        {"escape", true, {{-1}}, "KEY,CAN_DESTROY", true},
        {"yes, name dialog cancelled", true, {{1}, {0}}, "KEY,CAN_DESTROY", true},
    };
    for (const Case& c : cases)
    {
        UVaveWindow* window = Open({m_strLoop});
        if (c.changed)
            window->OnResultChanged();
        ModalBoxAnswers answers(c.answers);
        EXPECT_EQ(Ask("Destroy"), c.reply) << c.name;
        EXPECT_EQ(answers.Answered(), int(c.answers.size())) << c.name;
        EXPECT_EQ(window->IsRemindSave(), c.remindAfter) << c.name;
        // Only the exact word counts.
        EXPECT_EQ(Ask("destroy"), "") << c.name;
        EXPECT_EQ(Ask("Destroy "), "") << c.name;
    }
}

// "Yes" saves before it answers: a save that wrote its results lets the
// tab go; one that could not keeps it, warns and keeps the flag.
TEST_F(WindowTest, DestroyWithYesSavesFirst)
{
    UVaveWindow* window = Open({m_strLoop});
    window->OnResultChanged();
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1, "Liver"}});
        EXPECT_EQ(Ask("Destroy"), QStringLiteral("SaveAs,KEY,%1/loop-RESULT_1.CER,Liver,%2KEY,CAN_DESTROY")
                                      .arg(QString::fromStdString(m_Temp.Path()))
                                      .arg(m_nExamId));
        EXPECT_EQ(answers.Answered(), 2);
    }
    EXPECT_FALSE(window->IsRemindSave());

    // The result files cannot be written: the disk takes no byte more, as a
    // full disk would refuse them.
    m_pWindow.reset();
    Exam()->ResetForTesting();
    Exam()->SetExamPath(m_strLoop);
    Exam()->OpenExam({m_strLoop.toStdString()});
    std::filesystem::remove_all(m_Temp.Path() + "/loop-RESULT_1");
    CalculateWhole();
    window = Open({m_strLoop});
    window->OnResultChanged();
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1, "Liver"}, {1}});
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto onFull = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const QString answer = Ask("Destroy");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, onFull);
    EXPECT_EQ(answer, "KEY,CANCEL_DESTROY");
    ASSERT_EQ(answers.Answered(), 3);
    EXPECT_TRUE(answers.Texts().contains("The analysis results could not be saved.")) << answers.Texts().join("|").toStdString();
    EXPECT_TRUE(window->IsRemindSave());
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '%.CER';"), "1\n");
}

TEST_F(WindowTest, FollowUpAndOtherModesAnswerDestroyByMode)
{
    struct Case
    {
        int mode;
        const char* reply;
    } cases[] = {{2, "KEY,CAN_DESTROY"}, {3, ""}, {7, ""}};
    for (const Case& c : cases)
    {
        UVaveWindow* window = Open({m_strLoop}, c.mode);
        window->OnResultChanged();
        ModalBoxAnswers none(std::vector<BoxAnswer>{});
        EXPECT_EQ(Ask("Destroy"), c.reply) << c.mode;
        // The page report only counts in the analysis modes.
        Exam()->SetPageOpened(false);
        Ask("FinishOpenPage");
        EXPECT_FALSE(Exam()->IsPageOpened()) << c.mode;
    }
}

// The first save of a one-file exam asks for a name, registers the result
// after the loop's record (its labels too), copies the companion folder (a
// picture named ...0.bmp becomes a JPEG), counts the save and tells the
// launcher once; all it writes is the owner's alone under the usual umask.
// A second save in the run asks nothing and sends nothing.
TEST_F(WindowTest, SavingRegistersCopiesCountsAndAnnouncesOnce)
{
    const ScopedUmask mask(022);
    // A VAVE loop, as the import labels it.
    Db("UPDATE ExamFilesTable SET TAG_Labels = 2 WHERE TAG_FileName = 'loop.dcm';");
    std::filesystem::create_directories(Companion().toStdString());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    ASSERT_TRUE(picture.save(Companion() + "/img0.bmp", "BMP"));
    ASSERT_TRUE(picture.save(Companion() + "/img0.BMP", "BMP"));
    std::ofstream(Companion().toStdString() + "/DcmRegionPara.xml") << "<regions/>";
    UVaveWindow* window = Open({m_strLoop});
    window->OnResultChanged();
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver, 3 months"}});
        window->slotOnSave();
        EXPECT_EQ(answers.Answered(), 1);
    }
    EXPECT_FALSE(window->IsRemindSave());
    EXPECT_EQ(Sent(), QStringLiteral("SaveAs,KEY,%1/loop-RESULT_1.CER,Liver  3 months,%2")
                          .arg(QString::fromStdString(m_Temp.Path()))
                          .arg(m_nExamId));
    EXPECT_EQ(Db("SELECT TAG_PatientIndex, TAG_StudyIndex, TAG_SeriesIndex, TAG_FileType, TAG_Status, "
                 "TAG_ResultName, TAG_Labels FROM ExamFilesTable WHERE TAG_FileName = 'loop-RESULT_1.CER';"),
              "1|1|1|17|2|Liver, 3 months|2\n");
    const QString result = QString::fromStdString(m_Temp.Path() + "/loop-RESULT_1");
    EXPECT_EQ(ModeOf(result.toStdString()), "0700");
    for (const char* written : {"VaveAnalyzeResult.vave", "VaveAnalyzeResult.bin", "img0.jpg", "DcmRegionPara.xml"})
        EXPECT_EQ(ModeOf(result.toStdString() + "/" + written), "0600") << written;
    const QImage jpeg(result + "/img0.jpg");
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), QSize(8, 6));
    EXPECT_TRUE(QFile::exists(result + "/img0.BMP"));
    EXPECT_FALSE(QFile::exists(result + "/img0.bmp"));
    EXPECT_TRUE(QFile::exists(result + "/DcmRegionPara.xml"));
    EXPECT_EQ(SaveInfo(Companion() + "/BasicInfo.txt"), "SaveInfo/SaveIndex=2\nSaveInfo/saveResultCount=1\n");

    window->OnResultChanged();
    ModalBoxAnswers none(std::vector<BoxAnswer>{});
    window->slotOnSave();
    EXPECT_EQ(none.Answered(), 0);
    EXPECT_EQ(Sent(), "");
    EXPECT_FALSE(window->IsRemindSave());
    EXPECT_EQ(SaveInfo(Companion() + "/BasicInfo.txt"), "SaveInfo/SaveIndex=2\nSaveInfo/saveResultCount=1\n");
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable;"), "2\n");
}

// Only the empty name is refused: a name of spaces is taken.
TEST_F(WindowTest, ANameOfSpacesIsAccepted)
{
    UVaveWindow* window = Open({m_strLoop});
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "   "}});
    window->slotOnSave();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(Db("SELECT TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName = 'loop-RESULT_1.CER';"), "   \n");
}

// Restored results are shown once the launcher has the window; without
// them the whole-loop curve is calculated.
TEST_F(WindowTest, FinishOpenPageShowsRestoredResultsOrCalculates)
{
    {
        UVaveWindow* window = Open({m_strLoop});
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Saved"}});
        window->slotOnSave();
    }
    const std::string cer = m_Temp.Path() + "/loop-RESULT_1.CER";
    // The result item names its loop with the upper-case ending.
    std::filesystem::create_symlink(m_Temp.Path() + "/loop.dcm", m_Temp.Path() + "/loop.DCM");
    m_pWindow.reset();
    Exam()->ResetForTesting();
    Exam()->SetExamPath(QString::fromStdString(cer));
    Exam()->OpenExam({cer});
    Exam()->SetPageOpened(false);
    ASSERT_TRUE(Exam()->OpenResults());
    ASSERT_TRUE(Exam()->IsResultsOpened());
    // A saved result item stands for its loop: its own folder's file tells.
    std::ofstream(m_Temp.Path() + "/loop-RESULT_1/BasicInfo.txt") << "[VAVE]\nVAVE_Position=Right\n";
    Open({QString::fromStdString(cer)});
    EXPECT_EQ(Ask("FinishOpenPage"), "");
    EXPECT_TRUE(Exam()->IsPageOpened());
    EXPECT_FALSE(Exam()->IsResultsOpened());
    EXPECT_FALSE(Exam()->IsProbeOnLeft());

    // Nothing restored: the whole-loop calculation starts with its progress.
    m_pWindow.reset();
    Exam()->ResetForTesting();
    Exam()->SetExamPath(m_strLoop);
    Exam()->OpenExam({m_strLoop.toStdString()});
    Exam()->SetPageOpened(false);
    Open({m_strLoop});
    Ask("FinishOpenPage");
    EXPECT_TRUE(Exam()->IsPageOpened());
    ASSERT_NO_FATAL_FAILURE(AwaitOpeningCurve());
    EXPECT_TRUE(Exam()->GetWholeTicStudy()->IsCalculated());
}

// The close prompt asks only when something is unsaved: a loop only opened,
// its own curve calculated, goes at once; a region calculated on it is
// asked about.
TEST_F(WindowTest, DestroyAsksToSaveOnlyWhatWasAnalysed)
{
    ReopenBeforeThePage();
    UVaveWindow* window = Open({m_strLoop});
    window->show();
    Ask("FinishOpenPage");
    ASSERT_NO_FATAL_FAILURE(AwaitOpeningCurve());
    // The progress timer reports the curve until it has closed its dialog.
    for (int i = 0; i < 20; ++i)
        Tick(100);
    EXPECT_FALSE(window->IsRemindSave());
    {
        // A box, were there one, would be answered "No".
        ModalBoxAnswers none(std::vector<BoxAnswer>{{0}});
        EXPECT_EQ(Ask("Destroy"), "KEY,CAN_DESTROY");
        EXPECT_EQ(none.Answered(), 0) << none.Texts().join("|").toStdString();
    }

    UVaveBasicWidget* basic = window->GetBasicWidget();
    panel_test::SceneMouse mouse(basic->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    basic->GetCalcButton()->click();
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    for (int i = 0; i < 200 && !window->IsRemindSave(); ++i)
    {
        Exam()->GetGlobalStudy()->WaitForCalc();
        Tick(100);
    }
    EXPECT_TRUE(window->IsRemindSave());
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
    EXPECT_EQ(Ask("Destroy"), "KEY,CAN_DESTROY");
    ASSERT_EQ(answers.Answered(), 1);
    EXPECT_TRUE(answers.Texts().contains("Would you like to save data?")) << answers.Texts().join("|").toStdString();
}

// The side of the contrast image: the stored key in any case, the first
// frame's colour when there is none, the dialog when the frame cannot tell;
// joint runs take the last file's answer.
TEST_F(WindowTest, TheImageSideComesFromBasicInfoTheFrameOrTheUser)
{
    std::filesystem::create_directories(Companion().toStdString());
    const QString info = Companion() + "/BasicInfo.txt";
    {
        std::ofstream(info.toStdString()) << "[VAVE]\nVAVE_Position=LEFT\n";
        const auto before = std::filesystem::last_write_time(info.toStdString());
        UVaveWindow* window = Open({m_strLoop});
        Exam()->SetProbeOnLeft(false);
        window->ReadImagePosition();
        EXPECT_TRUE(Exam()->IsProbeOnLeft());
        EXPECT_EQ(std::filesystem::last_write_time(info.toStdString()), before);
    }
    {
        // The loop's frames are grey: the colour test decides "not left".
        std::filesystem::remove(info.toStdString());
        UVaveWindow* window = Open({m_strLoop});
        ModalBoxAnswers none(std::vector<BoxAnswer>{});
        bool waiting = true;
        EXPECT_FALSE(window->ReadPositionFromBasicInfo(m_strLoop, waiting));
        EXPECT_FALSE(waiting);
        EXPECT_EQ(none.Answered(), 0);
        EXPECT_EQ(SaveInfo(info), "VAVE/VAVE_Position=Right\n");
    }
    {
        // An exam without regions cannot tell: the user is asked; OK at
        // once keeps the left.
        std::filesystem::remove(info.toStdString());
        UVaveWindow* window = Open({m_strLoop});
        Exam()->ResetForTesting();
        ModalBoxAnswers ok(std::vector<BoxAnswer>{{1}});
        bool waiting = true;
        EXPECT_TRUE(window->ReadPositionFromBasicInfo(m_strLoop, waiting));
        EXPECT_FALSE(waiting);
        EXPECT_EQ(ok.Answered(), 1);
        EXPECT_EQ(SaveInfo(info), "VAVE/VAVE_Position=Left\n");
    }
}

TEST_F(WindowTest, AJointRunTakesTheLastFilesSide)
{
    const std::string first = m_Temp.Path() + "/a";
    const std::string last = m_Temp.Path() + "/b";
    for (const auto& [folder, side] : {std::pair{first, "Left"}, std::pair{last, "Right"}})
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/BasicInfo.txt") << "[VAVE]\nVAVE_Position=" << side << "\n";
    }
    UVaveWindow* window = Open({QString::fromStdString(m_Temp.Path() + "/joint.vave"),
                                QString::fromStdString(first + ".dcm"), QString::fromStdString(last + ".dcm")});
    EXPECT_TRUE(window->IsJoint());
    EXPECT_EQ(window->GetDcmPath().toStdString(), first + ".dcm");
    Exam()->SetProbeOnLeft(true);
    window->ReadImagePosition();
    EXPECT_FALSE(Exam()->IsProbeOnLeft());
}

// The maker "Quillon" puts the contrast image on the left of a loop, without
// asking BasicInfo.txt; a single frame of that maker goes by the file.
TEST_F(WindowTest, QuillonLoopsAreLeftWithoutBasicInfo)
{
    struct Case
    {
        const char* frames;
        bool left;
    } cases[] = {{"4", true}, {"1", false}};
    for (const Case& c : cases)
    {
        const std::string path = m_Temp.Path() + "/quillon" + c.frames + ".dcm";
        ASSERT_TRUE(vave_test::MakeLoops({{path,
                                           {"--rows", "48", "--columns", "100", "--frames", c.frames,
                                            "--frame-rate", "10", "--manufacturer", "Quillon", "--region",
                                            "2,2,42,40,0.1,0.1"}}}));
        const std::string companion = path.substr(0, path.size() - 4);
        std::filesystem::create_directories(companion);
        std::ofstream(companion + "/BasicInfo.txt") << "[VAVE]\nVAVE_Position=Right\n";
        UVaveWindow* window = Open({QString::fromStdString(path)});
        Exam()->SetProbeOnLeft(!c.left);
        window->ReadImagePosition();
        EXPECT_EQ(Exam()->IsProbeOnLeft(), c.left) << c.frames;
    }
}

// Joint results: registered once through the engine's record and announced
// with the joint path; an exam the archive does not hold, or no archive,
// registers nothing, and the registration answers whether it is listed.
TEST_F(WindowTest, JointResultsAreRegisteredOnceAndOnlyForAKnownExam)
{
    const QString joint = QString::fromStdString(m_Temp.Path() + "/{0A1B}.vave");
    Exam()->SetExamPath(joint);
    UVaveWindow* window = Open({joint, m_strLoop, m_strLoop});
    EXPECT_FALSE(window->IsJointResultRegistered());
    // Without an archive nothing is listed, and the caller hears so.
    UVaveExamDataMng::SetHostArchiveForTesting(nullptr);
    EXPECT_FALSE(window->RegisterJointResult("Both"));
    UVaveExamDataMng::SetHostArchiveForTesting(&m_Archive);
    EXPECT_EQ(Sent(), "");
    EXPECT_TRUE(window->RegisterJointResult("Both"));
    EXPECT_EQ(Sent(), QStringLiteral("SaveAs,KEY,%1,Both,%2").arg(joint).arg(m_nExamId));
    EXPECT_EQ(Db("SELECT TAG_SeriesIndex, TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName = '{0A1B}.VAVE';"),
              "1|Both\n");
    EXPECT_TRUE(window->IsJointResultRegistered());
    EXPECT_TRUE(window->RegisterJointResult("Again"));
    EXPECT_EQ(Sent(), "");

    // A quote in the name is only a character of the value sought.
    const QString quoted = QString::fromStdString(m_Temp.Path() + "/it's.vave");
    Exam()->SetExamPath(quoted);
    EXPECT_FALSE(window->IsJointResultRegistered());

    ++m_nExamId;
    Exam()->SetExamPath(joint);
    window = Open({joint, m_strLoop, m_strLoop});
    EXPECT_FALSE(window->RegisterJointResult("Orphan"));
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable;"), "2\n");
}
// A save whose result the archive does not list (none is open, or it
// refuses the record) writes the result files but copies, counts and
// announces nothing, says so in the box of a save that could not write and
// keeps the reminder, so that the tab is not closed over it. The next save of
// the run asks no name again: with the archive working it lists the folder
// already written, under the name typed for it, and makes no other. An exam
// the archive does not hold has its result refused the same way.
TEST_F(WindowTest, AResultTheArchiveDoesNotListIsToldAndListedByTheNextSave)
{
    const QString unsaved = QStringLiteral("The analysis results could not be saved.");
    const std::string refuse = "CREATE TRIGGER refuse_results BEFORE INSERT ON ExamFilesTable "
                               "BEGIN SELECT RAISE(ABORT, 'no room'); END;";
    struct Case
    {
        const char* what;
        std::function<void()> refuse;
        std::function<void()> mend;
        // The companion files go into the result before its record: only a
        // save with no archive at all stops before them.
        bool copied;
    };
    const Case cases[] = {
        {"no archive is open", [] { UVaveExamDataMng::SetHostArchiveForTesting(nullptr); },
         [this] { UVaveExamDataMng::SetHostArchiveForTesting(&m_Archive); }, false},
        {"the archive refuses the record", [&] { Db(refuse); },
         [this] { Db("DROP TRIGGER refuse_results;"); }, true},
    };
    const QString result = QString::fromStdString(m_Temp.Path() + "/loop-RESULT_1");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_pWindow.reset();
        Exam()->ResetForTesting();
        Exam()->SetExamPath(m_strLoop);
        Exam()->OpenExam({m_strLoop.toStdString()});
        CalculateWhole();
        std::filesystem::remove_all(result.toStdString());
        std::filesystem::remove_all(Companion().toStdString());
        std::filesystem::create_directories(Companion().toStdString());
        std::ofstream(Companion().toStdString() + "/DcmRegionPara.xml") << "<regions/>";
        UVaveWindow* window = Open({m_strLoop});
        window->OnResultChanged();
        c.refuse();
        {
            ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver"}, {1}});
            window->slotOnSave();
            ASSERT_EQ(answers.Answered(), 2);
            EXPECT_TRUE(answers.Texts().contains(unsaved)) << answers.Texts().join("|").toStdString();
        }
        EXPECT_TRUE(window->IsRemindSave());
        EXPECT_EQ(Sent(), "");
        EXPECT_TRUE(QFile::exists(result + "/VaveAnalyzeResult.vave"));
        EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '%.CER';"), "0\n");
        EXPECT_EQ(QFile::exists(result + "/DcmRegionPara.xml"), c.copied);
        EXPECT_FALSE(QFile::exists(Companion() + "/BasicInfo.txt"));
        {
            // "Yes" to the close prompt saves again, meets the same refusal
            // and keeps the tab.
            ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1}});
            EXPECT_EQ(Ask("Destroy"), "KEY,CANCEL_DESTROY");
            ASSERT_EQ(answers.Answered(), 2);
            EXPECT_TRUE(answers.Texts().contains(unsaved)) << answers.Texts().join("|").toStdString();
        }
        c.mend();

        ModalBoxAnswers none(std::vector<BoxAnswer>{});
        window->slotOnSave();
        EXPECT_EQ(none.Answered(), 0);
        EXPECT_FALSE(window->IsRemindSave());
        EXPECT_EQ(Sent(), QStringLiteral("SaveAs,KEY,%1.CER,Liver,%2").arg(result).arg(m_nExamId));
        EXPECT_EQ(Db("SELECT TAG_FileName, TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName LIKE '%.CER';"),
                  "loop-RESULT_1.CER|Liver\n");
        EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/loop-RESULT_2"));
        EXPECT_TRUE(QFile::exists(result + "/VaveAnalyzeResult.vave"));
        EXPECT_TRUE(QFile::exists(result + "/DcmRegionPara.xml"));
        EXPECT_EQ(SaveInfo(Companion() + "/BasicInfo.txt"), "SaveInfo/SaveIndex=2\nSaveInfo/saveResultCount=1\n");
        Db("DELETE FROM ExamFilesTable WHERE TAG_FileName LIKE '%.CER';");
        std::filesystem::remove(Companion().toStdString() + "/BasicInfo.txt");
    }

    // Exam 2 has no series in the archive: its record is refused.
    m_pWindow.reset();
    Exam()->ResetForTesting();
    Exam()->SetExamPath(m_strLoop);
    Exam()->OpenExam({m_strLoop.toStdString()});
    CalculateWhole();
    ++m_nExamId;
    UVaveWindow* window = Open({m_strLoop});
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Orphan"}, {1}});
    window->slotOnSave();
    ASSERT_EQ(answers.Answered(), 2);
    EXPECT_TRUE(answers.Texts().contains(unsaved)) << answers.Texts().join("|").toStdString();
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '%.CER';"), "0\n");
}
} // namespace

// Started as the launcher starts it, with no launcher to open the page: the
// frames are never read and the whole-loop curve stays zeros, so Calculate
// (on either panel) and Save are refused with a box saying why, the close
// prompt's save too, and no result file is written.
TEST_F(WindowTest, WithoutTheLaunchersPageCalculateAndSaveAreRefused)
{
    ReopenBeforeThePage();
    UVaveWindow* window = Open({m_strLoop});
    window->OnResultChanged();
    const QString why = QStringLiteral("The launcher has not opened the exam's page yet, so its frames are not loaded");
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1}, {1}});
        window->GetBasicWidget()->OnCalcButtonClicked();
        window->GetAdvancedWidget()->OnCalcButtonClicked();
        window->slotOnSave();
        ASSERT_EQ(answers.Answered(), 3);
        const QString texts = answers.Texts().join('\n');
        EXPECT_EQ(texts.count(why + " and Velmora can't calculate."), 2) << texts.toStdString();
        EXPECT_EQ(texts.count(why + " and Velmora can't save the analysis."), 1) << texts.toStdString();
    }
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
    // Asked to close with unsaved changes: "Yes", then the refusal.
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1}});
        EXPECT_EQ(Ask("Destroy"), "KEY,CAN_DESTROY");
        EXPECT_EQ(answers.Answered(), 2);
    }
    EXPECT_EQ(Sent(), "");
    EXPECT_FALSE(std::filesystem::exists(Companion().toStdString() + "-RESULT_1"));
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable;"), "1\n");
}

// What the gate says in each state of the exam; once the curve is there
// nothing is refused, and a page opened since then says nothing either.
TEST_F(WindowTest, TheAnalysisWaitsForFramesAndTheWholeLoopCurve)
{
    using Readiness = UVaveAnalysisReadiness;
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Save), "");
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Calculate), "");

    ReopenBeforeThePage();
    EXPECT_TRUE(Readiness::Refusal(Exam(), Readiness::Action::Save).startsWith("The launcher has not opened"));
    Exam()->SetPageOpened(true);
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Calculate),
              "The whole-loop curve is not calculated yet, so Velmora can't calculate.");
    UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Save),
              "The whole-loop curve is not calculated yet, so Velmora can't save the analysis.");
    ASSERT_TRUE(whole->StartCalc());
    whole->WaitForCalc();
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Save), "");

    // An exam whose file could not be read has no frames at all, and the
    // gate says why in the system's words; one whose file holds no loop
    // has none either.
    Exam()->ResetForTesting();
    Exam()->OpenExam({m_Temp.Path() + "/missing.dcm"});
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Calculate),
              QString::fromStdString("The exam's frames are not loaded (" + m_Temp.Path() +
                                     "/missing.dcm could not be read: open: No such file or directory), so "
                                     "Velmora can't calculate. Open the exam again."));
    Exam()->ResetForTesting();
    WriteWholeFile(m_Temp.Path() + "/text.dcm", "no DICOM file");
    Exam()->OpenExam({m_Temp.Path() + "/text.dcm"});
    EXPECT_EQ(Readiness::Refusal(Exam(), Readiness::Action::Calculate),
              "The exam's frames are not loaded, so Velmora can't calculate.");
    EXPECT_EQ(Readiness::Refusal(nullptr, Readiness::Action::Save),
              "The exam's frames are not loaded, so Velmora can't save the analysis.");
}

// A save killed at each of its changes to the file system in turn (right
// after its claim, while it writes its result pair, copies the companion
// folder, registers and counts), then two whole saves, each in a process of
// its own as a new run of the program saves: each whole save registers a
// result under a number and name of its own and announces it. A killed
// save that registered its result keeps it as it was; one that did not has
// its number taken again by the next save, which removes what the killed
// one had written or copied: no number is passed over, and nothing is left
// beside the loop but whole results.
TEST_F(WindowTest, AKilledSaveLeavesAWholeResultOrItsNumberToTheNextSave)
{
    UVaveWindow* window = Open({m_strLoop});
    auto saving = [window](const QString& name) {
        return [window, name] {
            const bool saved = window->SaveAndRegister(name);
            // The child's messages reach the launcher before it ends.
            if (auto* socket = window->findChild<QLocalSocket*>())
                socket->flush();
            return saved;
        };
    };
    auto registeredName = [this](const std::string& name) {
        return result_folder_test::OneRow(
            Db("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_ResultName = '" + name + "';"));
    };
    const std::string folder = m_Temp.Path();
    bool finished = false;
    bool claimedAndCut = false;
    for (int kill = 0; !finished && kill < 100; ++kill)
    {
        SCOPED_TRACE(kill);
        // The exam as it was before any save: what killed saves left (their
        // temporary files too) goes.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            if (name.find("loop-RESULT_") != std::string::npos)
                std::filesystem::remove_all(entry.path());
        }
        Db("DELETE FROM ExamFilesTable WHERE TAG_FileName LIKE 'loop-RESULT_%';");
        std::filesystem::remove_all(Companion().toStdString());
        std::filesystem::create_directories(Companion().toStdString());
        std::ofstream(Companion().toStdString() + "/DcmRegionPara.xml") << "<regions/>";
        std::ofstream(Companion().toStdString() + "/notes.txt") << "companion notes";

        const kill_test::FileChangeRun run = kill_test::KillAtFileChange(nullptr, saving("killed"), kill);
        finished = run.bFinished;
        if (finished)
        {
            EXPECT_TRUE(run.bStepOk);
        }
        const auto left = result_folder_test::ResultFiles(folder, "loop", true);
        const std::string killed = registeredName("killed");
        if (killed.empty() && std::filesystem::exists(folder + "/loop-RESULT_1.claim"))
            claimedAndCut = true;

        const QString mark = m_Launcher.Received();
        std::set<std::string> names;
        std::set<int> filed;
        if (!killed.empty())
            filed.insert(result_folder_test::ResultNumberOf(killed, "loop"));
        for (const std::string name : {"second", "third"})
        {
            const kill_test::FileChangeRun whole =
                kill_test::KillAtFileChange(nullptr, saving(QString::fromStdString(name)), 1 << 30);
            EXPECT_TRUE(whole.bStepOk) << name;
            const std::string file = registeredName(name);
            ASSERT_FALSE(file.empty()) << name << " was not registered";
            EXPECT_NE(file, killed);
            // The whole companion folder was copied, the killed save's part
            // of it removed first.
            const std::string resultFolder = folder + "/" + file.substr(0, file.size() - 4);
            EXPECT_TRUE(std::filesystem::is_regular_file(resultFolder + "/VaveAnalyzeResult.vave")) << file;
            EXPECT_EQ(ReadWholeFile(resultFolder + "/notes.txt"), "companion notes") << file;
            EXPECT_EQ(ReadWholeFile(resultFolder + "/DcmRegionPara.xml"), "<regions/>") << file;
            names.insert(file);
            filed.insert(result_folder_test::ResultNumberOf(file, "loop"));
        }
        EXPECT_EQ(names.size(), 2U);
        EXPECT_EQ(filed.size(), killed.empty() ? 2U : 3U);
        result_folder_test::ExpectOnlyWholeResults(folder, "loop", filed, left, !killed.empty());
        const bool told = vave_launcher_test::PumpUntil([&] {
            const QString later = m_Launcher.Received().mid(mark.size());
            return later.contains(",second,") && later.contains(",third,");
        });
        EXPECT_TRUE(told) << m_Launcher.Received().mid(mark.size()).toStdString();
    }
    EXPECT_TRUE(finished);
    // Some kill fell between the claim and the registration.
    EXPECT_TRUE(claimedAndCut);
}

// Saves of one loop in several processes at one moment, as when the loop is
// open in two programs: each registers a result under a number and folder of
// its own with its own analysis in it, and the loop's counters count every
// one of them.
TEST_F(WindowTest, OverlappingSavesEachRegisterAResultOfTheirOwn)
{
    std::filesystem::create_directories(Companion().toStdString());
    UVaveWindow* window = Open({m_strLoop});
    constexpr int kSaves = 10;
    std::vector<children_together::Outcome> outcomes;
    ASSERT_NO_FATAL_FAILURE(children_together::Run(
        kSaves,
        [window](int i) {
            const bool saved = window->SaveAndRegister(QStringLiteral("save %1").arg(i));
            return std::string(saved ? "saved" : "failed");
        },
        outcomes));
    for (int i = 0; i < kSaves; ++i)
    {
        EXPECT_EQ(outcomes[size_t(i)].text, "saved") << i;
        EXPECT_TRUE(WIFEXITED(outcomes[size_t(i)].status) && WEXITSTATUS(outcomes[size_t(i)].status) == 0) << i;
    }
    std::set<std::string> files;
    int highest = 0;
    for (int i = 0; i < kSaves; ++i)
    {
        std::string file =
            Db("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_ResultName = 'save " + std::to_string(i) + "';");
        ASSERT_FALSE(file.empty()) << i << " was not registered";
        file.pop_back();
        EXPECT_EQ(file.find('\n'), std::string::npos) << file;
        EXPECT_TRUE(files.insert(file).second) << file << " served two saves";
        const std::string folder = m_Temp.Path() + "/" + file.substr(0, file.size() - 4);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/VaveAnalyzeResult.vave")) << file;
        highest = std::max(highest, std::atoi(file.substr(file.find("RESULT_") + 7).c_str()));
    }
    EXPECT_EQ(files.size(), size_t(kSaves));
    EXPECT_EQ(Db("SELECT count(*) FROM ExamFilesTable WHERE TAG_FileName LIKE 'loop-RESULT_%';"),
              std::to_string(kSaves) + "\n");
    // Every save counted; the next number lies past all of theirs.
    QSettings info(Companion() + "/BasicInfo.txt", QSettings::IniFormat);
    EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), kSaves);
    EXPECT_GT(info.value("SaveInfo/SaveIndex").toInt(), highest);
}
