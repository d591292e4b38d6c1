// The user-assigned report values of a report template, loaded from a
// working database's "AssignData" rows (read back from a saved store file
// with sqlite3), addressed by their negative report ids, edited and turned
// into report text.

#include "MeasDefFixture.h"
#include "ReportStoreSupport.h"
#include "UAssignedDataRptProvider.h"
#include "UDBInterface.h"
#include "UMeasPresetInfoAccessor.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The host's answer to the absolute-velocity question.
class AbsoluteVelocityAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit AbsoluteVelocityAccessor(bool b_abs) : m_bAbs(b_abs) {}
    // The answer is fixed when the object is built, so one instance stands for one host setting
    // and a test that needs the other answer registers another instance.
    bool IsShowVelocityABS() override { return m_bAbs; }

private:
    bool m_bAbs;
};

// Each call gives the record its own fresh item id, so two records built from the same texts are
// still different records. A test that wants to recognise its record later has to keep the object,
// as the edit test does with "changed".
UMeasDBAssignData Assignment(const std::string& str_name, const std::string& str_value,
                             const std::string& str_template, int32_t n_unit = 13000)
{
    UMeasDBAssignData::Data fields;
    fields.mItemId = UGUID();
    fields.m_strName = str_name;
    fields.m_strValue = str_value;
    fields.m_nUnit = n_unit;
    fields.m_strRptName = str_template;
    return UMeasDBAssignData(fields);
}

// Order and duplicates are kept, so comparing the result with a list of names checks positions and
// repeated entries as well as membership.
std::vector<std::string> NamesOf(const std::vector<UMeasDBAssignData>& records)
{
    std::vector<std::string> names;
    for (const UMeasDBAssignData& record : records)
        names.push_back(record.GetData().m_strName);
    return names;
}

class AssignedDataProviderTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        // The interface is built over a raw pointer to the store, so the store has to stay alive
        // for as long as the interface is used.
        m_pQuery = std::make_unique<UDBInterface>(m_pDb.get());
        // Id and name differ on purpose of the check: the rows below carry "Abdomen", so they can
        // be found only if the provider matches them by the template's name and not by its id.
        m_template.SetId("AbdomenTemplate");
        m_template.SetName("Abdomen");
        // Rows of three templates, interleaved.
        Save(Assignment("Liver", "12.5", "Abdomen"));
        // This name belongs to no template object in the tests. The provider finds the row when it
        // is built with 2 as its last argument, whatever the given template is called.
        Save(Assignment("Wall", "0.8", "IMTReportTemplate"));
        Save(Assignment("Spleen", "-12.5", "Abdomen", 5001));
        Save(Assignment("Heart", "60", "Cardiac"));
        Save(Assignment("Kidney", "1-2", "Abdomen", 5001));
    }
    void TearDown() override
    {
        // The interface goes before the store it points to, and both go before the base fixture is
        // torn down.
        m_pQuery.reset();
        m_pDb.reset();
        MeasDefFixture::TearDown();
    }

    // The record is taken by value so that callers can pass a temporary. A failed assertion here
    // leaves only this helper; SetUp still goes on to the next row, and the test is marked as
    // failed.
    void Save(UMeasDBAssignData record) { ASSERT_TRUE(m_pQuery->SaveAssignedData(record)); }

    std::unique_ptr<UDBMeasManage> m_pDb;
    std::unique_ptr<UDBInterface> m_pQuery;
    UReportTemplate m_template;
};
} // namespace

TEST_F(AssignedDataProviderTest, TheTemplatesRowsAreLoadedInStoreOrder)
{
    // Reading the rows with sqlite3 first proves which rows exist and in which order, so the
    // provider is compared with the store's real content and not with the order of the calls in
    // SetUp.
    EXPECT_EQ(report_test::QuerySavedStore(*m_pDb, m_folder,
                                           "SELECT Name FROM AssignData WHERE RptName='Abdomen' ORDER BY rowid;"),
              "Liver\nSpleen\nKidney\n");
    const UAssignedDataRptProvider provider(m_pQuery.get(), &m_template, 1);
    // The list starts with a stale record to show that GetAssignedDataList replaces the content,
    // while GetEditedDataList appends to it.
    std::vector<UMeasDBAssignData> list = {Assignment("old", "", "")};
    provider.GetAssignedDataList(list);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Liver", "Spleen", "Kidney"}));
    std::vector<std::string> ids;
    for (const UMeasDBAssignData& record : list)
        ids.push_back(record.GetData().m_strRptName);
    // An id is -5000 plus the position in the loaded rows: Liver at 0 gets -5000, Spleen at 1 gets
    // -4999 and Kidney at 2 gets -4998. The listed copies carry it as text in place of the
    // template name.
    EXPECT_EQ(ids, (std::vector<std::string>{"-5000", "-4999", "-4998"}));

    UMeasDBAssignData record;
    ASSERT_TRUE(provider.GetData(-4999, record));
    EXPECT_EQ(record.GetData().m_strName, "Spleen");
    EXPECT_EQ(record.GetData().m_strRptName, "Abdomen") << "only the list carries the ids";
}

TEST_F(AssignedDataProviderTest, IdsOutsideTheLoadedRowsAreRefused)
{
    struct Case
    {
        int32_t nId;
        bool bValid;
    };
    // Three loaded rows make -5000 to -4998 valid. -4997 would be position 3, one past the end,
    // and -3001 lies in the reserved id range but has no row. At INT_MAX the sum nId + 5000 no
    // longer fits in 32 bits, so the refusal must hold at the extremes too.
    const Case cases[] = {{-5000, true},  {-4999, true},  {-4998, true},  {-4997, false},
                          {-5001, false}, {-3001, false}, {0, false},     {INT_MIN, false},
                          {INT_MAX, false}};
    for (const Case& c : cases)
    {
        // A new provider for each case keeps the edit count at 0 or 1; with a shared one the edits
        // of earlier ids would still be listed.
        UAssignedDataRptProvider provider(m_pQuery.get(), &m_template, 1);
        UMeasDBAssignData out = Assignment("untouched", "", "");
        EXPECT_EQ(provider.GetData(c.nId, out), c.bValid) << c.nId;
        if (!c.bValid)
            EXPECT_EQ(out.GetData().m_strName, "untouched") << c.nId;
        std::string str_value = "untouched";
        EXPECT_EQ(provider.GetDataStrValue(c.nId, str_value), c.bValid) << c.nId;
        if (!c.bValid)
            EXPECT_EQ(str_value, "untouched") << c.nId;
        // The write comes after both reads, because an accepted one replaces the record they look
        // at. A refused one must not leave an edit mark either, which the count below checks.
        EXPECT_EQ(provider.SetData(c.nId, Assignment("set", "1", "Abdomen")), c.bValid) << c.nId;
        std::vector<UMeasDBAssignData> edited;
        provider.GetEditedDataList(edited);
        EXPECT_EQ(edited.size(), c.bValid ? 1U : 0U) << c.nId;
    }
}

TEST_F(AssignedDataProviderTest, AssignedIdsAreTheTwoThousandBelowMinus3000)
{
    struct Case
    {
        int32_t nId;
        bool bAssigned;
    };
    // Only the range -5000 to -3001 is tested here, without a provider or rows. -4000 therefore
    // counts as assigned although GetData would refuse it with three rows loaded.
    const Case cases[] = {{-5001, false}, {-5000, true}, {-4000, true}, {-3001, true}, {-3000, false}, {1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UAssignedDataRptProvider::IsAssignedData(c.nId), c.bAssigned) << c.nId;
}

TEST_F(AssignedDataProviderTest, EditedRecordsAreListedByPositionUntilTheNextRefresh)
{
    UAssignedDataRptProvider provider(m_pQuery.get(), &m_template, 1);
    const UMeasDBAssignData changed = Assignment("Spleen", "13", "Abdomen");
    ASSERT_TRUE(provider.SetData(-4999, changed));
    ASSERT_TRUE(provider.SetData(-5000, Assignment("Liver", "11", "Abdomen")));
    // Position 1 is edited twice and position 0 in between. The list must still hold each position
    // once, Liver before Spleen, so neither the number nor the order of the edits shows.
    ASSERT_TRUE(provider.SetData(-4999, changed));
    std::vector<UMeasDBAssignData> edited;
    provider.GetEditedDataList(edited);
    provider.GetEditedDataList(edited);
    EXPECT_EQ(NamesOf(edited), (std::vector<std::string>{"Liver", "Spleen", "Liver", "Spleen"}))
        << "ascending positions, appended each time";
    EXPECT_EQ(edited[1].GetData().m_strValue, "13");
    // SetData takes over the whole record, its item id included; the id the row was saved with is
    // gone from the edited record.
    EXPECT_EQ(edited[1].GetData().mItemId, changed.GetData().mItemId);

    UAssignedDataRptProvider copy(provider);
    edited.clear();
    copy.GetEditedDataList(edited);
    EXPECT_EQ(edited.size(), 2U) << "a copy takes the edits";

    // A refresh reads the store again and forgets the edits.
    provider.UpdateData(&m_template, 1);
    // Emptied by hand because GetEditedDataList only appends; otherwise the records from the copy
    // would hide the result.
    edited.clear();
    provider.GetEditedDataList(edited);
    EXPECT_TRUE(edited.empty());
    std::string str_value;
    ASSERT_TRUE(provider.GetDataStrValue(-5000, str_value));
    // The value 11 set above lived only in the provider and was never saved, so the refresh brings
    // back the stored 12.5.
    EXPECT_EQ(str_value, "12.5");
}

TEST_F(AssignedDataProviderTest, TheIntimaMediaReportReadsItsOwnRowsAndRefreshNeedsStoreAndTemplate)
{
    // With 2 as the last argument the rows come from "IMTReportTemplate", although the template
    // passed in is named "Abdomen".
    UAssignedDataRptProvider provider(m_pQuery.get(), &m_template, 2);
    std::vector<UMeasDBAssignData> list;
    provider.GetAssignedDataList(list);
    EXPECT_EQ(NamesOf(list), std::vector<std::string>{"Wall"});

    // The cast picks the overload, since a bare nullptr would fit both the template and the store
    // version. The list becomes empty even though the rows read with 2 do not depend on the
    // template's name.
    provider.UpdateData(static_cast<UReportTemplate*>(nullptr), 2);
    provider.GetAssignedDataList(list);
    EXPECT_TRUE(list.empty()) << "a template must still be set";

    UReportTemplate cardiac;
    cardiac.SetName("Cardiac");
    provider.UpdateData(&cardiac, m_pQuery.get(), 1);
    provider.GetAssignedDataList(list);
    EXPECT_EQ(NamesOf(list), std::vector<std::string>{"Heart"});

    provider.UpdateData(static_cast<UDBInterface*>(nullptr), 1);
    provider.GetAssignedDataList(list);
    EXPECT_TRUE(list.empty());
    UMeasDBAssignData out;
    EXPECT_FALSE(provider.GetData(-5000, out));

    provider.UpdateData(m_pQuery.get(), 1);
    provider.GetAssignedDataList(list);
    // Only the store was passed this time, so the one row is Heart: the provider still holds the
    // Cardiac template from the earlier call. The Abdomen template would have given three.
    EXPECT_EQ(list.size(), 1U);
    provider.ClearData();
    provider.GetAssignedDataList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(AssignedDataProviderTest, AVelocityLosesItsLeadingMinusOnlyWhenTheHostShowsAbsoluteValues)
{
    struct Case
    {
        const char* szValue;
        int32_t nUnit;
        int nAccessor; // 0 none, 1 absolute, 2 signed
        const char* szText;
    };
    // Units 5001 and 19001 are treated as velocities and 3001 is not. At most one minus is
    // removed, and only from the front: "--3" becomes "-3", "-" becomes an empty text and "1-2"
    // stays as it is. Without an accessor the sign is kept.
    const Case cases[] = {{"-12.5", 5001, 1, "12.5"},  {"-12.5", 5001, 2, "-12.5"}, {"-12.5", 5001, 0, "-12.5"},
                          {"-12.5", 19001, 1, "12.5"}, {"-12.5", 3001, 1, "-12.5"}, {"1-2", 5001, 1, "1-2"},
                          {"12.5", 5001, 1, "12.5"},   {"-", 5001, 1, ""},          {"--3", 5001, 1, "-3"}};
    for (const Case& c : cases)
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(
            c.nAccessor == 0 ? nullptr : new AbsoluteVelocityAccessor(c.nAccessor == 1));
        UAssignedDataRptProvider provider(m_pQuery.get(), &m_template, 1);
        // The value is set as an edit at position 0, so the odd texts reach the conversion without
        // being saved to the store.
        ASSERT_TRUE(provider.SetData(-5000, Assignment("v", c.szValue, "Abdomen", c.nUnit)));
        std::string str_value;
        ASSERT_TRUE(provider.GetDataStrValue(-5000, str_value));
        EXPECT_EQ(str_value, c.szText) << c.szValue << " " << c.nUnit << " " << c.nAccessor;
    }
    // The manager is shared by the whole process, so an accessor left registered would change the
    // texts that later tests read.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
}
