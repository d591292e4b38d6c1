/*
 * Implements a value type whose copies share nothing. Every constructor allocates a locale of its
 * own, so the pointer is not null while the object lives, and assignment, SetLocale and Clear
 * write into that locale instead of replacing it. The name array is filled in full before any
 * read, which keeps it terminated and lets copies take all its bytes.
 */
#include "UThumbListFilePatientInfo.h"

#include "UException.h"
#include "ULocale.h"

#include <cstring>

namespace
{
ULocale DefaultLocale()
{
    return ULocale(ULocale::C, ULocale::ANY_COUNTRY);
}
} // namespace

UThumbListFilePatientInfo::UThumbListFilePatientInfo() : m_pLocale(new ULocale(DefaultLocale()))
{
    std::memset(m_szHospitalName, 0, sizeof m_szHospitalName);
}

UThumbListFilePatientInfo::UThumbListFilePatientInfo(const UThumbListFilePatientInfo& other)
    : m_patientInfo(other.m_patientInfo), m_pLocale(new ULocale(*other.m_pLocale))
{
    std::memcpy(m_szHospitalName, other.m_szHospitalName, sizeof m_szHospitalName);
}

UThumbListFilePatientInfo& UThumbListFilePatientInfo::operator=(const UThumbListFilePatientInfo& other)
{
    if (this != &other)
    {
        m_patientInfo = other.m_patientInfo;
        *m_pLocale = *other.m_pLocale;
        std::memcpy(m_szHospitalName, other.m_szHospitalName, sizeof m_szHospitalName);
    }
    return *this;
}

UThumbListFilePatientInfo::~UThumbListFilePatientInfo()
{
    delete m_pLocale;
}

void UThumbListFilePatientInfo::SetHospitalName(const char* name)
{
    if (name == nullptr)
        return;
    const size_t length = std::strlen(name);
    // The longest name taken has 255 characters, because one byte must stay for the terminator; a
    // refused name leaves the old one in place.
    if (length >= sizeof m_szHospitalName)
    {
        UException::Assert("strlen(filename)<256", "", __FILE__, __LINE__);
        return;
    }
    // Zeroes left here end the name, as the copy below brings no terminator.
    std::memset(m_szHospitalName, 0, sizeof m_szHospitalName);
    std::memcpy(m_szHospitalName, name, length);
}

void UThumbListFilePatientInfo::SetLocale(const ULocale* locale)
{
    if (locale != nullptr)
        *m_pLocale = *locale;
}

void UThumbListFilePatientInfo::Clear()
{
    m_patientInfo.clear();
    *m_pLocale = DefaultLocale();
    std::memset(m_szHospitalName, 0, sizeof m_szHospitalName);
}
