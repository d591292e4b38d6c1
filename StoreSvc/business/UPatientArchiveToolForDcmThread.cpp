#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UDcmImportQueue.h"
#include "UFileUtil.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"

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
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        UExamFilesInfo record;
        if (UArchiveToolForDcm::SaveDcm(nullptr, path.c_str(), &record, archive, UArchiveToolForDcm::kExamTypeAny))
        {
            emit dcmImported(record);
            // Filed into its exam folder: the landed copy goes, or the
            // manager would announce it again at its next start.
            if (IsInLandingFolder(path))
                UFileUtil().DeleteFile(path.c_str());
        }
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
#endif
