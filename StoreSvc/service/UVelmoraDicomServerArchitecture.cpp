#include "UVelmoraDicomServerArchitecture.h"

#include "CStringFunctions.h"
#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UDcmImportQueue.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "UEnvironmentConfig.h"
#include "ULandingFolderRecord.h"
#include "UMessage.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "UStoreSvcLibrary.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"

#include <cstdint>
#include <new>

namespace
{
constexpr const char* kLogger = "velmora.StoreSvc";

// A line about memory or threads that cannot be had: dropped when it cannot
// be had either.
template <class Line>
void ShortOfResources(const Line& line)
{
    try
    {
        USysLog::Instance()->Error(kLogger, line());
    }
    catch (const std::bad_alloc&)
    {
    }
}
} // namespace

UVelmoraDicomServerArchitecture::UVelmoraDicomServerArchitecture(UObject* parent, UDcmImportQueue* queue)
    : UBaseZuvavirArchitecture(parent), m_pQueue(queue), m_spPALFactory(std::make_shared<MyDcmPALFactory>()),
      m_pDicomManager(nullptr), m_pWorker(nullptr)
{
    ResetId(kObjectId);
    SubscribeMessage(MSG_RESTART);
    SubscribeMessage(MSG_FILE_RECEIVED);
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    ConfigureDicomLibrary();
    // A landing folder changed since the last run gives its files to this
    // one, whose manager announces them with its own.
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    LandingFolderRecord().TakeOver(landing);
    // Nothing is being filed yet: what filings cut short made is cleared
    // away, and a file still in filing, which was answered stored when the
    // last process ended, is filed again first (set aside only when that
    // second filing was cut short too).
    for (const std::string& path : UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing))
        if (m_pQueue != nullptr)
            m_pQueue->AddReceivedFile(path);
    m_pDicomManager = new UDicomManager(nullptr);
    m_pWorker = new UPatientArchiveToolForDcmThread(m_pQueue);
    StartWorker();
}

bool UVelmoraDicomServerArchitecture::StartWorker()
{
    if (UThreadStarts::Allowed(UPatientArchiveToolForDcmThread::kThreadPlace))
        m_pWorker->start(QThread::InheritPriority);
    // A thread that could not be made leaves the worker neither running nor
    // finished. What is queued waits for the next file's arrival, which
    // tries again.
    if (m_pWorker->isRunning() || m_pWorker->isFinished())
        return true;
    ShortOfResources([] {
        return UStrLogItem("StoreSvc-no thread for the filing worker: the received files wait to be filed until one "
                           "can be started");
    });
    return false;
}

UVelmoraDicomServerArchitecture::~UVelmoraDicomServerArchitecture()
{
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    if (!m_pWorker->isFinished() && m_pWorker->isRunning())
    {
        if (m_pQueue != nullptr)
            m_pQueue->RequestStop();
        m_pWorker->wait();
    }
    delete m_pWorker;
    m_pWorker = nullptr;
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}

ULandingFolderRecord UVelmoraDicomServerArchitecture::LandingFolderRecord()
{
    return ULandingFolderRecord(UStoreSvcLibrary::SettingsFolder() + "/" + ULandingFolderRecord::kFileName);
}

void UVelmoraDicomServerArchitecture::ConfigureDicomLibrary()
{
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
}

void UVelmoraDicomServerArchitecture::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_RESTART:
    {
        // The old manager closes its associations and leaves its landing
        // folder first; the new one reads both settings files afresh. Files
        // received into a landing folder that moves, and not filed yet, go
        // to the new one, whose manager announces them.
        const std::string oldLanding = m_pDicomManager != nullptr ? m_pDicomManager->GetLandingFolder() : "";
        delete m_pDicomManager;
        m_pDicomManager = nullptr;
        UEnvironmentConfig::GetInstance()->Reload();
        ConfigureDicomLibrary();
        const std::string newLanding = UDicomManager::ConfiguredLandingFolder();
        UReceivedFileKeeper::MoveLeftFiles(oldLanding, newLanding);
        // Not TakeOver: the worker may be filing a file of the old folder
        // right now, and its filing is no interrupted one.
        if (const ULandingFolderRecord record = LandingFolderRecord();
            !newLanding.empty() && record.Read() != newLanding)
            record.Write(newLanding);
        m_pDicomManager = new UDicomManager(nullptr);
        break;
    }
    case MSG_FILE_RECEIVED:
    {
        char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(msg->LParam));
        if (path != nullptr && m_pQueue != nullptr)
        {
            if (!m_pWorker->isRunning())
                StartWorker();
            // Without memory to queue it the file waits in the landing
            // folder, where the next manager finds it.
            try
            {
                m_pQueue->AddReceivedFile(path);
            }
            catch (const std::bad_alloc&)
            {
                ShortOfResources([path] {
                    return UStrLogItem("StoreSvc-no memory to queue %s: it waits in the landing folder for the "
                                       "next start",
                                       path);
                });
            }
        }
        ReleaseStrArr(path);
        break;
    }
    default:
        UBaseZuvavirArchitecture::HandleSyncMessage(msg);
        break;
    }
}
