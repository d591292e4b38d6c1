#pragma once

// The OB table database service over a real SQLite preset file: a fake
// preset host (the framework's test host), the service created as the host
// would create it, its current database made with the service's tables and
// the rows a test puts in before the service starts. The test's thread is
// the main task; everything process-wide is put back when the fixture goes.

#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMail.h"
#include "UMeasPresetSvrCreater.h"
#include "UOBTableDBService.h"
#include "UPresetTableDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace ob_preset_test
{
// Makes the service's tables in a database file, as the framework does.
inline void CreateServiceTables(UOBTableDBService& service, const std::string& str_file)
{
    std::filesystem::create_directories(std::filesystem::path(str_file).parent_path());
    UDBSession session(str_file.c_str());
    for (UPresetTableDef* p_table : service.GetTableDefs())
        ASSERT_TRUE(session.CreateTable(p_table->GetTable()));
}

inline long long SendTo(int n_id, int n_msg, const void* p_payload, short n_wparam = 0)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_id, n_msg, n_wparam, static_cast<long long>(reinterpret_cast<std::intptr_t>(p_payload)));
}

class ObPresetServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
    }
    void TearDown() override
    {
        delete m_pService;
        m_pService = nullptr;
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    // Makes the preset file with the test's rows, then creates and
    // initialises the service.
    void StartOb(const std::string& str_sql = "")
    {
        m_pService = dynamic_cast<UOBTableDBService*>(UMeasPresetSvrCreater::CreateOBTableDBService(nullptr));
        ASSERT_NE(m_pService, nullptr);
        m_strObDb = m_pService->GetCurrentFile();
        CreateServiceTables(*m_pService, m_strObDb);
        if (!str_sql.empty())
        {
            CliResult r = RunSqliteCli(m_strObDb, str_sql);
            ASSERT_EQ(r.status, 0) << r.output;
        }
        ASSERT_TRUE(m_pService->Initialize());
    }

    std::string ObQuery(const std::string& str_sql, const std::string& str_file = "")
    {
        CliResult r = RunSqliteCli(str_file.empty() ? m_strObDb : str_file, str_sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }

    ScopedPresetHost m_obHost;
    std::string m_strObDb;
    UOBTableDBService* m_pService = nullptr;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace ob_preset_test
