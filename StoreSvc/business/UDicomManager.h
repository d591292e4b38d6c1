#pragma once

#include "DcmID.h"
#include "UObject.h"
#include "URetryClock.h"
#include "UStartRetry.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DcmInterfaceFactory;
class IDcmFrameworkModule;
class IDcmPALFactory;
class IDcmSocket;
class IDcmTransactionCtrl;
class IDcmTransactionQuery;
class UDcmNotify;
class UDcmPipeSender;
class UDcmSCPNotify;
class ULandingFolderKeeper;
class UNetMonitorThread;

// The network side of the storage service over the DICOM library: sets up
// the library's framework module, listens for associations, serves each on a
// connection transaction, runs the storage provider that lands received
// objects in the received folder of the landing folder (envconfig
// "DICOMStorageSCPPath"; ULandingFolderKeeper, UReceivedFolder), and turns
// every received object into message 30236 to the subscribers, whose lParam
// is a copy of the file's path (Strdup; the receiver frees it). Without a
// keeper (tests of the manager alone) objects land in the landing folder.
//
// Received files are never thrown away here: the files a manager finds in
// its received folder when it is built are announced as well (whoever files
// them removes them or sets them aside, UReceivedFileKeeper), and so are
// those its keeper takes in from a landing folder found under the name on
// its looks, which the manager asks for on its loop's passes at least every
// ULandingFolderKeeper::kLookEvery of the retry clock. The landing folder is
// removed at the end only when empty.
//
// A framework object (id 3553) of the main task; the DICOM library's
// threads reach it only by message 30235 through the pipe to the main task.
class UDicomManager : public UObject
{
public:
    static constexpr int kObjectId = 3553;
    static constexpr int MSG_SERVICE_NETWORK = 30235;
    static constexpr int MSG_FILE_RECEIVED = 30236;
    // The place the thread that announces the files left in the landing
    // folder starts at (UThreadStarts): without it they wait there, and the
    // manager tries again on the back-off (UStartRetry) while it lives.
    static constexpr const char* kLeftFilesThreadPlace = "landing folder announcer";

    explicit UDicomManager(UObject* parent = nullptr);
    // A manager whose network monitor listens already (ListenOnConfiguredPort,
    // before anything else of the start was done); null: it makes its own.
    // `announcedFirst`: received files whose filing did not finish, which the
    // start hands back (in the received folder's ".filing"), announced before
    // the files the received folder holds. `keeper`: the program's holds of
    // the landing folder and its received folder, asked before each object
    // lands (null: objects land in the landing folder while the name leads
    // to the folder it led to at the start).
    UDicomManager(UObject* parent, std::unique_ptr<UNetMonitorThread> listening,
                  std::vector<std::string> announcedFirst = {}, std::shared_ptr<ULandingFolderKeeper> keeper = nullptr);
    ~UDicomManager() override;

    // Listens on the port the DICOM library's configuration names now
    // (UDicomConfigure), for a manager made later; null, with `why` naming
    // the port and the system's answer, when it cannot (said in the DICOM
    // library's log too unless `logged` is false).
    static std::unique_ptr<UNetMonitorThread> ListenOnConfiguredPort(std::string& why, bool logged = true);
    // Whether its monitor listens: false when the port could not be had
    // (logged, naming the port and why) or nothing could serve connections.
    // A monitor that got no thread to accept with listens, its connections
    // queued, and a thread is tried again on the back-off (logged with why).
    bool IsListening() const { return m_bListening; }
    // Its landing folder stays when it goes, empty or not: the next manager
    // receives into the same folder, which its program holds meanwhile
    // (ULandingFolderHold).
    void KeepLandingFolder() { m_bKeepLandingFolder = true; }

    void HandleSyncMessage(UMessage* msg) override;

    // Connection transactions started and not yet ended.
    size_t GetConnectionCount() const { return m_ConnTrans.size(); }
    // The landing folder of this manager ("" when none is configured).
    const std::string& GetLandingFolder() const { return m_strLandingFolder; }
    // The folder its storage provider lands objects in: the keeper's received
    // folder, or the landing folder without a keeper.
    const std::string& GetStorageFolder() const { return m_strStorageFolder; }
    // The landing folder the configuration names now (envconfig
    // "DICOMStorageSCPPath" of 1 to 254 characters); "" otherwise.
    static std::string ConfiguredLandingFolder();

    // Posts message 30236 for the file at `path`, waiting for a free pipe
    // slot as the sender does; false (nothing posted, nothing left to free)
    // when the sender gave up.
    static bool AnnounceFile(UDcmPipeSender& sender, const char* path);

private:
    void ConfigureModule(IDcmFrameworkModule* module);
    void AfterTLSInitFinished(DcmInterfaceFactory* factory);
    void SetupStorageProvider(IDcmTransactionCtrl* ctrl, IDcmTransactionQuery* query);
    void RecreateTransaction(IDcmTransactionCtrl* ctrl, DcmFrmDataStruct::DcmID& id);
    // Announces m_AnnouncedFirst, then the received files that `folder`
    // holds. A folder that cannot be listed is said with the call and the
    // system's words, and listed again on the clock (m_NextListing) until
    // it can be: its files are announced then.
    void AnnounceLeftFiles(const std::string& folder);
    // Starts the thread that announces m_LeftFiles, once the one before has
    // ended; where it cannot be had, the next try waits for its back-off
    // (m_LeftFilesStart).
    void StartAnnouncer();
    // The keeper's look at the landing folder's name, when its time has
    // come; what came into the received folder is announced.
    void LookAtTheLandingFolder();
    // Starts the network monitor's thread, which accepts on the port it
    // listens on; where it cannot be had, the next try waits for its
    // back-off (m_MonitorStart).
    void StartAccepting();
    // Hears the loop's ticks while a thread is to be tried again, and only
    // then.
    void HearLoopTicksWhileTriesAreToCome();
    void ServiceNetwork();
    void EndConnectionTransactions(IDcmTransactionCtrl* ctrl, const std::vector<DcmFrmDataStruct::DcmID>& ids);

    std::string m_strModuleFolderA;
    std::string m_strModuleFolderB;
    DcmFrmDataStruct::DcmID m_GeneralTrans;
    DcmFrmDataStruct::DcmID m_StorageTrans;
    bool m_bInitialized = false;
    IDcmSocket* m_pSocket = nullptr;
    UDcmNotify* m_pTransNotify = nullptr;
    UDcmSCPNotify* m_pStorageNotify = nullptr;
    UNetMonitorThread* m_pNetMonitor = nullptr;

    // What the mended teardown needs besides: the connection transactions
    // started and not yet ended (all are ended when the manager goes), the
    // sender its notifies post through, the factory it installed and the one
    // it replaced, the landing folder and the thread announcing the files
    // found there.
    std::vector<DcmFrmDataStruct::DcmID> m_ConnTrans;
    std::unique_ptr<UDcmPipeSender> m_pSender;
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    std::shared_ptr<IDcmPALFactory> m_spReplacedPALFactory;
    std::string m_strLandingFolder;
    std::string m_strStorageFolder;
    std::vector<std::string> m_AnnouncedFirst;
    std::thread m_LeftFilesThread;
    // Whether the announcing thread has announced all it was given.
    std::shared_ptr<std::atomic<bool>> m_pAnnounced = std::make_shared<std::atomic<bool>>(true);
    // The files to announce while no thread to announce them could be had,
    // or the one before still announces.
    std::vector<std::string> m_LeftFiles;
    UStartRetry m_LeftFilesStart;
    // The network monitor's thread, tried again on the back-off while none
    // could be had (the port listened on meanwhile).
    UStartRetry m_MonitorStart;
    // Whether it hears the loop's ticks, as it does while a try is to come.
    bool m_bHearsLoopTicks = false;
    // Given by the one who made the manager, or made by it; monitored from
    // AfterTLSInitFinished on.
    std::unique_ptr<UNetMonitorThread> m_pListening;
    std::shared_ptr<ULandingFolderKeeper> m_pKeeper;
    // Whether the storage provider lands through the keeper, whose landing
    // folder the manager then looks at on the clock, next at m_NextLook.
    bool m_bLooks = false;
    URetryClock::TimePoint m_NextLook{};
    // Whether the received files that wait are to be listed again, at
    // m_NextListing: their listing failed, for m_strListingSaid (as last
    // said).
    bool m_bListAgain = false;
    URetryClock::TimePoint m_NextListing{};
    std::string m_strListingSaid;
    bool m_bListening = false;
    bool m_bKeepLandingFolder = false;
};
