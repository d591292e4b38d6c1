// A host of the storage service that is a Qt program: it makes its own
// QCoreApplication before it loads the library by path, reads the commands
// of the test protocol (UStoreSvcHostProtocol.h, with the hosts' own of
// UStoreSvcHostSession.h) from standard input inside its running event
// loop, and runs each of them on its main thread.
//
//   StoreSvcQtHost <library path>
//
// One command more:
//   qtapp    "ret qtapp <tid> <thread-name> <made> <same> <main>": how many
//            core applications were constructed in the process since the
//            host made its own (1 while only the host's exists), whether the
//            current instance is still the host's, and whether it still
//            belongs to the main thread
// "exit" (or end of input) leaves the event loop and returns from main
// without calling StopDicomService.
//
// When the host's application goes (from Qt's post-routines, the host's
// registered before any of the library's, so it runs after them), the host
// runs "echo application-ends" and then "running": what the service's state
// is at the last moment the application still exists.

#include "UStoreSvcHostSession.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{
// Counts every QCoreApplication construction: Qt calls the routine at once
// for the one that exists and again from each later constructor.
std::atomic<int> g_nAppsMade{0};

void CountApplication()
{
    ++g_nAppsMade;
}

UStoreSvcHostSession* g_pSession = nullptr;

void ReportApplicationEnd()
{
    if (g_pSession == nullptr)
        return;
    g_pSession->Run("echo application-ends");
    g_pSession->Run("running");
}

class QtHost
{
public:
    QtHost(QCoreApplication& app, UStoreSvcHostSession& session)
        : m_App(app), m_Session(session), m_Input(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&m_Input, &QSocketNotifier::activated, [this] { ReadInput(); });
    }

private:
    void ReadInput()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
        {
            Quit();
            return;
        }
        m_Pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t newline;
        while (!m_bQuitting && (newline = m_Pending.find('\n')) != std::string::npos)
        {
            const std::string line = m_Pending.substr(0, newline);
            m_Pending.erase(0, newline + 1);
            Run(line);
        }
    }

    void Run(const std::string& line)
    {
        if (line == "qtapp" || line == "qtapp\r")
        {
            QCoreApplication* current = QCoreApplication::instance();
            const bool same = current == &m_App;
            const bool main = current != nullptr && current->thread() == QThread::currentThread();
            UStoreSvcHostProtocol::Emit("ret qtapp " + UStoreSvcHostProtocol::ThisThread() + " " +
                                        std::to_string(g_nAppsMade.load()) + " " + (same ? "1" : "0") + " " +
                                        (main ? "1" : "0"));
        }
        else if (!m_Session.Run(line))
            Quit();
    }

    void Quit()
    {
        m_bQuitting = true;
        m_Input.setEnabled(false);
        m_App.quit();
    }

    QCoreApplication& m_App;
    UStoreSvcHostSession& m_Session;
    QSocketNotifier m_Input;
    std::string m_Pending;
    bool m_bQuitting = false;
};
} // namespace

int main(int argc, char** argv)
{
    // Outlives the application, so that its end can still be reported.
    std::unique_ptr<UStoreSvcHostSession> session;
    QCoreApplication app(argc, argv);
    qAddPreRoutine(&CountApplication);
    qAddPostRoutine(&ReportApplicationEnd);
    session = UStoreSvcHostSession::Load(argc >= 2 ? argv[1] : nullptr);
    if (!session)
        return 2;
    g_pSession = session.get();
    QtHost host(app, *session);
    return app.exec();
}
