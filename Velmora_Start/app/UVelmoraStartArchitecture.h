#pragma once

#include "UBaseZuvavirArchitecture.h"
#include "UReceivingHolds.h"

#include <memory>
#include <string>

class IDcmPALFactory;
class QTimer;
class UDicomManager;
class ULandingFolderKeeper;
class UReceivingState;

// The launcher's framework architecture: a plain architecture object that
// owns the launcher's DICOM manager, set up as the storage service sets up
// its own (the platform's factory installed, the DICOM library configured
// first). It receives into the landing folder the storage service uses with
// the same settings, on the same port, through the same received folder
// (UReceivedFolder), so it holds both folders as the service does
// (ULandingFolderHold, kept by a ULandingFolderKeeper that the manager's
// storage provider asks before each object lands, and that the manager has
// look at the landing folder's name every 2 s of the retry clock) for its
// life, and only together with the port listened on (UReceivingHolds).
// While a running service (or another launcher) holds either folder, or
// another program listens on the port, the launcher holds none of them,
// makes no DICOM manager, receives nothing, touches nothing of the folders,
// says so in its log and in its window (UReceivingState), and tries again
// every kTakeAgainMs while Qt's loop runs; once it takes them it receives as
// if it had held them from its start. Under the holds, and only then, it
// recovers what the landing folder holds and what filings cut short left,
// as the service's start does
// (UPatientArchiveToolForDcmThread::RecoverReceived): the files to file
// again are announced first, to the exam browser's worker. The machine owns
// and frees the architecture.
class UVelmoraStartArchitecture : public UBaseZuvavirArchitecture
{
public:
    static constexpr int kTakeAgainMs = 2000;

    explicit UVelmoraStartArchitecture(UObject* parent);
    ~UVelmoraStartArchitecture() override;

    // Null while another program holds the landing folder.
    UDicomManager* GetDicomManager() const { return m_pDicomManager; }
    // Whether and where the launcher receives, for its window.
    UReceivingState* ReceivingState() const { return m_pState.get(); }

    // Takes the landing folder and the port and starts receiving, when it
    // does not yet: what the start does, and then the timer while another
    // program holds either. Whether the launcher receives now.
    bool TakeLandingFolder();

    UVelmoraStartArchitecture(const UVelmoraStartArchitecture&) = delete;
    UVelmoraStartArchitecture& operator=(const UVelmoraStartArchitecture&) = delete;

private:
    // Says why the launcher holds neither, in its window, and in its log
    // when the reason is new.
    void Refused(const UReceivingHolds& holds, UReceivingHolds::Outcome outcome, const std::string& landing);

    // Files are opened through this factory while the manager lives.
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    std::unique_ptr<UReceivingState> m_pState;
    // Tries to take the folder again; runs only while it is not held.
    std::unique_ptr<QTimer> m_pTakeAgain;
    // Goes after the manager, which may still land a file into the folder
    // while it closes its associations.
    std::shared_ptr<ULandingFolderKeeper> m_pKeeper;
    UDicomManager* m_pDicomManager;
    // Why the last try held neither, as its log line said it; "" while the
    // launcher receives (or before its first try).
    std::string m_strRefused;
};
