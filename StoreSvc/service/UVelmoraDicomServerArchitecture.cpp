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
#include "UReceivedFolder.h"
#include "UStoreSvcLibrary.h"
#include "UStoreSvcStartHolds.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>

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
      m_pDicomManager(nullptr), m_pWorker(nullptr),
      // Found now: the library's unload, which may end the service, holds
      // the loader's lock that finding the library's folder takes.
      m_strRecordFile(UStoreSvcLibrary::SettingsFolder() + "/" + ULandingFolderRecord::kFileName)
{
    ResetId(kObjectId);
    SubscribeMessage(MSG_RESTART);
    SubscribeMessage(MSG_FILE_RECEIVED);
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    // The DICOM library is configured, the landing folder and its received
    // folder held and the port listened on (UStoreSvcStartHolds): what
    // follows is this service's own.
    std::unique_ptr<ULandingFolderHold> received = holds.TakeReceivedHold();
    if (std::unique_ptr<ULandingFolderHold> hold = holds.TakeHold())
    {
        m_pCurrent = std::make_shared<ULandingFolderKeeper>(std::move(hold), std::move(received));
        m_Keepers.push_back(m_pCurrent);
    }
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    const std::string receivedFolder = m_pCurrent != nullptr ? m_pCurrent->ReceivedFolder() : std::string();
    m_strLanding = landing;
    // Received folders of a landing folder changed since, or left by a
    // restart before the last run ended, give their files to this one, and
    // so does a landing folder changed since; the manager announces them
    // with its own.
    LandingFolderRecord().TakeOver(landing, receivedFolder, &m_RecordLeft);
    // Nothing is being filed yet: what filings cut short made is cleared
    // away, what the landing folder holds comes into the received folder,
    // and a file still in filing, which was answered stored when the last
    // process ended, is filed again first (set aside only when that second
    // filing was cut short too).
    UCallFailure incomplete;
    for (const std::string& path : UPatientArchiveToolForDcmThread::RecoverReceived(landing, receivedFolder, &incomplete))
        if (m_pQueue != nullptr)
            m_pQueue->AddReceivedFile(path);
    // What could not be looked at now (a listing, a move, the archive's
    // open) the worker looks at again on its back-off while the service
    // runs: the received folder, and the landing folder it serves.
    if (incomplete.Failed() && m_pQueue != nullptr)
        m_pQueue->RecoverLater(receivedFolder.empty() ? landing : receivedFolder, incomplete.Text());
    m_pDicomManager = new UDicomManager(nullptr, holds.TakeListening(), {}, m_pCurrent);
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
    // The worker's filings are over: what still lies in a received folder a
    // restart moved from goes into the one received into now, where the next
    // start finds it, and the folders are free.
    GatherFormerFiles(true);
    m_Keepers.clear();
    m_pCurrent.reset();
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}

std::vector<std::string> UVelmoraDicomServerArchitecture::GatherFormerFiles(bool filingOver)
{
    std::vector<std::string> former;
    const std::string into = m_pCurrent != nullptr ? m_pCurrent->ReceivedFolder() : std::string();
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
    {
        const std::string& folder = keeper->ReceivedFolder();
        if (keeper == m_pCurrent || folder.empty() || folder == into || !keeper->ReceivedFolderThere())
            continue;
        if (!into.empty())
        {
            // Only once nothing is being filed from there: a file in its
            // ".filing" then waited, and is filed again at the next start.
            UCallFailure interrupted;
            if (filingOver)
                UReceivedFileKeeper::MoveInterruptedOnce(folder, into, &interrupted);
            UCallFailure waiting;
            UReceivedFileKeeper::MoveLeftFiles(folder, into, &waiting);
            if (const UCallFailure& failed = interrupted.Failed() ? interrupted : waiting; failed.Failed())
                UArchiveToolLog::NotMovedAtRestart(folder.c_str(), failed.Text().c_str());
        }
        if (!UReceivedFolder::RemoveIfEmpty(folder))
            former.push_back(folder);
    }
    // What the start could not take over, and landing folders a restart
    // could not empty, stay named while they are there.
    for (const std::string& folder : m_RecordLeft.former)
    {
        std::error_code error;
        if (folder != into && std::find(former.begin(), former.end(), folder) == former.end() &&
            std::filesystem::exists(folder, error))
            former.push_back(folder);
    }
    if (m_pCurrent != nullptr && !m_strLanding.empty() && !into.empty() && !m_RecordLeft.unread)
    {
        const ULandingFolderRecord record = LandingFolderRecord();
        ULandingFolderRecord::Recorded recorded;
        UCallFailure unread;
        // The landing folder used before that the start could not take
        // over stays the one recorded: the next start takes it over.
        std::error_code error;
        const std::string landing = !m_RecordLeft.landing.empty() && std::filesystem::exists(m_RecordLeft.landing, error)
                                        ? m_RecordLeft.landing
                                        : m_strLanding;
        if (!record.ReadAll(recorded, &unread))
            UArchiveToolLog::LandingFolderRecordNotRead(m_strRecordFile.c_str(), unread.Text().c_str());
        else if (recorded.landing != landing || recorded.received != into || recorded.former != former)
            record.Write(landing, into, former);
    }
    return former;
}

std::shared_ptr<ULandingFolderKeeper> UVelmoraDicomServerArchitecture::HoldLandingFolder(const std::string& folder,
                                                                                       const std::string& received,
                                                                                       const char* consequence)
{
    // A folder a keeper holds under another name (the same folder): its
    // hold comes along, as a second open of it could not have it.
    std::unique_ptr<ULandingFolderHold> hold;
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (hold == nullptr)
            hold = keeper->GiveUpLanding(folder);
    if (hold == nullptr)
    {
        hold = std::make_unique<ULandingFolderHold>();
        if (hold->Take(folder) != ULandingFolderHold::Outcome::kHeld)
        {
            UArchiveToolLog::LandingFolderNotHeld(folder.c_str(), hold->Why().c_str(), consequence);
            return nullptr;
        }
    }
    auto receivedHold = std::make_unique<ULandingFolderHold>();
    if (!received.empty())
    {
        if (receivedHold->Take(received) != ULandingFolderHold::Outcome::kHeld)
        {
            UArchiveToolLog::LandingFolderNotHeld(
                folder.c_str(), ("its received folder " + received + ": " + receivedHold->Why()).c_str(), consequence);
            return nullptr;
        }
        if (!UReceivedFolder::Note(received, folder))
        {
            UArchiveToolLog::LandingFolderNotHeld(
                folder.c_str(), ("its received folder " + received + " cannot note it").c_str(), consequence);
            return nullptr;
        }
    }
    auto keeper = std::make_shared<ULandingFolderKeeper>(std::move(hold), std::move(receivedHold));
    m_Keepers.push_back(keeper);
    return keeper;
}

void UVelmoraDicomServerArchitecture::Restart()
{
    // The network side is started again as the service's start takes it:
    // the landing folder and its received folder held together with the
    // port, and nothing of a folder taken without the port
    // (UReceivingHolds). The new settings are read first for that.
    UEnvironmentConfig::GetInstance()->Reload();
    const std::string oldLanding = m_strLanding;
    const std::string newLanding = UDicomManager::ConfiguredLandingFolder();
    const std::string newReceived = UReceivedFolder::OfConfigured(newLanding);
    constexpr const char* kWithoutNetworkSide = "the restart leaves the service without its network side until the "
                                                "next restart; the files of the landing folder before stay there";
    // The folders this service holds now under the new name, as they are:
    // kept throughout, whatever the port.
    std::shared_ptr<ULandingFolderKeeper> kept;
    for (const std::shared_ptr<ULandingFolderKeeper>& keeper : m_Keepers)
        if (kept == nullptr && !newLanding.empty() && keeper->Folder() == newLanding &&
            keeper->ReceivedFolder() == newReceived)
            kept = keeper;
    // The old manager closes its associations, its port and its landing
    // folder first; the new one reads both settings files afresh. A folder
    // received into again stays, with its hold.
    if (m_pDicomManager != nullptr && ULandingFolderHold::SameFolder(oldLanding, newLanding))
        m_pDicomManager->KeepLandingFolder();
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    ConfigureDicomLibrary();
    // Keepers whose received folders are gone let go, but the one received
    // into now, and the one received into before while the new one is not
    // had (its worker files what it holds).
    const auto letGoOfFoldersGone = [this](const std::shared_ptr<ULandingFolderKeeper>& receivedInto) {
        std::erase_if(m_Keepers, [&](const std::shared_ptr<ULandingFolderKeeper>& keeper) {
            return keeper != receivedInto && keeper != m_pCurrent && !keeper->ReceivedFolderThere();
        });
    };
    // A folder another process holds is not touched, nor the port, which
    // that process may be between two listens of. One this process holds
    // under the name (a folder a keeper held before) is this service's own.
    if (!newLanding.empty() && kept == nullptr)
    {
        for (const std::string& folder : {newLanding, newReceived})
        {
            const pid_t holder = folder.empty() ? 0 : ULandingFolderHold::HolderPid(folder);
            if (holder != 0 && holder != ::getpid())
            {
                UArchiveToolLog::LandingFolderNotHeld(
                    newLanding.c_str(),
                    folder == newLanding ? "another service or launcher that runs holds it"
                                         : ("another service or launcher that runs holds its received folder " + folder)
                                               .c_str(),
                    kWithoutNetworkSide);
                letGoOfFoldersGone(nullptr);
                return;
            }
        }
    }
    std::string why;
    std::unique_ptr<UNetMonitorThread> listening = UDicomManager::ListenOnConfiguredPort(why);
    // Without the port no folder is taken, made again or moved into: the
    // program that listens on it may receive into that folder. The folders
    // the service holds and received into stay its own: what it answered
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
    const std::shared_ptr<ULandingFolderKeeper> keeper =
        kept != nullptr || newLanding.empty() ? kept : HoldLandingFolder(newLanding, newReceived, kWithoutNetworkSide);
    if (!newLanding.empty() && keeper == nullptr)
    {
        // The port goes with `listening`.
        letGoOfFoldersGone(nullptr);
        return;
    }
    // A landing folder kept under its name that went meanwhile is taken
    // again first, and what a folder found there holds comes along.
    std::vector<std::string> arrived = kept != nullptr ? kept->Look() : std::vector<std::string>();
    if (keeper != nullptr && m_pCurrent != nullptr && keeper != m_pCurrent)
    {
        // Files received before and not filed yet go to the new received
        // folder, whose manager announces them, and so does what a person
        // put into the landing folder before. Not TakeOver: the worker may
        // be filing a file of the old received folder right now, and its
        // filing is no interrupted one; so the old folder stays held while
        // it is there.
        // What cannot be moved now stays: the old received folder is
        // recorded while it is there (GatherFormerFiles), and so is the old
        // landing folder, for the next start.
        UCallFailure left;
        UReceivedFileKeeper::MoveLeftFiles(m_pCurrent->ReceivedFolder(), keeper->ReceivedFolder(), &left);
        if (left.Failed())
            UArchiveToolLog::NotMovedAtRestart(m_pCurrent->ReceivedFolder().c_str(), left.Text().c_str());
        if (!oldLanding.empty() && !ULandingFolderHold::SameFolder(oldLanding, newLanding) &&
            m_pCurrent->Holds(oldLanding))
        {
            UCallFailure notTaken;
            const UReceivedFolder::TakenIn taken =
                UReceivedFolder::TakeIn(oldLanding, keeper->ReceivedFolder(), &notTaken);
            arrived.insert(arrived.end(), taken.filedAgain.begin(), taken.filedAgain.end());
            arrived.insert(arrived.end(), taken.waiting.begin(), taken.waiting.end());
            if (notTaken.Failed())
            {
                UArchiveToolLog::NotMovedAtRestart(oldLanding.c_str(), notTaken.Text().c_str());
                if (std::find(m_RecordLeft.former.begin(), m_RecordLeft.former.end(), oldLanding) ==
                    m_RecordLeft.former.end())
                    m_RecordLeft.former.push_back(oldLanding);
            }
            m_pCurrent->RemoveIfEmpty();
        }
    }
    if (keeper != nullptr)
        m_pCurrent = keeper;
    m_strLanding = newLanding;
    // Recorded once the files are in the new folder, with the folders
    // moved from that may still hold some; those emptied go.
    GatherFormerFiles(false);
    letGoOfFoldersGone(keeper);
    m_pDicomManager = new UDicomManager(nullptr, std::move(listening), std::move(arrived), keeper);
}

ULandingFolderRecord UVelmoraDicomServerArchitecture::LandingFolderRecord() const
{
    return ULandingFolderRecord(m_strRecordFile);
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
