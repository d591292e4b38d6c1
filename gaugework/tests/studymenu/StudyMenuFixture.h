/*
 * Gives the study-menu tests their common ground: op and study ids, a maker of menu records and
 * the fixture itself. The definitions are loaded once for the suite and shared by its tests, so a
 * test must leave them unchanged. The parameter manager and the recorder are renewed around each
 * test, so side and fetus count may be set freely.
 */
#pragma once

// The world of a study-menu test: the definition graph of measdef.sql plus
// definition/studymenu-items.sql, the parameter manager put back after
// every test and the checks the code reports recorded.

#include "ScopedAssertRecorder.h"
#include "ScriptedDefinitionSuite.h"
#include "UMeasItemInfo.h"
#include "UMeasParamMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace studymenu_test
{
// Ops of studymenu-items.sql.
constexpr int32_t kRVAWd = 112985, kRVIDd = 110166, kIVSd = 110138, kLVIDd = 110052, kLVPWd = 110139;
constexpr int32_t kRVAWs = 112986, kRVIDs = 110167, kIVSs = 110144, kLVIDs = 110060, kLVPWs = 110145;
constexpr int32_t kMLVIDd = 113474, kMLVIDs = 113476, kMIVSd = 113478, kMIVSs = 113481;
// A pseudo op with its own id that measures for kLVIDd.
constexpr int32_t kLVIDdCopy = 163010;
constexpr int32_t kDistA = 163001, kDistB = 163002, kDistC = 163003, kRAP = 163004, kSelectable = 163005;
constexpr int32_t kFixed = 163006, kStrain = 163007, kStrainCalc = 163008;
constexpr int32_t kStudyLV = 2960, kStudyAuto = 2961, kStudyLatest = 2962, kStudyNone = 2963, kStudyPlain = 2964;
constexpr int32_t kStudyStrain = 2965, kStudyClosed = 2966, kStudyEmpty = 2967;
constexpr int32_t kAnyDist = 163011, kAutoPw = 163012, kPwCalc = 163013;

// The defaults describe an enabled measurement with ruler 1; studies pass kind 1 instead of 3.
inline UMeasItemInfo MenuEntry(int32_t n_id, bool b_enabled = true, int32_t n_ruler = 1, int32_t n_kind = 3)
{
    UMeasItemInfo item;
    item.m_nItemId = n_id;
    item.m_eItemKind = n_kind;
    item.m_bEnabled = b_enabled;
    item.m_eRulerType = static_cast<RULER_TYPE>(n_ruler);
    return item;
}

class StudyMenuTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/studymenu-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }
    void SetUp() override
    {
        // Values left by earlier code would otherwise leak into this test.
        UMeasParamMng::DelInstance();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        // The recorder goes before the manager is deleted, so it covers the test body and not the
        // clean-up.
        m_pAsserts.reset();
        UMeasParamMng::DelInstance();
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
};
} // namespace studymenu_test
