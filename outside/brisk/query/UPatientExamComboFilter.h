#pragma once

#include <string>

#include "BriskExport.h"
#include "UPatientAttributeDef.h"

// Which exams a patient query finds. With a query key for all fields set,
// an exam matches when any of its query fields (patient ID, other patient
// ID, the three name texts, accession number, study description, series
// description) contains the key, letters compared without regard to ASCII
// case; every character of the key, "%" and "_" included, stands for
// itself. Without a key (or with an empty one) every exam matches.
// A label mask narrows the exams further by their label set, which joins
// the series' own labels and those of its files
// (UPatientAttributeDef::matchesMask); the default lets every exam pass.
class BRISK_EXPORT UPatientExamComboFilter {
public:
    void SetAllQueryKey(const char* key);
    const std::string& GetAllQueryKey() const { return m_strAllQueryKey; }
    void SetLabelMask(UPatientAttributeDef::Labels mask) { m_nLabelMask = mask; }
    UPatientAttributeDef::Labels GetLabelMask() const { return m_nLabelMask; }

private:
    std::string m_strAllQueryKey;
    UPatientAttributeDef::Labels m_nLabelMask = UPatientAttributeDef::AllLabels;
};
