#include "UVelmoraDicomServerArchitecture.h"

#include "CStringFunctions.h"
#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "UEnvironmentConfig.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "ULandingFolderRecord.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UNetMonitorThread.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "UStoreSvcLibrary.h"
#include "UStoreSvcStartHolds.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"

#include <unistd.h>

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
    catch (...)
    {
    }
}
} // namespace

UVelmoraDicomServerArchitecture::UVelmoraDicomServerArchitecture(UObject* parent, UDcmImportQueue* queue,
                                                                 UStoreSvcStartHolds& holds)
    : UBaseZuvavirArchitecture(parent), m_pQueue(queue), m_spPALFactory(std::make_shared<MyDcmPALFactory>()),
      m_pDicomManager(nullptr), m_pWorker(nullptr)
{
    ResetId(kObjectId);
    SubscribeMessage(MSG_RESTART);
    SubscribeMessage(MSG_FILE_RECEIVED);
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    // The DICOM library is configured, the landing folder held and the port
    // listened on (UStoreSvcStartHolds): what follows is this service's own.
    std::shared_ptr<ULandingFolderKeeper> keeper;
    if (std::unique_ptr<ULandingFolderHold> hold = holds.TakeHold())
    {
        keeper = std::make_shared<ULandingFolderKeeper>(std::move(hold));
        m_Keepers.push_back(keeper);
    }
    // A landing folder changed since the last run gives its files to this
    // one, whose manager announces them with its own.
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    m_strLanding = landing;
    LandingFolderRecord().TakeOver(landing);
    // Nothing is being filed yet: what filings cut short made is cleared
    // away, and a file still in filing, which was answered stored when the
    // last process ended, is filed again first (set aside only when that
    // second filing was cut short too).
    UCallFailure incomplete;
    for (const std::string& path : UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing, &incomplete))
        if (m_pQueue != nullptr)
            m_pQueue->AddReceivedFile(path);
    // What could not be looked at now (a listing, the archive's open) the
    // worker looks at again on its back-off while the service runs.
    if (incomplete.Failed() && m_pQueue != nullptr)
        m_pQueue->RecoverLater(landing, incomplete.Text());
    m_pDicomManager = new UDicomManager(nullptr, holds.TakeListening(), {}, keeper);
    m_pWorker = new UPatientArchiveToolForDcmThread(m_pQueue);
    StartWorker();
}

bool UVelmoraDicomServerArchitecture::StartWorker()
{
    // A thread that could not be made leaves the worker not started. What
    // is queued waits; the loop's idle passes try again on the back-off, and
    // so does the next file's arrival.
    if (m_pWorker->Start())
    {
        if (m_WorkerStart.Pending())
        {
            m_WorkerStart.Started();
            for (const int tick : UStartRetry::kLoopTicks)
                UnSubscribeMessage(tick);
            UArchiveToolLog::WorkerStartedAfterWaiting();
        }
        return true;
    }
    bool first = false;
    const long long seconds = m_WorkerStart.Failed(first).count();
    if (first)
        for (const int tick : UStartRetry::kLoopTicks)
            SubscribeMessage(tick);
    UArchiveToolLog::NoWorkerThread(seconds);
    return false;
}

UVelmoraDicomServerArchitecture::~UVelmoraDicomServerArchitecture()
{
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    // The worker is asked to stop and waited for as it goes.
    delete m_pWorker;
    m_pWorker = nullptr;
    // The worker's filings are over: the landing folders are free.
    m_Keepers.clear();
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}

std::shared_ptr<ULandingFolderKeeper> UVelmoraDicomServerArchitecture::HoldLandingFolder(
    const std::string& folder, const char* consequence, std::vector<std::string>& arrived)
{
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (keeper->Holds(folder))
            return keeper;
    // The folder a keeper keeps under this name, gone or renamed meanwhile:
    // made again (and what it held brought along) as an object's landing
    // would; the next manager announces the files that came along.
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (keeper->Folder() == folder)
        {
            const DcmFrmDataStruct::DcmLandingFolder::Place place = keeper->Now();
            if (place.fd >= 0)
            {
                arrived.insert(arrived.end(), place.arrived.begin(), place.arrived.end());
                return keeper;
            }
            UArchiveToolLog::LandingFolderNotHeld(folder.c_str(),
                                                  place.refusal == ULandingFolderKeeper::kHeldElsewhereComment
                                                      ? "another service or launcher that runs holds it"
                                                      : "it cannot be made or opened",
                                                  consequence);
            return nullptr;
        }
    // One a keeper held before under another name, and holds still.
    std::unique_ptr<ULandingFolderHold> hold;
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (hold == nullptr)
            hold = keeper->GiveUpFormer(folder);
    if (hold == nullptr)
    {
        hold = std::make_unique<ULandingFolderHold>();
        if (hold->Take(folder) != ULandingFolderHold::Outcome::kHeld)
        {
            UArchiveToolLog::LandingFolderNotHeld(folder.c_str(), hold->Why().c_str(), consequence);
            return nullptr;
        }
    }
    auto keeper = std::make_shared<ULandingFolderKeeper>(std::move(hold));
    m_Keepers.push_back(keeper);
    return keeper;
}

void UVelmoraDicomServerArchitecture::Restart()
{
    // The network side is started again as the service's start takes it:
    // the landing folder held together with the port, and nothing of a
    // folder taken without the port (UReceivingHolds). The new settings are
    // read first for that.
    UEnvironmentConfig::GetInstance()->Reload();
    const std::string oldLanding = m_strLanding;
    const std::string newLanding = UDicomManager::ConfiguredLandingFolder();
    constexpr const char* kWithoutNetworkSide = "the restart leaves the service without its network side until the "
                                                "next restart; the files of the landing folder before stay there";
    // The folder this service holds now under the new name, as it is: kept
    // throughout, whatever the port.
    std::shared_ptr<ULandingFolderKeeper> kept;
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (kept == nullptr && !newLanding.empty() && keeper->Holds(newLanding))
            kept = keeper;
    // The old manager closes its associations, its port and its landing
    // folder first; the new one reads both settings files afresh. A folder
    // received into again stays, with its hold.
    if (m_pDicomManager != nullptr && ULandingFolderHold::SameFolder(oldLanding, newLanding))
        m_pDicomManager->KeepLandingFolder();
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    ConfigureDicomLibrary();
    // Keepers of folders gone let go, but the one received into now, which
    // makes its folder again as the next object lands.
    const auto letGoOfFoldersGone = [this](const std::shared_ptr<ULandingFolderKeeper>& receivedInto) {
        std::erase_if(m_Keepers, [&receivedInto](const std::shared_ptr<ULandingFolderKeeper>& keeper) {
            return keeper != receivedInto && !keeper->Holds(keeper->Folder());
        });
    };
    // A folder another process holds is not touched, nor the port, which
    // that process may be between two listens of. One this process holds
    // under the name (a folder a keeper held before under another name) is
    // this service's own.
    if (!newLanding.empty() && kept == nullptr)
    {
        const pid_t holder = ULandingFolderHold::HolderPid(newLanding);
        if (holder != 0 && holder != ::getpid())
        {
            UArchiveToolLog::LandingFolderNotHeld(newLanding.c_str(), "another service or launcher that runs holds it",
                                                  kWithoutNetworkSide);
            letGoOfFoldersGone(nullptr);
            return;
        }
    }
    std::string why;
    std::unique_ptr<UNetMonitorThread> listening = UDicomManager::ListenOnConfiguredPort(why);
    // Without the port no folder is taken, made again or moved into: the
    // program that listens on it may receive into that folder. The folder
    // the service holds and received into stays its own: what it answered
    // stored lies there, and a second program's start would take the files
    // being filed for ones whose filing was cut short. Its manager, which
    // tries the port itself and says it does not listen, hands those files
    // to the worker meanwhile.
    if (listening == nullptr && !newLanding.empty() && kept == nullptr)
    {
        UArchiveToolLog::NotListening(why.c_str(), "the restart leaves the service without its network side until "
                                                   "the next restart, and takes no landing folder for it");
        letGoOfFoldersGone(nullptr);
        return;
    }
    std::vector<std::string> arrived;
    const std::shared_ptr<ULandingFolderKeeper> keeper =
        kept != nullptr || newLanding.empty() ? kept : HoldLandingFolder(newLanding, kWithoutNetworkSide, arrived);
    if (!newLanding.empty() && keeper == nullptr)
    {
        // The port goes with `listening`.
        letGoOfFoldersGone(nullptr);
        return;
    }
    // Files received into a landing folder that moves, and not filed yet, go
    // to the new one, whose manager announces them. Not TakeOver: the
    // worker may be filing a file of the old folder right now, and its
    // filing is no interrupted one; so the old folder stays held while it
    // is there.
    UReceivedFileKeeper::MoveLeftFiles(oldLanding, newLanding);
    if (const ULandingFolderRecord record = LandingFolderRecord(); !newLanding.empty() && record.Read() != newLanding)
        record.Write(newLanding);
    letGoOfFoldersGone(keeper);
    m_strLanding = newLanding;
    m_pDicomManager = new UDicomManager(nullptr, std::move(listening), std::move(arrived), keeper);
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
    // Nothing thrown here (memory not had at a restart, say) leaves the
    // service's loop: the service thread would end the host with it.
    UThreadStarts::RunCatching([&] { Handle(msg); }, [](const char* what) {
        ShortOfResources([what] { return UStrLogItem("StoreSvc-a message of the service failed: %s", what); });
    });
}

void UVelmoraDicomServerArchitecture::Handle(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_RESTART:
        Restart();
        break;
    case UMsgManager::MSG_FACILITY:
    case UMsgManager::MSG_TIME_TICK:
    case UMsgManager::MSG_IDLE:
        if (m_WorkerStart.Due() && !m_pWorker->Started())
            StartWorker();
        UBaseZuvavirArchitecture::HandleSyncMessage(msg);
        break;
    case MSG_FILE_RECEIVED:
    {
        char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(msg->LParam));
        if (path != nullptr && m_pQueue != nullptr)
        {
            if (!m_pWorker->Started())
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
