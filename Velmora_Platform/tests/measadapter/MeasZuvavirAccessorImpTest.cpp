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
#include "UPresetVersion.h"

#include <gtest/gtest.h>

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
    to.m_strOperator = "kept";
    to.m_strPhysician = "kept too";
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
    // Texts the archive does not keep are left as they were.
    EXPECT_EQ(to.m_strOperator, "kept");
    EXPECT_EQ(to.m_strPhysician, "kept too");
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
