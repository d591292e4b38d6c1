#pragma once

#include <mutex>

#include "BriskExport.h"
#include "UChangeSet.h"

// The process-wide collection of changes not yet delivered. The chief
// controller takes them at the end of its outermost change bracket.
class BRISK_EXPORT UChangeCollector {
public:
    static UChangeCollector& Instance();

    void RecordChange(const UGUID& image, int changeId, long long value);
    // The changes recorded so far; the collection is left empty.
    UChangeSet Take();
    void Clear();

private:
    UChangeCollector() = default;

    std::mutex m_Lock;
    UChangeSet m_Pending;
};
