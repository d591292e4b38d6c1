#pragma once

#include <cstdint>
#include <vector>

#include "BriskExport.h"

class UDBPropertyExp;
class UExamNodeData;
class UPatientArchives;
class UPatientExamComboFilter;

// Questions about stored exams put by series index, over an archive the
// caller keeps alive.
class BRISK_EXPORT UPatientInfoQueryWrapper {
public:
    explicit UPatientInfoQueryWrapper(UPatientArchives* archive);

    // The archive the next questions go to (null: none).
    void SetPatientArchives(UPatientArchives* archive) { m_pArchive = archive; }

    // The exam record of the series (its three indexes, the patient's ID,
    // name and name parts, gender and age, the exam type, the study and
    // series times in both forms, the counts of images and clips). False, the record
    // unchanged, for a null archive or an unknown series.
    bool GetPatientInfo(std::int32_t series_index, UExamNodeData& node);
    // The records GetPatientInfo gives of each of the series, in their
    // order, the unknown ones left out, read at once. False, the list
    // unchanged, for a null archive or a failed read.
    bool GetPatientInfos(const std::vector<std::int32_t>& series_indexes, std::vector<UExamNodeData>& nodes);
    // The records GetPatientInfos gives of the series the archive's
    // QuerySeriesList(filter, ..., order) lists, in that order, read by one
    // statement. False, the list unchanged, for a null archive or a failed
    // read.
    bool GetPatientInfosInOrder(const UPatientExamComboFilter* filter, UDBPropertyExp* order,
                                std::vector<UExamNodeData>& nodes);

private:
    UPatientArchives* m_pArchive;
};
