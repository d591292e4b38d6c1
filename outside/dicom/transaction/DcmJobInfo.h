#pragma once

#include "DicomExport.h"
#include "DcmID.h"

#include <vector>

namespace DcmFrmDataStruct
{
class Dataset;

// What a notification tells: which transaction, its job kind and state, the
// kind of news (the interest) and, for a stored object, the result. Valid
// only during the notification.
class DICOM_EXPORT DcmJobInfo
{
public:
    // Job states.
    static constexpr int kStateEvent = 0;    // the job is told of something (an accepted connection)
    static constexpr int kStateRunning = 1;
    static constexpr int kStateFinished = 2; // an association ended by a release
    static constexpr int kStateFailed = 3;   // an association aborted, refused or broken

    // Interests: what a notification is about. A notify registered with
    // kInterestAll hears everything of its transaction.
    static constexpr int kInterestAll = -1;
    static constexpr int kInterestState = 1;  // job state changes, accepted connections
    static constexpr int kInterestStored = 4; // an object has been stored

    // The result element of a stored object: the path of its file.
    static constexpr uint32_t kTagStoredFilePath = 0x00419000;

    DcmJobInfo(const DcmID& id, int jobKind, int jobState, int interest);

    const DcmID& GetTransID() const { return m_ID; }
    int GetJobKind() const { return m_nJobKind; }
    int GetJobState() const { return m_nJobState; }
    int GetNotifyInfoInterest() const { return m_nInterest; }
    // The result datasets, first to last; a stored object gives one whose
    // (0041,9000) is the path of the file written.
    const std::vector<Dataset*>& GetResultParam() const { return m_Results; }
    void AddResult(Dataset* result) { m_Results.push_back(result); }

private:
    DcmID m_ID;
    int m_nJobKind;
    int m_nJobState;
    int m_nInterest;
    std::vector<Dataset*> m_Results;
};
} // namespace DcmFrmDataStruct
