/*
 * Holds the series' texts beside the name of their character set; conversion rewrites the eight
 * listed texts in place.
 */
#include "UPatientSeriesInfoDcm.h"

#include "URecordTextConverter.h"

UPatientSeriesInfoDcm::UPatientSeriesInfoDcm() : m_nExamType(0), m_strCharCode("UTF-8") {}

// The fresh record also brings the character set back to "UTF-8", so SetCharCode has to come after
// a Reset.
void UPatientSeriesInfoDcm::Reset()
{
    *this = UPatientSeriesInfoDcm();
}

void UPatientSeriesInfoDcm::SetCharCode(const char* code)
{
    if (code != nullptr && code[0] != '\0')
        m_strCharCode = code;
}

bool UPatientSeriesInfoDcm::ConvertCharCodeTo(const char* from, const char* to)
{
    return URecordTextConverter::Convert(from, to,
                                         {&m_strSeriesInstanceUID, &m_strSeriesID, &m_strSeriesNumber,
                                          &m_strSeriesDescription, &m_strModality, &m_strComments, &m_strBodyPart,
                                          &m_strOperatorsName});
}
