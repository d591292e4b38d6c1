// Number texts and group layout of the elastography export document, from
// gathered data set by hand and written through the whole writer.

#include "ElasExportFixture.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <functional>

using namespace elas_export_test;

namespace
{
// An offset given twice leaves one shell, since the map is keyed by the offset. The shells hold
// default values, so tests that use this record look at keys and layout, not at shell numbers.
UEUnivSTEData ElasTextRecord(int32_t n_metric, std::vector<float> vec_offsets = {})
{
    UEUnivSTEData record;
    record.m_strName = "Elas";
    record.m_nMetric = n_metric;
    for (float f_offset : vec_offsets)
        record.m_mapShell[f_offset] = UEShellData();
    return record;
}

// One point of a lesion set with its E values and, when given, G.
UELesionSingleData ElasTextPoint(float f_e_mean, float f_g_mean = -100.0f)
{
    // Metric key 0 holds E and key 2 holds G. The default of -100 leaves key 2 out of the map
    // altogether, while -1 still creates the entry. That lets a test tell a G that is present but
    // invalid from one that is not there.
    UELesionSingleData point;
    point.m_mapMetric[0].m_fMean = f_e_mean;
    if (f_g_mean > -99.0f)
        point.m_mapMetric[2].m_fMean = f_g_mean;
    return point;
}

// The name has to be the row label that the writer looks up: the cases pass "E Mean(kPa)" and read
// the value back from the EMean attribute. The IQR over median is a fraction here, not a
// percentage.
UElasStatisRowData ElasTextLSTRow(const char* sz_name, float f_iqr_median)
{
    UElasStatisRowData row;
    row.m_strName = sz_name;
    row.m_fMedian = 6.0f;
    row.m_fIQRMedian = f_iqr_median;
    return row;
}
} // namespace

class ElasExportTextTest : public ElasExportFixture
{
protected:
    // A writer without template over the empty store: it gathers nothing.
    std::unique_ptr<UMeasEExportXMLWriter> EmptyWriter()
    {
        // With nothing gathered, the values a test reads back come from the sets it filled itself
        // through Access.
        return std::make_unique<UMeasEExportXMLWriter>(m_pQuery.get());
    }
};

// Each case fills one set, writes the complete document and reads a single attribute back. The
// number formats are therefore checked together with the tag and attribute they end up in, not as
// separate helper calls.
TEST_F(ElasExportTextTest, NumberTextsThroughTheWholeWriter)
{
    struct Case
    {
        const char* szLabel;
        std::function<void(UMeasEExportXMLWriter&)> fill;
        const char* szTag;
        const char* szAttribute;
        // Zero-based position among the elements with this tag, in document order.
        int nNth;
        const char* szExpected;
    };
    // Takes a pointer to member, so one helper serves each field of the A value. The inner lambda
    // must capture by value: it runs in the test loop, long after the helper's own parameters are
    // gone.
    const auto elas_a = [](float UEBaseData::*p_field, float f_value) {
        return [=](UMeasEExportXMLWriter& w) {
            UEUnivSTEData record = ElasTextRecord(0);
            record.m_aValue.*p_field = f_value;
            Access::ElasSet(w).push_back(record);
        };
    };
    const auto lesion_statis = [](float UELesionStatisSingleData::*p_field, float f_value) {
        return [=](UMeasEExportXMLWriter& w) {
            UELesionData set;
            set.m_strName = "STQ_Rpt";
            set.m_mapPoint[0] = ElasTextPoint(1.0f);
            // Sets the statistics of metric key 0, which the cases read back as EMean. The value
            // is already in percent, so 12.34 becomes "12.3%" without scaling.
            set.m_mapStatis[0].m_aMean.*p_field = f_value;
            Access::STQSet(w).push_back(set);
        };
    };
    const auto lst_ratio = [](float f_fraction) {
        return [=](UMeasEExportXMLWriter& w) {
            // Statistics alone do not count as data for the writer, so a default table row goes
            // with them. The ratio is a fraction that is scaled on writing: 0.125 gives "12.5%".
            Access::LSTTableSet(w).m_vResults.resize(1);
            Access::LSTStatisSet(w).m_vRows = {ElasTextLSTRow("E Mean(kPa)", f_fraction)};
        };
    };
    const auto lst_row = [](std::function<void(UElasRptResultData&)> set) {
        return [=](UMeasEExportXMLWriter& w) {
            UElasRptResultData row;
            // Set before the case's own function runs, so that a case can still turn the row
            // invalid. The other way round, the "X.X" case would be overwritten with a valid row.
            row.m_bRowValid = true;
            set(row);
            Access::LSTTableSet(w).m_vResults = {row};
        };
    };
    // Halves go away from zero. 0.125 and 7.125 are exact in binary and become "0.13" and "7.13",
    // where printf's usual rounding to even would give 0.12 and 7.12. 1.005f is stored slightly
    // below 1.005, so "1.00" is right. A negative that rounds to zero loses its sign: -0.004 gives
    // "0.00". For the LST ratio the rounded percentage decides: -0.00005 is -0.005% and shows
    // "0.0%", while -0.001 is -0.1% and shows "---".
    const Case cases[] = {
        {"RLB index rounds half up", elas_a(&UEBaseData::m_fRLBIndex, 12.345f), "AValue", "RLBIndex", 0, "12.35%"},
        {"negative RLB index", elas_a(&UEBaseData::m_fRLBIndex, -1.0f), "AValue", "RLBIndex", 0, "Off"},
        {"zero RLB index", elas_a(&UEBaseData::m_fRLBIndex, 0.0f), "AValue", "RLBIndex", 0, "0.00%"},
        {"negative mean", elas_a(&UEBaseData::m_fMean, -2.5f), "AValue", "Mean", 0, "-2.50"},
        {"negative value rounding to zero", elas_a(&UEBaseData::m_fMean, -0.004f), "AValue", "Mean", 0, "0.00"},
        {"a half goes up", elas_a(&UEBaseData::m_fMax, 0.125f), "AValue", "Max", 0, "0.13"},
        {"a negative half goes away from zero", elas_a(&UEBaseData::m_fMin, -0.125f), "AValue", "Min", 0, "-0.13"},
        {"just below a half", elas_a(&UEBaseData::m_fSD, 1.005f), "AValue", "SD", 0, "1.00"},
        {"strain mean",
         [](UMeasEExportXMLWriter& w) {
             // A strain mean carries a percent sign, while the elastography mean above is a bare
             // number in the same AValue attribute.
             UEUnivData record;
             record.m_aValue.m_fMean = 1.5f;
             Access::StrainSet(w).push_back(record);
         },
         "AValue", "Mean", 0, "1.50%"},
        {"strain has no RLB index",
         [](UMeasEExportXMLWriter& w) { Access::StrainSet(w).push_back(UEUnivData()); }, "AValue", "RLBIndex", 0,
         "<none>"},
        {"strain ratio A",
         [](UMeasEExportXMLWriter& w) {
             // A and B are strains and get the percent sign; their ratio, in the next case, has no
             // unit and stays "2.00".
             UERUnivData record;
             record.m_aValue.m_fA = 2.0f;
             record.m_aValue.m_fB = 4.0f;
             record.m_aValue.m_fRatio = 2.0f;
             Access::StrainRatioSet(w).push_back(record);
         },
         "AValue", "A", 0, "2.00%"},
        {"strain ratio ratio has no percent",
         [](UMeasEExportXMLWriter& w) {
             UERUnivData record;
             record.m_aValue.m_fRatio = 2.0f;
             Access::StrainRatioSet(w).push_back(record);
         },
         "AValue", "ABRatio", 0, "2.00"},
        {"shell ratio RLB is always off",
         [](UMeasEExportXMLWriter& w) { Access::ElasSet(w).push_back(ElasTextRecord(0, {-8.0f})); }, "ShellData",
         "AShellRLBIndex", 0, "Off"},
        {"shell thickness", [](UMeasEExportXMLWriter& w) { Access::ElasSet(w).push_back(ElasTextRecord(0, {-8.0f})); },
         "ShellData", "ShellThick", 0, "-8.0"},
        {"lesion IQR over median", lesion_statis(&UELesionStatisSingleData::m_fIQRMedian, 12.34f), "IQRMedianData",
         "EMean", 0, "12.3%"},
        {"lesion median missing", lesion_statis(&UELesionStatisSingleData::m_fMedian, -1.0f), "MedianData", "EMean",
         0, "---"},
        {"lesion SD over mean missing", lesion_statis(&UELesionStatisSingleData::m_fStdAvg, -0.01f), "StdAvgData",
         "EMean", 0, "---"},
        {"lesion average", lesion_statis(&UELesionStatisSingleData::m_fAvg, 7.125f), "AvgData", "EMean", 0, "7.13"},
        {"LST ratio as percent", lst_ratio(0.125f), "IQRMedianData", "EMean", 0, "12.5%"},
        {"LST tiny negative ratio is zero", lst_ratio(-0.00005f), "IQRMedianData", "EMean", 0, "0.0%"},
        {"LST negative ratio is missing", lst_ratio(-0.001f), "IQRMedianData", "EMean", 0, "---"},
        {"LST diameters second by first",
         lst_row([](UElasRptResultData& r) {
             // The second size is written first, each with one decimal: 1.23 and 4.56 give
             // "4.6x1.2".
             r.m_fSize1 = 1.23f;
             r.m_fSize2 = 4.56f;
         }),
         "Data", "Diam", 0, "4.6x1.2"},
        {"LST invalid row", lst_row([](UElasRptResultData& r) { r.m_bRowValid = false; }), "Data", "EMean", 0, "X.X"},
        {"LST LAA without decimals", lst_row([](UElasRptResultData& r) { r.m_fAttenuation = 2.5f; }), "Data", "LAA", 0,
         "3"},
        {"LST LAA below a half", lst_row([](UElasRptResultData& r) { r.m_fAttenuation = 199.49f; }), "Data", "LAA",
         0, "199"},
        {"RLB ratio",
         [](UMeasEExportXMLWriter& w) {
             // The row is there for the same reason as in lst_ratio. The fraction 0.756 is scaled
             // to 75.6 and rounded to a whole "76%".
             Access::LSTTableSet(w).m_vResults.resize(1);
             Access::LSTStatisSet(w).m_fValidRowRatio = 0.756f;
         },
         "ValidData", "RatioValue", 0, "76%"},
        {"directional ratio length diameter in cm",
         [](UMeasEExportXMLWriter& w) {
             // With unit 3002 the value is divided by ten: 12.5 becomes "1.25".
             UDRData record;
             record.m_d1Diam = {12.5f, 3002};
             Access::DirectRatioSet(w).push_back(record);
         },
         "DRData", "D1Diam", 0, "1.25"},
        {"directional ratio diameter without a length unit",
         [](UMeasEExportXMLWriter& w) {
             // Unit 0 makes the diameter missing, although the value 7.0 itself is valid.
             UDRData record;
             record.m_d2Diam = {7.0f, 0};
             Access::DirectRatioSet(w).push_back(record);
         },
         "DRData", "D2Diam", 0, "---"},
        {"RAC diameter of unit 0 unconverted",
         [](UMeasEExportXMLWriter& w) {
             // The RAC group treats unit 0 differently from the directional ratio: the value is
             // written as it stands, not as "---".
             URACData record;
             record.m_sagDiam = {2.5f, 0};
             Access::RACSet(w).push_back(record);
         },
         "RACData", "SagDiam", 0, "2.50"},
    };
    int n_case = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        // A new writer for each case, because the helpers add to the sets and an earlier case's
        // record would otherwise be the first match.
        auto p_writer = EmptyWriter();
        c.fill(*p_writer);
        // Each case writes to a file name of its own, so a failed write cannot be hidden by the
        // text of the case before.
        const std::string str_text = Written(*p_writer, "case" + std::to_string(n_case++) + ".xml");
        EXPECT_EQ(AttributeOf(str_text, c.szTag, c.szAttribute, c.nNth), c.szExpected);
    }
}

TEST_F(ElasExportTextTest, MetricGroupsOnlyForTheMetricsOfTheirRecords)
{
    auto p_writer = EmptyWriter();
    // G comes before E on purpose, to show that the group order does not follow the record order.
    // Metrics -1 and 5 belong to no group and their records are dropped.
    Access::ElasSet(*p_writer) = {ElasTextRecord(2), ElasTextRecord(0), ElasTextRecord(-1), ElasTextRecord(5)};
    const std::string str_text = Written(*p_writer);
    EXPECT_EQ(CountOf(str_text, "CSMetricGroup"), 0);
    // Fatal checks, since the position comparison below means nothing if one of the tags is
    // absent: find would then return npos.
    ASSERT_EQ(CountOf(str_text, "EMetricGroup"), 1);
    ASSERT_EQ(CountOf(str_text, "GMetricGroup"), 1);
    EXPECT_LT(str_text.find("<EMetricGroup"), str_text.find("<GMetricGroup"));
    EXPECT_EQ(AttributeOf(str_text, "EMetricGroup", "MetricType"), "E,kPa");
    EXPECT_EQ(AttributeOf(str_text, "GMetricGroup", "MetricType"), "G,kPa");
    // The root and one item per record of metric 0 or 2.
    EXPECT_EQ(CountOf(str_text, "ElasData"), 3);
    // These records have no shells at all, yet each one still gets its ShellGroup.
    EXPECT_EQ(CountOf(str_text, "ShellGroup"), 2);
}

TEST_F(ElasExportTextTest, ShellListsRunFromTheThickestShellDown)
{
    auto p_writer = EmptyWriter();
    // The list of a group is the union over its records, largest offset first and without repeats:
    // {0.5, -1.0} and {2.0, 0.5} give "2.0;0.5;-1.0". The metric 1 record has no shells, so its
    // group carries an empty list, not a missing attribute.
    Access::ElasSet(*p_writer) = {ElasTextRecord(0, {0.5f, -1.0f}), ElasTextRecord(0, {2.0f, 0.5f}),
                                  ElasTextRecord(1)};
    UEUnivData strain;
    strain.m_mapShell[-4.5f] = UEShellData();
    strain.m_mapShell[3.0f] = UEShellData();
    // The same record twice must not double the offsets in the list.
    Access::StrainSet(*p_writer) = {strain, strain};
    const std::string str_text = Written(*p_writer);
    EXPECT_EQ(AttributeOf(str_text, "EMetricGroup", "ShellList"), "2.0;0.5;-1.0");
    EXPECT_EQ(AttributeOf(str_text, "CSMetricGroup", "ShellList"), "");
    EXPECT_EQ(AttributeOf(str_text, "StrainGroupData", "ShellList"), "3.0;-4.5");
    // The shell entries of a record in ascending offset.
    EXPECT_EQ(AttributeOf(str_text, "ShellData", "ShellThick", 0), "-1.0");
    EXPECT_EQ(AttributeOf(str_text, "ShellData", "ShellThick", 1), "0.5");
}

TEST_F(ElasExportTextTest, PointsWithoutAMeasuredGShowItAsMissing)
{
    struct Case
    {
        const char* szLabel;
        std::vector<UELesionSingleData> vecPoints;
        std::vector<std::string> vecGMean; // per point
    };
    // Whether G is written is decided for the whole set. One measured point is enough to give
    // every point the G attributes, with "---" where G is missing; with none measured the
    // attributes are left out. A mean of 0.0 counts as measured, -1 does not.
    const Case cases[] = {
        {"only the second of three measured",
         {ElasTextPoint(1.0f), ElasTextPoint(2.0f, 3.2f), ElasTextPoint(3.0f)},
         {"---", "3.20", "---"}},
        {"a G mean of -1 counts as none", {ElasTextPoint(1.0f, -1.0f), ElasTextPoint(2.0f, 0.0f)}, {"---", "0.00"}},
        {"no point with G", {ElasTextPoint(1.0f), ElasTextPoint(2.0f)}, {"<none>", "<none>"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        auto p_writer = EmptyWriter();
        UELesionData& lsm = Access::LSMSet(*p_writer);
        lsm.m_strName = "LSM";
        // The keys run 0, 3, 6 to leave gaps, so the No attribute can be seen to count the points
        // from 1 instead of repeating the key: the point with key 3 is No 2.
        for (size_t i = 0; i < c.vecPoints.size(); ++i)
            lsm.m_mapPoint[static_cast<int32_t>(i) * 3] = c.vecPoints[i];
        const std::string str_text = Written(*p_writer);
        for (size_t i = 0; i < c.vecGMean.size(); ++i)
        {
            EXPECT_EQ(AttributeOf(str_text, "Data", "GMean", static_cast<int>(i)), c.vecGMean[i]) << i;
            // GSD follows GMean: missing or absent together with it. A measured point shows "0.00"
            // because ElasTextPoint sets only the mean.
            EXPECT_EQ(AttributeOf(str_text, "Data", "GSD", static_cast<int>(i)),
                      c.vecGMean[i] == "---" ? "---" : c.vecGMean[i] == "<none>" ? "<none>" : "0.00");
            EXPECT_EQ(AttributeOf(str_text, "Data", "No", static_cast<int>(i)), std::to_string(i + 1));
        }
    }
}

TEST_F(ElasExportTextTest, STEQGroupHoldsSTQDataAndComesBeforeTheSTQGroup)
{
    auto p_writer = EmptyWriter();
    UELesionData set;
    set.m_strName = "STQ_Rpt";
    set.m_mapPoint[0] = ElasTextPoint(1.0f);
    set.m_mapPoint[0].m_strDiam = "1.2x0.8";
    // The braces copy the set, so renaming it afterwards for the STEQ group leaves the STQ entry
    // unchanged. STQ is filled first to show that the group order is fixed by the writer.
    Access::STQSet(*p_writer) = {set};
    set.m_strName = "STEQ Lesion2";
    Access::STEQSet(*p_writer) = {set};
    const std::string str_text = Written(*p_writer);
    // The items of both groups share the STQData tag; only the enclosing group tells them apart.
    EXPECT_EQ(CountOf(str_text, "STEQData"), 0);
    EXPECT_EQ(CountOf(str_text, "STQData"), 2);
    EXPECT_LT(str_text.find("<STEQGroupData"), str_text.find("<STQGroupData"));
    EXPECT_EQ(AttributeOf(str_text, "STQData", "Name", 0), "STEQ Lesion2");
    EXPECT_EQ(AttributeOf(str_text, "STQData", "Name", 1), "STQ_Rpt");
    // The text diameter as it is.
    EXPECT_EQ(AttributeOf(str_text, "Data", "Diam", 0), "1.2x0.8");
    // Every child of the statistics, even without statistics.
    EXPECT_EQ(CountOf(str_text, "StdAvgData"), 2);
}

TEST_F(ElasExportTextTest, CallerDocumentGetsTheSTEQThenTheSTQGroup)
{
    UXMLWriter xml;
    std::unique_ptr<UXmlDocument> p_doc(xml.CreateDocument());
    // Declared after the document, so the root is destroyed before the document that created it.
    std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("Report"));
    auto p_empty = EmptyWriter();
    // Having nothing to add is a success, and no empty group is left in the caller's root. The
    // same root can therefore be used again below.
    EXPECT_TRUE(p_empty->WriteToXML(p_doc.get(), p_root.get()));
    EXPECT_EQ(p_root->GetChildElementCount(), 0);

    auto p_writer = EmptyWriter();
    UELesionData set;
    set.m_mapPoint[0] = ElasTextPoint(1.0f);
    Access::STQSet(*p_writer) = {set, set};
    Access::STEQSet(*p_writer) = {set};
    EXPECT_TRUE(p_writer->WriteToXML(p_doc.get(), p_root.get()));
    // Each kind gives one group however many sets it holds, and nothing else, such as the patient,
    // is added to the caller's element.
    ASSERT_EQ(p_root->GetChildElementCount(), 2);
    UXmlElement* p_first = p_root->GetFirstElementChild();
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(p_first->GetTagName(), "STEQGroupData");
    EXPECT_EQ(p_first->GetChildElementCount(), 1);
    UXmlElement* p_second = p_first->GetNextElementSibling();
    ASSERT_NE(p_second, nullptr);
    EXPECT_EQ(p_second->GetTagName(), "STQGroupData");
    EXPECT_EQ(p_second->GetChildElementCount(), 2);
}

TEST_F(ElasExportTextTest, DirectionalRatioWritesOnlyItsMetrics)
{
    auto p_writer = EmptyWriter();
    UDRData record;
    record.m_strName = "DR";
    record.m_bHQE = true;
    // Key 1 supplies the four attributes ending in _Cs, in the order D1, D2, D1 over D2, D2 over
    // D1. Here 1.0 and 2.0 go with 0.5 and 2.0.
    record.m_mapMetric[1] = {1.0f, 2.0f, 0.5f, 2.0f};
    Access::DirectRatioSet(*p_writer) = {record};
    const std::string str_text = Written(*p_writer);
    EXPECT_EQ(AttributeOf(str_text, "DRData", "HQE"), "On");
    EXPECT_EQ(AttributeOf(str_text, "DRData", "D1_Cs"), "1.00");
    EXPECT_EQ(AttributeOf(str_text, "DRData", "D2_Cs"), "2.00");
    EXPECT_EQ(AttributeOf(str_text, "DRData", "D1D2_Cs"), "0.50");
    EXPECT_EQ(AttributeOf(str_text, "DRData", "D2D1_Cs"), "2.00");
    // Metrics without an entry in the map leave their attributes out; they are not shown as "---".
    for (const char* sz_name : {"D1_E", "D2_E", "D1D2_E", "D2D1_E", "D1_G", "D2_G", "D1D2_G", "D2D1_G"})
        EXPECT_EQ(AttributeOf(str_text, "DRData", sz_name), "<none>") << sz_name;
}
