#pragma once

#include <string>

#include "BriskExport.h"

// Which exams a patient query finds. With a query key for all fields set,
// an exam matches when any of its query fields (patient ID, other patient
// ID, the three name texts, accession number, study description, series
// description) contains the key, letters compared without regard to ASCII
// case; every character of the key, "%" and "_" included, stands for
// itself. Without a key (or with an empty one) every exam matches.
class BRISK_EXPORT UPatientExamComboFilter {
public:
    void SetAllQueryKey(const char* key);
    const std::string& GetAllQueryKey() const { return m_strAllQueryKey; }

private:
    std::string m_strAllQueryKey;
};
