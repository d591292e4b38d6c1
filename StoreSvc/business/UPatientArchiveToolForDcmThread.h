#pragma once

#include "UExamFilesInfo.h"
#include "UThreadEndWatch.h"

#include <QMetaType>
#include <QThread>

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
    explicit UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent = nullptr);
    // Asks the queue to stop and waits for the file being filed, then for
    // the thread's end (see UThreadEndWatch).
    ~UPatientArchiveToolForDcmThread() override;

signals:
    // A copy of the record of every file filed; emitted on the worker thread.
    void dcmImported(const UExamFilesInfo& record);

protected:
    void run() override;

private:
    UDcmImportQueue* m_pQueue;
    UThreadEndWatch m_EndWatch;
};

Q_DECLARE_METATYPE(UExamFilesInfo)
