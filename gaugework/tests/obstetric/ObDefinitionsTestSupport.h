#pragma once

// The definition manager over the graph fixture plus a few obstetric items
// (tests/data/obstetric/obitems.sql), with the obstetric tables that cache
// item ids put back before and after each test.

#include "../manager/ManagerTestSupport.h"
#include "UCUACalcMng.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ob_test
{
constexpr int32_t kBPDId = 9101;
constexpr int32_t kHCId = 9102;
constexpr int32_t kACId = 9103;
constexpr int32_t kFLId = 9104;
constexpr int32_t kACcId = 9105;
constexpr int32_t kWeightId = 9106; // grams
constexpr int32_t kAoId = 9111;     // "OB.Ao.Diam.Z"
constexpr int32_t kPVId = 9112;     // "OB.PV.Diam"
constexpr int32_t kDuctId = 9113;   // "OB.Duct.Art.Diam"

inline std::string ReadObItems()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/obstetric/obitems.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void PutBackObTables()
{
    UZScoreParamHolder::ReleaseInstance();
    UCUACalcMng::ResetParam();
    UCUACalcMng::ResetParamMeasId();
}

class ObDefinitionsTest : public manager_test::ManagerTest
{
protected:
    void SetUp() override
    {
        manager_test::ManagerTest::SetUp();
        PutBackObTables();
        const std::string str_items = ReadObItems();
        ASSERT_FALSE(str_items.empty());
        CliResult r = RunSqliteCli(m_strDb, str_items);
        ASSERT_EQ(r.status, 0) << r.output;
        BindConfig();
    }
    void TearDown() override
    {
        PutBackObTables();
        manager_test::ManagerTest::TearDown();
    }
};
} // namespace ob_test
