#include "UMeasZuvavirAccessorImp.h"

#include "UException.h"
#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UGUIDReplacer.h"
#include "UMeasPatientInfoDataDef.h"
#include "UPatientInfo.h"

namespace
{
// The archive records a patient without a gender as "other" and a missing
// birthday as 0; the measurement record marks both with -1.
constexpr int32_t kMeasUnset = -1;
constexpr int32_t kArchiveNoBirthday = 0;

int32_t GenderToMeas(int32_t n_gender)
{
    return n_gender == UPatientBasicInfo::s_nGenderMale || n_gender == UPatientBasicInfo::s_nGenderFemale ? n_gender
                                                                                                         : kMeasUnset;
}

int32_t GenderToArchive(int32_t n_gender)
{
    return n_gender == UPatientBasicInfo::s_nGenderMale || n_gender == UPatientBasicInfo::s_nGenderFemale
               ? n_gender
               : UPatientBasicInfo::s_nGenderOther;
}

// Both records pack a date as year x 65536 + month x 256 + day.
int32_t BirthdayToMeas(int32_t n_birthday)
{
    return n_birthday == kArchiveNoBirthday ? kMeasUnset : n_birthday;
}

int32_t BirthdayToArchive(int32_t n_birthday)
{
    return n_birthday <= 0 ? kArchiveNoBirthday : n_birthday;
}
} // namespace

UMeasZuvavirAccessorImp::~UMeasZuvavirAccessorImp() = default;

void UMeasZuvavirAccessorImp::QueryNewImageID(UGUID& id, const std::string& str_key)
{
    UGUIDReplacer::Instance()->ReplaceID(id, str_key);
}

std::string UMeasZuvavirAccessorImp::GetExamModeCaption(const UGUID& exam_mode)
{
    UExamModeProvider provider;
    UExamModeDef mode;
    provider.GetExamModeByGUID(exam_mode, mode);
    return mode.GetCaptionAbbr(true);
}

void UMeasZuvavirAccessorImp::CopyPatientInfo(UMeasPatientInfoDataDef* p_to, const UPatientInfo* p_from)
{
    ZUF_ASSERT(p_to != nullptr && p_from != nullptr);
    if (p_to == nullptr || p_from == nullptr)
        return;
    const UPatientBasicInfo& basic = p_from->m_BasicInfo;
    const UPatientExamInfo& study = p_from->m_StudyInfo;
    const UPatientSeriesInfo& series = p_from->m_SeriesInfo;

    p_to->m_nPatientKey = basic.m_nPatientIndex;
    p_to->m_nExamKey1 = study.m_nStudyIndex;
    p_to->m_nExamKey2 = series.m_nSeriesIndex;
    p_to->m_nExamIndex = series.m_nSeriesIndex;
    p_to->m_ExamDateTime = series.m_SeriesDateTime;
    p_to->m_nExamType = series.m_nExamType;
    p_to->m_fHeight = study.m_fHeight;
    p_to->m_eHeightUnit = study.m_nHeightUnit;
    p_to->m_fWeight = study.m_fWeight;
    p_to->m_eWeightUnit = study.m_nWeightUnit;
    p_to->m_nAge = study.m_nAge;
    p_to->m_eAgeUnit = study.m_nAgeUnit;
    p_to->m_nGender = GenderToMeas(basic.m_nGender);
    p_to->m_nBirthday = BirthdayToMeas(basic.m_nBirthday);

    p_to->m_strPatientId = basic.m_strPatientID;
    p_to->m_strOtherPatientId = basic.m_strOtherPatientID;
    p_to->m_strNamePart1 = basic.m_strLastName;
    p_to->m_strNamePart2 = basic.m_strFirstName;
    p_to->m_strAccessionNumber = study.m_strAccessionNumber;
    p_to->m_strDescription = study.m_strStudyDescription;
}

void UMeasZuvavirAccessorImp::CopyPatientInfo(UPatientInfo* p_to, const UMeasPatientInfoDataDef* p_from)
{
    ZUF_ASSERT(p_to != nullptr && p_from != nullptr);
    if (p_to == nullptr || p_from == nullptr)
        return;
    UPatientBasicInfo& basic = p_to->m_BasicInfo;
    UPatientExamInfo& study = p_to->m_StudyInfo;
    UPatientSeriesInfo& series = p_to->m_SeriesInfo;

    basic.m_nPatientIndex = p_from->m_nPatientKey;
    study.m_nPatientIndex = p_from->m_nPatientKey;
    series.m_nPatientIndex = p_from->m_nPatientKey;
    study.m_nStudyIndex = p_from->m_nExamKey1;
    series.m_nStudyIndex = p_from->m_nExamKey1;
    series.m_nSeriesIndex = p_from->m_nExamIndex;
    series.m_SeriesDateTime = p_from->m_ExamDateTime;
    series.ConvertTimeToInt();
    series.m_nExamType = p_from->m_nExamType;
    study.m_fHeight = p_from->m_fHeight;
    study.m_nHeightUnit = p_from->m_eHeightUnit;
    study.m_fWeight = p_from->m_fWeight;
    study.m_nWeightUnit = p_from->m_eWeightUnit;
    study.m_nAge = p_from->m_nAge;
    study.m_nAgeUnit = p_from->m_eAgeUnit;
    basic.m_nGender = GenderToArchive(p_from->m_nGender);
    basic.m_nBirthday = BirthdayToArchive(p_from->m_nBirthday);

    basic.m_strPatientID = p_from->m_strPatientId;
    basic.m_strOtherPatientID = p_from->m_strOtherPatientId;
    basic.m_strLastName = p_from->m_strNamePart1;
    basic.m_strFirstName = p_from->m_strNamePart2;
    study.m_strAccessionNumber = p_from->m_strAccessionNumber;
    study.m_strStudyDescription = p_from->m_strDescription;
}

void UMeasZuvavirAccessorImp::GetPatientInfo(int32_t, int32_t, int32_t, UMeasPatientInfoDataDef*)
{
    ZUF_ASSERT(false);
}

void UMeasZuvavirAccessorImp::GetItemStringValue(UDBInterface*, const char*, int32_t, int32_t, std::string&)
{
    ZUF_ASSERT(false);
}

bool UMeasZuvavirAccessorImp::IsMeasPackAvailable(int32_t)
{
    return true;
}

bool UMeasZuvavirAccessorImp::IsBackApp()
{
    return false;
}
