#pragma once

// A preset service for the tests: its current and factory databases are
// the files the test names, and the protected registry and data access are
// open to the test.

#include "UDBSession.h"
#include "UPresetService.h"

#include <string>
#include <vector>

class PresetTestService : public UPresetService
{
public:
    PresetTestService(UObject* p_parent, int n_id, const char* sz_title = "Test", int n_type = 0)
        : UPresetService(p_parent, n_id, sz_title, n_type)
    {
    }

    // Opens the service's session on a file, replacing an earlier one.
    bool OpenSession(const std::string& path)
    {
        delete m_pSession;
        m_pSession = new UDBSession(path.c_str());
        return m_pSession->IsDBOpenSuccess();
    }
    void CloseSession()
    {
        delete m_pSession;
        m_pSession = nullptr;
    }
    UDBSession* Session() { return m_pSession; }

    std::string GetCurrentFile() override { return m_strCurrentFile; }
    std::string GetFactoryFile() override { return m_strFactoryFile; }
    std::string m_strCurrentFile;
    std::string m_strFactoryFile;

    using UPresetService::AddMsgHandler;
    using UPresetService::AddTableDef;
    using UPresetService::AddTableInstruct;
    using UPresetService::SavePresetData;
    using UPresetService::SetCurVersion;
    using UPresetService::SetTableVersion;
    using UPresetService::UpdatePresetData;
};
