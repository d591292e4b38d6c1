#pragma once

#include "UQueryDcmFilesInfoThread.h"

#include <QObject>

#include <list>
#include <mutex>

// Runs the queries of DICOM file identities, one thread per request, and
// deletes each thread once its end has been delivered to this object's
// thread (which needs that thread's event loop).
class UQueryDcmFilesInfo : public QObject
{
    Q_OBJECT

public:
    // The object of the process, made by the first call on the calling
    // thread and kept until DestroyInstance.
    static UQueryDcmFilesInfo* GetInstance();
    // Deletes the object of the process (waiting for its threads), when one
    // was made: the code of the threads goes when the library is unloaded.
    static void DestroyInstance();

    UQueryDcmFilesInfo();
    // Deletes the threads still listed, each after it has ended.
    ~UQueryDcmFilesInfo() override;

    // The place the query threads start at (UThreadStarts).
    static constexpr const char* kThreadPlace = "file information query";

    // Starts a thread for the request and returns at once; the callback gets
    // the answer on that thread. Where no thread can be had the answer is
    // given on the calling thread, before the call returns.
    void Query(const char* request, UQueryDcmFilesInfoThread::ResultCallback callback);

public slots:
    void onQueryFinished();

private:
    friend struct UQueryDcmFilesInfoTestAccess;

    std::mutex m_Mutex;
    std::list<UQueryDcmFilesInfoThread*> m_lstThreads;
};
