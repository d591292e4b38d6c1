#pragma once

#include "UExamFilesInfo.h"
#include "UThreadEndWatch.h"

#include <QMetaType>
#include <QThread>

#ifdef VELMORA_LAUNCHER_BUILD
#include <QMutex>
#include <QSemaphore>

#include <string>
#include <vector>
#endif

class UDcmImportQueue;

// The import worker of the storage service: takes one file at a time from the
// import queue, files it with the archive tool into an archive object of its
// own (opened on the first file, kept until the worker ends) and reports the
// outcome through the file's notify. A file received over the network is
// filed from its landing folder's ".filing" and goes once it is filed; one
// that failed goes to "Rejected" with its reason (UReceivedFileKeeper).
class UPatientArchiveToolForDcmThread : public QThread
{
    Q_OBJECT

public:
#ifdef VELMORA_LAUNCHER_BUILD
    // The launcher's worker has a queue of its own: the paths of received
    // files, filed in the order they were added (exam type "any").
    explicit UPatientArchiveToolForDcmThread(QObject* parent = nullptr);
    // Queues one path; the caller starts the thread when it is not running.
    void AddDcmPath(const std::string& path);
    // Stops after the file being filed (the rest stay queued) and waits for
    // the thread's end.
    ~UPatientArchiveToolForDcmThread() override;
#else
    explicit UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent = nullptr);
    // Asks the queue to stop and waits for the file being filed, then for
    // the thread's end (see UThreadEndWatch).
    ~UPatientArchiveToolForDcmThread() override;
#endif

signals:
    // A copy of the record of every file filed; emitted on the worker thread.
    void dcmImported(const UExamFilesInfo& record);

protected:
    void run() override;

private:
#ifdef VELMORA_LAUNCHER_BUILD
    // Takes the next path; false once the worker is to stop.
    bool TakeNextPath(std::string& path);

    QMutex m_Mutex;
    QSemaphore m_Queued;
    std::vector<std::string> m_Paths;
    bool m_bStop = false;
#else
    UDcmImportQueue* m_pQueue;
#endif
    UThreadEndWatch m_EndWatch;
};

Q_DECLARE_METATYPE(UExamFilesInfo)
