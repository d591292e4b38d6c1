#pragma once

// The OB preset models over everything they talk to: the OB table database
// service with its two preset objects over a real SQLite file, the
// definition manager over the graph fixture plus the obstetric items, the
// gestational-age calculator over a built-in single-SD block laid out byte
// by byte, a host accessor that records what it is told, and the message
// boxes recorded. Everything process-wide is put back when a test ends; the
// custom tables the models made are freed.

#include "../obstetric/ObTestSupport.h"
#include "MeasDefFixture.h"
#include "ObPresetServiceHost.h"
#include "RecordingPrompts.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UCustomObTableAllocator.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGATable.h"
#include "UFGTable.h"
#include "UMail.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UOBTableManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace ob_model_test
{
// Items of tests/data/obstetric/obitems.sql.
constexpr int32_t kBPD = 9101;
constexpr int32_t kHC = 9102;
constexpr int32_t kAC = 9103;
constexpr int32_t kFL = 9104;
// The built-in authors of the block.
constexpr const char* kBPDHadlock = "OB.BPD_Hadlock";
constexpr const char* kFLJeanty = "OB.FL_Jeanty";

// The host's accessor: the display values the models read and write, and
// how often it was told that an exam must end.
class ObModelAccessor : public UMeasPresetInfoAccessor
{
public:
    bool IsSdDisplay() override { return m_bSd; }
    void SetSdDisplay(bool b) override { m_bSd = b; }
    bool IsEddDisplay() override { return m_bEdd; }
    void SetEddDisplay(bool b) override { m_bEdd = b; }
    void NotifyEndExamOnPresetReturn() override { ++m_nEndExam; }
    int32_t GetAppRegion(const UGUID&) override { return m_nAppRegion; }
    int32_t GetGACycle() override { return m_nGACycle; }
    void SetGACycle(int32_t n_cycle) override { m_nGACycle = n_cycle; }

    int32_t m_nGACycle = 280;
    bool m_bSd = false;
    bool m_bEdd = true;
    int m_nEndExam = 0;
    int32_t m_nAppRegion = 3;
};

// A GA table of an author for an item: value (mm) -> GA in days.
inline UGATable ModelGATable(int32_t n_item, const std::string& str_author, USDType e_sd,
                             std::vector<UGATableItem> rows)
{
    UOBTableInfo info;
    info.strAuthorId = str_author;
    info.nMeasId = n_item;
    info.eValueUnit = 3002;
    info.eSDType = e_sd;
    info.nItemNum = static_cast<int32_t>(rows.size());
    info.fLowLimit = rows.front().fMeasValue;
    info.fHighLimit = rows.back().fMeasValue;
    return UGATable(info, rows.data());
}

class ObModelTest : public ob_preset_test::ObPresetServiceTest
{
protected:
    void SetUp() override
    {
        ObPresetServiceTest::SetUp();
        meas_test::PutBackDefinitionState();
        m_strDefDb = m_obHost.File("measdef.db");
        CliResult r = RunSqliteCli(m_strDefDb, meas_test::ReadDefinitionFixture() +
                                                   meas_test::ReadTestScript("obstetric/obitems.sql") +
                                                   meas_test::ReadTestScript("presetmodel/obmodel-items.sql") +
                                                   m_strExtraDefinitions);
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = m_obHost.File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strDefDb << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
        m_pAccessor = new ObModelAccessor;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
        // BPD Hadlock: a growth table (mm, +-2SD) and a GA table (mm, 1SD);
        // FL Jeanty: a GA table only.
        m_block.Int32(4, 2);
        m_block.SingleAuthor(0, "OB.BPD", "Hadlock", 1000, 2000);
        m_block.SingleAuthor(1, "OB.FL", "Jeanty", -1, 3000);
        m_block.FGRecord(1000, 0, 0, "mm", SD_TYPE_2SD, {{80, 10.0f, 20.0f, 30.0f}, {180, 50.0f, 60.0f, 70.0f}});
        m_block.GARecord(2000, 20, 80, "mm", SD_TYPE_1SD, {{20.0f, 3, 90, 3}, {80.0f, 7, 210, 7}}, 2);
        m_block.GARecord(3000, 10, 70, "mm", SD_TYPE_NONE, {{10.0f, 0, 100, 0}, {70.0f, 0, 250, 0}}, 2);
        m_pCalculator = new UGACalculator(nullptr, m_block.Address(), 0);
        ASSERT_TRUE(m_pCalculator->GetObTableLib()->IsFixedTableLoaded());
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalculator);
    }
    void TearDown() override
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalculator;
        m_pCalculator = nullptr;
        UCustomObTableAllocator::Instance()->ReleaseObTable();
        ObPresetServiceTest::TearDown();
        meas_test::PutBackDefinitionState();
    }

    // The GA of a value through the calculator's message, -1 for none.
    int CalcGA(int32_t n_item, const char* sz_author, float f_mm)
    {
        GA_CALC_PARAM param;
        param.nItemId = n_item;
        param.szAuthorId = sz_author;
        param.fValue = f_mm;
        param.eUnit = 3002;
        if (ob_preset_test::SendTo(UGACalculator::s_nObjectId, UGACalculator::MSG_CALC_GA, &param) == 0)
            return -1;
        return param.nGA;
    }

    // Definition rows a test adds before SetUp.
    std::string m_strExtraDefinitions;
    std::string m_strDefDb;
    ob_test::BlockWriter m_block;
    UGACalculator* m_pCalculator = nullptr;
    ObModelAccessor* m_pAccessor = nullptr; // owned by the accessor holder
    meas_test::ScopedRecordingPrompts m_prompts;
};
} // namespace ob_model_test
