/*
 * Gives the controller tests their common fixture and short builders for entries, records and
 * qualifier texts. The suite set-up depends on its order: take the main task's role, clear the
 * definition state, build the database, then point the environment at it. Each test then starts
 * with an empty mailbox and its own assertion recorder.
 */
#pragma once

// The definition graph of the controller tests: measdef.sql plus
// definition/controller-items.sql, made once per test suite into a file the
// definition manager loads, with assertion reports recorded per test. The
// test's thread is the main task; the process-wide state the definitions
// touch is put back after each suite.

#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMail.h"
#include "UMeasQualifier.h"
#include "UResultDataItem.h"
#include "UUnivMeasData.h"

#include <fstream>
#include <memory>

namespace controller_test
{
class ControllerDefFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        meas_test::PutBackDefinitionState();
        s_pFolder = new TempFolder();
        s_strDb = s_pFolder->File("measdef.db");
        // The controller items are appended, so they run after the script that makes the
        // definitions they extend.
        const std::string str_script = meas_test::ReadDefinitionFixture() +
                                       meas_test::ReadTestScript("definition/controller-items.sql");
        const CliResult r = RunSqliteCli(s_strDb, str_script);
        // A failed script ends the set-up here, before the environment is bound to a half-made
        // database.
        ASSERT_EQ(r.status, 0) << r.output;
        BindEnvironment("");
    }
    static void TearDownTestSuite()
    {
        // The definition state is put back while the database file still exists; the folder goes
        // afterwards.
        meas_test::PutBackDefinitionState();
        delete s_pFolder;
        // This static is shared by all fixtures derived from the class, so it must not keep the
        // address of the deleted folder.
        s_pFolder = nullptr;
        RudevUrudev::SetMainTaskThreadID(s_nSavedMainTask);
    }

    // The test envconfig.ini: the definition file and the further lines.
    static void BindEnvironment(const std::string& str_more)
    {
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is bound. Further lines fall under CONFIG unless they open a section of their
        // own.
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << s_strDb << "\n" << str_more;
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    void SetUp() override
    {
        UMail::TheMailBox.Clear();
        // Stops early if the definitions cannot be read. It comes before the recorder is made, so
        // reports from this first access do not count against the test.
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(150001), nullptr);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        m_pAsserts.reset();
        // Takes out accessors a test may have registered, as the follicle test does; they would
        // otherwise reach the next test.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMail::TheMailBox.Clear();
    }

    static std::string TempFile(const char* sz_name) { return s_pFolder->File(sz_name); }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;

private:
    static inline TempFolder* s_pFolder = nullptr;
    static inline std::string s_strDb;
    static inline uint32_t s_nSavedMainTask = 0;
};

// Value type 0 goes with fValue, as 1 goes with nValue in the integer builder. The default flag 2
// is also what a computed value within its limits gets.
inline UResultDataItem ControllerFloatEntry(float f_value, int32_t n_unit = 3002, int32_t n_kind = 0,
                                            int32_t n_flag = 2)
{
    UResultDataItem item;
    item.m_nKind = n_kind;
    item.m_nUnit = n_unit;
    item.m_nValueType = 0;
    item.m_nDataFlag = n_flag;
    item.m_value.fValue = f_value;
    return item;
}

inline UResultDataItem ControllerIntEntry(int32_t n_value, int32_t n_kind, int32_t n_value_type = 1,
                                          int32_t n_unit = 13000)
{
    UResultDataItem item;
    item.m_nKind = n_kind;
    item.m_nUnit = n_unit;
    item.m_nValueType = n_value_type;
    item.m_nDataFlag = 2;
    item.m_value.nValue = n_value;
    return item;
}

inline UUnivMeasData ControllerRecord(int32_t n_item_id, std::vector<UResultDataItem> entries, bool b_valid = true,
                                      const std::string& str_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemId = n_item_id;
    data.m_nOpId = 3001;
    data.m_uid = UGUID();
    data.m_strQualifier = str_qualifier;
    data.m_nMeasSequence = 0;
    data.m_bValid = b_valid;
    // The list was taken by value, so it can be moved into the record instead of being copied
    // again.
    data.m_vecData = std::move(entries);
    return data;
}

// The text of a qualifier holding the one category value.
inline std::string ControllerQualifierText(UQualifierCategory e_category, int n_value)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.CreateQualifierString();
}
} // namespace controller_test
