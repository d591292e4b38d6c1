#pragma once

#include <cstdint>

#include "BriskExport.h"

class UExamNodeData;
class UPatientArchives;

// Questions about stored exams put by series index, over an archive the
// caller keeps alive.
class BRISK_EXPORT UPatientInfoQueryWrapper {
public:
    explicit UPatientInfoQueryWrapper(UPatientArchives* archive);

    // The exam record of the series (its three indexes, the patient's ID and
    // name, the study and series times in both forms). False, the record
    // unchanged, for a null archive or an unknown series.
    bool GetPatientInfo(std::int32_t series_index, UExamNodeData& node);

private:
    UPatientArchives* m_pArchive;
};
