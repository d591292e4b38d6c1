#pragma once

// The DICOM manager on a test main task: the test's thread is the main task,
// a landed message manager (UMsgManager) makes one pass at a time while real
// peers (DCMTK's tools, the hostile Python peer) talk to the manager on
// 127.0.0.1 at a free port. Settings live in a temporary folder: dicom.ini
// (named by VELMORA_DICOM_INI) and envconfig.ini (bound to the environment
// configuration). Everything process-wide is put back at the end.

#include "DcmInterfaceFactory.h"
#include "DicomPeerSupport.h"
#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "IDcmPALFactory.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UDcmAppLog.h"
#include "UDcmToolKit.h"
#include "UDicomConfigure.h"
#include "UEnvironmentConfig.h"
#include "UMail.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace dicom_service_test
{
class DicomManagerHarness : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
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
        MainTaskTest::TearDown();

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
        const std::string listPath = temp / ("list" + std::to_string(++m_nLists) + ".txt");
        WriteFile(listPath, BatchList(files));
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
    bool m_bHadSettingsVariable = false;
    std::string m_strSavedSettingsVariable;
    std::shared_ptr<IDcmPALFactory> m_SavedPALFactory;
    int m_nPeers = 0;
    int m_nLists = 0;
};
} // namespace dicom_service_test
