#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UDcmImportQueue.h"
#include "UFileUtil.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"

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
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        UExamFilesInfo record;
        const bool filed = UArchiveToolForDcm::SaveDcm(notify.get(), path.c_str(), &record, archive);
        if (filed)
        {
            emit dcmImported(record);
            // A received file has been copied into its exam folder: its
            // landing copy goes. One that failed stays for the next start.
            if (dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr)
                UFileUtil().DeleteFile(path.c_str());
        }
        notify->OnFinished(record.m_nExamFileIndex, record.m_nPatientIndex, record.m_nStudyIndex,
                           record.m_nSeriesIndex, !filed);
        notify.reset();
    }
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}
