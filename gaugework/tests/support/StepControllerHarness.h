#pragma once

// The harness of the step-controller tests: the definition graph of
// measdef.sql plus definition/step-items.sql, made once per suite; for
// every test a fresh working database as the current exam's store with a
// database strategy over it (the controllers' save strategy), the
// measurement layer fake (object 2469), a parent fake standing for the
// study, a preset accessor whose answers the test sets, and recorders of
// the published result groups. The test's thread is the main task; every
// process-wide thing touched is put back after each test and suite.

#include "ControllerParentFake.h"
#include "FakeMeasLayer.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMail.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasResultGroup.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
// Ids of definition/step-items.sql.
namespace step_ids
{
constexpr int32_t kDistOp = 160100;
constexpr int32_t kDist = 160101;
constexpr int32_t kDistHalf = 160106;
constexpr int32_t kCrossOp = 160200;
constexpr int32_t kCrossD1 = 160201;
constexpr int32_t kCrossD2 = 160202;
constexpr int32_t kCrossArea = 160203;
constexpr int32_t kCrossCirc = 160204;
constexpr int32_t kCalcsOp = 160300;
// The five dependents of D1: 2*D1, D1+1, D1*D1, D1/4, D1+D2.
constexpr int32_t kCrossTwice = 160301;
constexpr int32_t kCrossPlus = 160302;
constexpr int32_t kCrossSquare = 160303;
constexpr int32_t kCrossQuarter = 160304;
constexpr int32_t kCrossSum = 160305;
constexpr int32_t kPwOp = 160400;
constexpr int32_t kPwPS = 160401;
constexpr int32_t kPwED = 160402;
constexpr int32_t kLVIDdOp = 160501;
constexpr int32_t kLVIDsOp = 160502;
constexpr int32_t kLVIDd = 160511;
constexpr int32_t kLVIDs = 160512;
constexpr int32_t kLVEDV = 160513;
constexpr int32_t kRatioOp = 160600;
constexpr int32_t kRatioAOp = 160601;
constexpr int32_t kRatioBOp = 160602;
constexpr int32_t kRatio = 160610;
constexpr int32_t kRatioA = 160611;
constexpr int32_t kRatioB = 160612;
constexpr int32_t kStrainOp = 160701;
constexpr int32_t kStrainHistOp = 160702;
constexpr int32_t kStrain = 160711;
constexpr int32_t kStrainHist = 160712;
constexpr int32_t kLSMOp = 160801;
constexpr int32_t kLSM = 160811;
constexpr int32_t kElasOp = 160901;
constexpr int32_t kElasTextOp = 160902;
constexpr int32_t kElas = 160911;
constexpr int32_t kElasText = 160912;
constexpr int32_t kVFDiamOp = 161001;
constexpr int32_t kLVOTDiamOp = 161002;
constexpr int32_t kVFDiam = 161011;
constexpr int32_t kLVOTDiam = 161012;
constexpr int32_t kHistOp = 161101;
constexpr int32_t kHistPseudoOp = 161102;
constexpr int32_t kHist = 161111;
// LVIDd over the patient's age (variable 1027).
constexpr int32_t kLVIDdPerAge = 160520;
// The OB head op; its result feeds "OB.HCc"; the stored OB result 110515
// feeds 100034 and 112434.
constexpr int32_t kObHeadOp = 161200;
constexpr int32_t kObHead = 161201;
constexpr int32_t kObHCc = 161210;
constexpr int32_t kObHC = 110515;
constexpr int32_t kObFromHC = 100034;
constexpr int32_t kObHCPlus = 112434;
} // namespace step_ids

// One valid first measurement of an item under the cross operation, as a
// step controller keeps it: a single float value in the default unit.
inline UUnivMeasData CrossRecord(int32_t n_item, float f_value, const std::string& str_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_nOpId = step_ids::kCrossOp;
    data.m_nMeasSequence = 0;
    data.m_bValid = true;
    data.m_strQualifier = str_qualifier;
    UResultDataItem entry;
    entry.m_nKind = 0;
    entry.m_nUnit = 3001;
    entry.m_nValueType = 0;
    entry.m_nDataFlag = 2;
    entry.m_value.fValue = f_value;
    data.m_vecData.push_back(entry);
    return data;
}

// A preset accessor whose answers the test sets.
class StepPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t nResultWindowDispMethod = 0;
    bool bMiniRptDisplay = false;
    int32_t GetResultWindowDispMethod() override { return nResultWindowDispMethod; }
    bool IsMiniRptDisplay() override { return bMiniRptDisplay; }
};

// Copies of the result groups published as 5421, with the wParam.
class ResultGroupRecorder : public UObject
{
public:
    static constexpr int s_nMsgResultGroup = 5421;

    ResultGroupRecorder() : UObject(nullptr, 0) { SubscribeMessage(s_nMsgResultGroup); }
    ~ResultGroupRecorder() override { UnSubscribeAll(); }

    struct Entry
    {
        int16_t nWParam = 0;
        UMeasResultGroup group;
    };
    std::vector<Entry> vecGroups;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        Entry& e = vecGroups.emplace_back();
        e.nWParam = p_msg->WParam;
        if (const auto* p_group = reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(p_msg->LParam)))
        {
            // A group whose state is false is assigned without items; keep
            // it whole.
            e.group.m_nGroupId = p_group->m_nGroupId;
            e.group.m_bState = p_group->m_bState;
            e.group.m_nMeasId = p_group->m_nMeasId;
            e.group.m_nChannel = p_group->m_nChannel;
            e.group.m_vecItem = p_group->m_vecItem;
            e.group.m_vecResultList = p_group->m_vecResultList;
        }
    }
};

class StepControllerHarness : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql"));
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.Step.Dist"), step_ids::kDistOp);
    }
    // The definition fixture with the given rows added becomes the
    // definition database of the suite.
    static void SetUpSuiteWithRows(const std::string& str_rows)
    {
        s_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        PutBackDefinitionState();
        s_pFolder = new TempFolder();
        const std::string str_db = s_pFolder->File("measdef.db");
        const CliResult r = RunSqliteCli(str_db, ReadDefinitionFixture() + str_rows);
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
    static void TearDownTestSuite()
    {
        PutBackDefinitionState();
        delete s_pFolder;
        s_pFolder = nullptr;
        RudevUrudev::SetMainTaskThreadID(s_nSavedMainTask);
    }

    void SetUp() override
    {
        UMail::TheMailBox.Clear();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
        m_saveStrategy.SetDataSource(m_pDb);
        m_pPreset = new StepPresetAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
        m_pLayer = std::make_unique<FakeMeasLayer>();
        m_pParent = std::make_unique<ControllerParentFake>();
        m_pGroups = std::make_unique<ResultGroupRecorder>();
        m_nSavedFetusNum = UMeasParamMng::GetInstance()->GetFetusNum();
        m_nSavedFetusIndex = UMeasParamMng::GetInstance()->GetOBFetusIndex();
        // What building the store reported is not the test's.
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The controllers under test are children of the parent fake and
        // go with it.
        m_pParent.reset();
        m_pGroups.reset();
        m_pLayer.reset();
        UMeasParamMng::GetInstance()->SetFetusNum(m_nSavedFetusNum);
        UMeasParamMng::GetInstance()->SetOBFetusIndex(m_nSavedFetusIndex);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pPreset = nullptr;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pDb = nullptr;
        m_pAsserts.reset();
        UMail::TheMailBox.Clear();
    }

    static int32_t IdOf(const std::string& str_name)
    {
        return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name);
    }

    // Every stored row of the item, read back through the query interface,
    // ordered by qualifier and index.
    static std::vector<UMeasDBData> StoredRows(int32_t n_item)
    {
        UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
        std::vector<UMeasDBData> vec_rows;
        db.GetDataListById(n_item, &vec_rows);
        std::sort(vec_rows.begin(), vec_rows.end(), [](const UMeasDBData& a, const UMeasDBData& b) {
            return a.GetQualifier() != b.GetQualifier() ? a.GetQualifier() < b.GetQualifier()
                                                        : a.GetIndex() < b.GetIndex();
        });
        return vec_rows;
    }

    // Stores one float value as a controller would.
    void StoreValue(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value,
                    int32_t n_unit = 3001)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = 0;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        ASSERT_TRUE(m_pDb->SaveData(&data, false, nullptr));
    }

    static inline TempFolder* s_pFolder = nullptr;
    static inline uint32_t s_nSavedMainTask = 0;

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    UDBMeasManage* m_pDb = nullptr;
    UDataBaseDataStrategy m_saveStrategy;
    StepPresetAccessor* m_pPreset = nullptr;
    std::unique_ptr<FakeMeasLayer> m_pLayer;
    std::unique_ptr<ControllerParentFake> m_pParent;
    std::unique_ptr<ResultGroupRecorder> m_pGroups;
    short m_nSavedFetusNum = 1;
    short m_nSavedFetusIndex = 0;
};
} // namespace meas_test
