#pragma once

#include "UBaseZuvavirArchitecture.h"

class UDcmImportQueue;
class UDicomManager;
class UPatientArchiveToolForDcmThread;

// The storage service's architecture (object 0x100002B): owns the DICOM
// manager and the import worker. A restart request (6160) rebuilds the
// manager with the configuration read afresh; a received file (30236) goes
// to the import queue.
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

    UDcmImportQueue* m_pQueue;
    UDicomManager* m_pDicomManager;
    UPatientArchiveToolForDcmThread* m_pWorker;
};
