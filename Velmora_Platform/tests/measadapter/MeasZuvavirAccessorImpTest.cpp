#include "UMeasZuvavirAccessorImp.h"

#include "DBGUID.h"
#include "ExamModeTestHost.h"
#include "ExamModeTestManager.h"
#include "ExamModeXmlFiles.h"
#include "ScopedAssertRecorder.h"
#include "UExamModeConfigMng.h"
#include "UExamModeService.h"
#include "UMeasPatientInfoDataDef.h"
#include "UPatientInfo.h"
#include "UPresetConfig.h"
#include "UPatientArchives.h"
#include "UPresetVersion.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
UPatientInfo SampleArchivePatient()
{
    UPatientInfo info;
    info.m_BasicInfo.m_nPatientIndex = 12;
    info.m_BasicInfo.m_strPatientID = "PID-7";
    info.m_BasicInfo.m_strOtherPatientID = "OTHER-3";
    info.m_BasicInfo.m_strName = "Doe, Jane";
    info.m_BasicInfo.m_strFirstName = "Jane";
    info.m_BasicInfo.m_strLastName = "Doe";
    info.m_BasicInfo.m_nGender = UPatientBasicInfo::s_nGenderFemale;
    info.m_BasicInfo.m_nBirthday = UPatientBasicInfo::PackBirthday(1990, 4, 17);
    info.m_StudyInfo.m_nStudyIndex = 34;
    info.m_StudyInfo.m_nPatientIndex = 12;
    info.m_StudyInfo.m_strAccessionNumber = "ACC-55";
    info.m_StudyInfo.m_strStudyDescription = "Liver follow-up";
    info.m_StudyInfo.m_nAge = 36;
    info.m_StudyInfo.m_nAgeUnit = 21003;
    info.m_StudyInfo.m_fHeight = 168.5F;
    info.m_StudyInfo.m_nHeightUnit = 3001;
    info.m_StudyInfo.m_fWeight = 61.25F;
    info.m_StudyInfo.m_nWeightUnit = 8000;
    info.m_SeriesInfo.m_nSeriesIndex = 56;
    info.m_SeriesInfo.m_nStudyIndex = 34;
    info.m_SeriesInfo.m_nPatientIndex = 12;
    info.m_SeriesInfo.m_nExamType = 3;
    info.m_SeriesInfo.m_SeriesDateTime = UDateTime(UDate(2026, 12, 18), UTime(9, 30, 15, 0));
    info.m_SeriesInfo.ConvertTimeToInt();
    return info;
}

TEST(MeasZuvavirAccessorImp, ArchivePatientIsCopiedFieldByFieldIntoTheMeasurementRecord)
{
    const UPatientInfo from = SampleArchivePatient();
    UMeasPatientInfoDataDef to;
    UMeasZuvavirAccessorImp accessor;
    accessor.CopyPatientInfo(&to, &from);

    EXPECT_EQ(to.m_nPatientKey, 12);
    EXPECT_EQ(to.m_nExamKey1, 34);
    EXPECT_EQ(to.m_nExamKey2, 56);
    EXPECT_EQ(to.m_nExamIndex, 56);
    EXPECT_EQ(to.m_nExamType, 3);
    EXPECT_TRUE(to.m_ExamDateTime == from.m_SeriesInfo.m_SeriesDateTime);
    EXPECT_EQ(to.m_nAge, 36);
    EXPECT_EQ(to.m_eAgeUnit, 21003);
    EXPECT_FLOAT_EQ(to.m_fHeight, 168.5F);
    EXPECT_EQ(to.m_eHeightUnit, 3001);
    EXPECT_FLOAT_EQ(to.m_fWeight, 61.25F);
    EXPECT_EQ(to.m_eWeightUnit, 8000);
    EXPECT_EQ(to.m_nGender, 1);
    EXPECT_EQ(to.m_nBirthday, 1990 * 65536 + 4 * 256 + 17);
    EXPECT_EQ(to.m_strPatientId, "PID-7");
    EXPECT_EQ(to.m_strOtherPatientId, "OTHER-3");
    EXPECT_EQ(to.m_strNamePart1, "Doe");
    EXPECT_EQ(to.m_strNamePart2, "Jane");
    EXPECT_EQ(to.m_strAccessionNumber, "ACC-55");
    EXPECT_EQ(to.m_strDescription, "Liver follow-up");
}

TEST(MeasZuvavirAccessorImp, PatientRecordsSurviveARoundTrip)
{
    UMeasZuvavirAccessorImp accessor;
    const UPatientInfo original = SampleArchivePatient();
    UMeasPatientInfoDataDef meas;
    accessor.CopyPatientInfo(&meas, &original);
    UPatientInfo back;
    accessor.CopyPatientInfo(&back, &meas);

    EXPECT_EQ(back.m_BasicInfo.m_nPatientIndex, 12);
    EXPECT_EQ(back.m_StudyInfo.m_nPatientIndex, 12);
    EXPECT_EQ(back.m_SeriesInfo.m_nPatientIndex, 12);
    EXPECT_EQ(back.m_StudyInfo.m_nStudyIndex, 34);
    EXPECT_EQ(back.m_SeriesInfo.m_nStudyIndex, 34);
    EXPECT_EQ(back.m_SeriesInfo.m_nSeriesIndex, 56);
    EXPECT_EQ(back.m_SeriesInfo.m_nExamType, 3);
    EXPECT_TRUE(back.m_SeriesInfo.m_SeriesDateTime == original.m_SeriesInfo.m_SeriesDateTime);
    EXPECT_EQ(back.m_SeriesInfo.m_nSeriesDateTime, original.m_SeriesInfo.m_nSeriesDateTime);
    EXPECT_EQ(back.m_StudyInfo.m_nAge, 36);
    EXPECT_EQ(back.m_StudyInfo.m_nAgeUnit, 21003);
    EXPECT_FLOAT_EQ(back.m_StudyInfo.m_fHeight, 168.5F);
    EXPECT_EQ(back.m_StudyInfo.m_nHeightUnit, 3001);
    EXPECT_FLOAT_EQ(back.m_StudyInfo.m_fWeight, 61.25F);
    EXPECT_EQ(back.m_StudyInfo.m_nWeightUnit, 8000);
    EXPECT_EQ(back.m_BasicInfo.m_nGender, original.m_BasicInfo.m_nGender);
    EXPECT_EQ(back.m_BasicInfo.m_nBirthday, original.m_BasicInfo.m_nBirthday);
    EXPECT_EQ(back.m_BasicInfo.m_strPatientID, "PID-7");
    EXPECT_EQ(back.m_BasicInfo.m_strOtherPatientID, "OTHER-3");
    EXPECT_EQ(back.m_BasicInfo.m_strLastName, "Doe");
    EXPECT_EQ(back.m_BasicInfo.m_strFirstName, "Jane");
    EXPECT_EQ(back.m_StudyInfo.m_strAccessionNumber, "ACC-55");
    EXPECT_EQ(back.m_StudyInfo.m_strStudyDescription, "Liver follow-up");

    // And the other way round, from the measurement record.
    UMeasPatientInfoDataDef again;
    accessor.CopyPatientInfo(&again, &back);
    EXPECT_EQ(again.m_nPatientKey, meas.m_nPatientKey);
    EXPECT_EQ(again.m_nExamKey1, meas.m_nExamKey1);
    EXPECT_EQ(again.m_nExamIndex, meas.m_nExamIndex);
    EXPECT_EQ(again.m_nBirthday, meas.m_nBirthday);
    EXPECT_EQ(again.m_nGender, meas.m_nGender);
    EXPECT_EQ(again.m_strNamePart1, meas.m_strNamePart1);
}

// Every field of the measurement record as text, for comparing records
// field by field; the archive's indexes are compared on their own.
std::string FieldText(int32_t n_value)
{
    return std::to_string(n_value);
}
std::string FieldText(float f_value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(f_value));
    return text;
}
std::string FieldText(const std::string& str_value)
{
    return "'" + str_value + "'";
}
std::string FieldText(const UGUID& id)
{
    char text[UGUID::mStrBufSize];
    id.GetString(text);
    return text;
}
std::string FieldText(const UDateTime& time)
{
    return std::to_string(time.Date().GetJulian()) + "/" + std::to_string(time.Time().GetMSecond());
}
template <class Enum>
std::string FieldText(Enum e_value)
{
    return std::to_string(static_cast<int32_t>(e_value));
}

struct MeasField
{
    const char* szName;
    std::function<std::string(const UMeasPatientInfoDataDef&)> text;
};
#define MEAS_FIELD(name) \
    MeasField { #name, [](const UMeasPatientInfoDataDef& r) { return FieldText(r.name); } }

const std::vector<MeasField>& MeasValueFields()
{
    static const std::vector<MeasField> fields = {
        MEAS_FIELD(m_nReferenceGA), MEAS_FIELD(m_eBSAFormula), MEAS_FIELD(m_eVetSpecies),
        MEAS_FIELD(m_nGestation), MEAS_FIELD(m_ExamDateTime), MEAS_FIELD(m_ExamMode),
        MEAS_FIELD(m_nExamType), MEAS_FIELD(m_fHeight), MEAS_FIELD(m_eHeightUnit),
        MEAS_FIELD(m_fWeight), MEAS_FIELD(m_eWeightUnit), MEAS_FIELD(m_nAge),
        MEAS_FIELD(m_eAgeUnit), MEAS_FIELD(m_nBPHigh), MEAS_FIELD(m_eBPHighUnit),
        MEAS_FIELD(m_nBPLow), MEAS_FIELD(m_eBPLowUnit), MEAS_FIELD(m_nHR),
        MEAS_FIELD(m_eHRUnit), MEAS_FIELD(m_nRAP), MEAS_FIELD(m_eRAPUnit),
        MEAS_FIELD(m_fPSA), MEAS_FIELD(m_ePSAUnit), MEAS_FIELD(m_fPPSA),
        MEAS_FIELD(m_ePPSAUnit), MEAS_FIELD(m_nBPLLow), MEAS_FIELD(m_eBPLLowUnit),
        MEAS_FIELD(m_nBPLHigh), MEAS_FIELD(m_eBPLHighUnit), MEAS_FIELD(m_nBPRLow),
        MEAS_FIELD(m_eBPRLowUnit), MEAS_FIELD(m_nBPRHigh), MEAS_FIELD(m_eBPRHighUnit),
        MEAS_FIELD(m_nGAInputDate), MEAS_FIELD(m_eGAInputType), MEAS_FIELD(m_nGender),
        MEAS_FIELD(m_nBirthday), MEAS_FIELD(m_nGenLMPDate), MEAS_FIELD(m_nGravidity),
        MEAS_FIELD(m_nParturition), MEAS_FIELD(m_nEctopic), MEAS_FIELD(m_nAbortion),
        MEAS_FIELD(m_strPatientId), MEAS_FIELD(m_strOtherPatientId), MEAS_FIELD(m_strOperator),
        MEAS_FIELD(m_strSpare1), MEAS_FIELD(m_strNamePart1), MEAS_FIELD(m_strNamePart2),
        MEAS_FIELD(m_strNamePart3), MEAS_FIELD(m_strSpare2), MEAS_FIELD(m_strSpare3),
        MEAS_FIELD(m_strSpare4), MEAS_FIELD(m_strPhysician), MEAS_FIELD(m_strAccessionNumber),
        MEAS_FIELD(m_strDescription), MEAS_FIELD(m_strPrimaryIndications), MEAS_FIELD(m_strSecondaryIndications),
        MEAS_FIELD(m_strCPT4Code), MEAS_FIELD(m_strCPT4Description),
    };
    return fields;
}
#undef MEAS_FIELD

// A measurement record whose every value differs from a new record's.
UMeasPatientInfoDataDef SampleMeasPatient()
{
    UMeasPatientInfoDataDef r;
    r.m_nReferenceGA = 84;
    r.m_eBSAFormula = static_cast<BSAFormula>(1);
    r.m_eVetSpecies = static_cast<VetSpecies>(2);
    r.m_nGestation = 2;
    r.m_ExamDateTime = UDateTime(UDate(2026, 3, 9), UTime(14, 5, 6, 0));
    r.m_ExamMode = UGUID("0123ABCD-4567-89EF-0123-456789ABCDEF");
    r.m_nExamType = 4;
    r.m_fHeight = 171.25f;
    r.m_eHeightUnit = 3002;
    r.m_fWeight = 64.5f;
    r.m_eWeightUnit = 8001;
    r.m_nAge = 31;
    r.m_eAgeUnit = 21002;
    r.m_nBPHigh = 121;
    r.m_eBPHighUnit = 4003;
    r.m_nBPLow = 79;
    r.m_eBPLowUnit = 4004;
    r.m_nHR = 66;
    r.m_eHRUnit = 11001;
    r.m_nRAP = 7;
    r.m_eRAPUnit = 4005;
    r.m_fPSA = 3.3f;
    r.m_ePSAUnit = 1003;
    r.m_fPPSA = 0.15f;
    r.m_ePPSAUnit = 22001;
    r.m_nBPLLow = 71;
    r.m_eBPLLowUnit = 4006;
    r.m_nBPLHigh = 118;
    r.m_eBPLHighUnit = 4007;
    r.m_nBPRLow = 72;
    r.m_eBPRLowUnit = 4008;
    r.m_nBPRHigh = 119;
    r.m_eBPRHighUnit = 4009;
    r.m_nGAInputDate = 2026 * 65536 + 1 * 256 + 2;
    r.m_eGAInputType = static_cast<OBEDDTYPE>(1);
    r.m_nGender = 1;
    r.m_nBirthday = 1995 * 65536 + 7 * 256 + 30;
    r.m_nGenLMPDate = 2026 * 65536 + 2 * 256 + 14;
    r.m_nGravidity = 3;
    r.m_nParturition = 1;
    r.m_nEctopic = 0;
    r.m_nAbortion = 1;
    r.m_strPatientId = "PID-9";
    r.m_strOtherPatientId = "OTHER-9";
    r.m_strOperator = "Poe Ann";
    r.m_strSpare1 = "spare one";
    r.m_strNamePart1 = "Doe";
    r.m_strNamePart2 = "Jane";
    r.m_strNamePart3 = "Quinn";
    r.m_strSpare2 = "spare two";
    r.m_strSpare3 = "spare 'three'";
    r.m_strSpare4 = "spare four";
    r.m_strPhysician = "Roe Richard";
    r.m_strAccessionNumber = "ACC-9";
    r.m_strDescription = "Second trimester";
    r.m_strPrimaryIndications = "Routine scan";
    r.m_strSecondaryIndications = "Twins";
    r.m_strCPT4Code = "76805";
    r.m_strCPT4Description = "Obstetric ultrasound";
    return r;
}

TEST(MeasZuvavirAccessorImp, EveryFieldSurvivesTheArchiveDatabase)
{
    const UMeasPatientInfoDataDef original = SampleMeasPatient();
    const UMeasPatientInfoDataDef fresh;
    // Otherwise a field the copy forgets could still compare equal.
    for (const MeasField& field : MeasValueFields())
    {
        EXPECT_NE(field.text(original), field.text(fresh)) << field.szName;
    }

    UMeasZuvavirAccessorImp accessor;
    UPatientInfo archived;
    accessor.CopyPatientInfo(&archived, &original);
    // The archive's own identities of the study and series.
    archived.m_StudyInfo.m_strStudyUID = "1.2.840.9";
    archived.m_SeriesInfo.m_strSeriesUID = "1.2.840.9.1";
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.SavePatientInfo(archived, nullptr, nullptr));

    UPatientInfo read;
    ASSERT_TRUE(archive.GetPatientBasicInfo(archived.m_BasicInfo.m_nPatientIndex, read.m_BasicInfo));
    ASSERT_TRUE(archive.GetPatientStudyInfo(archived.m_StudyInfo.m_nStudyIndex, read.m_StudyInfo));
    ASSERT_TRUE(archive.GetPatientSeriesInfo(archived.m_SeriesInfo.m_nSeriesIndex, read.m_SeriesInfo));
    UMeasPatientInfoDataDef back;
    accessor.CopyPatientInfo(&back, &read);
    for (const MeasField& field : MeasValueFields())
    {
        EXPECT_EQ(field.text(back), field.text(original)) << field.szName;
    }
    EXPECT_EQ(back.m_nPatientKey, archived.m_BasicInfo.m_nPatientIndex);
    EXPECT_EQ(back.m_nExamKey1, archived.m_StudyInfo.m_nStudyIndex);
    EXPECT_EQ(back.m_nExamIndex, archived.m_SeriesInfo.m_nSeriesIndex);
    EXPECT_EQ(back.m_nExamKey2, archived.m_SeriesInfo.m_nSeriesIndex);

    // The stored rows as another program reads them.
    const std::string db = archive.GetDBFilePath();
    auto sql = [&](const std::string& query) {
        const CliResult result = RunSqliteCli(db, query);
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    };
    EXPECT_EQ(sql("SELECT TAG_PatientID, TAG_LastName, TAG_FirstName, TAG_MiddleName, TAG_Gender, TAG_VetSpecies "
                  "FROM PatientTable;"),
              "PID-9|Doe|Jane|Quinn|1|2\n");
    EXPECT_EQ(sql("SELECT TAG_ReferringPhysician, TAG_PrimaryIndications, TAG_SecondaryIndications, TAG_CPT4Code, "
                  "TAG_CPT4Description, TAG_Spare1, TAG_Spare2, TAG_Spare3, TAG_Spare4 FROM StudyTable;"),
              "Roe Richard|Routine scan|Twins|76805|Obstetric ultrasound|spare one|spare two|spare 'three'|"
              "spare four\n");
    EXPECT_EQ(sql("SELECT TAG_BPHigh, TAG_BPLow, TAG_BPLHigh, TAG_BPLLow, TAG_BPRHigh, TAG_BPRLow, TAG_HR, TAG_RAP, "
                  "TAG_PSA, TAG_PPSA, TAG_BSAFormula, TAG_Gestation, TAG_GAInputType, TAG_ReferenceGA, "
                  "TAG_Gravidity, TAG_Parturition, TAG_Ectopic, TAG_Abortion FROM StudyTable;"),
              "121|79|118|71|119|72|66|7|3.29999995231628|0.150000005960464|1|2|1|84|3|1|0|1\n");
    EXPECT_EQ(sql("SELECT TAG_Operator, TAG_ExamMode, TAG_ExamType FROM SeriesTable;"),
              "Poe Ann|0123ABCD-4567-89EF-0123-456789ABCDEF|4\n");
}

TEST(MeasZuvavirAccessorImp, UnsetGenderAndBirthdayKeepTheirMeaningBothWays)
{
    struct GenderCase
    {
        int32_t nArchive;
        int32_t nMeas;
        int32_t nArchiveBack;
    };
    const GenderCase genders[] = {{0, 0, 0}, {1, 1, 1}, {2, -1, 2}, {7, -1, 2}};
    UMeasZuvavirAccessorImp accessor;
    for (const GenderCase& c : genders)
    {
        UPatientInfo from;
        from.m_BasicInfo.m_nGender = c.nArchive;
        UMeasPatientInfoDataDef meas;
        accessor.CopyPatientInfo(&meas, &from);
        EXPECT_EQ(meas.m_nGender, c.nMeas) << c.nArchive;
        UPatientInfo back;
        accessor.CopyPatientInfo(&back, &meas);
        EXPECT_EQ(back.m_BasicInfo.m_nGender, c.nArchiveBack) << c.nArchive;
    }

    UPatientInfo no_birthday;
    UMeasPatientInfoDataDef meas;
    accessor.CopyPatientInfo(&meas, &no_birthday);
    EXPECT_EQ(meas.m_nBirthday, -1);
    UPatientInfo back;
    back.m_BasicInfo.m_nBirthday = 12345;
    accessor.CopyPatientInfo(&back, &meas);
    EXPECT_EQ(back.m_BasicInfo.m_nBirthday, 0);
}

TEST(MeasZuvavirAccessorImp, MissingRecordsAreReportedAndNothingIsCopied)
{
    ScopedAssertRecorder asserts;
    UMeasZuvavirAccessorImp accessor;
    UPatientInfo info = SampleArchivePatient();
    UMeasPatientInfoDataDef meas;
    accessor.CopyPatientInfo(static_cast<UMeasPatientInfoDataDef*>(nullptr), &info);
    accessor.CopyPatientInfo(&meas, static_cast<const UPatientInfo*>(nullptr));
    accessor.CopyPatientInfo(static_cast<UPatientInfo*>(nullptr), &meas);
    accessor.CopyPatientInfo(&info, static_cast<const UMeasPatientInfoDataDef*>(nullptr));
    EXPECT_EQ(asserts.Count(), 4U);
    EXPECT_EQ(meas.m_nPatientKey, 0);
    EXPECT_EQ(info.m_BasicInfo.m_strPatientID, "PID-7");
}

TEST(MeasZuvavirAccessorImp, UnsupportedQueriesAreReportedAndChangeNothing)
{
    ScopedAssertRecorder asserts;
    UMeasZuvavirAccessorImp accessor;
    UMeasPatientInfoDataDef meas;
    meas.m_strPatientId = "unchanged";
    accessor.GetPatientInfo(1, 2, 3, &meas);
    std::string str_value = "unchanged";
    accessor.GetItemStringValue(nullptr, "item", 1, 0, str_value);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    EXPECT_EQ(meas.m_strPatientId, "unchanged");
    EXPECT_EQ(str_value, "unchanged");
}

TEST(MeasZuvavirAccessorImp, EveryPackageIsAvailableAndTheProgramIsInFront)
{
    UMeasZuvavirAccessorImp accessor;
    for (int32_t n_pack : {0, 1, 17, 1000000, -1})
        EXPECT_TRUE(accessor.IsMeasPackAvailable(n_pack)) << n_pack;
    EXPECT_FALSE(accessor.IsBackApp());
}

TEST(MeasZuvavirAccessorImp, ImageIdentifiersKeepTheirFiledValue)
{
    UMeasZuvavirAccessorImp accessor;
    const UGUID filed("12345678-9ABC-DEF0-1234-56789ABCDEF0");
    UGUID id = filed;
    accessor.QueryNewImageID(id, "C:/exam/IMG0001.dcm");
    EXPECT_EQ(id, filed);
}

// The exam-mode service over the standard configuration files of the
// exam-mode tests, reached through the preset service manager's stand-in.
class ExamModeCaptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = new ExamHostInterface(m_Folder.Path(), nullptr);
        UPresetConfig* p_config = UPresetConfig::Instance();
        p_config->SetInterface(m_pHost);
        p_config->SetInitFactory(new FakeInitFactory(&m_Counts));
        m_pPreviousMatrix = UExamModeConfigMng::GetInstance()->GetInterface();
        UExamModeConfigMng::GetInstance()->RegisteInterface(&m_Matrix);
        m_Matrix.m_vecMap = {Place(kAbd, 1, 0), Place(kGyn, 1, 1)};
        m_Matrix.m_vecListed = {kAbd, kGyn};
        m_pHost->m_strAppFieldFile = WriteCheckedXml(m_Folder.File("appfield.xml"), kAppFields);
        m_pHost->m_strExamModeFile = WriteCheckedXml(m_Folder.File("exammode.xml"), ExamModes(kFourModes));
        m_pService = std::make_unique<UExamModeService>(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
        UPresetVersion version("ExamMode");
        version.Set(3);
        ASSERT_TRUE(m_pService->InitVersion(version));
        ASSERT_TRUE(m_pService->Initialize());
    }
    void TearDown() override
    {
        m_pService.reset();
        UPresetConfig::UnInstance();
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pPreviousMatrix);
    }

    static UExamMode2Probe Place(const UGUID& mode, int n_probe, int n_position)
    {
        UExamMode2Probe place;
        place.SetData(mode, n_probe, n_position);
        return place;
    }

    const UGUID kAbd = GenerateStdGUID("ADULT_ABD_EXAM");
    const UGUID kGyn = GenerateStdGUID("GYN_EXAM");
    TempFolder m_Folder;
    PresetHostCounts m_Counts;
    ExamHostInterface* m_pHost = nullptr;
    FakeReleaseMatrix m_Matrix;
    UExamModeConfigInterface* m_pPreviousMatrix = nullptr;
    std::unique_ptr<UExamModeService> m_pService;
};

TEST_F(ExamModeCaptionTest, CaptionIsTheExamModesAbbreviation)
{
    ExamModeTestManager manager(m_pService.get());
    UMeasZuvavirAccessorImp accessor;
    EXPECT_EQ(accessor.GetExamModeCaption(kAbd), "Abd");
    EXPECT_EQ(accessor.GetExamModeCaption(kGyn), "Gyn");
    // An exam mode the service does not know has the empty definition's.
    EXPECT_EQ(accessor.GetExamModeCaption(GenerateStdGUID("NO_SUCH_EXAM")), "");
}

TEST_F(ExamModeCaptionTest, WithoutTheServiceTheCaptionIsEmpty)
{
    ScopedAssertRecorder asserts;
    ExamModeTestManager refusing(nullptr);
    UMeasZuvavirAccessorImp accessor;
    EXPECT_EQ(accessor.GetExamModeCaption(kAbd), "");
}
} // namespace
