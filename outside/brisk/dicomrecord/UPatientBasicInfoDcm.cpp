/*
 * Returns to defaults by assigning a freshly constructed record, and passes the five texts by
 * pointer so that conversion rewrites them in place.
 */
#include "UPatientBasicInfoDcm.h"

#include "URecordTextConverter.h"

UPatientBasicInfoDcm::UPatientBasicInfoDcm() : m_nGender(GENDER_OTHER), m_nBirthday(0) {}

void UPatientBasicInfoDcm::Reset()
{
    *this = UPatientBasicInfoDcm();
}

bool UPatientBasicInfoDcm::ConvertCharCodeTo(const char* from, const char* to)
{
    return URecordTextConverter::Convert(
        from, to, {&m_strPatientID, &m_strOtherPatientIDs, &m_strMiddleName, &m_strFamilyName, &m_strGivenName});
}
