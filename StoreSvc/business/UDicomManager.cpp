#include "UDicomManager.h"

#include "CStringFunctions.h"
#include "DcmInterfaceFactory.h"
#include "DcmJobInfo.h"
#include "DcmLocalConfig.h"
#include "IDcmFrameworkModule.h"
#include "IDcmPALFactory.h"
#include "IDcmSocket.h"
#include "IDcmTransactionCtrl.h"
#include "IDcmTransactionQuery.h"
#include "MyDcmPALFactory.h"
#include "UArchiveToolLog.h"
#include "UDcmAppLog.h"
#include "UDcmNotify.h"
#include "UDcmPipeSender.h"
#include "UDcmSCPNotify.h"
#include "UDcmToolKit.h"
#include "UDicomConfigure.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFolderNames.h"
#include "UFileUtilInquire.h"
#include "ULandingFolderKeeper.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UNetController.h"
#include "UNetMonitorThread.h"
#include "UOwnerOnlyFiles.h"
#include "UString.h"
#include "UStringArray.h"
#include "UThreadStarts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <system_error>

namespace
{
constexpr int kMaxImageBytes = 1920 * 1080 * 3;
constexpr int kModuleOptions = 0;
constexpr int kSocketMode = 1;
constexpr int kSocketPort = 1723;
constexpr size_t kMaxLandingFolderLength = 254;

// A location of envconfig's CONFIG section; "" when absent.
std::string Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, false);
    return value == nullptr ? std::string() : std::string(value);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Whether the system says nothing is at the path: a look it refuses (an I/O
// error, no memory) says nothing of the kind.
bool Missing(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Deletes a folder tree without asking, read-only files included.
void DeleteTree(const std::string& folder)
{
    UFileUtil util;
    UFileUtilInquire yes(true, true);
    const char* paths[] = {folder.c_str()};
    util.DelTree(paths, 1, nullptr, &yes);
}

} // namespace

std::string UDicomManager::ConfiguredLandingFolder()
{
    const std::string folder = Location("DICOMStorageSCPPath");
    return (!folder.empty() && folder.size() <= kMaxLandingFolderLength) ? folder : std::string();
}

UDicomManager::UDicomManager(UObject* parent) : UDicomManager(parent, nullptr) {}

std::unique_ptr<UNetMonitorThread> UDicomManager::ListenOnConfiguredPort(std::string& why, bool logged)
{
    auto monitor = std::make_unique<UNetMonitorThread>(false, UDicomConfigure::GetInstance()->GetLocalConfig());
    if (!monitor->Listen(&why, logged))
        return nullptr;
    return monitor;
}

UDicomManager::UDicomManager(UObject* parent, std::unique_ptr<UNetMonitorThread> listening,
                             std::vector<std::string> announcedFirst, std::shared_ptr<ULandingFolderKeeper> keeper)
    : UObject(parent, kObjectId), m_pSender(std::make_unique<UDcmPipeSender>()),
      m_AnnouncedFirst(std::move(announcedFirst)), m_pListening(std::move(listening)), m_pKeeper(std::move(keeper))
{
    m_GeneralTrans.SetInvalid();
    m_StorageTrans.SetInvalid();
    m_pTransNotify = new UDcmNotify(*m_pSender);
    m_pStorageNotify = new UDcmSCPNotify(*m_pSender);

    m_spPALFactory = std::make_shared<MyDcmPALFactory>();
    m_spReplacedPALFactory = IDcmPALFactory::m_spPALFactory.exchange(m_spPALFactory);

    DcmInterfaceFactory* pFty = DcmInterfaceFactory::GetInstance();
    IDcmFrameworkModule* pFrameworkModule = pFty != nullptr ? pFty->GetFrameworkModule() : nullptr;
    if (pFty != nullptr && pFrameworkModule != nullptr)
        ConfigureModule(pFrameworkModule);

    UDcmAppLog::GetInstance()->Output(1, "UDcmMng::DelayInit start");
    ZUF_ASSERT(pFty);
    ZUF_ASSERT(pFrameworkModule);
    if (pFrameworkModule != nullptr)
        pFrameworkModule->Start();
    // Without the library's entry there are no transactions to serve
    // connections with: nothing listens then.
    if (pFty != nullptr)
        AfterTLSInitFinished(pFty);

    UDcmAppLog::GetInstance()->Output(1, "UDcmMng::DelayInit end");
    SubscribeMessage(MSG_SERVICE_NETWORK);
}

void UDicomManager::ConfigureModule(IDcmFrameworkModule* module)
{
    uint8_t mac[6];
    if (UNetController::GetLocalMac(mac))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%03d%03d%03d%03d%03d%03d", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
        module->SetMacAddress(text);
    }
    const char* product = UEnvironmentConfig::GetInstance()->GetLocation("ProductName", false);
    module->SetProductName(product);
    module->SetMaxImageBytes(kMaxImageBytes);
    module->SetOptions(kModuleOptions);
    const std::string tempFolder = Location("DcmPatTempDir");
    if (!tempFolder.empty())
    {
        // The import copies patient files into it: made the owner's alone
        // before the module makes its work folders inside.
        UOwnerOnlyFiles::MakeFolders(tempFolder);
        module->SetTempFolder(tempFolder.c_str());
    }
    module->Initialize();
    if (!Location("DICOMLogPath").empty())
    {
        UDcmAppLog::GetInstance()->ClearOldLog();
        const int level = UEnvironmentConfig::GetInstance()->GetKeyValue("DICOMLogLevel");
        module->SetLogLevel(level);
        UDcmAppLog::GetInstance()->SetLogLevel(level);
    }
    // Only a folder that is set: "PixelData" of no folder would be a folder
    // at the root.
    if (!tempFolder.empty())
        DeleteTree(tempFolder + "/PixelData");
    m_bInitialized = true;
}

void UDicomManager::RecreateTransaction(IDcmTransactionCtrl* ctrl, DcmFrmDataStruct::DcmID& id)
{
    if (id.IsValid())
        ctrl->EndTransaction(id);
    id.SetInvalid();
    ctrl->CreateTransaction(id);
}

void UDicomManager::AfterTLSInitFinished(DcmInterfaceFactory* factory)
{
    UDcmAppLog::GetInstance()->Output(1, "UDcmMng::AfterTLSInitFinished start");
    UDicomConfigure* configure = UDicomConfigure::GetInstance();
    IDcmTransactionCtrl* ctrl = factory->GetTransactionCtrl();
    IDcmTransactionQuery* query = factory->GetTransactionQuery();

    UDcmToolKit::SetWLQueryResultCharaset(configure->GetWLQueryResultCharset().c_str());
    UDcmToolKit::SetQRQueryResultCharaset(configure->GetQRQueryResultCharset().c_str());

    // The general transaction runs, with the transaction notify registered,
    // before the monitor accepts anything: it is the one told of each
    // accepted connection.
    RecreateTransaction(ctrl, m_GeneralTrans);
    DcmFrmDataStruct::DcmLocalConfig general = configure->GetLocalConfig();
    general.nJobKind = DcmFrmDataStruct::DcmLocalConfig::kJobGeneral;
    ctrl->ConfigTransaction(m_GeneralTrans, general);
    query->RegisterNotify(m_GeneralTrans, m_pTransNotify, DcmFrmDataStruct::DcmJobInfo::kInterestState);
    ctrl->StartTransaction(m_GeneralTrans);

    m_pNetMonitor = m_pListening ? m_pListening.release() : new UNetMonitorThread(false, configure->GetLocalConfig());
    std::string why;
    m_bListening = m_pNetMonitor->Listen(&why);
    if (m_bListening)
        StartAccepting();
    else
        UArchiveToolLog::NotListening(why.c_str(), "nothing is received");

    SetupStorageProvider(ctrl, query);

    m_pSocket = m_spPALFactory->CreatePALSocket(false);
    if (m_pSocket != nullptr)
        m_pSocket->SetUp(kSocketMode, kSocketPort);
    UDcmAppLog::GetInstance()->Output(1, "UDcmMng::AfterTLSInitFinished end");
}

void UDicomManager::SetupStorageProvider(IDcmTransactionCtrl* ctrl, IDcmTransactionQuery* query)
{
    RecreateTransaction(ctrl, m_StorageTrans);
    DcmFrmDataStruct::DcmLocalConfig storage = UDicomConfigure::GetInstance()->GetLocalConfig();
    storage.nJobKind = DcmFrmDataStruct::DcmLocalConfig::kJobStorageSCP;
    m_strLandingFolder = ConfiguredLandingFolder();
    if (!m_strLandingFolder.empty())
    {
        // Only the keeper of this very folder: its received folder is where
        // objects land, asked before each one.
        m_bLooks = m_pKeeper != nullptr && m_pKeeper->Folder() == m_strLandingFolder &&
                   !m_pKeeper->ReceivedFolder().empty();
        m_strStorageFolder = m_bLooks ? m_pKeeper->ReceivedFolder() : m_strLandingFolder;
        // A folder that cannot be looked at may hold files: its listing
        // fails, and is tried again on the clock.
        if (!Missing(m_strStorageFolder))
            AnnounceLeftFiles(m_strStorageFolder);
        else
            UOwnerOnlyFiles::MakeFolders(m_strStorageFolder);
        storage.strStorageFolder = m_strStorageFolder;
        if (m_bLooks)
        {
            storage.pLandingFolder = m_pKeeper;
            m_NextLook = URetryClock::Now() + ULandingFolderKeeper::kLookEvery;
            HearLoopTicksWhileTriesAreToCome();
        }
    }
    ctrl->ConfigTransaction(m_StorageTrans, storage);
    query->RegisterNotify(m_StorageTrans, m_pStorageNotify, DcmFrmDataStruct::DcmJobInfo::kInterestAll);
    ctrl->StartTransaction(m_StorageTrans);
}

void UDicomManager::AnnounceLeftFiles(const std::string& folder)
{
    // The received files: regular files whose names do not begin with "."
    // (the folder's own subfolders and its note do).
    std::vector<std::string> paths;
    std::vector<std::string> names;
    UCallFailure why;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        why = UCallFailure::OfSystem("open", folder, errno);
    bool listed = fd >= 0 && UFolderNames::Read(fd, names, &why, folder);
    for (const std::string& name : names)
    {
        if (name[0] == '.')
            continue;
        struct stat st = {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        {
            // An entry that cannot be looked at may be a received file:
            // the folder is listed again, as for a listing that failed.
            if (errno != ENOENT && listed)
            {
                why = UCallFailure::OfSystem("fstatat", folder + "/" + name, errno);
                listed = false;
            }
            continue;
        }
        if (S_ISREG(st.st_mode))
            paths.push_back(folder + (folder.back() == '/' ? "" : "/") + name);
    }
    if (fd >= 0)
        ::close(fd);
    // A listing that fails is no folder without files: they stay where they
    // are, and the folder is listed again on the clock.
    m_bListAgain = !listed;
    if (!listed)
    {
        m_NextListing = URetryClock::Now() + ULandingFolderKeeper::kLookEvery;
        if (why.Text() != m_strListingSaid)
            UArchiveToolLog::ReceivedFolderNotListed(why.Text().c_str(), ULandingFolderKeeper::kLookEvery.count());
        m_strListingSaid = why.Text();
    }
    else
        m_strListingSaid.clear();
    HearLoopTicksWhileTriesAreToCome();
    std::sort(paths.begin(), paths.end());
    paths.insert(paths.begin(), m_AnnouncedFirst.begin(), m_AnnouncedFirst.end());
    m_AnnouncedFirst.clear();
    if (paths.empty())
        return;
    m_LeftFiles.insert(m_LeftFiles.end(), paths.begin(), paths.end());
    StartAnnouncer();
}

void UDicomManager::LookAtTheLandingFolder()
{
    if (!m_bLooks || URetryClock::Now() < m_NextLook)
        return;
    m_NextLook = URetryClock::Now() + ULandingFolderKeeper::kLookEvery;
    std::vector<std::string> arrived = m_pKeeper->Look();
    if (arrived.empty())
        return;
    m_LeftFiles.insert(m_LeftFiles.end(), arrived.begin(), arrived.end());
    if (!m_LeftFilesStart.Pending() || m_LeftFilesStart.Due())
        StartAnnouncer();
}

void UDicomManager::StartAnnouncer()
{
    // One announcing thread at a time, in the order the files came: the
    // next starts once the one before has announced all it was given (a
    // later loop pass tries again meanwhile).
    if (m_LeftFilesThread.joinable())
    {
        if (!m_pAnnounced->load())
        {
            HearLoopTicksWhileTriesAreToCome();
            return;
        }
        m_LeftFilesThread.join();
    }
    if (m_LeftFiles.empty())
        return;
    // From a thread of its own: the pipe's 80 slots may hold fewer than the
    // folder, and only this thread (the main task) drains them. Without a
    // thread the files wait where they are, and this thread's loop tries
    // again on the back-off (its idle passes).
    try
    {
        m_pAnnounced->store(false);
        m_LeftFilesThread = UThreadStarts::Start(kLeftFilesThreadPlace, [this, paths = m_LeftFiles,
                                                                         announced = m_pAnnounced] {
            UThreadStarts::RunCatching(
                [&] {
                    for (const std::string& path : paths)
                    {
                        UDcmAppLog::GetInstance()->Output(2, "UDcmMng announces a received file left to be filed:%s",
                                                          path.c_str());
                        if (!AnnounceFile(*m_pSender, path.c_str()))
                            return;
                    }
                },
                [](const char* what) {
                    // What was not announced waits for the next manager.
                    UDcmAppLog::GetInstance()->Output(1, "UDcmMng could not announce every file left: %s", what);
                });
            announced->store(true);
        });
    }
    catch (const std::exception& error)
    {
        m_pAnnounced->store(true);
        bool first = false;
        const long long seconds = m_LeftFilesStart.Failed(first).count();
        HearLoopTicksWhileTriesAreToCome();
        UThreadStarts::RunCatching(
            [&] {
                UDcmAppLog::GetInstance()->Output(1,
                                                  "UDcmMng has no thread to announce the files left in %s (%s): they "
                                                  "wait there, and a thread is tried again in %lld s",
                                                  m_strStorageFolder.c_str(), error.what(), seconds);
            },
            [](const char*) {});
        return;
    }
    m_LeftFilesStart.Started();
    m_LeftFiles.clear();
    HearLoopTicksWhileTriesAreToCome();
}

void UDicomManager::StartAccepting()
{
    std::string why;
    if (m_pNetMonitor->StartAccepting(&why))
    {
        if (m_MonitorStart.Pending())
            UArchiveToolLog::AcceptingAfterWaiting(m_pNetMonitor->Port());
        m_MonitorStart.Started();
    }
    else
    {
        // The port stays listened on, and the connections wait in the
        // system's queue: a peer whose own timeout is longer than the
        // back-off is served once a thread is had.
        bool first = false;
        UArchiveToolLog::NoAcceptingThread(why.c_str(), m_MonitorStart.Failed(first).count());
    }
    HearLoopTicksWhileTriesAreToCome();
}

void UDicomManager::HearLoopTicksWhileTriesAreToCome()
{
    const bool wanted =
        m_LeftFilesStart.Pending() || m_MonitorStart.Pending() || m_bLooks || !m_LeftFiles.empty() || m_bListAgain;
    if (wanted == m_bHearsLoopTicks)
        return;
    for (const int tick : UStartRetry::kLoopTicks)
    {
        if (wanted)
            SubscribeMessage(tick);
        else
            UnSubscribeMessage(tick);
    }
    m_bHearsLoopTicks = wanted;
}

bool UDicomManager::AnnounceFile(UDcmPipeSender& sender, const char* path)
{
    char* copy = Strdup(path);
    if (copy == nullptr)
        return false;
    const UMessage record =
        MakeMessage(nullptr, ID_MSG_SUBSCRIBER, MSG_FILE_RECEIVED, 0, static_cast<long long>(reinterpret_cast<intptr_t>(copy)));
    if (sender.Send(record))
        return true;
    ReleaseStrArr(copy);
    return false;
}

void UDicomManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (UStartRetry::IsLoopTick(msg->Message))
    {
        // Nothing thrown here leaves the loop: the next pass tries again.
        UThreadStarts::RunCatching(
            [this] {
                if (!m_LeftFiles.empty() && (!m_LeftFilesStart.Pending() || m_LeftFilesStart.Due()))
                    StartAnnouncer();
                if (m_MonitorStart.Due())
                    StartAccepting();
                if (m_bListAgain && URetryClock::Now() >= m_NextListing)
                    AnnounceLeftFiles(m_strStorageFolder);
                LookAtTheLandingFolder();
            },
            [](const char* what) {
                UDcmAppLog::GetInstance()->Output(1, "UDcmMng is out of memory on its loop's pass: %s", what);
            });
        return;
    }
    if (msg->Message != MSG_SERVICE_NETWORK)
        return;
    // The next message services what this one could not.
    UThreadStarts::RunCatching([this] { ServiceNetwork(); },
                               [](const char* what) {
                                   UDcmAppLog::GetInstance()->Output(
                                       1, "UDcmMng is out of memory to serve the network: %s", what);
                               });
}

void UDicomManager::ServiceNetwork()
{
    DcmInterfaceFactory* factory = DcmInterfaceFactory::GetInstance();
    if (factory == nullptr)
        return;
    IDcmTransactionCtrl* ctrl = factory->GetTransactionCtrl();
    IDcmTransactionQuery* query = factory->GetTransactionQuery();
    if (m_pNetMonitor != nullptr)
    {
        const DcmFrmDataStruct::DcmLocalConfig local = UDicomConfigure::GetInstance()->GetLocalConfig();
        for (IDcmSocket* socket : m_pNetMonitor->GetAcceptSocket())
        {
            DcmFrmDataStruct::DcmID id;
            bool handedOver = false;
            try
            {
                ctrl->CreateTransaction(id);
                DcmFrmDataStruct::DcmLocalConfig config = local;
                config.nJobKind = DcmFrmDataStruct::DcmLocalConfig::kJobAssociation;
                config.pSocket = socket;
                // The transaction owns the connection from here on.
                handedOver = true;
                ctrl->ConfigTransaction(id, config);
                query->RegisterNotify(id, m_pTransNotify, DcmFrmDataStruct::DcmJobInfo::kInterestState);
                if (ctrl->StartTransaction(id))
                    m_ConnTrans.push_back(id);
                else
                    ctrl->EndTransaction(id);
            }
            catch (...)
            {
                // This connection goes unserved; the others are served.
                UThreadStarts::RunCatching(
                    [] { UDcmAppLog::GetInstance()->Output(1, "UDcmMng closed a connection it had no memory to serve"); },
                    [](const char*) {});
                if (!handedOver)
                    delete socket;
                if (id.IsValid())
                    ctrl->EndTransaction(id);
            }
        }
    }
    EndConnectionTransactions(ctrl, m_pTransNotify->TakeFinished());
}

void UDicomManager::EndConnectionTransactions(IDcmTransactionCtrl* ctrl, const std::vector<DcmFrmDataStruct::DcmID>& ids)
{
    for (const DcmFrmDataStruct::DcmID& id : ids)
    {
        ctrl->EndTransaction(id);
        m_ConnTrans.erase(std::remove(m_ConnTrans.begin(), m_ConnTrans.end(), id), m_ConnTrans.end());
    }
    m_pTransNotify->EndedAll();
}

UDicomManager::~UDicomManager()
{
    UnSubscribeAll();
    // Notifies waiting for a pipe slot give up now: this thread, which
    // drains the pipe, is about to wait for them. What they would have
    // announced stays in the landing folder for the next manager.
    m_pSender->Stop();
    if (m_LeftFilesThread.joinable())
        m_LeftFilesThread.join();

    DcmInterfaceFactory* factory = DcmInterfaceFactory::GetInstance();
    IDcmTransactionCtrl* ctrl = factory != nullptr ? factory->GetTransactionCtrl() : nullptr;
    if (ctrl != nullptr)
    {
        const std::vector<DcmFrmDataStruct::DcmID> open = m_ConnTrans;
        EndConnectionTransactions(ctrl, open);
        if (m_StorageTrans.IsValid())
            ctrl->EndTransaction(m_StorageTrans);
        if (m_GeneralTrans.IsValid())
            ctrl->EndTransaction(m_GeneralTrans);
    }
    m_StorageTrans.SetInvalid();
    m_GeneralTrans.SetInvalid();

    if (m_pNetMonitor != nullptr)
    {
        m_pNetMonitor->StopNetMonitorThread();
        delete m_pNetMonitor;
        m_pNetMonitor = nullptr;
    }
    if (m_pSocket != nullptr)
    {
        m_pSocket->Close();
        m_spPALFactory->ReleasePALSocket(m_pSocket);
        m_pSocket = nullptr;
    }
    if (m_bInitialized)
    {
        m_bInitialized = false;
        IDcmFrameworkModule* module = factory != nullptr ? factory->GetFrameworkModule() : nullptr;
        if (module != nullptr)
        {
            module->GetWorkFolders(m_strModuleFolderA, m_strModuleFolderB);
            if (module->IsRunning())
                module->Stop();
        }
        for (const std::string& folder : {m_strModuleFolderA, m_strModuleFolderB})
            if (Exists(folder))
                DeleteTree(folder);
        // Only an empty landing folder goes: a file in it may have been
        // reported stored to its sender and not be filed yet. And only
        // through its keeper: never a folder another program holds under
        // its name now.
        if (!m_strLandingFolder.empty() && !m_bKeepLandingFolder)
        {
            if (m_pKeeper != nullptr && m_pKeeper->Folder() == m_strLandingFolder)
                m_pKeeper->RemoveIfEmpty();
            else
                ::rmdir(m_strLandingFolder.c_str());
        }
    }
    // Files still open keep the factory that opened them. A factory that was
    // installed before this manager (the storage service keeps one for its
    // import worker) comes back, so files opened later still find one.
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, m_spReplacedPALFactory);
    m_spPALFactory.reset();
    m_spReplacedPALFactory.reset();

    delete m_pTransNotify;
    m_pTransNotify = nullptr;
    delete m_pStorageNotify;
    m_pStorageNotify = nullptr;
}
