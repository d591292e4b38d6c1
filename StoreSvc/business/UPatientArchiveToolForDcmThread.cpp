#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"
#include "UStagedFiles.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // Filing is background work: receiving (a sender waits for each answer)
    // and the host come first where they compete for a processor. Filing
    // takes what they leave.
    const id_t self = static_cast<id_t>(::gettid());
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, self, std::min(niceness + kFilingNiceness, 19));
    if (m_pQueue == nullptr)
        return;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    const auto openArchive = [&]() {
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        return archive;
    };
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    while (m_pQueue->TakeNext(path, notify))
    {
        if (dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr)
        {
            FileReceived(path, std::move(notify), openArchive);
            continue;
        }
        // The host's own files are only read.
        UExamFilesInfo record;
        const bool filed = UArchiveToolForDcm::SaveDcm(notify.get(), path.c_str(), &record, openArchive());
        if (filed)
            emit dcmImported(record);
        notify->OnFinished(record.m_nExamFileIndex, record.m_nPatientIndex, record.m_nStudyIndex,
                           record.m_nSeriesIndex, !filed);
        notify.reset();
    }
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}

void UPatientArchiveToolForDcmThread::FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                                                   const std::function<UPatientArchives*()>& openArchive)
{
    // A received file was answered stored: it is kept until it is filed,
    // and set aside when it cannot be (UReceivedFileKeeper). The files
    // waiting already are filed with it, and the files of all of them
    // synced at once; none is reported filed before its files are synced
    // and its record stored.
    struct Filing
    {
        std::string source;
        std::unique_ptr<UProgressNotity> notify;
        UExamFilesInfo record;
        UPatientArchives* archive = nullptr;
        UStagedFiles staged;
        bool filed = false;
        std::string why;
    };
    std::vector<std::unique_ptr<Filing>> batch;
    do
    {
        auto one = std::make_unique<Filing>();
        one->notify = std::move(notify);
        one->source = UReceivedFileKeeper::BeginFiling(path, false);
        if (!one->source.empty())
        {
            UArchiveToolLog::Recorder why;
            one->archive = openArchive();
            one->filed = UArchiveToolForDcm::StageDcm(one->notify.get(), one->source.c_str(), one->record,
                                                      one->archive, one->staged);
            one->why = why.Text();
        }
        batch.push_back(std::move(one));
    } while (batch.size() < kReceivedBatchLimit && m_pQueue->TakeWaitingReceived(path, notify));

    std::vector<Filing*> staged;
    std::vector<UStagedFiles*> sets;
    // The moves into ".filing" are synced with the staged files' folders.
    std::set<std::string> filingFolders;
    for (const std::unique_ptr<Filing>& one : batch)
        for (const std::string& folder : UReceivedFileKeeper::FilingFoldersOf(one->source))
            filingFolders.insert(folder);
    for (const std::unique_ptr<Filing>& one : batch)
        if (one->filed)
        {
            staged.push_back(one.get());
            sets.push_back(&one->staged);
        }
    const std::vector<bool> placed =
        UStagedFiles::PutInPlace(sets, std::vector<std::string>(filingFolders.begin(), filingFolders.end()));
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!placed[i])
        {
            UArchiveToolLog::Recorder why;
            UArchiveToolLog::FailToSyncFiledFiles(staged[i]->source.c_str());
            staged[i]->why += why.Text();
            staged[i]->filed = false;
        }

    for (const std::unique_ptr<Filing>& one : batch)
    {
        // A received file no longer there was announced twice; it is filed
        // (or set aside) under its other announcement.
        if (!one->source.empty())
        {
            if (one->filed)
            {
                UArchiveToolLog::Recorder why;
                one->filed = UArchiveToolForDcm::CommitStaged(one->notify.get(), one->record, one->archive);
                one->why += why.Text();
            }
            if (one->filed)
            {
                emit dcmImported(one->record);
                UReceivedFileKeeper::Filed(one->source);
            }
            else
                UReceivedFileKeeper::Reject(one->source, one->why.empty() ? std::string("not filed") : one->why);
        }
        one->notify->OnFinished(one->record.m_nExamFileIndex, one->record.m_nPatientIndex, one->record.m_nStudyIndex,
                                one->record.m_nSeriesIndex, !one->filed);
    }
}
