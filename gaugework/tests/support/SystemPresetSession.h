#pragma once

// The system preset service over a real SQLite file, reached the way the
// running program reaches it: the framework's fake preset host, a preset
// service manager whose factory makes the system service with the tag
// definitions the test names, started (its database written with every
// default). Stored values are read back from the file with sqlite3. The
// test's thread is the main task while the session lives; the preset
// configuration and the main task are put back when it goes.

#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UPresetConfig.h"
#include "UPresetItemDef.h"
#include "UPresetMsg.h"
#include "UPresetServiceFactory.h"
#include "UPresetServiceManager.h"
#include "USystemDBService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
class SystemPresetSession
{
public:
    explicit SystemPresetSession(std::vector<UPresetItemDef> vec_defs)
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        for (const char* sz_title : {"Config", "System"})
        {
            m_host.Interface().m_vecVersions.emplace_back(sz_title);
        }
        UPresetConfig::Instance()->SetServiceFactory(new Factory(std::move(vec_defs)));
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        m_bStarted = m_pManager->Initialize();
    }
    ~SystemPresetSession()
    {
        m_pManager.reset();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }
    SystemPresetSession(const SystemPresetSession&) = delete;
    SystemPresetSession& operator=(const SystemPresetSession&) = delete;

    bool IsStarted() const { return m_bStarted; }
    USystemDBService* Service() const
    {
        return dynamic_cast<USystemDBService*>(m_pManager->GetService(USystemDBService::s_nObjectId));
    }
    // The stored value of a tag as sqlite3 quotes it, "" without a row.
    std::string StoredValue(int n_tag) const
    {
        const CliResult result = RunSqliteCli(
            Service()->GetCurrentFile(), "SELECT quote(NValue) FROM CommonData WHERE Tag = " + std::to_string(n_tag) + ";");
        return result.status == 0 ? result.output : "error: " + result.output;
    }

private:
    class Factory : public UPresetServiceFactory
    {
    public:
        explicit Factory(std::vector<UPresetItemDef> vec_defs) : m_vecDefs(std::move(vec_defs)) {}
        void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
        {
            out.push_back(new USystemDBService(p_parent, USystemDBService::s_nObjectId, m_vecDefs.data(),
                                               static_cast<int>(m_vecDefs.size()), 0));
        }

    private:
        std::vector<UPresetItemDef> m_vecDefs;
    };

    ScopedPresetHost m_host;
    std::unique_ptr<UPresetServiceManager> m_pManager;
    bool m_bStarted = false;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace meas_test
