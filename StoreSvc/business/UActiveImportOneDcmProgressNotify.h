#pragma once

#include <cstdint>

#include "UProgressNotity.h"

class UDcmImportQueue;

// The notify of a file of the host's import task. It belongs to the task
// that was current when the file was taken: once a new task or a clear has
// replaced that task, it counts and reports nothing for the task any more
// (a filed file still reaches the local-database callback).
class UActiveImportOneDcmProgressNotify : public UProgressNotity {
public:
    UActiveImportOneDcmProgressNotify(UDcmImportQueue* queue, std::uint64_t task);

    void OnProgress(int percent) override;
    void OnFinished(int exam_file_index, int patient_index, int study_index, int series_index, bool failed) override;

private:
    UDcmImportQueue* m_pQueue;
    std::uint64_t m_nTask;
};
