#pragma once

// The folder a test window loads the service library from (a link to the
// built library beside the test's envconfig.ini), the test's dicom.ini on a
// free port (named through VELMORA_DICOM_INI for the scope), and every folder
// the configuration names inside the test's own temporary folder. Also the
// test's own handle on the library, to start it and to ask it what the
// window did.

#include "BoundedWait.h"
#include "XvfbServer.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace mate_test
{
inline int FreeLoopbackPort()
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

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Once the service has run, the library stays in the process after a stop
// and keeps the folder it was first loaded from. So the link lives in one
// folder for the whole process and each test writes its own envconfig.ini
// there; the service reads that file afresh at every start.
class SharedLibraryFolder
{
public:
    static const std::string& Path()
    {
        static const SharedLibraryFolder folder;
        return folder.m_Path;
    }

private:
    SharedLibraryFolder()
    {
        char pattern[] = "/tmp/storesvcmate_lib_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        m_Path = pattern;
        std::filesystem::create_symlink(STORESVC_LIBRARY_PATH, m_Path + "/libStoreSvc.so");
    }
    ~SharedLibraryFolder()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }

    std::string m_Path;
};

class ServiceFolder
{
public:
    ServiceFolder()
    {
        char pattern[] = "/tmp/storesvcmate_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
        {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        m_Root = pattern;
        EXPECT_FALSE(Library().empty()) << "no folder for the library";
        std::filesystem::create_directories(Db());
        std::filesystem::create_directories(Sources());
        m_Port = FreeLoopbackPort();
        WriteText(Library() + "/envconfig.ini", "[CONFIG]\n"
                                                "PatientDBPath=" + Db() + "\n"
                                                "DICOMStorageSCPPath=" + m_Root + "/landing\n"
                                                "DICOMLogPath=" + m_Root + "/dcmlog\n"
                                                "DICOMLogLevel=2\n"
                                                "ProductName=Velmora\n"
                                                "DcmPatTempDir=" + m_Root + "/pattemp\n"
                                                "SystemLogDir=" + m_Root + "/log\n");
        WriteText(m_Root + "/dicom.ini", "[Local]\r\nPort=" + std::to_string(m_Port) + "\r\nTimeout=2\r\n");
        m_pSettings = std::make_unique<ScopedEnvironmentVariable>("VELMORA_DICOM_INI", (m_Root + "/dicom.ini").c_str());
    }

    ~ServiceFolder()
    {
        m_pSettings.reset();
        std::error_code ec;
        std::filesystem::remove(Library() + "/envconfig.ini", ec);
        if (!m_Root.empty())
            std::filesystem::remove_all(m_Root, ec);
    }

    ServiceFolder(const ServiceFolder&) = delete;
    ServiceFolder& operator=(const ServiceFolder&) = delete;

    // The port the storage provider is configured to listen on.
    int Port() const { return m_Port; }
    std::string Library() const { return SharedLibraryFolder::Path(); }
    std::string LibraryFile() const { return Library() + "/libStoreSvc.so"; }
    std::string Db() const { return m_Root + "/db"; }
    std::string DbFile() const { return Db() + "/PatientArchive.db"; }
    // Where a test keeps the files it picks in the dialogs.
    std::string Sources() const { return m_Root + "/sources"; }

private:
    std::string m_Root;
    int m_Port = 0;
    std::unique_ptr<ScopedEnvironmentVariable> m_pSettings;
};

// The test's own reference on the library the window loads (the same
// loaded copy): starts the service and waits until it is up, and answers
// whether it runs. Stops the service and lets the library go at the end.
class ServiceHandle
{
public:
    explicit ServiceHandle(const std::string& library_file)
    {
        m_pHandle = ::dlopen(library_file.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(m_pHandle, nullptr) << ::dlerror();
        if (m_pHandle == nullptr)
            return;
        m_pfnIsRunning = reinterpret_cast<bool (*)()>(::dlsym(m_pHandle, "istDicomServiceRunning"));
        m_pfnStart = reinterpret_cast<bool (*)(void (*)(int))>(::dlsym(m_pHandle, "StartDicomService"));
        m_pfnStop = reinterpret_cast<bool (*)()>(::dlsym(m_pHandle, "StopDicomService"));
        EXPECT_TRUE(m_pfnIsRunning && m_pfnStart && m_pfnStop);
    }

    ~ServiceHandle()
    {
        if (m_pfnStop != nullptr)
            m_pfnStop();
        if (m_pHandle != nullptr)
            ::dlclose(m_pHandle);
    }

    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;

    bool Running() const { return m_pfnIsRunning != nullptr && m_pfnIsRunning(); }

    // Starts the service and waits, running the Qt events of this thread,
    // for its start callback, which must say it started.
    void StartAndWait()
    {
        ASSERT_NE(m_pfnStart, nullptr);
        s_Started.store(false);
        s_nStartValue.store(-1);
        m_pfnStart(&ServiceHandle::OnStarted);
        synctest::WaitUntil(
            [] {
                QCoreApplication::processEvents();
                return s_Started.load();
            },
            "the service's start callback");
        EXPECT_EQ(s_nStartValue.load(), 0) << "the start callback's value";
    }

private:
    static void OnStarted(int value)
    {
        s_nStartValue.store(value);
        s_Started.store(true);
    }

    void* m_pHandle = nullptr;
    bool (*m_pfnIsRunning)() = nullptr;
    bool (*m_pfnStart)(void (*)(int)) = nullptr;
    bool (*m_pfnStop)() = nullptr;
    static inline std::atomic<bool> s_Started{false};
    static inline std::atomic<int> s_nStartValue{-1};
};
} // namespace mate_test
