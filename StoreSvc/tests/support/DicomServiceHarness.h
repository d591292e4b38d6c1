#pragma once

// The DICOM manager on a test main task: the test's thread is the main task,
// a landed message manager (UMsgManager) makes one pass at a time while real
// peers (DCMTK's tools, the hostile Python peer) talk to the manager on
// 127.0.0.1 at a free port. Settings live in a temporary folder: dicom.ini
// (named by VELMORA_DICOM_INI) and envconfig.ini (bound to the environment
// configuration). Everything process-wide is put back at the end.

#include "CStringFunctions.h"
#include "DcmInterfaceFactory.h"
#include "FileTestSupport.h"
#include "IDcmPALFactory.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UDcmAppLog.h"
#include "UDcmToolKit.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "UEnvironmentConfig.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dicom_service_test
{
// A bound no correct run comes near; reaching it fails the test.
constexpr auto kMustHappen = std::chrono::seconds(60);

inline const char* const kPython = "/usr/bin/python3";

inline std::string MakeDicomTool()
{
    return std::string(TEST_DATA_DIR) + "/../../../outside/dicom/tests/data/make_dicom.py";
}

inline std::string HostilePeer()
{
    return std::string(TEST_DATA_DIR) + "/hostile_peer.py";
}

// A port of 127.0.0.1 that nothing listens on now.
inline int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The regular files directly inside a folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// An outside program (looked up on PATH) started from an argument vector,
// its standard output and error going to a file, with TCP_NODELAY=1 in its
// environment.
class PeerProcess
{
public:
    PeerProcess(const std::vector<std::string>& args, const std::string& outputPath) : m_OutputPath(outputPath)
    {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = {"TCP_NODELAY=1"};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("TCP_NODELAY=", 0) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (::posix_spawnp(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~PeerProcess()
    {
        if (m_Pid > 0 && !m_bDone)
        {
            ::kill(m_Pid, SIGKILL);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    // True once the program has ended; its exit code then in `code` (-1
    // when it did not end normally).
    bool Ended()
    {
        if (m_Pid <= 0 || m_bDone)
            return true;
        int status = 0;
        if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid)
            return false;
        m_bDone = true;
        m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // Waits for the end (for programs that need no serving meanwhile).
    int Wait()
    {
        if (m_Pid > 0 && !m_bDone)
        {
            int status = 0;
            if (::waitpid(m_Pid, &status, 0) == m_Pid)
                m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_bDone = true;
        }
        return Code();
    }
    int Code() const { return m_Pid <= 0 ? -1 : m_nCode; }
    std::string Output() const { return ReadFile(m_OutputPath); }

private:
    std::string m_OutputPath;
    pid_t m_Pid = -1;
    bool m_bDone = false;
    int m_nCode = -1;
};

// The message loop of the test main task, which never idles the thread.
class TestMainLoop : public UMsgManager
{
public:
    TestMainLoop() : UMsgManager(nullptr, 0x1000001, false) {}
    bool SetSuspending(bool) override { return false; }
};

// The receiver of 30236 in place of the storage architecture: notes each
// path and frees its text, as the receiver must.
class ReceivedFiles : public UObject
{
public:
    static constexpr int kId = 0x1000300;
    ReceivedFiles() : UObject(nullptr, kId) { SubscribeMessage(UDicomManager::MSG_FILE_RECEIVED); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message != UDicomManager::MSG_FILE_RECEIVED)
            return;
        char* path = reinterpret_cast<char*>(static_cast<intptr_t>(msg->LParam));
        paths.emplace_back(path != nullptr ? path : "");
        ReleaseStrArr(path);
    }
    std::vector<std::string> paths;
};

// Notes every 30235 that reaches the manager's id through the pipe.
class ServiceRequests : public UObject
{
public:
    static constexpr int kId = 0x1000301;
    ServiceRequests() : UObject(nullptr, kId) { SubscribeMessage(UDicomManager::MSG_SERVICE_NETWORK); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == UDicomManager::MSG_SERVICE_NETWORK)
            ++count;
    }
    int count = 0;
};

class DicomManagerHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        UMsgManager::ResetForTesting();
        m_pPipe = OS_Create_Pipe(80, sizeof(UMessage));
        RudevUrudev::SetPipeInfoToMainTask(m_pPipe);
        loop = std::make_unique<TestMainLoop>();
        received = std::make_unique<ReceivedFiles>();
        requests = std::make_unique<ServiceRequests>();

        const char* saved = std::getenv(UDicomConfigure::kSettingsVariable);
        m_bHadSettingsVariable = saved != nullptr;
        if (saved != nullptr)
            m_strSavedSettingsVariable = saved;
        m_SavedPALFactory = IDcmPALFactory::m_spPALFactory.load();

        port = FreeLoopbackPort();
        ASSERT_NE(port, 0);
        landing = temp / "landing";
        logFolder = temp / "log";
        patTemp = temp / "pattemp";
        std::filesystem::create_directories(patTemp);
        dicomIni = temp / "dicom.ini";
        envConfig = temp / "envconfig.ini";
        ::setenv(UDicomConfigure::kSettingsVariable, dicomIni.c_str(), 1);
        WriteDicomIni({});
        WriteEnvConfig({{"DICOMStorageSCPPath", landing},
                        {"DICOMLogPath", logFolder},
                        {"DICOMLogLevel", "2"},
                        {"DcmPatTempDir", patTemp}});
        Configure();
    }

    void TearDown() override
    {
        manager.reset();
        DrainPipe();
        requests.reset();
        received.reset();
        loop.reset();
        RudevUrudev::SetPipeInfoToMainTask(nullptr);
        OS_Delete_Pipe(m_pPipe);
        UMsgManager::ResetForTesting();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);

        if (m_bHadSettingsVariable)
            ::setenv(UDicomConfigure::kSettingsVariable, m_strSavedSettingsVariable.c_str(), 1);
        else
            ::unsetenv(UDicomConfigure::kSettingsVariable);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UDcmAppLog::GetInstance()->SetLogFolder("");
        UDcmAppLog::GetInstance()->SetLogLevel(0);
        UDcmToolKit::SetWLQueryResultCharaset("");
        UDcmToolKit::SetQRQueryResultCharaset("");
        DcmInterfaceFactory::WithholdForTesting(false, false);
        IDcmPALFactory::m_spPALFactory.store(m_SavedPALFactory);
    }

    // dicom.ini: AE title "Velmora" (the application name) unless given,
    // the free port, Timeout 2 s and the log folder, then `extra` lines.
    void WriteDicomIni(const std::map<std::string, std::string>& local, const std::string& extra = "")
    {
        std::map<std::string, std::string> keys = {{"Port", std::to_string(port)}, {"Timeout", "2"}};
        for (const auto& [key, value] : local)
            keys[key] = value;
        std::string text = "[Local]\r\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\r\n";
        text += "[Log]\r\nFolder=" + logFolder + "\r\n" + extra;
        WriteFile(dicomIni, text);
    }

    // envconfig.ini with these CONFIG keys, bound afresh.
    void WriteEnvConfig(const std::map<std::string, std::string>& keys)
    {
        std::string text = "[CONFIG]\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\n";
        WriteFile(envConfig, text);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(envConfig.c_str());
    }

    // What the architecture does before it builds a manager.
    void Configure() { UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104); }

    void Pump() { loop->Process(); }

    // Makes passes until the condition holds; false (and a failure) when it
    // never does.
    bool PumpUntil(const std::function<bool()>& condition, const char* what)
    {
        const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ADD_FAILURE() << "never happened: " << what;
                return false;
            }
            loop->Process();
            std::this_thread::yield();
        }
        return true;
    }

    // Runs a peer to its end while the main task serves; its exit code, and
    // its output in `output`.
    int RunPeer(const std::vector<std::string>& args, std::string* output = nullptr)
    {
        PeerProcess peer(args, temp / ("peer" + std::to_string(++m_nPeers) + ".txt"));
        EXPECT_TRUE(peer.Started()) << args.front();
        PumpUntil([&] { return peer.Ended(); }, args.front().c_str());
        if (output != nullptr)
            *output = peer.Output();
        return peer.Code();
    }

    // A DCMTK tool calling "Velmora" at our port: its options, then the
    // peer, then its files.
    std::vector<std::string> Peer(const std::string& tool, std::vector<std::string> options = {},
                                  const std::vector<std::string>& files = {})
    {
        std::vector<std::string> args = {tool, "-aec", "Velmora"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("127.0.0.1");
        args.push_back(std::to_string(port));
        args.insert(args.end(), files.begin(), files.end());
        return args;
    }

    std::vector<std::string> Hostile(const std::string& mode, std::vector<std::string> args = {},
                                     const std::string& called = "Velmora")
    {
        std::vector<std::string> all = {kPython, HostilePeer(), std::to_string(port), called, mode};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    // Writes fixtures with make_dicom.py (one run, a --batch list).
    bool MakeDicoms(const std::vector<std::vector<std::string>>& files)
    {
        std::string list;
        for (const auto& options : files)
        {
            for (const auto& option : options)
            {
                std::string quoted = "'";
                for (char c : option)
                    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
                list += quoted + "' ";
            }
            list += "\n";
        }
        const std::string listPath = temp / ("list" + std::to_string(++m_nLists) + ".txt");
        WriteFile(listPath, list);
        PeerProcess tool({kPython, MakeDicomTool(), "--batch", listPath}, listPath + ".out");
        return tool.Wait() == 0;
    }

    std::string LogText() const { return ReadFile(UDcmAppLog::GetInstance()->GetLogFilePath()); }

    // The records still in the pipe are taken out; the texts of unread file
    // messages are freed.
    void DrainPipe()
    {
        UMessage record{};
        int length = 0;
        while (OS_Receive_From_Pipe(m_pPipe, &record, sizeof record, &length, 0) == 0)
        {
            if (record.Message == UDicomManager::MSG_FILE_RECEIVED)
                ReleaseStrArr(reinterpret_cast<char*>(static_cast<intptr_t>(record.LParam)));
        }
    }

    ScopedTempDir temp;
    int port = 0;
    std::string landing, logFolder, patTemp, dicomIni, envConfig;
    std::unique_ptr<TestMainLoop> loop;
    std::unique_ptr<ReceivedFiles> received;
    std::unique_ptr<ServiceRequests> requests;
    std::unique_ptr<UDicomManager> manager;
    void* m_pPipe = nullptr;

private:
    uint32_t m_SavedMainTask = 0;
    bool m_bHadSettingsVariable = false;
    std::string m_strSavedSettingsVariable;
    std::shared_ptr<IDcmPALFactory> m_SavedPALFactory;
    int m_nPeers = 0;
    int m_nLists = 0;
};
} // namespace dicom_service_test
