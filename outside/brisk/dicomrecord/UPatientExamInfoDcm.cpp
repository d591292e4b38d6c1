/*
 * Puts the study's fields back to their defaults through a fresh record and converts its four
 * texts in place; date, age, height and weight take no part in conversion.
 */
#include "UPatientExamInfoDcm.h"

#include "URecordTextConverter.h"

UPatientExamInfoDcm::UPatientExamInfoDcm()
    : m_nAge(0), m_nAgeUnit(0), m_fHeight(0.0f), m_nHeightUnit(0), m_fWeight(0.0f), m_nWeightUnit(0)
{
}

void UPatientExamInfoDcm::Reset()
{
    *this = UPatientExamInfoDcm();
}

bool UPatientExamInfoDcm::ConvertCharCodeTo(const char* from, const char* to)
{
    return URecordTextConverter::Convert(from, to,
                                         {&m_strStudyInstanceUID, &m_strStudyDescription, &m_strAccessionNumber,
                                          &m_strReferringPhysician});
}
