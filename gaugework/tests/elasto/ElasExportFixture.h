/*
 * Plain arguments or JSON become rows in the working store, a template and a host, and small text
 * helpers read back the document a writer produced. A test starts from the store and query
 * interface made in SetUp, installs a host, stores its values, makes a template and only then
 * constructs the writer. From there it either looks at the gathered lists through the access
 * struct or calls Written() and searches the text. The query interface is built on the store's raw
 * pointer, which fixes the order in which the two are replaced and released.
 */
#pragma once

// The elastography export tests: the definition fixture plus the
// elastography items and the export's report studies
// (elasexport/elasexport.sql), made once per suite; a fresh working store
// and query interface for every test; the stored values of an exam given as
// one JSON object (the form tests/data/elasexport/exams.json lists them in,
// which make_expected.py turns into the expected documents).

#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UElasSpcMeasGroupData.h"
#include "UMeasConfig.h"
#include "UMeasDefManagerEx.h"
#include "UMeasEExportXMLWriter.h"
#include "UMeasQualifier.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Reads the writer's gathered data.
struct UMeasEExportXMLWriterTestAccess
{
    // These accessors return references into the writer, so what they give is valid only as long
    // as the writer lives.
    static const std::vector<UEUnivSTEData>& Elas(const UMeasEExportXMLWriter& w) { return w.m_vElasData; }
    static const std::vector<UERUnivSTEData>& ElasRatio(const UMeasEExportXMLWriter& w) { return w.m_vElasRatioData; }
    static const std::vector<UEUnivData>& Strain(const UMeasEExportXMLWriter& w) { return w.m_vStrainData; }
    static const std::vector<UERUnivData>& StrainRatio(const UMeasEExportXMLWriter& w)
    {
        return w.m_vStrainRatioData;
    }
    static const std::vector<UDRData>& DirectRatio(const UMeasEExportXMLWriter& w) { return w.m_vDRData; }
    static const std::vector<URACData>& RAC(const UMeasEExportXMLWriter& w) { return w.m_vRACData; }
    static const UELesionData& LSM(const UMeasEExportXMLWriter& w) { return w.m_lsmData; }
    static const std::vector<UELesionData>& STQ(const UMeasEExportXMLWriter& w) { return w.m_vSTQData; }
    static const std::vector<UELesionData>& STEQ(const UMeasEExportXMLWriter& w) { return w.m_vSTEQData; }
    static const UElasRptTableData& LSTTable(const UMeasEExportXMLWriter& w) { return w.m_lstTable; }
    static float CalcRatio(float f_a, float f_b) { return UMeasEExportXMLWriter::CalcRatio(f_a, f_b); }

    // Gathered data set by hand, for the formatting cases.
    static std::vector<UEUnivSTEData>& ElasSet(UMeasEExportXMLWriter& w) { return w.m_vElasData; }
    static std::vector<UEUnivData>& StrainSet(UMeasEExportXMLWriter& w) { return w.m_vStrainData; }
    static std::vector<UERUnivData>& StrainRatioSet(UMeasEExportXMLWriter& w) { return w.m_vStrainRatioData; }
    static std::vector<UDRData>& DirectRatioSet(UMeasEExportXMLWriter& w) { return w.m_vDRData; }
    static std::vector<URACData>& RACSet(UMeasEExportXMLWriter& w) { return w.m_vRACData; }
    static UELesionData& LSMSet(UMeasEExportXMLWriter& w) { return w.m_lsmData; }
    static std::vector<UELesionData>& STQSet(UMeasEExportXMLWriter& w) { return w.m_vSTQData; }
    static std::vector<UELesionData>& STEQSet(UMeasEExportXMLWriter& w) { return w.m_vSTEQData; }
    static UElasRptTableData& LSTTableSet(UMeasEExportXMLWriter& w) { return w.m_lstTable; }
    static UElasStatisRptData& LSTStatisSet(UMeasEExportXMLWriter& w) { return w.m_lstStatis; }
};

namespace elas_export_test
{
using Json = nlohmann::json;
using Access = UMeasEExportXMLWriterTestAccess;

// SetUp checks that this study exists, and MakeTemplate uses it when no other study is named.
constexpr int32_t kExportStudy = 9850000;
// Item ids are reached as offsets 0 to 8 from these bases. LSM and TSM share one layout, so
// StoreLesionSample serves both.
constexpr int32_t kLSMBase = 116329;
constexpr int32_t kTSMBase = 119727;

// The host: the patient record it hands the measurement package, and the
// packages it has switched off (every other one is available).
class ExportHost : public UMeasZuvavirAccessor
{
public:
    ExportHost(UMeasPatientInfoDataDef info, std::vector<std::string> vec_off)
        : m_Info(std::move(info)), m_vOff(std::move(vec_off))
    {
    }
    // Hands out the same record whichever patient is asked for, and notes the number of calls and
    // the last index so that a test can check them.
    void GetPatientInfo(int32_t n_patient, int32_t, int32_t, UMeasPatientInfoDataDef* p_info) override
    {
        ++m_nAsked;
        m_nAskedIndex = n_patient;
        *p_info = m_Info;
    }
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        // Names are turned into package numbers at the time of the question. With an empty list
        // none_of is true, so everything is available.
        return std::none_of(m_vOff.begin(), m_vOff.end(), [&](const std::string& name) {
            return UMeasConfig::GetPackNumber(name.c_str()) == n_number;
        });
    }
    int32_t m_nAsked = 0;
    // Stays at -100 until the first request, which tells "never asked" apart from an index such as
    // 0 or -1.
    int32_t m_nAskedIndex = -100;

private:
    UMeasPatientInfoDataDef m_Info;
    std::vector<std::string> m_vOff;
};

inline std::string ReadFile(const std::string& str_path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(str_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The value of an attribute of the n-th element with the tag in a written
// document (as the file holds it); "<none>" when there is no such element
// or attribute.
inline std::string AttributeOf(const std::string& str_text, const std::string& str_tag, const std::string& str_name,
                               int n_nth = 0)
{
    size_t n_at = 0;
    for (int i = 0; i <= n_nth; ++i)
    {
        // The first pass starts at 0 so that an element at the very beginning is found; later
        // passes start one past the previous match, or they would find it again.
        n_at = str_text.find("<" + str_tag, i == 0 ? 0 : n_at + 1);
        // The name must end right after the match, or a search for "StrainData" would also stop at
        // a longer tag that begins the same way. A match at the end of the text reads the
        // terminating null, which is permitted and does not count as an end of the name.
        while (n_at != std::string::npos && str_text[n_at + 1 + str_tag.size()] != ' ' &&
               str_text[n_at + 1 + str_tag.size()] != '>' && str_text[n_at + 1 + str_tag.size()] != '/')
            n_at = str_text.find("<" + str_tag, n_at + 1);
        if (n_at == std::string::npos)
            return "<none>";
    }
    // Limits the search to this one start tag, so an attribute of a later element is not picked
    // up. It relies on '>' not standing unescaped in an attribute value.
    const std::string str_tag_text = str_text.substr(n_at, str_text.find('>', n_at) - n_at);
    // The leading space keeps "Mean" from matching the tail of a longer name such as "VMean".
    const size_t n_name = str_tag_text.find(" " + str_name + "=\"");
    if (n_name == std::string::npos)
        return "<none>";
    // The 3 covers the space, the equals sign and the opening quote: for "Mean" the value starts 4
    // + 3 = 7 characters after the space.
    const size_t n_value = n_name + str_name.size() + 3;
    return str_tag_text.substr(n_value, str_tag_text.find('"', n_value) - n_value);
}

// How many elements with the tag a written document holds.
inline int CountOf(const std::string& str_text, const std::string& str_tag)
{
    int n_count = 0;
    // Closing tags are not counted, because their '<' is followed by a slash and not by the name.
    for (size_t n_at = str_text.find("<" + str_tag); n_at != std::string::npos;
         n_at = str_text.find("<" + str_tag, n_at + 1))
    {
        // The same test for the end of the name as in AttributeOf, so longer tags with this
        // beginning are left out.
        const char c = str_text[n_at + 1 + str_tag.size()];
        if (c == ' ' || c == '>' || c == '/')
            ++n_count;
    }
    return n_count;
}

// Parsing throws on an empty or malformed text, so a missing exams file fails the test instead of
// yielding no exams.
inline Json ReadExams() { return Json::parse(ReadFile(std::string(TEST_DATA_DIR) + "/elasexport/exams.json")); }

// A qualifier text from its categories: "MassNo", "Shell", "Metric", "HQE"
// by their numbers.
inline std::string QualifierText(const Json& categories)
{
    static const std::pair<const char*, UQualifierCategory> kNames[] = {
        {"MassNo", QUAL_MASS_NO}, {"Shell", QUAL_SHELL}, {"Metric", QUAL_METRIC}, {"HQE", QUAL_HQE}};
    UMeasQualifier qualifier;
    for (const auto& [sz_name, e_category] : kNames)
    {
        // A category is set only when the JSON names it, so "HQE": 0 and no HQE at all are
        // different requests. The loop follows the table, so the order of the keys in the JSON has
        // no influence.
        if (categories.contains(sz_name))
            qualifier.SetValueByCategory(e_category, categories.at(sz_name).get<int>());
    }
    return qualifier.CreateQualifierString();
}

class ElasExportFixture : public meas_test::MeasDefFixture
{
protected:
    // The definitions are shared by all tests of a suite; what SetUp renews for a single test is
    // the store, the query interface and the assert recorder.
    static void SetUpTestSuite() { MakeSuiteDefinitions({"definition/elasto-items.sql", "elasexport/elasexport.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        BindConfig();
        // Stops early when the export studies were not loaded. Without it, tests that expect empty
        // lists could pass for the wrong reason.
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->SearchNode(kExportStudy), nullptr);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pQuery = std::make_unique<UDBInterface>(m_pDb.get());
        // Drops whatever was recorded while the store and query interface were made, so a test
        // sees just the asserts of its own steps.
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the query interface before the store it points to, and the
        // recorder after both so that it is still there while they are destroyed.
        m_pQuery.reset();
        m_pDb.reset();
        m_pAsserts.reset();
        MeasDefFixture::TearDown();
    }

    static int32_t IdOf(const std::string& str_name)
    {
        return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name);
    }

    // Stores one float value as a controller would.
    bool Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value, int32_t n_unit = 13000)
    {
        return meas_value_saver::SaveOneValue(*m_pDb, n_item, n_index, n_unit, f_value, 2, str_qualifier);
    }
    bool Store(const std::string& str_item, const Json& categories, int32_t n_index, float f_value,
               int32_t n_unit = 13000)
    {
        const int32_t n_item = IdOf(str_item);
        // An unknown name is reported here by its text, and the call then returns false without
        // storing anything.
        EXPECT_GT(n_item, 0) << str_item;
        return n_item > 0 && Store(n_item, QualifierText(categories), n_index, f_value, n_unit);
    }

    // One LSM or TSM sample: depth in mm, diameter in cm, the four values of
    // E, Cs and (when given) G.
    void StoreLesionSample(int32_t n_base, const Json& s)
    {
        const int32_t n_index = s.at("index").get<int32_t>();
        // Values are saved in the unit the exam lists them in, with the matching unit number: 3002
        // for millimetres, 3001 for centimetres.
        ASSERT_TRUE(Store(n_base + 6, "", n_index, s.at("depth_mm").get<float>(), 3002));
        ASSERT_TRUE(Store(n_base + 5, "", n_index, s.at("diam_cm").get<float>(), 3001));
        ASSERT_TRUE(Store(n_base + 4, "", n_index, s.at("rlb").get<float>()));
        // Flags are stored as float values too, 1 for true and 0 for false.
        ASSERT_TRUE(Store(n_base + 8, "", n_index, s.at("hqe").get<bool>() ? 1.0f : 0.0f));
        ASSERT_TRUE(Store(n_base + 7, "", n_index, s.at("calc").get<bool>() ? 1.0f : 0.0f));
        // Mean, Max, Min, SD are the items base + 2, base, base + 1, base + 3.
        const int32_t kinds[4] = {n_base + 2, n_base, n_base + 1, n_base + 3};
        // The position in this list is the metric number put into the qualifier: 0 for E, 1 for
        // Cs, 2 for G. The units array runs in step with it.
        const char* metrics[3] = {"e", "cs", "g"};
        const int32_t units[3] = {4004, 5000, 4004};
        for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
        {
            if (!s.contains(metrics[n_metric]))
                continue;
            const Json& values = s.at(metrics[n_metric]);
            for (int32_t k = 0; k < 4; ++k)
                ASSERT_TRUE(Store(kinds[k], QualifierText(Json{{"Metric", n_metric}}), n_index,
                                  values.at(k).get<float>(), units[n_metric]));
        }
    }

    // One STQ (category 2) or STEQ (3) sample: depth and sizes in mm.
    void StoreQuantSample(int32_t n_category, const Json& s)
    {
        UElasSpcMeasGroupData g;
        g.m_nCategory = n_category;
        g.m_nModeType = s.at("mode").get<int32_t>();
        g.m_nLesion = s.at("lesion").get<int32_t>();
        g.m_nDataNo = s.at("data_no").get<int32_t>();
        g.m_fValue = s.at("depth_mm").get<float>();
        g.m_aSize[0] = s.at("size_mm").at(0).get<float>();
        g.m_aSize[1] = s.at("size_mm").at(1).get<float>();
        // The flags tell whether the sample has Cs or G values. When a block is absent its array
        // keeps its initial content, and the flag is what says so.
        g.m_bHasCsBlock = s.contains("cs");
        g.m_bHasGBlock = s.contains("g");
        for (int32_t k = 0; k < 4; ++k)
        {
            g.m_aE[k] = s.at("e").at(k).get<float>();
            if (g.m_bHasCsBlock)
                g.m_aCs[k] = s.at("cs").at(k).get<float>();
            if (g.m_bHasGBlock)
                g.m_aG[k] = s.at("g").at(k).get<float>();
        }
        g.m_bHQE = s.at("hqe").get<bool>();
        g.m_bCalc = s.at("calc").get<bool>();
        ASSERT_TRUE(m_pDb->SaveSTQGroupData(g));
    }

    void StoreLSTRow(const Json& r)
    {
        UElasRptResultData row;
        row.m_nCategory = ELAS_REPORT_LST;
        row.m_nDataNo = r.at("data_no").get<int32_t>();
        row.m_fDepth = r.at("depth_mm").get<float>();
        row.m_fSize1 = r.at("size_mm").at(0).get<float>();
        row.m_fSize2 = r.at("size_mm").at(1).get<float>();
        row.m_fEValue = r.at("e").get<float>();
        row.m_fCsValue = r.at("cs").get<float>();
        row.m_fAttenuation = r.at("laa").get<float>();
        row.m_bCalc = r.at("calc").get<bool>();
        // A row marked invalid is stored as well and carries its flag along.
        row.m_bRowValid = r.at("valid").get<bool>();
        ASSERT_TRUE(m_pDb->SaveLSTResultData(&row));
    }

    // Stores everything an exam of exams.json lists.
    void StoreExam(const Json& exam)
    {
        // Every list is optional and a missing one counts as empty. A failed ASSERT inside a
        // helper leaves just that helper; the test goes on, already marked as failed.
        for (const Json& v : exam.value("values", Json::array()))
            ASSERT_TRUE(Store(v.at("item").get<std::string>(), v.value("qualifier", Json::object()),
                              v.at("index").get<int32_t>(), v.at("value").get<float>(), v.value("unit", 13000)));
        for (const Json& s : exam.value("lsm", Json::array()))
            StoreLesionSample(kLSMBase, s);
        for (const Json& s : exam.value("tsm", Json::array()))
            StoreLesionSample(kTSMBase, s);
        for (const Json& s : exam.value("stq", Json::array()))
            StoreQuantSample(ELAS_REPORT_STQ, s);
        for (const Json& s : exam.value("steq", Json::array()))
            StoreQuantSample(ELAS_REPORT_STEQ, s);
        for (const Json& r : exam.value("lst", Json::array()))
            StoreLSTRow(r);
        // The mode is saved only when the exam names one, so an exam without it leaves the store
        // with no such call made.
        if (exam.contains("lst_mode"))
        {
            ASSERT_TRUE(m_pDb->SaveLSTTovraParam(exam.at("lst_mode").get<int32_t>(), 0.0f));
        }
    }

    static std::unique_ptr<UReportTemplate> MakeTemplate(const Json& t)
    {
        auto p_template = std::make_unique<UReportTemplate>();
        p_template->SetId(t.at("id").get<std::string>().c_str());
        p_template->SetAppRegion(t.at("region").get<int32_t>());
        // Id and region must be present, or at() throws; a missing study becomes -1 and missing
        // modes become 0.
        p_template->SetRptStudyId(t.value("study", -1));
        p_template->SetSTQModeType(t.value("stq_mode", 0));
        p_template->SetSTEQModeType(t.value("steq_mode", 0));
        return p_template;
    }
    // A plain number such as MakeTemplate(3) selects this overload, as an exact match is preferred
    // to a conversion to Json. The modes are not passed on and so become 0.
    static std::unique_ptr<UReportTemplate> MakeTemplate(int32_t n_region, const char* sz_id = "ELAS_T",
                                                         int32_t n_study = kExportStudy)
    {
        return MakeTemplate(Json{{"id", sz_id}, {"region", n_region}, {"study", n_study}});
    }

    // Installs the host (the holder owns it) with the patient record and
    // the packages switched off.
    static ExportHost* InstallHost(const Json& p, std::vector<std::string> vec_off = {})
    {
        UMeasPatientInfoDataDef info;
        info.m_strPatientId = p.value("id", "");
        info.m_strOtherPatientId = p.value("other", "");
        // The name needs three parts when it is given, since all three positions are read with
        // at().
        const Json names = p.value("names", Json::array({"", "", ""}));
        info.m_strNamePart1 = names.at(0).get<std::string>();
        info.m_strNamePart2 = names.at(1).get<std::string>();
        info.m_strNamePart3 = names.at(2).get<std::string>();
        auto* p_host = new ExportHost(info, std::move(vec_off));
        // Registering again puts the new host in effect, which lets a test switch packages off
        // halfway. The returned pointer is for reading the host's counters and is not to be
        // deleted by the caller.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_host);
        return p_host;
    }

    // The writer's document as text, written to a file of the test folder.
    std::string Written(UMeasEExportXMLWriter& writer, const std::string& str_name = "ElasData.xml")
    {
        // Two calls with the same name write to the same path, so a test that compares documents
        // keeps the returned text or passes different names.
        const std::string str_path = m_folder.File(str_name);
        EXPECT_TRUE(writer.WriteToXML(str_path));
        return ReadFile(str_path);
    }

    // Members are destroyed in reverse order of declaration, which gives the same sequence as
    // TearDown: query interface, store, recorder.
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pDb;
    std::unique_ptr<UDBInterface> m_pQuery;
};
} // namespace elas_export_test
