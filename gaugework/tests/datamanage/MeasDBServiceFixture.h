#pragma once

// A measurement store file in a temporary folder, opened through the
// database service, over the definition graph fixture plus the items of
// store/service.sql. sqlite3 reads the file back.

#include "MeasDefFixture.h"
#include "UMeasDBService.h"
#include "UUnivMeasData.h"

#include <cstdio>
#include <memory>
#include <string>

// The service's private operations, for the tests.
struct UMeasDBServiceTestAccess
{
    static UDBSession* Session(UMeasDBService& service) { return service.m_pSession; }
    static bool UpdateItemInfo(UMeasDBService& service, int n_item) { return service.UpdateItemInfo(n_item); }
    static bool TryToDeleteItemInfo(UMeasDBService& service, int n_item) { return service.TryToDeleteItemInfo(n_item); }
    static bool TryToDeleteDataInfo(UMeasDBService& service, int n_item, const char* sz_qualifier)
    {
        return service.TryToDeleteDataInfo(n_item, sz_qualifier);
    }
    static bool TryToDeleteControlRelative(UMeasDBService& service, int n_item, const std::string& str_qualifier,
                                           int n_index)
    {
        return service.TryToDeleteControlRelative(n_item, str_qualifier, n_index);
    }
    static bool Has(UMeasDBService& service, const char* sz_table, UQueryExpression* p_exp)
    {
        return service.Has(sz_table, p_exp);
    }
    static std::size_t KeptLatestRows(UMeasDBService& service) { return service.m_latestRows.Size(); }
};

namespace meas_store_test
{
// Item ids of the fixtures.
constexpr int kMeasItem = 6001;        // measured, region 0
constexpr int kMeasItem2 = 6002;       // measured
constexpr int kCalcItem = 7001;        // calculated, calculation method 1
constexpr int kCustomCalc = 100000002; // custom calculated, calculation method 0
constexpr int kCustomMeas = 100000001; // custom measured
constexpr int kManyItem = 116329;      // measured, region 9, keeps 200 values
constexpr int kDepthItem = 6103;       // measured, region 9
constexpr int kSimpsonFake = 6101;     // calculated, method 0, Simpson fake result
constexpr int kSimpsonInterim = 6102;  // calculated, Simpson interim result
constexpr int kSumItem = 6104;         // calculated, region 9, calculation method 2

// A GUID whose last group is the number in hexadecimal.
inline UGUID Uid(unsigned n)
{
    char sz_text[40];
    std::snprintf(sz_text, sizeof(sz_text), "00000000-0000-0000-0000-%012X", n);
    return UGUID(sz_text);
}

inline std::string UidText(unsigned n)
{
    char sz_text[40];
    std::snprintf(sz_text, sizeof(sz_text), "00000000-0000-0000-0000-%012X", n);
    return sz_text;
}

// A save record with one float value.
inline UUnivMeasData FloatRecord(int n_item, const std::string& str_qualifier, int n_index, float f_value,
                                 const UGUID& uid, int n_unit = 3001, int n_valid = 2)
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_strQualifier = str_qualifier;
    data.m_nMeasSequence = n_index;
    data.m_uid = uid;
    data.m_nScanMode = 1;
    data.m_nEdited = 0;
    data.m_bValid = true;
    UResultDataItem entry;
    entry.m_nKind = 0;
    entry.m_nUnit = n_unit;
    entry.m_nValueType = 0;
    entry.m_nDataFlag = n_valid;
    entry.m_value.fValue = f_value;
    data.m_vecData.push_back(entry);
    return data;
}

class MeasDBServiceFixture : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("store/service.sql");
        Manager();
        m_strStore = m_folder.File("exam.db");
        m_pService = std::make_unique<UMeasDBService>(m_strStore.c_str());
    }
    void TearDown() override
    {
        m_pService.reset();
        MeasDefFixture::TearDown();
    }

    UMeasDBService& Service() { return *m_pService; }

    // sqlite3's output for the statements on the store file.
    std::string Sql(const std::string& str_sql)
    {
        const CliResult result = RunSqliteCli(m_strStore, str_sql);
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    }

    std::string Rows() { return Sql("SELECT ItemId,Qualifier,MeasSequence,Value FROM MeasData ORDER BY rowid;"); }

    int Save(UUnivMeasData data) { return m_pService->SaveData(&data); }

    std::string m_strStore;
    std::unique_ptr<UMeasDBService> m_pService;
};
} // namespace meas_store_test
