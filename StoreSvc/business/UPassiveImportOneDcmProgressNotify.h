#pragma once

#include "UProgressNotity.h"

class UDcmImportQueue;

// The notify of a file received over the network: it belongs to no task, so
// only a filed file is reported, through the local-database callback.
class UPassiveImportOneDcmProgressNotify : public UProgressNotity {
public:
    explicit UPassiveImportOneDcmProgressNotify(UDcmImportQueue* queue);

    void OnProgress(int percent) override;
    void OnFinished(int exam_file_index, int patient_index, int study_index, int series_index, bool failed) override;

private:
    UDcmImportQueue* m_pQueue;
};
