#pragma once

#include "ZufGuiExport.h"

#include <atomic>
#include <string>
#include <sys/types.h>

class UFopThread;

// The client of one report conversion server: a program on a Java run time
// that listens on a fixed loopback port, greets every connection with
// "Connected", carries out one command line and answers "Successful" when
// it succeeded. Every call opens its own connection and closes it before it
// returns, so calls from several threads are independent connections to the
// same server; a call blocks until the server has answered.
//
// Commands are one line without its line end, in UTF-8, with paths in
// double quotes (QuotePath).
class ZUF_GUI_EXPORT UFopClient
{
public:
    // Sends the command and a line feed over a new connection; true when
    // the server answers "Successful", alone or with "\n" or "\r\n" after
    // it, in the first receive. False at once, nothing sent, when no server
    // greets on the port.
    bool RunFop(const std::string& command);
    // Asks a server that greets on the port to stop ("-quit").
    void ShutDownFopServer();
    // Once per client: starts the thread "FopThread", which stops a server
    // still greeting on the port, starts a new one and, for the front client,
    // warms it up with the example report. Returns at once. Programs call
    // it for each client from one thread.
    void InitFopServer();

    // The start-up thread; null before InitFopServer.
    UFopThread* GetFopThread() const { return m_pFopThread; }
    // The server process the start-up thread started; 0 before, or when it
    // could not be started.
    pid_t GetServerProcess() const { return m_nServerPid.load(); }

    // The command-line form of a path: converted from the process code page
    // to UTF-8 and put in double quotes. False when the path holds a double
    // quote or a line end, which would end the path early or the command
    // line, or cannot be converted.
    static bool QuotePath(const std::string& path, std::string& quoted);
    // A location of the GUI library's environment configuration, which
    // names the server, its files and the report folders; empty when it
    // names none.
    static std::string ConfigLocation(const char* key);
    // The copy of a path that the partition translator hands back.
    static std::string TransferredPath(const std::string& path);

    static constexpr int kFrontPort = 9529;
    static constexpr int kBackPort = 9530;

protected:
    explicit UFopClient(int port);
    // Ends a wait of the start-up thread for its server and joins the
    // thread.
    ~UFopClient();
    UFopClient(const UFopClient&) = delete;
    UFopClient& operator=(const UFopClient&) = delete;

    // True when a server greets on the port.
    bool IsRunning();
    // Starts the server process from the start script "FOP_BAT", given the
    // configuration "FOP_CONFIG" and the port, then warms it up.
    void StartFopProcess();
    // The front client's warm-up: the example report of "FOP_EXAMPLE_IMAGE_XML",
    // showing the picture "FOP_EXAMPLE_IMAGE", turned into an area-tree file
    // with the standard template's style sheet once the server greets; then
    // the server's priority is raised. The back client does nothing here.
    void PreRunFop();

    int m_serverPort;
    UFopThread* m_pFopThread;

private:
    friend class UFopThread;

    // Polls the port once a second until a server greets: false once the
    // process this client started has ended (or none was started) or the
    // client is being destroyed.
    bool WaitForServer();
    // True when the started process has ended (it is then collected).
    bool ServerEnded();

    std::atomic<pid_t> m_nServerPid{0};
};
