#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"

#include <memory>
#include <string>

UPatientArchiveToolForDcmThread::UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent)
    : QThread(parent), m_pQueue(queue)
{
    // Receivers on other threads get the record through a queued connection.
    static const int s_nRecordType = qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    (void)s_nRecordType;
}

UPatientArchiveToolForDcmThread::~UPatientArchiveToolForDcmThread()
{
    if (isRunning())
    {
        if (m_pQueue != nullptr)
            m_pQueue->RequestStop();
        wait();
    }
    m_EndWatch.WaitForEnd();
}

void UPatientArchiveToolForDcmThread::run()
{
    m_EndWatch.Arm();
    if (m_pQueue == nullptr)
        return;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    while (m_pQueue->TakeNext(path, notify))
    {
        // A received file was answered stored: it is kept until it is filed,
        // and set aside when it cannot be (UReceivedFileKeeper). The host's
        // own files are only read.
        const bool received = dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr;
        const std::string source = received ? UReceivedFileKeeper::BeginFiling(path) : path;
        UExamFilesInfo record;
        bool filed = false;
        if (!source.empty())
        {
            if (archive == nullptr)
                archive =
                    manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
            UArchiveToolLog::Recorder why;
            filed = UArchiveToolForDcm::SaveDcm(notify.get(), source.c_str(), &record, archive);
            if (filed)
                emit dcmImported(record);
            if (received && filed)
                UReceivedFileKeeper::Filed(source);
            else if (received)
                UReceivedFileKeeper::Reject(source, why.Text().empty() ? std::string("not filed") : why.Text());
        }
        // A received file no longer there was announced twice; it is filed
        // (or set aside) under its other announcement.
        notify->OnFinished(record.m_nExamFileIndex, record.m_nPatientIndex, record.m_nStudyIndex,
                           record.m_nSeriesIndex, !filed);
        notify.reset();
    }
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}
