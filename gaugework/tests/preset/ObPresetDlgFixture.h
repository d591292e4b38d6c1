#pragma once

// The OB model's set-up for the OB preset dialog tests (which stand on the
// dialog test base): the model's services, definitions and calculator,
// with a calculator over blocks the test lays out in place of the model's.

#include "../presetmodel/ObModelFixture.h"

namespace ob_preset_dlg
{
class ObModelScope : public ob_model_test::ObModelTest
{
public:
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    void Start(const std::string& str_sql = "") { StartOb(str_sql); }
    // Definition rows beside the model's, for Up.
    void AddDefinitions(const std::string& str_sql) { m_strExtraDefinitions += str_sql; }
    ob_model_test::ObModelAccessor* Accessor() const { return m_pAccessor; }
    const std::string& ObDatabase() const { return m_strObDb; }
    std::string Query(const std::string& str_sql) { return ObQuery(str_sql); }
    std::string HostFile(const char* sz_name) { return m_obHost.File(sz_name); }
    // Puts a calculator over the given blocks in place of the model's.
    void UseBlocks(const ob_test::BlockWriter& single, const ob_test::BlockWriter& multi)
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalculator;
        m_pCalculator = new UGACalculator(nullptr, single.Address(), multi.Address());
        ASSERT_TRUE(m_pCalculator->GetObTableLib()->IsFixedTableLoaded());
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalculator);
    }
    UGACalculator* Calculator() const { return m_pCalculator; }
    int GA(int32_t n_item, const char* sz_author, float f_mm) { return CalcGA(n_item, sz_author, f_mm); }
    meas_test::ScopedRecordingPrompts& Prompts() { return m_prompts; }
};
} // namespace ob_preset_dlg
