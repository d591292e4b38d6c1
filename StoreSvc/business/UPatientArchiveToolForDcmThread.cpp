#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#ifdef VELMORA_LAUNCHER_BUILD
#include "UEnvironmentConfig.h"
#endif

#ifdef VELMORA_LAUNCHER_BUILD
namespace
{
// A received file lands in this folder and waits there until it is filed.
bool IsInLandingFolder(const std::string& path)
{
    const char* landing = UEnvironmentConfig::GetInstance()->GetLocation("DICOMStorageSCPPath", true);
    if (landing == nullptr || landing[0] == '\0')
        return false;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(landing, ec);
    if (ec)
        return false;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).parent_path();
    return !ec && parent == folder;
}
} // namespace

UPatientArchiveToolForDcmThread::UPatientArchiveToolForDcmThread(QObject* parent) : QThread(parent), m_Queued(0)
{
    static const int s_nRecordType = qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    (void)s_nRecordType;
}

void UPatientArchiveToolForDcmThread::AddDcmPath(const std::string& path)
{
    {
        QMutexLocker lock(&m_Mutex);
        m_Paths.push_back(path);
    }
    m_Queued.release();
}

UPatientArchiveToolForDcmThread::~UPatientArchiveToolForDcmThread()
{
    {
        QMutexLocker lock(&m_Mutex);
        m_bStop = true;
    }
    if (isRunning())
    {
        m_Queued.release();
        wait();
    }
    m_EndWatch.WaitForEnd();
}

bool UPatientArchiveToolForDcmThread::TakeNextPath(std::string& path)
{
    m_Queued.acquire();
    QMutexLocker lock(&m_Mutex);
    if (m_bStop || m_Paths.empty())
        return false;
    path = m_Paths.front();
    m_Paths.erase(m_Paths.begin());
    return true;
}

void UPatientArchiveToolForDcmThread::run()
{
    m_EndWatch.Arm();
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    std::string path;
    while (TakeNextPath(path))
    {
        // A file of the landing folder is kept until it is filed and set
        // aside when it cannot be, as the storage service's worker does
        // (UReceivedFileKeeper): otherwise the manager would announce it
        // again at each start. Other files are only read.
        const bool received = IsInLandingFolder(path);
        const std::string source = received ? UReceivedFileKeeper::BeginFiling(path) : path;
        if (source.empty())
            continue;
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        UArchiveToolLog::Recorder why;
        UExamFilesInfo record;
        const bool filed =
            UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), &record, archive, UArchiveToolForDcm::kExamTypeAny);
        if (filed)
            emit dcmImported(record);
        if (received && filed)
            UReceivedFileKeeper::Filed(source);
        else if (received)
            UReceivedFileKeeper::Reject(source, why.Text().empty() ? std::string("not filed") : why.Text());
    }
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}
#else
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
#endif
