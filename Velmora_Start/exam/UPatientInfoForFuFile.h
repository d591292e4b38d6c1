#pragma once

#include "UExamNodeData.h"
#include "UPatientInfoOutputInterface.h"

#include <memory>
#include <vector>

// Collects the rows of one patient query, highest series index first, each
// as its own record, kept until the collector goes.
class UPatientInfoForFuFile : public UPatientInfoOutputInterface
{
public:
    UPatientInfoForFuFile();
    ~UPatientInfoForFuFile() override;

    void OutputOneRow() override;
    UExamNodeData* GetRowBuffer() override;

    // In the order the archive delivered them; they live as long as the
    // collector.
    const std::vector<std::unique_ptr<UExamNodeData>>& GetRows() const { return m_vecRows; }

private:
    std::unique_ptr<UExamNodeData> m_pRowBuffer;
    std::vector<std::unique_ptr<UExamNodeData>> m_vecRows;
};
