#include "UPatientInfoQueryWrapper.h"

#include "UExamNodeData.h"
#include "UPatientArchives.h"

UPatientInfoQueryWrapper::UPatientInfoQueryWrapper(UPatientArchives* archive) : m_pArchive(archive) {}

bool UPatientInfoQueryWrapper::GetPatientInfo(std::int32_t series_index, UExamNodeData& node)
{
    if (m_pArchive == nullptr || !m_pArchive->ReadExamNode(series_index, node))
        return false;
    node.ConvertIntToTime();
    return true;
}
