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
// Calls copy(measurement field, archive field) for every field the two
// records share as it is; either record may be the constant one.
template <class Meas, class Archive, class Copy>
void VisitSharedFields(Meas& meas, Archive& archive, Copy copy)
{
    copy(meas.m_nPatientKey, archive.m_BasicInfo.m_nPatientIndex);
    copy(meas.m_nExamKey1, archive.m_StudyInfo.m_nStudyIndex);
    copy(meas.m_nExamIndex, archive.m_SeriesInfo.m_nSeriesIndex);
    copy(meas.m_ExamDateTime, archive.m_SeriesInfo.m_SeriesDateTime);
    copy(meas.m_nExamType, archive.m_SeriesInfo.m_nExamType);
    copy(meas.m_fHeight, archive.m_StudyInfo.m_fHeight);
    copy(meas.m_eHeightUnit, archive.m_StudyInfo.m_nHeightUnit);
    copy(meas.m_fWeight, archive.m_StudyInfo.m_fWeight);
    copy(meas.m_eWeightUnit, archive.m_StudyInfo.m_nWeightUnit);
    copy(meas.m_nAge, archive.m_StudyInfo.m_nAge);
    copy(meas.m_eAgeUnit, archive.m_StudyInfo.m_nAgeUnit);
    copy(meas.m_strPatientId, archive.m_BasicInfo.m_strPatientID);
    copy(meas.m_strOtherPatientId, archive.m_BasicInfo.m_strOtherPatientID);
    // The person name's first part is the family name, the second the given.
    copy(meas.m_strNamePart1, archive.m_BasicInfo.m_strLastName);
    copy(meas.m_strNamePart2, archive.m_BasicInfo.m_strFirstName);
    copy(meas.m_strAccessionNumber, archive.m_StudyInfo.m_strAccessionNumber);
    copy(meas.m_strDescription, archive.m_StudyInfo.m_strStudyDescription);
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
    VisitSharedFields(*p_to, *p_from, [](auto& meas_field, const auto& archive_field) { meas_field = archive_field; });
    p_to->m_nExamKey2 = p_from->m_SeriesInfo.m_nSeriesIndex;
    p_to->m_nGender = GenderToMeas(p_from->m_BasicInfo.m_nGender);
    p_to->m_nBirthday = BirthdayToMeas(p_from->m_BasicInfo.m_nBirthday);
}

void UMeasZuvavirAccessorImp::CopyPatientInfo(UPatientInfo* p_to, const UMeasPatientInfoDataDef* p_from)
{
    ZUF_ASSERT(p_to != nullptr && p_from != nullptr);
    if (p_to == nullptr || p_from == nullptr)
        return;
    VisitSharedFields(*p_from, *p_to, [](const auto& meas_field, auto& archive_field) { archive_field = meas_field; });
    // The indexes of the sub-records name the same patient and study.
    p_to->m_StudyInfo.m_nPatientIndex = p_from->m_nPatientKey;
    p_to->m_SeriesInfo.m_nPatientIndex = p_from->m_nPatientKey;
    p_to->m_SeriesInfo.m_nStudyIndex = p_from->m_nExamKey1;
    p_to->m_SeriesInfo.ConvertTimeToInt();
    p_to->m_BasicInfo.m_nGender = GenderToArchive(p_from->m_nGender);
    p_to->m_BasicInfo.m_nBirthday = BirthdayToArchive(p_from->m_nBirthday);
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
