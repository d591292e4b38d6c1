// The program itself, started as the launcher starts it: from a folder of
// its own with its own "envconfig.ini", against a launcher server of the
// test, on the test's private X server.

#include "FinegrainQtApp.h"
#include "PlaceProgramFile.h"
#include "ProgramLauncherSupport.h"
#include "SrcExamFixture.h"
#include "ULocalMessage.h"
#include "ULocalMessageReader.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {
namespace fs = std::filesystem;

const ::testing::Environment* const kStartupEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

// A started program loads its exam before it answers: a minute's bound.
constexpr int kProgramBoundMs = 60000;

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = m_Temp / "program";
        fs::create_directories(m_Folder);
        fs::create_directories(m_Temp / "launcher");
        fs::create_directories(m_Temp / "temp");
        fs::create_directories(m_Temp / "exams");
        // The program's folder is its own, with the built file in it.
        std::error_code placed;
        ASSERT_TRUE(PlaceProgramFile(FINEGRAIN_PROGRAM_PATH, m_Folder + "/Finegrain", placed)) << placed.message();
        m_pTmp = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", (m_Temp / "launcher").c_str());
        QLocalServer::removeServer(ULocalMessage::ServerName());
        ASSERT_TRUE(m_Server.listen(ULocalMessage::ServerName()));
        QObject::connect(&m_Server, &QLocalServer::newConnection, [this] {
            m_pSocket = m_Server.nextPendingConnection();
            m_Reader = ULocalMessageReader();
            QObject::connect(m_pSocket, &QLocalSocket::readyRead, [this] {
                for (const QString& text : m_Reader.Feed(m_pSocket->readAll()))
                    m_strReceived += text;
            });
        });
        m_Exam = m_Temp / "exams/IMG01.DCM";
        const std::string src = m_Temp / "src";
        fs::create_directories(src);
        SrcExamFiles files;
        ASSERT_TRUE(WriteSrcFiles(src, VMFixture(), BEElements(), files));
        ASSERT_TRUE(PackSrcExam(m_Exam, files, {"--region", "100,50,400,300"}));
    }
    void TearDown() override
    {
        if (m_Program.state() != QProcess::NotRunning) {
            m_Program.kill();
            m_Program.waitForFinished(10000);
        }
        m_Server.close();
        m_pTmp.reset();
    }
    void WriteConfig(const std::string& extra)
    {
        const std::string built = fs::path(FINEGRAIN_PROGRAM_PATH).parent_path().string();
        std::ofstream(m_Folder + "/envconfig.ini")
            << "[CONFIG]\nSystemLogDir=" << (m_Temp / "log/") << "\nExamFileTempDir=" << (m_Temp / "temp")
            << "\nUI_PATH=" << built << "/UserData/UI/\nParamGroupConfigFile=" << built
            << "/UserData/Setting/Finegrain/ParamGroupConfig.xml\nFinegrainQAAlgm=" << FINEGRAIN_PLUGIN_PATH << "\n"
            << extra;
    }
    void Run(const QStringList& arguments)
    {
        m_Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_Program.setStandardOutputFile(QProcess::nullDevice());
        m_Program.start(QString::fromStdString(m_Folder + "/Finegrain"), arguments);
        ASSERT_TRUE(m_Program.waitForStarted(30000));
    }
    // The "WID" message's four fields; empty when none came.
    QStringList WaitForWid()
    {
        if (!program_launcher_test::PumpUntil([&] { return m_strReceived.contains("WID"); }, kProgramBoundMs))
            return {};
        return m_strReceived.split(',');
    }
    // Whether the exam's back-end files were unpacked in the temporary folder.
    bool Unpacked() const
    {
        for (const auto& entry : fs::recursive_directory_iterator(m_Temp / "temp"))
            if (entry.path().filename() == "FinegrainVelmoraBE.txt")
                return true;
        return false;
    }
    void Destroy(const QString& key)
    {
        const QString before = m_strReceived;
        m_pSocket->write(ULocalMessage::Encode(QStringLiteral("Destroy")));
        m_pSocket->flush();
        ASSERT_TRUE(program_launcher_test::PumpUntil([&] { return m_strReceived.size() > before.size(); },
                                                      kProgramBoundMs));
        EXPECT_EQ(m_strReceived.mid(before.size()), key + ",CAN_DESTROY");
    }

    ScopedTempDir m_Temp;
    std::string m_Folder;
    std::string m_Exam;
    std::unique_ptr<ScopedEnvironmentVariable> m_pTmp;
    QLocalServer m_Server;
    QLocalSocket* m_pSocket = nullptr;
    ULocalMessageReader m_Reader;
    QString m_strReceived;
    QProcess m_Program;
};
} // namespace

// Four arguments and more: the key of the first names the window; the file
// of the fourth is opened.
TEST_F(Startup, TheLaunchersArgumentsOpenTheExam)
{
    WriteConfig("");
    Run({"007", "0", "100", QString::fromStdString(m_Exam), "/ignored/fifth.dcm"});
    const QStringList fields = WaitForWid();
    ASSERT_EQ(fields.size(), 4) << m_strReceived.toStdString();
    // The client's own key as given, joined to the window's message.
    EXPECT_EQ(fields[0], "007");
    EXPECT_NE(fields[1].toLongLong(), 0);
    EXPECT_EQ(fields[2], "7");
    EXPECT_EQ(fields[3], "WID");
    EXPECT_TRUE(Unpacked());
    Destroy("7");
}

// Fewer arguments: a demo start under the key 123 on "SRCDemoPath".
TEST_F(Startup, ADemoStartOpensTheDemoPath)
{
    WriteConfig("SRCDemoPath=" + m_Exam + "\n");
    Run({"1", "2"});
    const QStringList fields = WaitForWid();
    ASSERT_EQ(fields.size(), 4) << m_strReceived.toStdString();
    EXPECT_EQ(fields[0], "123");
    EXPECT_EQ(fields[2], "123");
    EXPECT_TRUE(Unpacked());
    Destroy("123");
}

// A file that does not open leaves an empty window that still answers.
TEST_F(Startup, AFileThatFailsToOpenLeavesAnEmptyWindow)
{
    WriteConfig("");
    Run({"5", "0", "100", QString::fromStdString(m_Temp / "exams/missing.DCM")});
    const QStringList fields = WaitForWid();
    ASSERT_EQ(fields.size(), 4) << m_strReceived.toStdString();
    EXPECT_EQ(fields[2], "5");
    EXPECT_FALSE(Unpacked());
    Destroy("5");
    EXPECT_EQ(m_Program.state(), QProcess::Running); // the launcher ends it
}

// Closing the window ends the event loop: the program shuts down in order,
// without a sanitizer report, and ends with 1.
TEST_F(Startup, ClosingTheWindowEndsTheProgramWithOne)
{
    WriteConfig("");
    Run({"9", "0", "100", QString::fromStdString(m_Exam)});
    const QStringList fields = WaitForWid();
    ASSERT_EQ(fields.size(), 4) << m_strReceived.toStdString();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // As a window manager asks a window to close.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = Window(fields[1].toUInt());
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
    XFlush(display);
    XCloseDisplay(display);
    ASSERT_TRUE(program_launcher_test::PumpUntil([&] { return m_Program.state() == QProcess::NotRunning; },
                                                  kProgramBoundMs));
    EXPECT_EQ(m_Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Program.exitCode(), 1);
}
