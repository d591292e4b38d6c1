/*
 * Sends commands to a report conversion server over short loopback connections, and starts that
 * server in the background. InitFopServer creates a thread that calls back into StartFopProcess,
 * which launches the process, stores its id and goes on to PreRunFop on the same thread. The id is
 * atomic because that thread writes it while others may read it through GetServerProcess. RunFop
 * uses none of this state except the port, so it talks to whichever server greets there.
 */
#include "UFopClient.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFopClientSocket.h"
#include "UFopLocalPathToURI.h"
#include "UFopThread.h"
#include "UFsObj.h"
#include "UGlobalCharsetCodec.h"
#include "UPartContainer.h"
#include "UPathTool.h"
#include "UProcessLauncher.h"
#include "UReportProcess.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufBaseDataExchangeCenter.h"
#include "UZufGuiConfigManager.h"

#include <cerrno>
#include <memory>
#include <sys/wait.h>

namespace
{
// Works on a copy because ComposeDir extends its first argument in place. With `second` left
// empty, `first` is the last part of the path.
std::string FopComposed(const std::string& folder, const char* first, const char* second = "")
{
    std::string path = folder;
    UPathTool::ComposeDir(path, first, second, "");
    return path;
}
} // namespace

UFopClient::UFopClient(int port) : m_serverPort(port), m_pFopThread(nullptr)
{
    // The process-wide clients join their start-up thread at exit, which
    // logs: the log is made first, so that it goes after them.
    USysLog::Instance();
}

UFopClient::~UFopClient()
{
    if (m_pFopThread == nullptr)
        return;
    // Stop comes before End: it makes a Pause in WaitForServer return false at once, so the join
    // does not last until the server greets or ends. The server process itself is not told to quit
    // here.
    m_pFopThread->Stop();
    m_pFopThread->End();
    delete m_pFopThread;
    m_pFopThread = nullptr;
}

bool UFopClient::RunFop(const std::string& command)
{
    UFopClientSocket socket;
    if (!socket.Connect(m_serverPort))
    {
        USysLog::Instance()->Error(
            "zuvavir.zuf.gui", UStrLogItem("UFopClient::RunFop: Connect Failed, m_serverPort is: %d\n", m_serverPort));
        return false;
    }
    const std::string line = command + "\n";
    int sent = 0;
    socket.Write(line.data(), static_cast<int>(line.size()), sent, 300, TRANSFER_TIME_LIMITED);
    const std::string answer = socket.ReceiveText();
    socket.Close();
    // The whole text must match: "Successful" with anything else after it counts as failure, and
    // so does the empty text that ReceiveText gives for a failed receive.
    return answer == "Successful" || answer == "Successful\n" || answer == "Successful\r\n";
}

bool UFopClient::IsRunning()
{
    // A bare connection is not enough: Connect also checks the greeting, so another program
    // listening on this port does not count as a running server.
    UFopClientSocket socket;
    const bool greeted = socket.Connect(m_serverPort);
    socket.Close();
    return greeted;
}

void UFopClient::ShutDownFopServer()
{
    // Probing first keeps RunFop from logging an error when no server is there. The "-quit" then
    // travels over a second connection.
    if (IsRunning())
        RunFop("-quit");
}

void UFopClient::InitFopServer()
{
    // The pointer doubles as the once-only mark. It stays set even when the server could not be
    // started, so a later call does not try again.
    if (m_pFopThread != nullptr)
        return;
    // The configuration readers are made on this thread; the start-up
    // thread only reads them.
    UZufGuiConfigManager::GetEnvironmentConfig();
    UZufBaseDataExchangeCenter::Instance()->GetSystemLogDir();
    m_pFopThread = new UFopThread;
    // Must be set before Start, because the thread's body uses the client from its first line.
    m_pFopThread->m_fopClient = this;
    m_pFopThread->Start("FopThread", 0);
}

std::string UFopClient::ConfigLocation(const char* key)
{
    const char* value = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
    return value != nullptr ? value : std::string();
}

std::string UFopClient::TransferredPath(const std::string& path)
{
    char* copy = nullptr;
    if (!UPartContainer::instance()->TransferPath(path.c_str(), &copy))
        return path;
    // On success the array belongs to this function; it is freed after its text has been copied
    // into the result.
    std::unique_ptr<char[]> owned(copy);
    return owned.get();
}

bool UFopClient::QuotePath(const std::string& path, std::string& quoted)
{
    // Checked before anything is converted; on false, `quoted` keeps its old value. The quotes
    // hold a path with blanks together: /tmp/a b.xml is sent as "/tmp/a b.xml". An empty path
    // gives just the two quotes.
    if (path.find_first_of("\"\r\n") != std::string::npos)
        return false;
    std::string utf8;
    if (!path.empty() && !UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8, path))
        return false;
    quoted = "\"" + utf8 + "\"";
    return true;
}

void UFopClient::StartFopProcess()
{
    const std::vector<std::string> args = {ConfigLocation("FOP_BAT"), "-c", ConfigLocation("FOP_CONFIG"), "-port",
                                           std::to_string(m_serverPort)};
    UReportProcess::Options options;
    // The port in the name gives each server its own log, such as FopServer_9529.log for the front
    // one. Without an existing log folder no output file is set.
    const char* logs = UZufBaseDataExchangeCenter::Instance()->GetSystemLogDir();
    if (logs != nullptr && logs[0] != '\0' && UFsObj().IsDirExist(logs))
        options.outputFile = FopComposed(logs, ("FopServer_" + std::to_string(m_serverPort) + ".log").c_str());
    options.appendOutput = true;
    options.newSession = true;
    const pid_t pid = UReportProcess::Start(args, options);
    // A failed start is stored as 0, which ServerEnded reads as ended, so WaitForServer gives up
    // after one unanswered probe. The id must be stored before PreRunFop, which relies on it.
    m_nServerPid.store(pid > 0 ? pid : 0);
    PreRunFop();
}

void UFopClient::PreRunFop()
{
    if (m_serverPort != kFrontPort)
        return;
    const std::string styleSheet =
        FopComposed(ConfigLocation("STD_TPT_REPORT_TEMPLATE"), "toFoXsl", "reporttemplate.xsl");
    const std::string picture = ConfigLocation("FOP_EXAMPLE_IMAGE");
    const std::string exampleSource = ConfigLocation("FOP_EXAMPLE_IMAGE_XML");
    const std::string tempFolder = ConfigLocation("TEMP_REPORT_PATH");

    UFsObj fs;
    UFileUtil files;
    bool folderThere = fs.IsDirExist(tempFolder.c_str());
    if (!folderThere)
        folderThere = files.RecurBuildDir(tempFolder.c_str());
    const std::string example = FopComposed(tempFolder, "example.xml");
    // The steps below rewrite the example in place, so each warm-up begins with a new copy and
    // leaves the configured source alone. CopyOneFile takes the destination first.
    files.DelFile(example.c_str(), nullptr);
    if (!folderThere || !files.CopyOneFile(example.c_str(), exampleSource.c_str(), nullptr, nullptr))
        return;

    const std::string exampleFile = TransferredPath(example);
    const std::string sheetFile = TransferredPath(styleSheet);
    const std::string pictureFile = TransferredPath(picture);
    {
        // The block ends the parser, and with it the document, before ConvertFile opens the same
        // file again.
        UXMLParser parser;
        UXmlDocument* document = parser.Parse(exampleFile.c_str()) ? parser.GetDocument() : nullptr;
        if (document == nullptr)
            return;
        UXmlElement* root = document->GetRootNode();
        UXmlNodeList* children = root->GetChildNodes();
        for (uint64_t i = 0; children != nullptr && i < children->GetCount(); ++i)
        {
            UXmlNode* child = children->GetNode(static_cast<int32_t>(i));
            // Only direct children of the root are looked at; a "uspicture" nested deeper keeps
            // its path.
            if (child->GetNodeName() != "uspicture")
                continue;
            UXmlNodeList* parts = child->GetChildNodes();
            for (uint64_t k = 0; parts != nullptr && k < parts->GetCount(); ++k)
            {
                UXmlNode* part = parts->GetNode(static_cast<int32_t>(k));
                // Text nodes, such as the white space between elements, cannot carry attributes.
                if (part->GetNodeName() != "#text")
                    part->SetAttribute("src", pictureFile.c_str());
            }
        }
        UXMLWriter().Write(document, exampleFile.c_str());
    }
    UFopLocalPathToURI().ConvertFile(exampleFile);

    std::string xml, xsl, output;
    if (!QuotePath(exampleFile, xml) || !QuotePath(sheetFile, xsl) ||
        !QuotePath(TransferredPath(FopComposed(tempFolder, "example_if.xml")), output))
        return;
    const std::string command = "-q -xml " + xml + " -xsl " + xsl + " -if " + output;
    // The wait comes last, so the files are prepared while the server is still starting up.
    if (!WaitForServer())
        return;
    RunFop(command);
    UProcessLauncher::SetPriority(m_nServerPid.load(), UProcessLauncher::Priority::High);
}

bool UFopClient::ServerEnded()
{
    const pid_t pid = m_nServerPid.load();
    if (pid <= 0)
        return true;
    int status = 0;
    // WNOHANG makes this a poll: 0 comes back while the process runs, its id once when it has
    // ended. Later calls get ECHILD, which also counts as ended, so the answer stays true.
    const pid_t rc = ::waitpid(pid, &status, WNOHANG);
    // Collected here, or no child of ours any more.
    return rc == pid || (rc < 0 && errno == ECHILD);
}

bool UFopClient::WaitForServer()
{
    // The port is probed before the process is checked, so a server that already greets costs no
    // pause. Needs m_pFopThread, whose Pause turns false as soon as the destructor calls Stop.
    while (!IsRunning())
    {
        if (ServerEnded() || !m_pFopThread->Pause(1000))
            return false;
    }
    return true;
}
