#pragma once

#include "UExamFilesInfo.h"
#include "UThreadEndWatch.h"

#include <QMetaType>
#include <QThread>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class UDcmImportQueue;
class UPatientArchives;
class UProgressNotity;

// The import worker of the storage service: takes the files of the import
// queue, files them with the archive tool into an archive object of its own
// (opened on the first file, kept until the worker ends) and reports the
// outcome through each file's notify. A file received over the network is
// filed from its landing folder's ".filing" and goes once it is filed; one
// that failed goes to "Rejected" with its reason (UReceivedFileKeeper).
// Received files that wait together are filed together (up to
// kReceivedBatchLimit), their files synced at once (UStagedFiles) on a
// thread of their own while the next batch is staged.
class UPatientArchiveToolForDcmThread : public QThread
{
    Q_OBJECT

public:
    explicit UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent = nullptr);
    // Asks the queue to stop and waits for the file being filed, then for
    // the thread's end (see UThreadEndWatch).
    ~UPatientArchiveToolForDcmThread() override;

    static constexpr std::size_t kReceivedBatchLimit = 64;
    // How much nicer (less favoured by the scheduler) the worker thread is
    // than the thread that started it, up to the least favoured 19.
    static constexpr int kFilingNiceness = 10;

signals:
    // A copy of the record of every file filed; emitted on the worker thread.
    void dcmImported(const UExamFilesInfo& record);

protected:
    void run() override;

private:
    void FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                      const std::function<UPatientArchives*()>& openArchive);

    UDcmImportQueue* m_pQueue;
    UThreadEndWatch m_EndWatch;
};

Q_DECLARE_METATYPE(UExamFilesInfo)
