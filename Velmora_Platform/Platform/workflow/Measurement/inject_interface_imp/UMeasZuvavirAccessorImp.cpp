/*
 * Translates patient records between the archive's patient, study and series parts and the flat
 * measurement record, and passes image identifiers and exam mode captions on to their providers.
 * Both copy directions run through one field list, VisitSharedFields, so a field added there
 * travels both ways. The lambda handed in decides which side is written. Gender, birthday and the
 * keys without a one-to-one partner are set after that visit by the two CopyPatientInfo overloads.
 */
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

// Any number other than male or female becomes -1, so "other" and an unknown code can no longer be
// told apart afterwards.
int32_t GenderToMeas(int32_t n_gender)
{
    return n_gender == UPatientBasicInfo::s_nGenderMale || n_gender == UPatientBasicInfo::s_nGenderFemale ? n_gender
                                                                                                         : kMeasUnset;
}

// Reverses GenderToMeas for male, female and "other": "other" goes out as -1 and comes back as
// "other". Any further archive code would come back as "other" too.
int32_t GenderToArchive(int32_t n_gender)
{
    return n_gender == UPatientBasicInfo::s_nGenderMale || n_gender == UPatientBasicInfo::s_nGenderFemale
               ? n_gender
               : UPatientBasicInfo::s_nGenderOther;
}

// Both records pack a date as year x 65536 + month x 256 + day.
int32_t BirthdayToMeas(int32_t n_birthday)
{
    // Only an exact 0 is swapped. 17 May 1990, packed as 1990 x 65536 + 5 x 256 + 17 = 130417937,
    // passes through unchanged.
    return n_birthday == kArchiveNoBirthday ? kMeasUnset : n_birthday;
}

// Tests for <= 0 rather than for -1 alone, so 0 and any other negative number also end up as "no
// birthday" instead of being stored as a date.
int32_t BirthdayToArchive(int32_t n_birthday)
{
    return n_birthday <= 0 ? kArchiveNoBirthday : n_birthday;
}
// Calls copy(measurement field, archive field) for every field the two
// records share as it is; either record may be the constant one. Person
// fields live in the patient record, what was recorded at the visit in the
// study, and the exam's own in the series.
template <class Meas, class Archive, class Copy>
void VisitSharedFields(Meas& meas, Archive& archive, Copy copy)
{
    // The references matter: auto& becomes const when the archive record is const, which lets one
    // body serve both directions. Plain auto would make copies, and writes towards the archive
    // would be lost.
    auto& patient = archive.m_BasicInfo;
    auto& study = archive.m_StudyInfo;
    auto& series = archive.m_SeriesInfo;
    copy(meas.m_nPatientKey, patient.m_nPatientIndex);
    copy(meas.m_nExamKey1, study.m_nStudyIndex);
    copy(meas.m_nExamIndex, series.m_nSeriesIndex);
    copy(meas.m_ExamDateTime, series.m_SeriesDateTime);
    copy(meas.m_ExamMode, series.m_ExamMode);
    copy(meas.m_nExamType, series.m_nExamType);
    copy(meas.m_eVetSpecies, patient.m_nVetSpecies);

    // Each value is followed by its unit and neither is converted. Leaving out a unit line would
    // pair the new value with whatever unit the target held before.
    copy(meas.m_fHeight, study.m_fHeight);
    copy(meas.m_eHeightUnit, study.m_nHeightUnit);
    copy(meas.m_fWeight, study.m_fWeight);
    copy(meas.m_eWeightUnit, study.m_nWeightUnit);
    copy(meas.m_nAge, study.m_nAge);
    copy(meas.m_eAgeUnit, study.m_nAgeUnit);
    copy(meas.m_nBPHigh, study.m_nBPHigh);
    copy(meas.m_eBPHighUnit, study.m_nBPHighUnit);
    copy(meas.m_nBPLow, study.m_nBPLow);
    copy(meas.m_eBPLowUnit, study.m_nBPLowUnit);
    copy(meas.m_nBPLHigh, study.m_nBPLHigh);
    copy(meas.m_eBPLHighUnit, study.m_nBPLHighUnit);
    copy(meas.m_nBPLLow, study.m_nBPLLow);
    copy(meas.m_eBPLLowUnit, study.m_nBPLLowUnit);
    copy(meas.m_nBPRHigh, study.m_nBPRHigh);
    copy(meas.m_eBPRHighUnit, study.m_nBPRHighUnit);
    copy(meas.m_nBPRLow, study.m_nBPRLow);
    copy(meas.m_eBPRLowUnit, study.m_nBPRLowUnit);
    copy(meas.m_nHR, study.m_nHR);
    copy(meas.m_eHRUnit, study.m_nHRUnit);
    copy(meas.m_nRAP, study.m_nRAP);
    copy(meas.m_eRAPUnit, study.m_nRAPUnit);
    copy(meas.m_fPSA, study.m_fPSA);
    copy(meas.m_ePSAUnit, study.m_nPSAUnit);
    copy(meas.m_fPPSA, study.m_fPPSA);
    copy(meas.m_ePPSAUnit, study.m_nPPSAUnit);
    copy(meas.m_eBSAFormula, study.m_nBSAFormula);
    copy(meas.m_nGestation, study.m_nGestation);
    // The dates in this group pass as they are, without the swap of 0 and -1 that the birthday
    // gets.
    copy(meas.m_nGAInputDate, study.m_nGAInputDate);
    copy(meas.m_eGAInputType, study.m_nGAInputType);
    copy(meas.m_nReferenceGA, study.m_nReferenceGA);
    copy(meas.m_nGenLMPDate, study.m_nGenLMPDate);
    copy(meas.m_nGravidity, study.m_nGravidity);
    copy(meas.m_nParturition, study.m_nParturition);
    copy(meas.m_nEctopic, study.m_nEctopic);
    copy(meas.m_nAbortion, study.m_nAbortion);

    copy(meas.m_strPatientId, patient.m_strPatientID);
    copy(meas.m_strOtherPatientId, patient.m_strOtherPatientID);
    // The person name's first part is the family name, the second the
    // given, the third the middle.
    copy(meas.m_strNamePart1, patient.m_strLastName);
    copy(meas.m_strNamePart2, patient.m_strFirstName);
    copy(meas.m_strNamePart3, patient.m_strMiddleName);
    // The operator belongs to the series, while the physician on the next line belongs to the
    // study.
    copy(meas.m_strOperator, series.m_strOperator);
    copy(meas.m_strPhysician, study.m_strReferringPhysician);
    copy(meas.m_strAccessionNumber, study.m_strAccessionNumber);
    copy(meas.m_strDescription, study.m_strStudyDescription);
    copy(meas.m_strPrimaryIndications, study.m_strPrimaryIndications);
    copy(meas.m_strSecondaryIndications, study.m_strSecondaryIndications);
    copy(meas.m_strCPT4Code, study.m_strCPT4Code);
    copy(meas.m_strCPT4Description, study.m_strCPT4Description);
    copy(meas.m_strSpare1, study.m_strSpare1);
    copy(meas.m_strSpare2, study.m_strSpare2);
    copy(meas.m_strSpare3, study.m_strSpare3);
    copy(meas.m_strSpare4, study.m_strSpare4);
}

// Assigns across the records' types: the measurement record keeps kinds as
// enumerations where the archive keeps their numbers.
template <class To, class From>
void Assign(To& to, const From& from)
{
    // The cast does no range check: a number without a matching enumerator is still stored in the
    // enumeration. For fields of the same type it is a plain copy.
    to = static_cast<To>(from);
}
} // namespace

UMeasZuvavirAccessorImp::~UMeasZuvavirAccessorImp() = default;

void UMeasZuvavirAccessorImp::QueryNewImageID(UGUID& id, const std::string& str_key)
{
    // The caller's own variable is handed on, so a replacement shows up in id itself.
    UGUIDReplacer::Instance()->ReplaceID(id, str_key);
}

std::string UMeasZuvavirAccessorImp::GetExamModeCaption(const UGUID& exam_mode)
{
    UExamModeProvider provider;
    UExamModeDef mode;
    // The lookup has to fill the mode before its caption is read below.
    provider.GetExamModeByGUID(exam_mode, mode);
    return mode.GetCaptionAbbr(true);
}

void UMeasZuvavirAccessorImp::CopyPatientInfo(UMeasPatientInfoDataDef* p_to, const UPatientInfo* p_from)
{
    ZUF_ASSERT(p_to != nullptr && p_from != nullptr);
    // If execution continues past the assertion, this test returns before either record is
    // touched.
    if (p_to == nullptr || p_from == nullptr)
        return;
    VisitSharedFields(*p_to, *p_from,
                      [](auto& meas_field, const auto& archive_field) { Assign(meas_field, archive_field); });
    // The series index lands in two measurement fields: series 7 gives 7 in m_nExamIndex, through
    // the shared list, and 7 here. On the way back only m_nExamIndex is read.
    p_to->m_nExamKey2 = p_from->m_SeriesInfo.m_nSeriesIndex;
    // Gender and birthday stay out of the shared list because each direction needs its own
    // mapping.
    p_to->m_nGender = GenderToMeas(p_from->m_BasicInfo.m_nGender);
    p_to->m_nBirthday = BirthdayToMeas(p_from->m_BasicInfo.m_nBirthday);
}

void UMeasZuvavirAccessorImp::CopyPatientInfo(UPatientInfo* p_to, const UMeasPatientInfoDataDef* p_from)
{
    ZUF_ASSERT(p_to != nullptr && p_from != nullptr);
    if (p_to == nullptr || p_from == nullptr)
        return;
    // The measurement record still comes first although it is now the source. Only the constness
    // and the lambda's assignment are turned round.
    VisitSharedFields(*p_from, *p_to,
                      [](const auto& meas_field, auto& archive_field) { Assign(archive_field, meas_field); });
    // The indexes of the sub-records name the same patient and study.
    p_to->m_StudyInfo.m_nPatientIndex = p_from->m_nPatientKey;
    // The shared list writes the patient key to m_BasicInfo and the study key to m_StudyInfo only.
    // Without these lines the series would keep the indexes of its former parents.
    p_to->m_SeriesInfo.m_nPatientIndex = p_from->m_nPatientKey;
    p_to->m_SeriesInfo.m_nStudyIndex = p_from->m_nExamKey1;
    // Runs after the visit so that the series already holds the new m_SeriesDateTime.
    p_to->m_SeriesInfo.ConvertTimeToInt();
    p_to->m_BasicInfo.m_nGender = GenderToArchive(p_from->m_nGender);
    p_to->m_BasicInfo.m_nBirthday = BirthdayToArchive(p_from->m_nBirthday);
}

void UMeasZuvavirAccessorImp::GetPatientInfo(int32_t, int32_t, int32_t, UMeasPatientInfoDataDef*)
{
    // The assertion fails on each call. The record is not written, so the caller's earlier
    // contents remain in it.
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
