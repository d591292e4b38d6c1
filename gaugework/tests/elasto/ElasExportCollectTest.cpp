// The gathering of the elastography export: stored values, through the
// template's custom report study, into the writer's records.

#include "ElasExportFixture.h"

using namespace elas_export_test;

// Values put into a fresh working store are gathered by a writer while it is constructed, and the
// tests then look straight into its record lists through Access, mostly without writing a
// document. The fixture supplies the store and the query interface; SetUp here adds a host with an
// empty patient record and no package switched off, and a template naming the custom export study.
// Store calls therefore come before Gather(), and a value stored later shows up only in a new
// writer. Tests that need rows the working store would not hand out build a row store and a query
// of their own.
class ElasExportCollectTest : public ElasExportFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it makes the definitions, the store and the query interface that
        // the later steps and Gather() rely on.
        ElasExportFixture::SetUp();
        InstallHost(Json::object());
        m_pTemplate = MakeTemplate(3);
    }
    std::unique_ptr<UMeasEExportXMLWriter> Gather()
    {
        // The writer takes raw pointers to the template and the query interface, so a gathered
        // writer has to go before either of them is replaced.
        return std::make_unique<UMeasEExportXMLWriter>(m_pTemplate.get(), m_pQuery.get(), 0, nullptr);
    }
    std::unique_ptr<UReportTemplate> m_pTemplate;
};

// Pins down the order and grouping of elastography records: ascending index first, then the
// qualifier text. A metric is written as text there, so numbers do not decide the order: metric 1
// ("Metric=Cs") precedes metric 0 ("Metric=E").
TEST_F(ElasExportCollectTest, ElastographyRecordsByIndexAndBaseQualifier)
{
    struct Stored
    {
        const char* szItem;
        Json qualifier;
        int32_t nIndex;
        float fValue;
    };
    struct Expected
    {
        int32_t nMetric;
        bool bHQE;
        float fMean;
        // The keys of the record's shell map, in the order the map yields them. The values held
        // for those shells are checked in the next test, not here.
        std::vector<float> vecShells;
    };
    struct Case
    {
        const char* szLabel;
        std::vector<Stored> vecStored;
        std::vector<Expected> vecRecords;
    };
    // The first two cases store their values in the reverse of the expected order, so records kept
    // in storing order would fail. In the shell 5 case the 8.0 at index 1 finds no base value at
    // that index and is dropped, which leaves two records from four stored values.
    const Case cases[] = {
        {"two metrics under one index, in qualifier text order",
         {{"EX.Elas.A.Mean", {{"Metric", 2}}, 0, 3.0f}, {"EX.Elas.A.Mean", {{"Metric", 0}, {"HQE", 1}}, 0, 9.0f}},
         {{0, true, 9.0f, {}}, {2, false, 3.0f, {}}}},
        {"indexes in ascending order",
         {{"EX.Elas.A.Mean", {{"Metric", 0}}, 3, 4.0f}, {"EX.Elas.A.Mean", {{"Metric", 0}}, 1, 2.0f}},
         {{0, false, 2.0f, {}}, {0, false, 4.0f, {}}}},
        {"a shell 5 value feeds only the -8.0 entry of its base",
         {{"EX.Elas.A.Mean", {{"Metric", 0}}, 0, 10.0f},
          {"EX.Elas.Shell.Mean", {{"Metric", 0}, {"Shell", 5}}, 0, 4.0f},
          {"EX.Elas.A.Mean", {{"Metric", 1}}, 0, 1.0f},
          {"EX.Elas.Shell.Mean", {{"Metric", 0}, {"Shell", 5}}, 1, 8.0f}},
         // "Metric=Cs" before "Metric=E".
         {{1, false, 1.0f, {}}, {0, false, 10.0f, {-8.0f}}}},
        {"shell 21 is a base and its own 0.0 shell",
         {{"EX.Elas.A.Mean", {{"Metric", 0}, {"Shell", 21}}, 0, 6.0f},
          {"EX.Elas.Shell.Mean", {{"Metric", 0}, {"Shell", 21}}, 0, 3.0f}},
         {{0, false, 6.0f, {0.0f}}}},
        {"shell None is a base", {{"EX.Elas.A.Mean", {{"Metric", 0}, {"Shell", 1}}, 0, 6.0f}}, {{0, false, 6.0f, {}}}},
        {"a value without a metric is ignored", {{"EX.Elas.A.Mean", {{"HQE", 1}}, 0, 6.0f}}, {}},
        {"a shell value without its base makes no record",
         {{"EX.Elas.Shell.Mean", {{"Metric", 0}, {"Shell", 7}}, 0, 6.0f}},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        // The query interface was built on the raw pointer of the old store, so it goes before the
        // assignment to m_pDb destroys that store.
        m_pQuery.reset();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pQuery = std::make_unique<UDBInterface>(m_pDb.get());
        for (const Stored& s : c.vecStored)
            ASSERT_TRUE(Store(s.szItem, s.qualifier, s.nIndex, s.fValue));
        auto p_writer = Gather();
        const auto& records = Access::Elas(*p_writer);
        // This has to stop the test on a mismatch, because the loop below uses the same position
        // in both lists.
        ASSERT_EQ(records.size(), c.vecRecords.size());
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i].m_strName, "Elasto");
            EXPECT_EQ(records[i].m_nMetric, c.vecRecords[i].nMetric) << i;
            EXPECT_EQ(records[i].m_bHQE, c.vecRecords[i].bHQE) << i;
            EXPECT_FLOAT_EQ(records[i].m_aValue.m_fMean, c.vecRecords[i].fMean) << i;
            std::vector<float> vec_shells;
            for (const auto& [f_offset, shell] : records[i].m_mapShell)
                vec_shells.push_back(f_offset);
            EXPECT_EQ(vec_shells, c.vecRecords[i].vecShells) << i;
        }
    }
}

// Elastography divides the shell value by the base value, 4 / 10 = 0.4, while strain divides the
// base by the shell, 2 / 8 = 0.25. Both results land in the field m_fAShellMean, so the direction
// cannot be told from the field name.
TEST_F(ElasExportCollectTest, ShellRatiosFollowTheDirectionOfTheCollection)
{
    ASSERT_TRUE(Store("EX.Elas.A.Mean", {{"Metric", 0}}, 0, 10.0f));
    // The base maximum is the divisor for elastography; at 0.0000005 it counts as zero, so the
    // shell maximum of 4 must give 0 and not 8 million.
    ASSERT_TRUE(Store("EX.Elas.A.Max", {{"Metric", 0}}, 0, 0.0000005f));
    ASSERT_TRUE(Store("EX.Elas.Shell.Mean", {{"Metric", 0}, {"Shell", 5}}, 0, 4.0f));
    ASSERT_TRUE(Store("EX.Elas.Shell.Max", {{"Metric", 0}, {"Shell", 5}}, 0, 4.0f));
    ASSERT_TRUE(Store("EX.Elas.1A.RLBIndex", {{"Metric", 0}, {"Shell", 5}}, 0, 33.0f));
    ASSERT_TRUE(Store("EX.Strain.A.Mean", Json::object(), 0, 2.0f));
    ASSERT_TRUE(Store("EX.Strain.Shell.Mean", {{"Shell", 5}}, 0, 8.0f));
    auto p_writer = Gather();
    ASSERT_EQ(Access::Elas(*p_writer).size(), 1u);
    // The shell map is keyed by offset, and shell 5 is filed under -8.0. at() throws when the key
    // is missing, which fails the test rather than adding an empty shell.
    const UEShellData& elas = Access::Elas(*p_writer)[0].m_mapShell.at(-8.0f);
    EXPECT_FLOAT_EQ(elas.m_fShellMean, 4.0f);
    EXPECT_FLOAT_EQ(elas.m_fAShellMean, 0.4f);
    // A divisor within a millionth of zero gives 0.
    EXPECT_EQ(elas.m_fAShellMax, 0.0f);
    EXPECT_FLOAT_EQ(elas.m_fA1RLBIndex, 33.0f);
    // No value was stored for these two indexes, and a missing one reads -1, which keeps it apart
    // from a measured 0.
    EXPECT_EQ(elas.m_fShellRLBIndex, -1.0f);
    EXPECT_EQ(elas.m_fAShellRLBIndex, -1.0f);
    ASSERT_EQ(Access::Strain(*p_writer).size(), 1u);
    EXPECT_EQ(Access::Strain(*p_writer)[0].m_strName, "Strain");
    EXPECT_FLOAT_EQ(Access::Strain(*p_writer)[0].m_mapShell.at(-8.0f).m_fAShellMean, 0.25f);
}

TEST_F(ElasExportCollectTest, RatioOfZeroDivisors)
{
    struct Case
    {
        float fA, fB, fRatio;
    };
    // The bound itself still counts as zero: 0.000001 gives 0, whereas 0.000002 is divided by, 3 /
    // 0.000002 = 1.5e6. The sign of a tiny divisor makes no difference, and a negative dividend
    // gives a negative ratio, -2 / 4 = -0.5.
    const Case cases[] = {{3.0f, 0.0f, 0.0f},       {3.0f, 0.0000005f, 0.0f}, {3.0f, -0.0000005f, 0.0f},
                          {3.0f, 0.000001f, 0.0f},  {3.0f, 0.000002f, 1.5e6f}, {1.0f, 4.0f, 0.25f},
                          {-2.0f, 4.0f, -0.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Access::CalcRatio(c.fA, c.fB), c.fRatio) << c.fA << " / " << c.fB;

    // Through the ratio studies: A over B for elastography, B over A for strain.
    ASSERT_TRUE(Store("EX.ER.Ratio.A", {{"Metric", 0}}, 0, 3.0f));
    ASSERT_TRUE(Store("EX.ER.Ratio.B", {{"Metric", 0}}, 0, 0.0000005f));
    // A second index makes a second record, with ratio 3 / 6 = 0.5. The strain values further down
    // give 4 / 2 = 2.
    ASSERT_TRUE(Store("EX.ER.Ratio.A", {{"Metric", 1}}, 1, 3.0f));
    ASSERT_TRUE(Store("EX.ER.Ratio.B", {{"Metric", 1}}, 1, 6.0f));
    // The diameter shares index and qualifier with the A and B values above, so it joins their
    // record and the count stays at 2.
    ASSERT_TRUE(Store("EX.ER.Ratio.A.Diam", {{"Metric", 1}}, 1, 50.0f));
    ASSERT_TRUE(Store("EX.SR.Ratio.A", Json::object(), 0, 2.0f));
    ASSERT_TRUE(Store("EX.SR.Ratio.B", Json::object(), 0, 4.0f));
    auto p_writer = Gather();
    const auto& ratios = Access::ElasRatio(*p_writer);
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_EQ(ratios[0].m_strName, "Elas Ratio");
    EXPECT_EQ(ratios[0].m_aValue.m_fRatio, 0.0f);
    EXPECT_FLOAT_EQ(ratios[1].m_aValue.m_fA, 3.0f);
    EXPECT_FLOAT_EQ(ratios[1].m_aValue.m_fRatio, 0.5f);
    ASSERT_EQ(Access::StrainRatio(*p_writer).size(), 1u);
    EXPECT_FLOAT_EQ(Access::StrainRatio(*p_writer)[0].m_aValue.m_fRatio, 2.0f);
}

TEST_F(ElasExportCollectTest, EqualQualifierTextsKeepTheLaterValue)
{
    // The first value names lesion 3; once the lesion number follows the
    // index, both are filed under the same text.
    ASSERT_TRUE(Store("EX.Strain.A.Mean", {{"MassNo", 3}}, 0, 1.0f));
    ASSERT_TRUE(Store("EX.Strain.A.Mean", Json::object(), 0, 2.0f));
    auto p_writer = Gather();
    // One record with mean 2 shows that the second value replaced the first; 1.0 would mean the
    // earlier one was kept, and two records that the stored lesion number still told them apart.
    ASSERT_EQ(Access::Strain(*p_writer).size(), 1u);
    EXPECT_FLOAT_EQ(Access::Strain(*p_writer)[0].m_aValue.m_fMean, 2.0f);
}

namespace
{
// A store that hands over the rows it was given, whatever their index (the
// working database keeps rows below index 0 to itself).
class ElasCollectRowStore : public UDataBase
{
public:
    bool IsTempDB() override { return false; }
    // The transaction calls do nothing: rows are added directly to the vector and cannot be rolled
    // back.
    void StartTransaction() override {}
    void CommitTransaction() override {}
    void RollBack() override {}
    bool IsDBInTransaction() override { return false; }
    void ClearAllData() override { m_vRows.clear(); }
    // Appends the matching rows in the order they were added. The result tells whether the vector
    // holds anything at the end, so rows the caller left in it count as well.
    bool GetDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_rows) override
    {
        for (const UMeasDBData& row : m_vRows)
        {
            if (row.GetItemId() == n_item_id)
                p_rows->push_back(row);
        }
        return !p_rows->empty();
    }
    // Takes the value as text, so a test can store strings that saving a float would not produce.
    void Add(int32_t n_item, const std::string& str_qualifier, int32_t n_index, const char* sz_value)
    {
        UMeasDBData row;
        row.SetItemId(n_item);
        row.SetQualifier(str_qualifier);
        row.SetIndex(n_index);
        row.SetValueStr(sz_value);
        m_vRows.push_back(row);
    }
    std::vector<UMeasDBData> m_vRows;
};
} // namespace

TEST_F(ElasExportCollectTest, ValuesWithoutAnIndexAreIgnored)
{
    ElasCollectRowStore store;
    // One row for each of three record kinds, valid but for the index of -1, so the index alone
    // decides that they are left out.
    store.Add(IdOf("EX.Strain.A.Mean"), "", -1, "5");
    store.Add(IdOf("EX.Elas.A.Mean"), QualifierText({{"Metric", 0}}), -1, "5");
    store.Add(IdOf("EX.RAC.Axial.VMean"), "", -1, "5");
    UDBInterface query(&store);
    UMeasEExportXMLWriter writer(m_pTemplate.get(), &query, 0, nullptr);
    EXPECT_TRUE(Access::Strain(writer).empty());
    EXPECT_TRUE(Access::Elas(writer).empty());
    EXPECT_TRUE(Access::RAC(writer).empty());
    // The same rows at index 0 are taken; a text that is no number counts 0.
    for (UMeasDBData& row : store.m_vRows)
        row.SetIndex(0);
    // It has the index and the empty qualifier of the strain mean, so it joins that record and the
    // strain list still holds one entry.
    store.Add(IdOf("EX.Strain.A.Max"), "", 0, "not a number");
    // The same query serves again: the store searches its rows at every request, so the changed
    // indexes and the added row are seen.
    UMeasEExportXMLWriter again(m_pTemplate.get(), &query, 0, nullptr);
    ASSERT_EQ(Access::Strain(again).size(), 1u);
    EXPECT_FLOAT_EQ(Access::Strain(again)[0].m_aValue.m_fMean, 5.0f);
    EXPECT_EQ(Access::Strain(again)[0].m_aValue.m_fMax, 0.0f);
    EXPECT_EQ(Access::Elas(again).size(), 1u);
    EXPECT_EQ(Access::RAC(again).size(), 1u);
}

// Qualifier and value texts as a damaged or foreign store might hold them:
// each is gathered or refused without harm, and the document stays
// well-formed with the numbers it can make of them.
TEST_F(ElasExportCollectTest, DamagedStoredTextsAreGatheredOrRefusedWithoutHarm)
{
    struct Case
    {
        // The same two texts go to an elastography and a strain item. Elastography needs a
        // readable metric and strain does not, which is why "Metric=" gives no elastography record
        // but a strain mean of 3.00%.
        const char* szQualifier;
        const char* szValue;
        size_t nElas;        // records of the elastography op
        const char* szMean;  // the strain record's "Mean" text
    };
    // Values that are not finite, or lie outside the float range like 1e39 and 1e-50, come out as
    // 0, and so does an empty text. Otherwise the leading number counts: "12abc" gives 12. Among
    // the qualifiers, lesion 12 is accepted and lesion 40 costs the elastography record, while a
    // shell of -9.5 keeps both kinds from making a record.
    const Case cases[] = {
        {"Metric=E", "nan", 1, "0.00%"},
        {"Metric=E", "inf", 1, "0.00%"},
        {"Metric=E", "-1e39", 1, "0.00%"},
        {"Metric=E", "1e39", 1, "0.00%"},
        {"Metric=E", "1e-50", 1, "0.00%"},
        {"Metric=E", "", 1, "0.00%"},
        {"Metric=E", "   7.5", 1, "7.50%"},
        {"Metric=E", "12abc", 1, "12.00%"},
        {"Metric=", "3", 0, "3.00%"},
        {"Metric=E;Metric=G", "3", 0, "3.00%"},
        {"Metric=X", "3", 0, "3.00%"},
        {";;;", "3", 0, "3.00%"},
        {"=", "3", 0, "3.00%"},
        {"Shell=99;Metric=E", "3", 0, "3.00%"},
        {"Metric=E;Shell=-9.5", "3", 0, "<none>"},
        {"MassNo=40;Metric=G", "3", 0, "3.00%"},
        {"MassNo=12;Metric=G;HQE=On", "3", 1, "3.00%"},
        {"Metric=E;\x01\xff\"<>&", "3", 0, "3.00%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.szQualifier) + " | " + c.szValue);
        ElasCollectRowStore store;
        store.Add(IdOf("EX.Elas.A.Mean"), c.szQualifier, 0, c.szValue);
        store.Add(IdOf("EX.Strain.A.Mean"), c.szQualifier, 0, c.szValue);
        UDBInterface query(&store);
        UMeasEExportXMLWriter writer(m_pTemplate.get(), &query, 0, nullptr);
        EXPECT_EQ(Access::Elas(writer).size(), c.nElas);
        const std::string str_text = Written(writer);
        EXPECT_EQ(AttributeOf(str_text, "StrainData", "Measurement"),
                  std::string(c.szMean) == "<none>" ? "<none>" : "Strain");
        // AttributeOf takes the first AValue in the text it is given, so the text is cut to begin
        // at the strain element; an AValue standing before it would otherwise be read. The check
        // for npos comes first because substr throws on it.
        const size_t n_strain = str_text.find("<StrainData");
        EXPECT_EQ(n_strain == std::string::npos ? std::string("<none>")
                                                : AttributeOf(str_text.substr(n_strain), "AValue", "Mean"),
                  c.szMean);
    }
}

TEST_F(ElasExportCollectTest, DirectionalRatioSubItemOutsideTheTableCarriesNoMetric)
{
    // Only the item outside the table: read once without a metric, even
    // though its value names one.
    ASSERT_TRUE(Store("EX.DirectionalRatio.D2D1", {{"Metric", 0}, {"HQE", 1}}, 0, 0.8f));
    // This qualifier names no metric while the one above names metric 0, yet both values must end
    // in a single record, because the metric of D2D1 is not used. The unit number 3002 has to
    // arrive unchanged beside the value.
    ASSERT_TRUE(Store("EX.ElasDirect.D1.Diam", {{"HQE", 1}}, 0, 12.0f, 3002));
    auto p_writer = Gather();
    const auto& records = Access::DirectRatio(*p_writer);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_strName, "Directional Ratio");
    EXPECT_TRUE(records[0].m_bHQE);
    EXPECT_TRUE(records[0].m_mapMetric.empty());
    EXPECT_FLOAT_EQ(records[0].m_d1Diam.m_fValue, 12.0f);
    EXPECT_EQ(records[0].m_d1Diam.m_eUnit, 3002);

    // A table item reads its Cs and G items for metrics 1 and 2.
    ASSERT_TRUE(Store("GEN.DirectionalRatio.D1.G", {{"HQE", 1}}, 0, 2.5f));
    // The first writer keeps what it gathered, so a second is needed to see the new item. Index 0
    // and HQE match the earlier values, so the item extends that record and the count stays 1.
    auto p_again = Gather();
    ASSERT_EQ(Access::DirectRatio(*p_again).size(), 1u);
    const auto& metrics = Access::DirectRatio(*p_again)[0].m_mapMetric;
    ASSERT_EQ(metrics.size(), 1u);
    // The stored qualifier has no metric; key 2 comes from the item being the G item of its table
    // entry.
    EXPECT_FLOAT_EQ(metrics.at(2).m_fD1, 2.5f);
}

TEST_F(ElasExportCollectTest, RACRecordsReadTheirKeys)
{
    // The axial and sagittal values share index 0 and an empty qualifier and so fill one record;
    // the ratio at index 1 with HQE makes the second, and the flag must not spread to the first.
    ASSERT_TRUE(Store("EX.RAC.Axial.Diam", Json::object(), 0, 8.0f, 3002));
    ASSERT_TRUE(Store("EX.RAC.Sagittal.VMean", Json::object(), 0, 3.5f));
    ASSERT_TRUE(Store("EX.ElasRatio.RAC", {{"HQE", 1}}, 1, 0.75f));
    auto p_writer = Gather();
    const auto& records = Access::RAC(*p_writer);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].m_xsDiam.m_fValue, 8.0f);
    EXPECT_EQ(records[0].m_xsDiam.m_eUnit, 3002);
    EXPECT_FLOAT_EQ(records[0].m_fSagCs, 3.5f);
    EXPECT_FALSE(records[0].m_bHQE);
    EXPECT_FLOAT_EQ(records[1].m_fRAC, 0.75f);
    EXPECT_TRUE(records[1].m_bHQE);
}

TEST_F(ElasExportCollectTest, ItemsTheOptionsLeaveOutContributeNothing)
{
    ASSERT_TRUE(Store("EX.ERA.Ratio.A", {{"Metric", 0}}, 0, 1.0f));
    ASSERT_TRUE(Store("EX.ERA.Ratio.B", {{"Metric", 0}}, 0, 2.0f));
    {
        auto p_writer = Gather();
        ASSERT_EQ(Access::ElasRatio(*p_writer).size(), 1u);
        EXPECT_EQ(Access::ElasRatio(*p_writer)[0].m_strName, "Elas Ratio ABD");
    }
    // The stored values stay as they are and just the host changes, so the empty result below
    // comes from the package being off.
    InstallHost(Json::object(), {"Abdominal Package"});
    auto p_writer = Gather();
    EXPECT_TRUE(Access::ElasRatio(*p_writer).empty());
}

TEST_F(ElasExportCollectTest, OnlyACustomReportStudyIsWalked)
{
    ASSERT_TRUE(Store("EX.Elas.A.Mean", {{"Metric", 0}}, 0, 1.0f));
    ASSERT_TRUE(Store("EX.ER.Ratio.A", {{"Metric", 0}}, 0, 1.0f));
    UElasSpcMeasGroupData sample;
    sample.m_nCategory = ELAS_REPORT_STQ;
    // The template in the loop asks for the same mode through "stq_mode".
    sample.m_nModeType = 1;
    sample.m_fValue = 30.0f;
    ASSERT_TRUE(m_pDb->SaveSTQGroupData(sample));
    struct Case
    {
        const char* szLabel;
        int32_t nStudy;
        // Also the expected number of elastography ratio records, since both kinds are stored once
        // and reached through the same study.
        size_t nElas;
    };
    // The custom study holds the elastography op twice (directly and in the
    // recognised study 115343 that exports nothing): one record.
    const Case cases[] = {{"custom", kExportStudy, 1}, {"standard", 116322, 0}, {"top", 8000, 0}, {"none", -1, 0},
                          {"an op", 9850100, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        auto p_template = MakeTemplate(Json{{"id", "T"}, {"region", 3}, {"study", c.nStudy}, {"stq_mode", 1}});
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 0, nullptr);
        EXPECT_EQ(Access::Elas(writer).size(), c.nElas);
        EXPECT_EQ(Access::ElasRatio(writer).size(), c.nElas);
        // The lesion sets do not depend on the study.
        EXPECT_EQ(Access::STQ(writer).size(), 1u);
        // The lesion set alone is enough for HasData, so this holds even for the studies that
        // yield no elastography records.
        EXPECT_TRUE(writer.HasData());
    }
}
