#pragma once

#include "UProgressNotity.h"

// The archive tool's progress, turned into steps of the process-wide
// progress dialog: each percentage adds what it grew since the last one, and
// a file's 100 starts the next file from 0 again.
class UPatientArchiveToolForDcmNotify : public UProgressNotity
{
public:
    void OnProgress(int percent) override;
    void OnFinished(int exam_file_index, int patient_index, int study_index, int series_index,
                    bool failed) override;

private:
    int m_nLast = 0;
};
