#pragma once

// The results one ruler reports at a time, in the order they were added.
// The set owns its results: Clear, EraseResult and the destructor delete
// them. It cannot be copied, so that no result has two owners.

#include "GaugeworkExport.h"
#include "UMeasResult.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasResultSet
{
public:
    UMeasResultSet() = default;
    ~UMeasResultSet();
    UMeasResultSet(const UMeasResultSet&) = delete;
    UMeasResultSet& operator=(const UMeasResultSet&) = delete;
    UMeasResultSet(UMeasResultSet&& other) noexcept;
    UMeasResultSet& operator=(UMeasResultSet&& other) noexcept;

    // Takes ownership and appends. A null result is reported ("aResult")
    // and not appended, so readers never meet a null entry; a result the
    // set already holds is reported and not appended twice.
    void AddResult(UMeasResult* aResult);
    void Clear();
    // The first result of the meaning, or null.
    UMeasResult* FindResult(int32_t meaning) const;
    // Deletes and removes the result; false when the set does not hold it.
    bool EraseResult(UMeasResult* result);

    int GetResultCount() const { return static_cast<int>(m_vResults.size()); }
    // Null outside 0 .. count - 1.
    UMeasResult* GetResult(int index) const;
    const std::vector<UMeasResult*>& GetResults() const { return m_vResults; }

    int16_t GetOriginatorId() const { return m_nOriginatorId; }
    void SetOriginatorId(int16_t id) { m_nOriginatorId = id; }
    int32_t GetScanMode() const { return m_nScanMode; }
    void SetScanMode(int32_t mode) { m_nScanMode = mode; }
    // True while the results are temporary (the ruler is still moving).
    bool GetTempResultState() const { return m_bTemp; }
    void SetTempResultState(bool temp) { m_bTemp = temp; }

private:
    std::vector<UMeasResult*> m_vResults;
    int16_t m_nOriginatorId = 0;
    int32_t m_nScanMode = 0;
    bool m_bTemp = false;
};
