#pragma once

// The breast mass tests: the definition graph with the size and position
// items of tests/data/keen/breast-mass-items.sql (made once per suite) and
// a live measurement store registered as the open exam's. Stored analysis
// rows are read back with sqlite3 from a copy of the store written to a
// file.

#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "SqliteFileTestSupport.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keen_test
{
class BreastMassFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"keen/breast-mass-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        m_pDB = new UDBInterface(m_pLive);
    }
    void TearDown() override
    {
        delete m_pDB;
        m_pDB = nullptr;
        // The data manager owns the live store.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = nullptr;
        MeasDefFixture::TearDown();
    }

    // Leaves the exam without a measurement store.
    void DropStore()
    {
        delete m_pDB;
        m_pDB = nullptr;
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = nullptr;
    }

    int ItemId(const std::string& str_unique_name) { return Manager()->GetIdByUniqueName(str_unique_name); }
    void StoreValue(const std::string& str_unique_name, float f_value, const std::string& str_qualifier,
                    int n_index = 0)
    {
        const int n_id = ItemId(str_unique_name);
        ASSERT_GT(n_id, 0) << str_unique_name;
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_id, n_index, 3002, f_value, 2, str_qualifier));
    }
    void StoreAnalysis(int n_item, const std::string& str_qualifier, const std::string& str_value)
    {
        ASSERT_TRUE(m_pLive->SaveAnalysisData(str_value, std::to_string(n_item), str_qualifier));
    }
    // The stored text of an item of left mass 1, "(none)" without one.
    std::string Stored(int n_item, const std::string& str_qualifier = "Loc=Left;MassNo=1")
    {
        std::string str_value;
        if (!m_pLive->GetAnalysisData(str_value, std::to_string(n_item), str_qualifier))
            return "(none)";
        return str_value;
    }
    // The analysis rows of the live store, "item|qualifier|text" a line,
    // as sqlite3 reads them from a copy written to a file.
    std::string AnalysisRows()
    {
        const std::string str_file = m_folder.File("dump-" + std::to_string(++m_nDumps) + ".db");
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(m_pLive, str_file.c_str()));
        return SqliteCli(str_file, "SELECT ItemId, Qualifier, StrValue FROM MeasAnalysis ORDER BY ItemId, Qualifier;");
    }

    UDBMeasManage* m_pLive = nullptr;
    UDBInterface* m_pDB = nullptr;
    int m_nDumps = 0;
};

// A single choice as stored: the value in the high 16 bits, the edited
// mark in the low ones.
inline int Packed(int n_value, int n_mark)
{
    return static_cast<int>((static_cast<uint32_t>(n_value) << 16) | static_cast<uint32_t>(n_mark));
}
} // namespace keen_test
