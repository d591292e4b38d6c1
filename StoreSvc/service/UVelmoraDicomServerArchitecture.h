#pragma once

#include "UBaseZuvavirArchitecture.h"
#include "ULandingFolderRecord.h"
#include "UStartRetry.h"

#include <memory>
#include <string>
#include <vector>

class IDcmPALFactory;
class UDcmImportQueue;
class UDicomManager;
class ULandingFolderKeeper;
class UPatientArchiveToolForDcmThread;
class UStoreSvcStartHolds;

// The storage service's architecture (object 0x100002B): owns the DICOM
// manager and the import worker, and the holds of the landing folder the
// service receives through and of its received folder, where objects land
// and wait for their filing (kept by a ULandingFolderKeeper that the DICOM
// manager's storage provider asks before each object lands, and that the
// manager has look at the landing folder's name on the clock), and of those
// it received through before a restart while their files may still be
// filed. A restart request (6160) rebuilds the manager with the
// configuration read afresh; a received file (30236) goes to the import
// queue. A filing worker whose thread cannot be had is tried again on the
// back-off by the service's own loop (its idle passes), so that what the
// start recovered, and what waits in the queue, is filed without another
// arrival. Files left in a received folder or a landing folder that the
// configuration no longer names, whether it changed at a restart or between
// two runs, are taken over by the received folder it names now
// (ULandingFolderRecord).
class UVelmoraDicomServerArchitecture : public UBaseZuvavirArchitecture
{
public:
    static constexpr int kObjectId = 0x100002B;
    static constexpr int MSG_RESTART = 6160;
    static constexpr int MSG_FILE_RECEIVED = 30236;

    // The worker files what `queue` hands out; the queue outlives this. The
    // start has taken `holds` (UStoreSvcStartHolds::Take): the landing
    // folder's hold and the listening monitor are taken over, and only then
    // is anything of the landing folder and the archive touched.
    UVelmoraDicomServerArchitecture(UObject* parent, UDcmImportQueue* queue, UStoreSvcStartHolds& holds);
    ~UVelmoraDicomServerArchitecture() override;

    void HandleSyncMessage(UMessage* msg) override;

    // Reads the DICOM library's settings (dicom.ini) afresh.
    static void ConfigureDicomLibrary();

    UVelmoraDicomServerArchitecture(const UVelmoraDicomServerArchitecture&) = delete;
    UVelmoraDicomServerArchitecture& operator=(const UVelmoraDicomServerArchitecture&) = delete;

private:
    // Starts the filing worker; false, logged, when no thread can be had:
    // tried again on the back-off (m_WorkerStart) and at each arrival.
    bool StartWorker();
    // The record of the landing folder last used, beside envconfig.ini.
    ULandingFolderRecord LandingFolderRecord() const;
    // What HandleSyncMessage does, which catches whatever this throws.
    void Handle(UMessage* msg);
    // Rebuilds the network side with the configuration read afresh: the
    // landing folder together with the port, as the start takes them; a
    // folder it holds already (and received into) it keeps whatever the
    // port, any other it takes only once it listens.
    void Restart();
    // A new keeper of the landing folder `folder` (its hold given up by a
    // keeper that holds it under another name, or taken) and of its
    // received folder `received`; null, logged with `consequence`, when
    // another program holds either or it cannot be had.
    std::shared_ptr<ULandingFolderKeeper> HoldLandingFolder(const std::string& folder, const std::string& received,
                                                           const char* consequence);
    // What the received folders of keepers before the current one hold goes
    // into the current one's (with what waits in their ".filing" too when
    // `filingOver`: nothing is filed any more), each goes once empty, and the
    // record names the current folders and those still there (with
    // m_RecordLeft; a record that cannot be read is not written over). The
    // folders still there.
    std::vector<std::string> GatherFormerFiles(bool filingOver);

    UDcmImportQueue* m_pQueue;
    // The import worker opens DICOM files through the platform factory; this
    // one stays installed while a manager is rebuilt or taken down before
    // the worker has finished its file.
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    UDicomManager* m_pDicomManager;
    UPatientArchiveToolForDcmThread* m_pWorker;
    // The worker's thread, while it could not be had.
    UStartRetry m_WorkerStart;
    // The landing folders held: the one received into now, and those left
    // at a restart while their filings may still be under way. They go
    // after the worker, whose filings of their files end first.
    std::vector<std::shared_ptr<ULandingFolderKeeper>> m_Keepers;
    // The one received into now (or last).
    std::shared_ptr<ULandingFolderKeeper> m_pCurrent;
    // The landing folder of the network side (the last one built).
    std::string m_strLanding;
    // The file of the landing folder's record.
    std::string m_strRecordFile;
    // What the record goes on naming until the next start takes it over:
    // what the start could not take over (ULandingFolderRecord::TakeOver),
    // and the landing folders a restart moved from that it could not empty.
    ULandingFolderRecord::Left m_RecordLeft;
};
