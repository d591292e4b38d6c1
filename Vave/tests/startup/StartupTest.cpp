// The contrast program started as the launcher starts it: a child process
// with an argument vector, in a folder of its own (its envconfig.ini and
// its developer exam beside it), on a private X server, talking to a
// launcher of the test that records every text. Warning boxes are closed
// through the X server as a window manager would.

#include "FileTestSupport.h"
#include "ULocalMessage.h"
#include "ULocalMessageReader.h"
#include "VaveTestSupport.h"
#include "VaveXvfbQtApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
const ::testing::Environment* const kStartupEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp<QCoreApplication>("Vave_startup_tests"));

// Asks every box that gets mapped on the X server to close, as a window
// manager does for its close button (Qt closes a dialog so with result 0).
// The analysis window covers the screen's width; boxes are narrower.
class WindowCloser
{
public:
    WindowCloser() : m_pDisplay(XOpenDisplay(nullptr))
    {
        if (m_pDisplay != nullptr)
            XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureNotifyMask);
    }
    ~WindowCloser()
    {
        if (m_pDisplay != nullptr)
            XCloseDisplay(m_pDisplay);
    }
    bool IsOpen() const { return m_pDisplay != nullptr; }
    // Handles what the server reported; the number of boxes closed.
    int CloseMapped()
    {
        int mapped = 0;
        while (XPending(m_pDisplay) > 0)
        {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            if (event.type != MapNotify)
                continue;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_pDisplay, event.xmap.window, &attributes) == 0 ||
                attributes.width >= DisplayWidth(m_pDisplay, DefaultScreen(m_pDisplay)))
                continue;
            ++mapped;
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = event.xmap.window;
            close.xclient.message_type = XInternAtom(m_pDisplay, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] = long(XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_pDisplay, event.xmap.window, False, NoEventMask, &close);
            XFlush(m_pDisplay);
        }
        return mapped;
    }

private:
    Display* m_pDisplay;
};

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = m_Temp.Path() + "/program";
        std::filesystem::create_directories(m_Folder + "/UserData/Developer");
        std::filesystem::create_directories(m_Temp.Path() + "/launcher");
        // The program's folder is its own: a copy that shares the file.
        std::filesystem::create_hard_link(VAVE_PROGRAM_PATH, m_Folder + "/Vave");
        m_pTmp = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", (m_Temp.Path() + "/launcher").c_str());
        QLocalServer::removeServer(ULocalMessage::ServerName());
        ASSERT_TRUE(m_Server.listen(ULocalMessage::ServerName()));
        QObject::connect(&m_Server, &QLocalServer::newConnection, [this] {
            QLocalSocket* socket = m_Server.nextPendingConnection();
            m_pSocket = socket;
            m_Reader = ULocalMessageReader();
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] { Read(socket); });
        });
        WriteConfig("");
        ASSERT_TRUE(m_Closer.IsOpen());
    }
    void TearDown() override
    {
        if (m_Program.state() != QProcess::NotRunning)
        {
            m_Program.kill();
            m_Program.waitForFinished(10000);
        }
        m_Server.close();
        m_pTmp.reset();
    }

    void WriteConfig(const std::string& extra)
    {
        WriteConfigText("ExamFileTempDir=" + m_Temp.Path() + "/root\nUserDataPath=" + m_Temp.Path() + "/user\n" +
                        extra);
    }
    // The log's folder is always given (without it the program logs
    // nothing), and so are the pictures the build drew beside the program.
    void WriteConfigText(const std::string& settings)
    {
        const std::string pictures = std::filesystem::path(VAVE_PROGRAM_PATH).parent_path().string() + "/UserData/UI/";
        std::ofstream(m_Folder + "/envconfig.ini") << "[CONFIG]\nSystemLogDir=" << m_Temp.Path()
                                                     << "/log/\nLOG_Config_Zuvavir=" << m_Temp.Path()
                                                     << "/log/\nUI_PATH=" << pictures << "\n"
                                                     << settings;
    }
    // Every line the programs started by the test logged.
    std::string LogText() const
    {
        std::string text;
        std::error_code none;
        if (!std::filesystem::is_directory(m_Temp.Path() + "/log", none))
            return text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Temp.Path() + "/log"))
            if (entry.is_regular_file())
            {
                std::ifstream in(entry.path(), std::ios::binary);
                text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        return text;
    }
    // How many times the programs' ends waited for a loop's conversion
    // thread.
    std::size_t ConversionsWaitedFor() const
    {
        std::istringstream log(LogText());
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find("Thread [name:DcmToRgbListThread,") != std::string::npos &&
                line.find("] Terminate {ret:0}") != std::string::npos)
                ++count;
        return count;
    }
    std::string Loop(const std::string& name, const std::vector<std::string>& options)
    {
        const std::string path = m_Temp.Path() + "/" + name;
        std::vector<std::string> all{"--rows", "48", "--columns", "100", "--frame-rate", "10"};
        all.insert(all.end(), options.begin(), options.end());
        EXPECT_TRUE(vave_test::MakeLoops({{path, all}}));
        return path;
    }
    void Start(const QStringList& arguments)
    {
        m_Program.setProcessChannelMode(QProcess::MergedChannels);
        m_Program.start(QString::fromStdString(m_Folder + "/Vave"), arguments);
        ASSERT_TRUE(m_Program.waitForStarted(10000));
    }
    // Runs the loop, closing the boxes that come, until the condition holds
    // or the program has ended; a bound only a broken program reaches.
    bool WaitUntil(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 60000)
        {
            m_nBoxes += m_Closer.CloseMapped();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (m_Program.state() == QProcess::NotRunning)
            {
                QCoreApplication::processEvents();
                break;
            }
            m_Program.waitForFinished(20);
        }
        return condition();
    }
    // The key the client sends on connecting, then ",<window id>,<key>,WID".
    bool WaitForAnnouncement(const QString& key)
    {
        WaitUntil([this] { return m_strReceived.endsWith(",WID"); });
        const QStringList fields = m_strReceived.split(',');
        bool number = false;
        return fields.size() == 4 && fields[0] == key && (fields[1].toInt(&number), number) && fields[2] == key &&
               fields[3] == "WID";
    }
    // The program's exit code once it ended by itself (the boxes it shows
    // closed); -1000 when it did not.
    int WaitForExit()
    {
        WaitUntil([this] { return m_Program.state() == QProcess::NotRunning; });
        if (m_Program.state() != QProcess::NotRunning || m_Program.exitStatus() != QProcess::NormalExit)
            return -1000;
        // The program's last words can still be in the socket when its exit
        // is seen: read until its end of the connection has closed.
        QElapsedTimer clock;
        clock.start();
        const auto closed = [this] {
            return m_pSocket != nullptr && m_pSocket->state() == QLocalSocket::UnconnectedState;
        };
        while (!closed() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (m_pSocket != nullptr)
            Read(m_pSocket);
        return m_Program.exitCode();
    }
    void Stop()
    {
        m_Program.kill();
        m_Program.waitForFinished(10000);
        // A killed program's connection must not feed the next case.
        if (m_pSocket != nullptr)
        {
            m_pSocket->disconnect();
            m_pSocket->abort();
            delete m_pSocket;
            m_pSocket = nullptr;
        }
        m_strReceived.clear();
        m_nBoxes = 0;
    }
    void Send(const QString& text)
    {
        m_pSocket->write(ULocalMessage::Encode(text));
        m_pSocket->flush();
    }
    // The texts the program sent, one after the other.
    void Read(QLocalSocket* socket)
    {
        for (const QString& text : m_Reader.Feed(socket->readAll()))
            m_strReceived += text;
    }

    ScopedTempDir m_Temp;
    std::string m_Folder;
    std::unique_ptr<ScopedEnvironmentVariable> m_pTmp;
    QLocalServer m_Server;
    QLocalSocket* m_pSocket = nullptr;
    ULocalMessageReader m_Reader;
    QString m_strReceived;
    QProcess m_Program;
    WindowCloser m_Closer;
    int m_nBoxes = 0;
};

// The launcher's command lines: the analysis window is announced under the
// key and the close handshake answers at once while nothing changed; the
// follow-up window is announced the same way. Debug values other than 1 do
// not wait; a language of another case than "Chinese" starts with the
// English table.
TEST_F(StartupTest, TheLaunchersCommandLinesOpenTheirWindows)
{
    WriteConfig("IsDebugOn=2\nLanguage=chinese\n");
    const QString loop = QString::fromStdString(Loop("loop.dcm", {"--frames", "6", "--region", "2,2,42,40,0.1,0.1"}));
    const QString joint = QString::fromStdString(m_Temp.Path() + "/{AB}.vave");
    const QStringList analyses[] = {{"K4", "0", "1", loop}, {"K5", "1", "1", joint, loop}};
    for (const QStringList& arguments : analyses)
    {
        Start(arguments);
        const QString key = arguments[0];
        ASSERT_TRUE(WaitForAnnouncement(key)) << m_strReceived.toStdString();
        const QString before = m_strReceived;
        Send("Destroy");
        EXPECT_TRUE(WaitUntil([&] { return m_strReceived == before + key + ",CAN_DESTROY"; }))
            << m_strReceived.toStdString();
        EXPECT_EQ(m_nBoxes, 0);
        Stop();
    }
    // Follow-up of one exam of index 0, and of none.
    const QStringList followUps[] = {{"KF", "2", "1", "1", "0", loop}, {"K0", "3", "1", "0"}};
    for (const QStringList& arguments : followUps)
    {
        Start(arguments);
        EXPECT_TRUE(WaitForAnnouncement(arguments[0])) << m_strReceived.toStdString();
        Stop();
    }
}

// Without an exam the build's developer loop beside the program is opened
// under the key "123".
TEST_F(StartupTest, TheDeveloperDefaultOpensTheBuildsLoop)
{
    const std::string loop = Loop("dev.dcm", {"--frames", "6", "--region", "2,2,42,40,0.1,0.1"});
    std::filesystem::copy_file(loop, m_Folder + "/UserData/Developer/VaveLoop.dcm");
    for (const QStringList& arguments : {QStringList{}, QStringList{"A", "0", "1"}})
    {
        Start(arguments);
        EXPECT_TRUE(WaitForAnnouncement("123")) << m_strReceived.toStdString();
        Stop();
    }
}

// Loops the analysis cannot take: a warning box (closed here), then
// ",<key>,Start failed." and the exit code -1, also for a loop refused
// while its frames still convert; command lines outside the modes are
// refused the same way without a box. A region ending exactly at the
// image's edge is taken.
TEST_F(StartupTest, UnusableLoopsAndCommandLinesAreRefused)
{
    const std::string good = Loop("good.dcm", {"--frames", "6", "--region", "2,2,42,40,0.1,0.1"});
    struct Case
    {
        const char* name;
        std::vector<std::string> loop;
        QStringList arguments;
        int boxes;
        // Whether its frames were queued for conversion (their layout read),
        // which the program's end then waits for.
        bool converts;
    } cases[] = {
        {"single frame", {"--frames", "1", "--region", "2,2,42,40,0.1,0.1"}, {}, 1, true},
        {"frame rate 0", {"--frames", "6", "--frame-rate", "0", "--region", "2,2,42,40,0.1,0.1"}, {}, 1, true},
        // Refused while its frames may still convert: the program's end
        // waits for the conversion instead of ending under it.
        {"frame rate 0, converting",
         {"--rows", "400", "--columns", "600", "--frames", "300", "--frame-rate", "0", "--region", "2,2,42,40,0.1,0.1"},
         {},
         1,
         true},
        {"no regions", {"--frames", "6"}, {}, 1, false},
        {"region past the width", {"--frames", "6", "--region", "2,2,101,40,0.1,0.1"}, {}, 1, false},
        {"region past the height", {"--frames", "6", "--region", "2,2,42,49,0.1,0.1"}, {}, 1, false},
        {"mode 4", {}, {"K", "4", "1", QString::fromStdString(good)}, 0, false},
        {"mode -1", {}, {"K", "-1", "1", QString::fromStdString(good)}, 0, false},
        {"follow-up count past the pairs", {}, {"K", "2", "1", "2", "0", QString::fromStdString(good)}, 0, false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        QStringList arguments = c.arguments;
        if (arguments.isEmpty())
            arguments = QStringList{"K", "0", "1", QString::fromStdString(Loop("bad" + std::to_string(n++) + ".dcm", c.loop))};
        const std::size_t logged = ConversionsWaitedFor();
        Start(arguments);
        EXPECT_EQ(WaitForExit(), 255) << c.name;
        EXPECT_EQ(m_strReceived, "K,K,Start failed.") << c.name;
        EXPECT_EQ(m_nBoxes, c.boxes) << c.name;
        EXPECT_EQ(ConversionsWaitedFor() - logged, c.converts ? 1u : 0u) << c.name << "\n" << LogText();
        Stop();
    }

    Start({"K", "0", "1", QString::fromStdString(Loop("edge.dcm", {"--frames", "6", "--region", "2,2,100,48,0.1,0.1"}))});
    EXPECT_TRUE(WaitForAnnouncement("K")) << m_strReceived.toStdString();
}
// A setting the program cannot open an exam without, or a folder of one
// that cannot be made: a box, the log naming the key and the file or the
// folder, the box's text (logged with the refusal) saying which setting is
// missing, and ",<key>,Start failed.".
TEST_F(StartupTest, AMissingSettingIsNamedInTheLogAndTheBox)
{
    const std::string loop = Loop("named.dcm", {"--frames", "6", "--region", "2,2,42,40,0.1,0.1"});
    const std::string config = m_Folder + "/envconfig.ini";
    std::ofstream(m_Temp.Path() + "/plain") << "a file, not a folder";
    struct Case
    {
        const char* name;
        std::string settings;
        std::string line;
        std::string box;
    } cases[] = {
        {"no frame folder", "UserDataPath=" + m_Temp.Path() + "/user\n",
         "Missing setting \"ExamFileTempDir\" in " + config,
         "Start refused: The setting \"ExamFileTempDir\" is missing from " + config},
        {"empty frame folder", "ExamFileTempDir=\nUserDataPath=" + m_Temp.Path() + "/user\n",
         "Missing setting \"ExamFileTempDir\" in " + config,
         "Start refused: The setting \"ExamFileTempDir\" is missing from " + config},
        {"no user folder", "ExamFileTempDir=" + m_Temp.Path() + "/root\n",
         "Missing setting \"UserDataPath\" in " + config,
         "Start refused: The setting \"UserDataPath\" is missing from " + config},
        {"frame folder under a file", "ExamFileTempDir=" + m_Temp.Path() + "/plain/root\nUserDataPath=" +
                                          m_Temp.Path() + "/user\n",
         "Folder " + m_Temp.Path() + "/plain/root of setting \"ExamFileTempDir\" cannot be made",
         "Start refused: The folder " + m_Temp.Path() + "/plain/root of the setting \"ExamFileTempDir\" cannot be made"},
    };
    for (const Case& c : cases)
    {
        WriteConfigText(c.settings);
        Start({"K", "0", "1", QString::fromStdString(loop)});
        EXPECT_EQ(WaitForExit(), 255) << c.name;
        const std::string output = m_Program.readAllStandardOutput().toStdString();
        EXPECT_NE(output.find(c.line), std::string::npos) << c.name << ": " << output;
        EXPECT_NE(output.find(c.box), std::string::npos) << c.name << ": " << output;
        EXPECT_EQ(output.find("doesn't contain information"), std::string::npos) << c.name;
        EXPECT_EQ(m_strReceived, "K,K,Start failed.") << c.name;
        EXPECT_EQ(m_nBoxes, 1) << c.name;
        Stop();
    }
    // Both given: the folders are made, owner-only, and the window opens
    // with every picture it names.
    WriteConfig("");
    Start({"K", "0", "1", QString::fromStdString(loop)});
    EXPECT_TRUE(WaitForAnnouncement("K")) << m_strReceived.toStdString();
    const auto perms = std::filesystem::status(m_Temp.Path() + "/root").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    const std::string output = m_Program.readAllStandardOutput().toStdString();
    EXPECT_EQ(output.find("Could not create pixmap"), std::string::npos) << output;
}
} // namespace

// A file of the exam the machine will not open (gone from under the
// launcher's list here, as another program can take it) is no file left
// out, alone or in a joint exam: the box (closed here) and the log say which
// file and why in the system's words, nothing of the exam opens and the
// launcher hears ",<key>,Start failed.", so that the user can open it
// again; never the verdict that the exam has no image description. Back in
// its place, the file opens.
TEST_F(StartupTest, AFileTheMachineWillNotOpenIsNamedAndTheExamOpensAgainWhole)
{
    const std::string kept = Loop("kept.dcm", {"--frames", "6", "--region", "2,2,42,40,0.1,0.1"});
    const std::string gone = m_Temp.Path() + "/gone.dcm";
    const QString joint = QString::fromStdString(m_Temp.Path() + "/{AB}.vave");
    const QStringList commandLines[] = {{"K", "0", "1", QString::fromStdString(gone)},
                                        {"K", "0", "1", joint, QString::fromStdString(kept),
                                         QString::fromStdString(gone)}};
    const std::string said = "Start refused: Velmora can't open this exam now: " + gone +
                             " could not be read: open: No such file or directory. Open the exam again.";
    for (const QStringList& arguments : commandLines)
    {
        const std::string name = arguments.join(' ').toStdString();
        Start(arguments);
        EXPECT_EQ(WaitForExit(), 255) << name;
        const std::string output = m_Program.readAllStandardOutput().toStdString();
        EXPECT_NE(output.find(said), std::string::npos) << name << ": " << output;
        EXPECT_EQ(output.find("doesn't contain information"), std::string::npos) << name;
        EXPECT_EQ(m_strReceived, "K,K,Start failed.") << name;
        EXPECT_EQ(m_nBoxes, 1) << name;
        // Nothing of the kept file was converted for an exam not opened.
        EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/root/kept.dcm_vave_tmp")) << name;
        Stop();
    }
    std::filesystem::copy_file(kept, gone);
    for (const QStringList& arguments : commandLines)
    {
        Start(arguments);
        EXPECT_TRUE(WaitForAnnouncement("K")) << m_strReceived.toStdString();
        EXPECT_EQ(m_nBoxes, 0);
        Stop();
    }
}
