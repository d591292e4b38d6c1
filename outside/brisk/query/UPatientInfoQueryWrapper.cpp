/*
 * Passes each question to the archive and, once the read succeeds, has the records fill in their
 * times from the integer form. The list questions read into a local vector and move it to the
 * caller at the end, which keeps the caller's list intact on failure. The null test stands first
 * in each condition, so the archive is never called through a null pointer.
 */
#include "UPatientInfoQueryWrapper.h"

#include "UExamNodeData.h"
#include "UPatientArchives.h"

namespace {
// The times of the records in both forms.
void ConvertTimes(std::vector<UExamNodeData>& nodes)
{
    for (UExamNodeData& node : nodes)
        node.ConvertIntToTime();
}
} // namespace

UPatientInfoQueryWrapper::UPatientInfoQueryWrapper(UPatientArchives* archive) : m_pArchive(archive) {}

bool UPatientInfoQueryWrapper::GetPatientInfo(std::int32_t series_index, UExamNodeData& node)
{
    if (m_pArchive == nullptr || !m_pArchive->ReadExamNode(series_index, node))
        return false;
    node.ConvertIntToTime();
    return true;
}

bool UPatientInfoQueryWrapper::GetPatientInfos(const std::vector<std::int32_t>& series_indexes,
                                               std::vector<UExamNodeData>& nodes)
{
    std::vector<UExamNodeData> read;
    if (m_pArchive == nullptr || !m_pArchive->ReadExamNodes(series_indexes, read))
        return false;
    ConvertTimes(read);
    // Replaces the caller's old entries; nothing is appended.
    nodes = std::move(read);
    return true;
}

bool UPatientInfoQueryWrapper::GetPatientInfosInOrder(const UPatientExamComboFilter* filter, UDBPropertyExp* order,
                                                      std::vector<UExamNodeData>& nodes)
{
    std::vector<UExamNodeData> read;
    if (m_pArchive == nullptr || !m_pArchive->QueryExamRecords(filter, order, read))
        return false;
    ConvertTimes(read);
    nodes = std::move(read);
    return true;
}
