/*
 * Hands the indexes of a filed image to the import queue, which the caller keeps alive; progress
 * is dropped.
 */
#include "UPassiveImportOneDcmProgressNotify.h"

#include "UDcmImportQueue.h"

UPassiveImportOneDcmProgressNotify::UPassiveImportOneDcmProgressNotify(UDcmImportQueue* queue) : m_pQueue(queue) {}

void UPassiveImportOneDcmProgressNotify::OnProgress(int) {}

void UPassiveImportOneDcmProgressNotify::OnFinished(int exam_file_index, int patient_index, int study_index,
                                                    int series_index, bool failed)
{
    // With `failed` set the indexes may be mere zeros, as when the worker's filing threw.
    if (!failed)
        m_pQueue->ReportFiledFile(exam_file_index, patient_index, study_index, series_index);
}
