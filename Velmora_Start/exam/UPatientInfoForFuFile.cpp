/*
 * Rows are filled in one shared buffer and copied out at each OutputOneRow call.
 */
#include "UPatientInfoForFuFile.h"

#include "UPatientArchives.h"

UPatientInfoForFuFile::UPatientInfoForFuFile() : m_pRowBuffer(std::make_unique<UExamNodeData>())
{
    GetProperty().SetDescOrder(UPatientArchives::s_szSeriesIndex);
}

UPatientInfoForFuFile::~UPatientInfoForFuFile() = default;

UExamNodeData* UPatientInfoForFuFile::GetRowBuffer()
{
    return m_pRowBuffer.get();
}

void UPatientInfoForFuFile::OutputOneRow()
{
    m_pRowBuffer->ConvertIntToTime();
    m_vecRows.push_back(std::make_unique<UExamNodeData>(*m_pRowBuffer));
    // Reset after the copy is stored, so no value of this row shows up in the next.
    m_pRowBuffer->Reset();
}
