// The fields of the patient-information page one by one, through the
// provider over the current report: captions, values, options and codes
// by field key, host values, trend fields and the exam the provider takes.

#include "PatInfoFixture.h"

#include "NLSTranslate.h"
#include "UPatInfoDataProvider.h"
#include "UPatInfoPageRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A column after the provider filled it, as one line.
std::string ColumnText(const SPatInfoColumnData& column)
{
    // Caption and value stand in brackets so that empty texts and stray blanks show up in a
    // comparison. The three codes are the item id, the value kind and the edit kind, with -1/-1/0
    // on the fields that carry none.
    std::ostringstream out;
    out << "[" << column.m_strCaption << "] [" << column.m_strValue << "] ro=" << column.m_bReadOnly
        << " has=" << column.m_bHasValue << " codes=" << column.m_nItemId << "/" << column.m_nValueKind << "/"
        << column.m_nEditKind;
    // Each option gets its own angle brackets, so the blank choice of a selector appears as "< >"
    // and the order of the list is compared too.
    for (const std::string& str_option : column.m_vtOptions)
        out << " <" << str_option << ">";
    return out.str();
}

struct FieldCase
{
    const char* szField;
    // Changes the filled record before it is stored; nullptr leaves the record as it is.
    std::function<void(UMeasPatientInfoDataDef&)> edit;
    const char* szColumn;
};

class FieldsTest : public patinfo_test::PatInfoFixture
{
protected:
    // The column of the field over the record of the live store.
    std::string Fill(const char* sz_field, const UMeasPatientInfoDataDef& record)
    {
        // The record has to be in the live store before the provider is set up, since the provider
        // reads its values from there. A new provider for each field keeps one case from
        // influencing the next.
        m_pLive->SavePatientInfo(record);
        UPatInfoDataProvider provider;
        provider.SetReportDataManager(m_pReport);
        provider.InitPatInfoFieldTables();
        provider.RefreshExamInfo();
        // Refreshing may leave the provider without a store. The report's own store is then handed
        // over, so that the field can still be filled.
        if (provider.GetDBInterface() == nullptr && m_pReport != nullptr)
            provider.SetDBInterface(m_pReport->GetDBInterface());
        SPatInfoColumnData column;
        // The caption works in both directions: it goes in as the field key and comes back as the
        // text to display. "D.O.B" returns as "DOB#1", while a key without a caption of its own,
        // such as "USEDDValue", comes back unchanged.
        column.m_strCaption = sz_field;
        provider.FillPatInfoColumn(column);
        return ColumnText(column);
    }
    void CheckCases(const std::vector<FieldCase>& cases)
    {
        for (const FieldCase& c : cases)
        {
            UMeasPatientInfoDataDef record = patinfo_test::FilledRecord();
            // A std::function made from nullptr is empty and tests false; calling it would throw
            // std::bad_function_call.
            if (c.edit)
                c.edit(record);
            EXPECT_EQ(Fill(c.szField, record), c.szColumn) << c.szField;
        }
    }
};
} // namespace

TEST_F(FieldsTest, CaptionsValuesAndCodesByFieldKey)
{
    // The report is opened for fetus 2, which is why the selector shows "Fetus B" whatever number
    // of fetuses the record gives.
    OpenReport(2);
    m_report.strComments = "seen twice";
    // The byte \x1A at the end stands for the raised two and reaches the column as its UTF-8 form,
    // C2 B2. The PPSA unit is turned in the same way.
    m_report.strBSA = "1.70m\x1A";
    // A count of -1 and a missing entry look alike on the page: "AV Delivery" and "C Section" both
    // show an empty value, and only the 2 of "V Delivery" is printed.
    m_report.mapDeliveries = {{"V Delivery", 2}, {"AV Delivery", -1}};
    // The fetus list follows the gestation count but stops at 15 entries: a count of 3 gives A to
    // C, and a count of 20 still ends at "Fetus O".
    const std::vector<FieldCase> cases = {
        {"Location", nullptr, "[Location] [] ro=0 has=1 codes=-1/-1/0"},
        {"ID", nullptr, "[ID] [P-001] ro=0 has=1 codes=-1/-1/0"},
        {"D.O.B", nullptr, "[DOB#1] [1994/02/03] ro=0 has=1 codes=-1/-1/0"},
        {"ClinicalEDD", [](UMeasPatientInfoDataDef& r) { r.m_eGAInputType = OBEDD_IVF; },
         "[EDD#01(IVF)] [2025/10/03] ro=0 has=1 codes=-1/-1/0"},
        {"EDD_LMP", nullptr, "[EDD#01(LMP)] [2025/10/17] ro=0 has=1 codes=-1/-1/0"},
        {"ClinicalGAMethod", [](UMeasPatientInfoDataDef& r) { r.m_eGAInputType = OBEDD_BBT; },
         "[BBT] [2025/01/10] ro=0 has=1 codes=-1/-1/0"},
        {"Fetus", [](UMeasPatientInfoDataDef& r) { r.m_nGestation = 3; },
         "[Select Fetus] [Fetus B] ro=0 has=0 codes=89/90/0 <Fetus A> <Fetus B> <Fetus C>"},
        {"Fetus", [](UMeasPatientInfoDataDef& r) { r.m_nGestation = 20; },
         "[Select Fetus] [Fetus B] ro=0 has=0 codes=89/90/0 <Fetus A> <Fetus B> <Fetus C> <Fetus D> <Fetus E> "
         "<Fetus F> <Fetus G> <Fetus H> <Fetus I> <Fetus J> <Fetus K> <Fetus L> <Fetus M> <Fetus N> <Fetus O>"},
        {"PPSA", [](UMeasPatientInfoDataDef& r) { r.m_fPPSA = 12.5F; },
         "[PPSA Coefficient] [12.50ng/ml\xC2\xB2] ro=0 has=1 codes=-1/-1/0"},
        {"BSA", nullptr, "[BSA] [1.70m\xC2\xB2] ro=0 has=1 codes=-1/-1/0"},
        {"BPL", nullptr, "[BP(L)] [110/70mmHg] ro=0 has=1 codes=98/98/0"},
        {"BPR", nullptr, "[BP(R)] [115/75mmHg] ro=0 has=1 codes=99/99/0"},
        {"BPLL", nullptr, "[error!!!] [70] ro=1 has=1 codes=100/100/0"},
        {"BPRL", nullptr, "[error!!!] [75] ro=1 has=1 codes=102/102/0"},
        {"BPRH", nullptr, "[error!!!] [115] ro=1 has=1 codes=103/103/0"},
        {"BP_UNIT", nullptr, "[mmHg] [mmHg] ro=0 has=1 codes=-1/-1/0"},
        {"DIAGONAL", nullptr, "[/] [] ro=0 has=1 codes=-1/-1/0"},
        {"BP_SEG_SYMBOL", nullptr, "[error!!!] [] ro=0 has=1 codes=-1/-1/0"},
        {"USGaMethodValue", nullptr, "[USGaMethodValue] [] ro=0 has=1 codes=38037/82/82"},
        {"USEDDValue", nullptr, "[USEDDValue] [] ro=0 has=1 codes=38043/84/84"},
        {"ElasMetric", nullptr, "[ElasMetric] [] ro=0 has=1 codes=-1/-1/0"},
        {"ClinicalComment", nullptr, "[Clinic Comments] [seen twice] ro=0 has=1 codes=-1/-1/0"},
        {"V Delivery", nullptr, "[V Delivery] [2] ro=0 has=1 codes=-1/-1/0"},
        {"AV Delivery", nullptr, "[AV Delivery] [] ro=0 has=1 codes=-1/-1/0"},
        {"C Section", nullptr, "[C Section] [] ro=0 has=1 codes=-1/-1/0"},
        {"Aborta", nullptr, "[Abort] [1] ro=0 has=1 codes=-1/-1/0"},
    };
    CheckCases(cases);
}

// The gynaecology header shows the gynaecological LMP under the caption
// "LMP", whatever the reference kind.
TEST_F(FieldsTest, GynecologyHeaderShowsTheGynecologicalLmp)
{
    // The template alone decides here. The record's kind is IVF, yet "LMP" shows the
    // gynaecological date 2025/01/12 under a fixed caption.
    OpenReport(2)->SetCurReportTemplate("GYN");
    CheckCases({{"LMP", [](UMeasPatientInfoDataDef& r) { r.m_eGAInputType = OBEDD_IVF; },
                 "[LMP] [2025/01/12] ro=0 has=1 codes=-1/-1/0"},
                {"GynLmp", nullptr, "[LMP] [2025/01/12] ro=0 has=1 codes=-1/-1/0"}});
    // Opening the report again drops the GYN template. The same key and the same record now give
    // the kind's caption and the clinical date 2025/01/10.
    OpenReport(2);
    CheckCases({{"LMP", [](UMeasPatientInfoDataDef& r) { r.m_eGAInputType = OBEDD_IVF; },
                 "[IVF] [2025/01/10] ro=0 has=1 codes=-1/-1/0"}});
}

TEST_F(FieldsTest, HostValuesWithTheirSelectorsAndUnitCaption)
{
    OpenReport(2);
    // The host's names differ from the field keys: the value is stored under "Total Cholesterol"
    // with a blank, its unit under "TotalCholesterol_Unit". Diabetes and HDL are left out on
    // purpose to show the empty values.
    m_report.mapExtra = {{"Smoker", "true"}, {"Total Cholesterol", "190"}, {"TotalCholesterol_Unit", "mg/dl"}};
    static const char kTable[] = "true\0ja\0false\0nein\0mg/dl\0mg pro dl";
    // Only options and unit captions are translated. The value of "Smoker" stays "true" although
    // its option reads "ja", so code comparing the two has to translate first.
    NLSSetup(kTable, sizeof(kTable));
    const std::vector<FieldCase> cases = {
        {"Smoker", nullptr, "[Smoker] [true] ro=1 has=1 codes=85/85/0 < > <ja> <nein>"},
        {"Diabetes", nullptr, "[Diabetes] [] ro=1 has=1 codes=86/86/0 < > <ja> <nein>"},
        {"TotalCholesterol", nullptr, "[Total Cholesterol] [190] ro=1 has=1 codes=87/87/0"},
        {"HDLCholesterol", nullptr, "[HDL Cholesterol] [] ro=1 has=1 codes=88/88/0"},
        {"TotalCholesterol_Unit", nullptr, "[mg pro dl] [mg/dl] ro=0 has=1 codes=-1/-1/0"},
        {"HDLCholesterol_Unit", nullptr, "[mg pro dl] [] ro=0 has=1 codes=-1/-1/0"},
    };
    CheckCases(cases);
    // The open store is offered to the report: the values may be edited.
    m_report.bHidden = true;
    // Compared with the first Smoker case only the read-only flag changes; caption, value, codes
    // and options stay the same.
    CheckCases({{"Smoker", nullptr, "[Smoker] [true] ro=0 has=1 codes=85/85/0 < > <ja> <nein>"}});
}

TEST_F(FieldsTest, TrendFieldsTakeTheirCaptionsAndValues)
{
    // The ultrasound age and due date need measurements, so both are saved before the report is
    // opened. Without them the corresponding value fields are empty.
    SaveBiometry(patinfo_test::kHC, 40.0F, 2);
    SaveBiometry(patinfo_test::kFL, 70.0F, 2);
    OpenReport(2);
    m_report.strComments = "trend note";
    // The two ages lead to two due dates. 14w2d counts 100 days from 2025/01/10 to the exam on
    // 2025/04/20. The ultrasound age of 20w0d is 140 days, which leaves 140 of 280 and gives
    // 2025/09/07.
    const std::vector<FieldCase> cases = {
        {"ClinicalGAMethodTrend", nullptr, "[LMP] [2025/01/10] ro=0 has=1 codes=-1/-1/0"},
        {"ClinicalGaTrend", nullptr, "[GA] [14w2d] ro=0 has=1 codes=-1/-1/0"},
        {"ClinicalEDDTrend", nullptr, "[EDD#01(LMP)] [2025/10/17] ro=0 has=1 codes=-1/-1/0"},
        {"USGaMethodTrend", nullptr, "[AUA] [20w0d] ro=0 has=1 codes=38037/81/82 <CUA> <AUA>"},
        {"USEDDTrend", nullptr, "[EDD#02(AUA)] [2025/09/07] ro=0 has=1 codes=38043/83/84"},
        {"ClinicalCommentTrend", nullptr, "[Clinic Comments] [trend note] ro=0 has=1 codes=-1/-1/0"},
    };
    CheckCases(cases);
}

// The exam the provider describes: the report data manager's, with the
// host's record of the exam when the manager holds another one.
TEST_F(FieldsTest, ExamInformationFromTheReport)
{
    // Two records are prepared that differ in exam index and gestation count, so the results below
    // show which one the provider took.
    UMeasPatientInfoDataDef other = patinfo_test::FilledRecord();
    other.m_nExamIndex = 3;
    m_pHost->patientAnswer = patinfo_test::FilledRecord();
    m_pHost->patientAnswer.m_nGestation = 4;
    // The manager keeps the record of exam 3 (the host answers nothing).
    m_pHost->bAnswerPatient = false;
    OpenReport(2, other);
    // The rest only makes sense if the manager really holds the other exam, so the test stops here
    // if it does not.
    ASSERT_EQ(m_pReport->GetPatientInfo().m_nExamIndex, 3);
    m_pHost->bAnswerPatient = true;
    // Opening the report may have asked the host already; the counter restarts so that only the
    // provider's own request is counted.
    m_pHost->nPatientRequests = 0;
    UPatInfoDataProvider provider;
    provider.SetReportDataManager(m_pReport);
    provider.RefreshExamInfo();
    EXPECT_EQ(m_pHost->nPatientRequests, 1);
    EXPECT_EQ(m_pHost->lastPatientRequest, (std::vector<int32_t>{1, 2, 5}));
    // The 4 exists only in the host's answer, so the gestation count comes from there and not from
    // the record the manager keeps.
    EXPECT_EQ(provider.GetGestationCount(), 4);
    EXPECT_EQ(provider.GetCurFetus(), 2);
    EXPECT_EQ(provider.GetReportTemplate(), m_pReport->GetCurReportTemplate());

    // Neither store nor template: nothing is filled.
    UPatInfoDataProvider empty;
    // The field tables are loaded even here, so the empty value is due to the missing data source
    // and not to an unknown field.
    empty.InitPatInfoFieldTables();
    SPatInfoColumnData column;
    column.m_strCaption = "PatientName";
    empty.FillPatInfoColumn(column);
    EXPECT_EQ(ColumnText(column), "[PatientName] [] ro=0 has=1 codes=-1/-1/0");
}
