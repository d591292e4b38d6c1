/*
 * Passes one file's progress and end on to the import queue, giving the task number with both but
 * not with the filed file's indexes.
 */
#include "UActiveImportOneDcmProgressNotify.h"

#include "UDcmImportQueue.h"

UActiveImportOneDcmProgressNotify::UActiveImportOneDcmProgressNotify(UDcmImportQueue* queue, std::uint64_t task)
    : m_pQueue(queue), m_nTask(task)
{
}

void UActiveImportOneDcmProgressNotify::OnProgress(int percent)
{
    m_pQueue->ReportTaskProgress(m_nTask, percent);
}

void UActiveImportOneDcmProgressNotify::OnFinished(int exam_file_index, int patient_index, int study_index,
                                                   int series_index, bool failed)
{
    if (!failed)
        m_pQueue->ReportFiledFile(exam_file_index, patient_index, study_index, series_index);
    // Reached for failed files too, and after the filed file's report.
    m_pQueue->FinishTaskFile(m_nTask);
}
