// A second launcher of the same user (another desktop login: its own
// run-time folder, the same program folder and archive) cannot hold the
// landing folder the first receives into: its window says so above the exam
// list, where its user looks for received images, naming the folder and the
// program that receives into it, at every window size the launcher is
// started at or resized to, without a text over another widget. Once the
// first ends, the second takes the folder, says so in the same place, and
// files what is sent to it.
//
// This test program is the second launcher, built as the program builds
// itself (the framework application, then the start window); the first is
// the built program in a folder of its own.

#include "StartTestApp.h"

#include "DicomFixture.h"
#include "LauncherCopy.h"
#include "PaintedOverlap.h"
#include "PaintedWidgetText.h"
#include "RunProgram.h"
#include "ScopedEnvironmentVariable.h"
#include "UEnvironmentConfig.h"
#include "ULandingFolderHold.h"
#include "UMsgManager.h"
#include "UReceivingLine.h"
#include "UReceivingState.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UVelmoraStartApp.h"
#include "UVelmoraStartArchitecture.h"
#include "UXcbWindowRaiser.h"
#include "UZufMsgLoopTrigger.h"
#include "UAnalyzeTabView.h"

#include <QProcess>
#include <QtMath>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Only reached when the code under test is broken.
constexpr int kSecondLauncherBoundMs = 60000;

const std::vector<QSize> kWindowSizes = {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 800), QSize(1280, 706)};

std::string SizeName(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void Settle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// A port of the loopback interface that nothing listens on now.
int UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// The lines a word-wrapped plain-text label lays its text out in at its
// width now, as its text document breaks them, each with its place.
struct LaidLine
{
    QString text;
    QRect place;
};

std::vector<LaidLine> WrappedLines(const QLabel& label)
{
    std::vector<LaidLine> lines;
    const QRect contents = label.contentsRect();
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    document.setPlainText(label.text());
    document.setTextWidth(contents.width());
    // Laid out when asked for its size.
    document.size();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        const QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i)
        {
            const QTextLine line = layout->lineAt(i);
            const QRectF box = line.rect().translated(origin);
            lines.push_back({block.text().mid(line.textStart(), line.textLength()).trimmed(),
                             QRect(contents.left(), contents.top() + qRound(box.top()), contents.width(),
                                   qCeil(box.height()))});
        }
    }
    return lines;
}

// Whether the label's window paints its whole text: each of its lines read
// back from the pixels of its band, and no ink beyond the last line.
::testing::AssertionResult PaintedWhole(const QLabel& label)
{
    const std::vector<LaidLine> lines = WrappedLines(label);
    if (lines.empty())
        return ::testing::AssertionFailure() << "the line lays out no text";
    if (lines.back().place.bottom() > label.contentsRect().bottom())
        return ::testing::AssertionFailure() << "the line is cut: its text needs "
                                             << lines.back().place.bottom() + 1 << " px, it has "
                                             << label.contentsRect().height();
    const QFont font = painted_text::FontAsPainted(label);
    for (const LaidLine& line : lines)
    {
        const QImage grabbed = painted_text::GrabFromWindow(label, line.place);
        if (grabbed.isNull())
            return ::testing::AssertionFailure() << "the line is not all in its window's sight";
        // The line as the label lays it out, drawn afresh in its font at
        // each start between two pixels and placed where the band's ink
        // matches it best: the band shows it whole when no more pixels
        // differ than the ink of its smallest character, less one.
        const QImage pixels = grabbed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const painted_text::Paint paint = painted_text::PaintOf(pixels);
        const painted_text::Ink band = painted_text::InkOf(pixels, paint);
        painted_text::DrawnLine drawn;
        for (int shift = 0; shift < painted_text::kShifts; ++shift)
            drawn.push_back(painted_text::LineInk(line.text, font, paint, qreal(shift) / painted_text::kShifts));
        const int differ = band.count == 0 ? INT_MAX : painted_text::LayoutDifference(band, {drawn});
        int smallest = INT_MAX;
        for (const QChar c : line.text)
            if (!c.isSpace())
                smallest = std::min(smallest, painted_text::LineInk(QString(c), font, paint, 0).count);
        if (differ > smallest - 1)
            return ::testing::AssertionFailure()
                   << "not shown whole: " << painted_text::Named(label, label.text()) << "line \""
                   << line.text.toStdString() << "\" at " << painted_text::Describe(line.place) << ": "
                   << (differ == INT_MAX ? std::string("its ink does not span the band's")
                                         : std::to_string(differ) + " of " + std::to_string(band.count) +
                                               " ink pixels differ (" + std::to_string(smallest - 1) + " allowed)");
    }
    return ::testing::AssertionSuccess();
}

// What every size of the window must show of the line: its text whole, and
// no text of the window over another widget.
void ExpectReadable(UStartWindow& window, const QLabel& line, const std::string& where)
{
    ASSERT_TRUE(line.isVisible()) << where;
    EXPECT_TRUE(PaintedWhole(line)) << where;
    const std::vector<std::string> faults = painted_overlap::Faults(&window);
    for (const std::string& fault : faults)
        ADD_FAILURE() << where << ": " << fault;
}

class SecondLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nPort = UnusedPort();
        ASSERT_NE(m_nPort, 0);
        WriteWholeFile(m_Copy.Root() + "/dicom.ini",
                       "[Local]\r\nPort=" + std::to_string(m_nPort) + "\r\nTimeout=5\r\n");
        m_strLanding = m_Copy.Root() + "/user/landing";
        m_strBaseConfig = ReadWholeFile(m_Copy.Root() + "/bin/envconfig.ini");
    }

    void TearDown() override
    {
        if (m_pFirst && m_pFirst->state() != QProcess::NotRunning)
        {
            m_pFirst->kill();
            m_pFirst->waitForFinished(kSecondLauncherBoundMs);
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    // The settings of both launchers, the window started at `size`; bound
    // in this process as the program binds them.
    void BindSettings(const QSize& size)
    {
        WriteWholeFile(m_Copy.Root() + "/bin/envconfig.ini",
                       m_strBaseConfig + "Screen_Setting=1\nScreen_Width=" + std::to_string(size.width()) +
                           "\nScreen_Height=" + std::to_string(size.height()) + "\n");
        UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
        config->ResetForTesting();
        config->BindProfileFile((m_Copy.Root() + "/bin/envconfig.ini").c_str());
        config->setMacro();
    }

    // The first launcher: the built program, in its own run-time folder,
    // holding the landing folder once it runs.
    bool StartFirst()
    {
        QProcessEnvironment environment = m_Copy.Environment();
        environment.insert("VELMORA_DICOM_INI", QString::fromStdString(m_Copy.Root() + "/dicom.ini"));
        m_pFirst = m_Copy.Start(environment);
        // Its window shows once its start (and its start's recovery under
        // the hold) is over.
        return QTest::qWaitFor(
            [this] {
                ULandingFolderHold probe;
                return UXcbWindowRaiser::FindByTitle("Velmora") != 0 &&
                       probe.Take(m_strLanding) == ULandingFolderHold::Outcome::kHeldElsewhere;
            },
            kSecondLauncherBoundMs);
    }

    LauncherCopy m_Copy;
    std::unique_ptr<QProcess> m_pFirst;
    int m_nPort = 0;
    std::string m_strLanding;
    std::string m_strBaseConfig;
};
} // namespace

TEST_F(SecondLauncherTest, SaysInItsWindowThatAnotherReceivesThenTakesTheFolderAndFilesWhatComes)
{
    const std::string sop = "1.2.826.0.1.3680043.10.543.68.1";
    ASSERT_TRUE(dicom_fixture::Make(m_Copy.Root() + "/sent.dcm",
                                    {"--rows", "32", "--columns", "32", "--patient-id", "SECOND", "--sop-uid", sop}));
    ASSERT_TRUE(StartFirst());
    // A received file whose filing the first's end will have cut short, as
    // if it were filing it when it was killed: the second files it again
    // once it holds the folder, as its start would.
    const std::string cutSop = "1.2.826.0.1.3680043.10.543.68.2";
    std::filesystem::create_directories(m_strLanding + "/.filing");
    ASSERT_TRUE(dicom_fixture::Make(m_strLanding + "/.filing/00000009_" + cutSop + ".dcm",
                                    {"--rows", "32", "--columns", "32", "--patient-id", "CUT", "--sop-uid", cutSop}));
    ScopedEnvironmentVariable dicomIni("VELMORA_DICOM_INI", (m_Copy.Root() + "/dicom.ini").c_str());
    BindSettings(kWindowSizes.front());
    UZufMsgLoopTrigger trigger;
    ASSERT_TRUE(CreateVelmoraStartApp(&trigger));
    trigger.SetZufMsgManager(g_pVelmoraStartApp);
    trigger.Run();
    UReceivingState* state = g_pVelmoraStartApp->Architecture()->ReceivingState();
    EXPECT_EQ(state->Now(), UReceivingState::State::kHeldElsewhere);
    const QString folder = QString::fromStdString(m_strLanding);

    std::unique_ptr<UStartWindow> window;
    for (const QSize& started : kWindowSizes)
    {
        BindSettings(started);
        window = std::make_unique<UStartWindow>(nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle();
        ASSERT_EQ(window->size(), started);
        UReceivingLine* line = window->TabView()->StartPage()->ReceivingLine();
        EXPECT_TRUE(line->text().contains("another program (process " + QString::number(m_pFirst->processId()) +
                                          ", Velmora_Start) receives into its landing folder " + folder + "."))
            << line->text().toStdString();
        ExpectReadable(*window, *line, "started at " + SizeName(started));
        for (const QSize& resized : kWindowSizes)
        {
            if (resized == started)
                continue;
            window->resize(resized);
            Settle();
            ExpectReadable(*window, *line, "started at " + SizeName(started) + ", resized to " + SizeName(resized));
        }
        if (&started != &kWindowSizes.back())
            window.reset();
    }

    // The first lets go as it ends: the second takes the folder while it
    // runs, and says so where it said it received nothing.
    m_pFirst->kill();
    ASSERT_TRUE(m_pFirst->waitForFinished(kSecondLauncherBoundMs));
    UReceivingLine* line = window->TabView()->StartPage()->ReceivingLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->Now() == UReceivingState::State::kReceiving; },
                                kSecondLauncherBoundMs));
    Settle();
    EXPECT_TRUE(line->text().startsWith("This launcher receives images over the network since "))
        << line->text().toStdString();
    EXPECT_TRUE(line->text().contains("its landing folder " + folder + " is its own now."))
        << line->text().toStdString();
    ExpectReadable(*window, *line, "after the folder was taken, at " + SizeName(window->size()));
    ULandingFolderHold probe;
    EXPECT_EQ(probe.Take(m_strLanding), ULandingFolderHold::Outcome::kHeldElsewhere);

    // What is sent to it now is received and filed.
    QProcess sender;
    sender.start("storescu", {"-aec", "Velmora", "127.0.0.1", QString::number(m_nPort),
                              QString::fromStdString(m_Copy.Root() + "/sent.dcm")});
    const std::string filed = m_Copy.Root() + "/user/db";
    const auto filedBelow = [&](const std::string& uid) {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(filed, error), end; !error && it != end;
             it.increment(error))
            if (it->path().filename() == uid + ".DCM")
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sender.state() == QProcess::NotRunning && filedBelow(sop) && filedBelow(cutSop); },
        kSecondLauncherBoundMs));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::error_code error;
            for (std::filesystem::recursive_directory_iterator it(m_strLanding, error), end; !error && it != end;
                 it.increment(error))
                if (it->is_regular_file())
                    return false;
            return true;
        },
        kSecondLauncherBoundMs))
        << "what was received and cut short is filed, and goes";
    EXPECT_FALSE(std::filesystem::exists(m_Copy.Root() + "/user/Rejected"));

    window.reset();
    trigger.Stop();
    DestroyVelmoraStartApp();
    UMsgManager::ResetForTesting();
}
