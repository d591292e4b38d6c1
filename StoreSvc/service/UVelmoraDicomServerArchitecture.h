#pragma once

#include "UBaseZuvavirArchitecture.h"

#include <memory>

class IDcmPALFactory;
class UDcmImportQueue;
class UDicomManager;
class ULandingFolderRecord;
class UPatientArchiveToolForDcmThread;

// The storage service's architecture (object 0x100002B): owns the DICOM
// manager and the import worker. A restart request (6160) rebuilds the
// manager with the configuration read afresh; a received file (30236) goes
// to the import queue. Files left in a landing folder that the configuration
// no longer names, whether it changed at a restart or between two runs, are
// taken over by the one it names now.
class UVelmoraDicomServerArchitecture : public UBaseZuvavirArchitecture
{
public:
    static constexpr int kObjectId = 0x100002B;
    static constexpr int MSG_RESTART = 6160;
    static constexpr int MSG_FILE_RECEIVED = 30236;

    // The worker files what `queue` hands out; the queue outlives this.
    UVelmoraDicomServerArchitecture(UObject* parent, UDcmImportQueue* queue);
    ~UVelmoraDicomServerArchitecture() override;

    void HandleSyncMessage(UMessage* msg) override;

    UVelmoraDicomServerArchitecture(const UVelmoraDicomServerArchitecture&) = delete;
    UVelmoraDicomServerArchitecture& operator=(const UVelmoraDicomServerArchitecture&) = delete;

private:
    static void ConfigureDicomLibrary();
    // Starts the filing worker; false, logged, when no thread can be had.
    bool StartWorker();
    // The record of the landing folder last used, beside envconfig.ini.
    static ULandingFolderRecord LandingFolderRecord();

    UDcmImportQueue* m_pQueue;
    // The import worker opens DICOM files through the platform factory; this
    // one stays installed while a manager is rebuilt or taken down before
    // the worker has finished its file.
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    UDicomManager* m_pDicomManager;
    UPatientArchiveToolForDcmThread* m_pWorker;
};
