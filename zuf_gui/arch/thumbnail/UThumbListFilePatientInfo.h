#pragma once

#include "UStringArray.h"
#include "ZufGuiExport.h"

class ULocale;

// The patient texts, locale and hospital name a thumbnail list's cine
// player shows over a clip.
class ZUF_GUI_EXPORT UThumbListFilePatientInfo
{
public:
    UThumbListFilePatientInfo();
    UThumbListFilePatientInfo(const UThumbListFilePatientInfo& other);
    UThumbListFilePatientInfo& operator=(const UThumbListFilePatientInfo& other);
    virtual ~UThumbListFilePatientInfo();

    void GetPatientInfoStr(UStringArray& out) const { out = m_patientInfo; }
    void SetPatientInfoStr(const UStringArray& texts) { m_patientInfo = texts; }
    // A name of 256 bytes or more is reported and not taken.
    void SetHospitalName(const char* name);
    const char* GetHospitalName() const { return m_szHospitalName; }
    // Copies the locale's value; null is ignored.
    void SetLocale(const ULocale* locale);
    const ULocale* GetLocale() const { return m_pLocale; }
    // Empties the texts, resets the locale and zero-fills the name.
    void Clear();

private:
    UStringArray m_patientInfo;
    ULocale* m_pLocale;
    char m_szHospitalName[256];
};
