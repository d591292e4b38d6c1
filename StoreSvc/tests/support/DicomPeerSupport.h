#pragma once

// What the storage service's DICOM tests and benchmarks share without
// GoogleTest: a free port of 127.0.0.1, outside programs run beside the main
// task from an argument vector (TCP_NODELAY=1 in their environment), whole
// files, the main task's message loop that never idles, and the receiver of
// message 30236 in place of the storage architecture.

#include "BackgroundProgram.h"
#include "CStringFunctions.h"
#include "UDicomManager.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

// The whole file, read a buffer at a time (a character at a time, the
// unoptimised tests take seconds for a large thumbnail); empty when absent.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The --batch list of the DICOM generators: one line per file, each option
// in single quotes as a shell reads it.
inline std::string BatchList(const std::vector<std::vector<std::string>>& files)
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
    return list;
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

// A DCMTK tool or other peer beside the main task, with TCP_NODELAY=1 in its
// environment like the DICOM side of the service.
class PeerProcess : public BackgroundProgram
{
public:
    PeerProcess(const std::vector<std::string>& args, const std::string& outputPath)
        : BackgroundProgram(args, outputPath, {"TCP_NODELAY=1"})
    {
    }
};

// dcmdump of a file, its meta header left out; a text naming the failure
// when dcmdump does not read it. dcmdump's output goes to `outputPath`
// (beside the file when empty).
inline std::string DatasetDump(const std::string& path, const std::string& outputPath = "")
{
    PeerProcess dump({"dcmdump", "-q", "+L", "+U8", path}, outputPath.empty() ? path + ".dump" : outputPath);
    if (dump.Wait() != 0)
        return "dcmdump failed on " + path + ": " + dump.Output();
    std::istringstream lines(dump.Output());
    std::string line, kept;
    bool inDataset = false;
    while (std::getline(lines, line))
    {
        if (line.rfind("# Dicom-Data-Set", 0) == 0)
            inDataset = true;
        if (inDataset)
            kept += line + "\n";
    }
    return kept;
}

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

} // namespace dicom_service_test
