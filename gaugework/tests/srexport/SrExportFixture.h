#pragma once

// The exporter's tests: the definition graph of the obstetric query tests
// (measdef.sql and query/obquery.sql) plus the items of
// srexport/srexport-items.sql, made once per suite; a working database per
// test, loaded from a store file whose rows the test writes (sqlite3 makes
// the file, so rows of every value type and any qualifier text can be
// written); the GA calculator over the query tests' table blocks when a
// test asks for it. The test's thread is the main task; the process-wide
// definition, obstetric and growth-map state is put back after each test.

#include "../datamanage/MeasStoreFileSupport.h"
#include "../query/ObQueryTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"
#include "UDBMeasManage.h"
#include "UDcmSRMeasInfo.h"
#include "UMeasDBData.h"
#include "UMeasDBTransfer.h"
#include "UMeasDcmInterface.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UOBTableManager.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The exporter's private steps, for the tests that drive one of them.
struct UMeasDcmInterfaceTestAccess
{
    static bool IsValidFetusData(int32_t n_count, const std::string& str_qualifier)
    {
        return UMeasDcmInterface::IsValidFetusData(n_count, str_qualifier);
    }
    static void AnalyseMeasValue(const UMeasDBData& row, UDcmSRMeasInfo& record)
    {
        UMeasDcmInterface::AnalyseMeasValue(row, record);
    }
    static void AnalyseRecord(UMeasDcmInterface& exporter, UDcmSRMeasInfo& record) { exporter.AnalyseRecord(record); }
    static void AnalyseCalcMethodInfo(UMeasDcmInterface& exporter, UDcmSRMeasInfo& record)
    {
        exporter.AnalyseCalcMethodInfo(record);
    }
    static void AnalyseRelativeItemInfo(UMeasDcmInterface& exporter, UDcmSRMeasInfo& record)
    {
        exporter.AnalyseRelativeItemInfo(record);
    }
    static void AnalyseAUACUAInfo(UMeasDcmInterface& exporter, int32_t n_count, std::vector<UDcmSRMeasInfo>& records)
    {
        exporter.AnalyseAUACUAInfo(n_count, records);
    }
    static void AnalyseFollicleNum(std::vector<UDcmSRMeasInfo>& records) { UMeasDcmInterface::AnalyseFollicleNum(records); }
    static void AnalyseJoinGACalcInfo(UDcmSRMeasInfo& record) { UMeasDcmInterface::AnalyseJoinGACalcInfo(record); }
    static std::string ExpandCustomFormula(const std::string& str_expression,
                                           const std::vector<std::pair<std::string, std::string>>& vec_tokens)
    {
        return UMeasDcmInterface::ExpandCustomFormula(str_expression, vec_tokens);
    }
    static void SplitGASD(float f_sd, std::string& str_high, std::string& str_low)
    {
        UMeasDcmInterface::SplitGASD(f_sd, str_high, str_low);
    }
};

namespace srexport_test
{
using namespace query_test;

constexpr int32_t kLength = 6001; // "Length", ABD.Liver.Len, cm
constexpr int32_t kWidth = 6002;  // "Width", ABD.Liver.Wid, cm
constexpr int32_t kRatio = 7001;  // L/W, calculates each measurement first
constexpr int32_t kHipType = 100039;
constexpr int32_t kChecks = 96001;
constexpr int32_t kHeartRate = 96002;
constexpr int32_t kRAP = 96003;
constexpr int32_t kDist = 96004;
constexpr int32_t kSimpsonFirst = 96011; // to 96014
constexpr int32_t kFollicle1Diam = 96021;
constexpr int32_t kFollicle1Vol = 96022;
constexpr int32_t kFollicle17Diam = 96023;
constexpr int32_t kAutoFollicle1Diam = 96024;
constexpr int32_t kFollicle2Diam = 96025;
constexpr int32_t kPSVA = 96031;
constexpr int32_t kPSVB = 96032;
constexpr int32_t kVesselRatio = 112358;
constexpr int32_t kEFWPercent = 112437;
constexpr int32_t kEFWGrowth = 112435;
constexpr int32_t kSum = 96041; // averages its inputs first
constexpr int32_t kTibia = 96051;
constexpr int32_t kCustomRatio = 100000101; // (a+b)/a over Length and Width
constexpr int32_t kCustomSum = 100000102;   // a+b over Tibia and Width
constexpr int32_t kCustomDepth = 100000103; // custom measured, with custom data
constexpr int32_t kCustomCalc = 100000002;  // x+y over "My Item*" and Length

// One row of table MeasData.
struct StoreRow
{
    int32_t nItem = 0;
    std::string strQualifier;
    int32_t nSequence = 0;
    std::string strValue;
    int32_t nValueType = 0;
    int32_t nUnit = 3001;
    int32_t nValid = 2;
    int32_t nScanMode = 0;
};

inline std::string Quoted(const std::string& str_text)
{
    std::string str_quoted = "'";
    for (char c : str_text)
    {
        str_quoted += c;
        if (c == '\'')
            str_quoted += '\'';
    }
    return str_quoted + "'";
}

inline std::string InsertRows(const std::vector<StoreRow>& vec_rows)
{
    std::ostringstream sql;
    int n_row = 0;
    for (const StoreRow& row : vec_rows)
    {
        char sz_uid[40];
        std::snprintf(sz_uid, sizeof sz_uid, "00000000-0000-0000-0000-%012d", ++n_row);
        sql << "INSERT INTO MeasData VALUES(" << row.nItem << "," << Quoted(row.strQualifier) << ","
            << row.nSequence << "," << Quoted(row.strValue) << "," << row.nValueType << "," << row.nUnit << ","
            << row.nValid << ",0," << row.nScanMode << "," << Quoted(sz_uid) << ");\n";
    }
    return sql.str();
}

// The qualifier text of a fetus (1 is "A") and side (1 left, 2 right; -1
// none).
inline std::string QualifierText(int32_t n_fetus, int32_t n_side = -1)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.CreateQualifierString();
}

inline UMeasQualifier Qualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

// The records of an item, in vector order.
inline std::vector<const UDcmSRMeasInfo*> RecordsOf(const std::vector<UDcmSRMeasInfo>& records, int32_t n_item)
{
    std::vector<const UDcmSRMeasInfo*> vec_of;
    for (const UDcmSRMeasInfo& record : records)
    {
        if (record.m_nItemId == n_item)
            vec_of.push_back(&record);
    }
    return vec_of;
}

class SrExportTest : public query_test::ObQueryTest
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new TempFolder();
        const std::string str_script = "BEGIN;\n" + meas_test::ReadDefinitionFixture() +
                                       meas_test::ReadTestScript("query/obquery.sql") +
                                       meas_test::ReadTestScript("srexport/srexport-items.sql") + "COMMIT;\n";
        meas_test::WriteDefinitionFile(*s_pFolder, str_script, s_strDb, s_strIni);
    }

    void SetUp() override
    {
        ObQueryTest::SetUp();
        UZScoreParamHolder::ReleaseInstance();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = std::make_unique<UDBMeasManage>(m_patient);
    }
    void TearDown() override
    {
        m_pDb.reset();
        m_pAsserts.reset();
        UZScoreParamHolder::ReleaseInstance();
        for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
            entry.strAuthorId.clear();
        ObQueryTest::TearDown();
    }

    // A new working database with the patient information, loaded from a
    // store file that holds the rows.
    void Load(const std::vector<StoreRow>& vec_rows, const std::string& str_more_sql = std::string())
    {
        m_strStoreFile = s_pFolder->File("exam-" + std::to_string(++s_nStores) + ".db");
        store_test::MakeStore(m_strStoreFile, 10020, InsertRows(vec_rows) + str_more_sql);
        m_pDb = std::make_unique<UDBMeasManage>(m_patient);
        ASSERT_TRUE(UMeasDBTransfer::LoadMeasData(m_pDb.get(), m_strStoreFile.c_str(), false));
    }

    std::vector<UDcmSRMeasInfo> Walk(int32_t n_fetus_count = 1)
    {
        std::vector<UDcmSRMeasInfo> records;
        UMeasDcmInterface(m_pDb.get()).GetMeasDataForDicom(n_fetus_count, records);
        return records;
    }

    // A record of the item and qualifier text as the walk starts one, and
    // analysed as the walk does.
    UDcmSRMeasInfo Analysed(int32_t n_item, const std::string& str_qualifier = std::string())
    {
        std::vector<UDcmSRMeasInfo> records;
        records.emplace_back();
        records[0].m_nItemId = n_item;
        UMeasQualifier qualifier = Qualifier(str_qualifier);
        records[0].m_eFetusType = qualifier.GetValueByCategory(QUAL_FETUS);
        records[0].m_eLeftRightType = qualifier.GetValueByCategory(QUAL_LOC);
        records[0].m_eDistType = qualifier.GetValueByCategory(QUAL_DIST);
        UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
        if (p_item != nullptr)
        {
            const int32_t n_type = p_item->GetType();
            records[0].m_nItemFlags = (n_type & 1) | ((n_type & 2) != 0 ? 2 : ((n_type & 4) != 0 ? 4 : 0));
        }
        UMeasDcmInterface exporter(m_pDb.get());
        UMeasDcmInterfaceTestAccess::AnalyseRecord(exporter, records[0]);
        return records[0];
    }

    int CountReported(const std::string& str_condition) const
    {
        return static_cast<int>(
            std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), str_condition));
    }

    UMeasPatientInfoDataDef m_patient;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pDb;
    std::string m_strStoreFile;
    static inline int s_nStores = 0;
};
} // namespace srexport_test
