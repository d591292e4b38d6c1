#include "UVelmoraStartArchitecture.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UArchiveToolLog.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "UNetMonitorThread.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchivesConfigure.h"
#include "UReceivedFolder.h"
#include "UReceivingHolds.h"
#include "UReceivingState.h"

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <vector>

UVelmoraStartArchitecture::UVelmoraStartArchitecture(UObject* parent)
    : UBaseZuvavirArchitecture(parent), m_spPALFactory(std::make_shared<MyDcmPALFactory>()),
      m_pState(std::make_unique<UReceivingState>()), m_pDicomManager(nullptr)
{
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
    if (TakeLandingFolder() || QCoreApplication::instance() == nullptr)
        return;
    // Another program holds the folder (or it cannot be had): looked at
    // again while the launcher runs, so that it receives once the other
    // lets go.
    m_pTakeAgain = std::make_unique<QTimer>();
    m_pTakeAgain->setInterval(kTakeAgainMs);
    QObject::connect(m_pTakeAgain.get(), &QTimer::timeout, [this] {
        if (TakeLandingFolder())
            m_pTakeAgain->stop();
    });
    m_pTakeAgain->start();
}

UVelmoraStartArchitecture::~UVelmoraStartArchitecture()
{
    m_pTakeAgain.reset();
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    m_pKeeper.reset();
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}

bool UVelmoraStartArchitecture::TakeLandingFolder()
{
    if (m_pDicomManager != nullptr)
        return true;
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    const QString folder = QString::fromStdString(landing);
    if (landing.empty())
    {
        // No folder to hold: the manager listens if it can, and receives
        // nothing it could keep.
        m_pDicomManager = new UDicomManager(nullptr, nullptr, {}, nullptr);
        m_pState->Set(UReceivingState::State::kNoFolder, folder);
        return true;
    }
    // Both or neither: a folder held without the port would keep the program
    // that listens on it from landing its objects, and the port without the
    // folder would answer nothing stored. The DICOM library's own line of a
    // port not had comes with the first refusal only; this program's line
    // comes whenever the reason changes.
    // The received folder, where objects land and wait, is the storage
    // service's on the same settings: held together with the landing folder.
    const std::string received = UReceivedFolder::OfConfigured(landing);
    UReceivingHolds holds;
    const UReceivingHolds::Outcome outcome = holds.Take(landing, received, m_strRefused.empty());
    if (outcome != UReceivingHolds::Outcome::kHeld)
    {
        Refused(holds, outcome, landing);
        return false;
    }
    m_pKeeper = std::make_shared<ULandingFolderKeeper>(holds.TakeHold(), holds.TakeReceivedHold());
    // Under the holds and with the port, before anything is received or
    // filed, as the storage service's start does: what the landing folder
    // holds comes into the received folder, what filings cut short made
    // goes, a file whose second filing did not finish is set aside, and a
    // file whose filing did not finish once (answered stored, and never
    // filed) is filed again, announced first. The archive's settings are
    // read for it (at the start, before the application reads them).
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    UCallFailure incomplete;
    std::vector<std::string> filedAgainFirst =
        UPatientArchiveToolForDcmThread::RecoverReceived(landing, received, &incomplete);
    // What could not be looked at now (a listing, a move, the archive's
    // open) the worker looks at again on its back-off while the launcher
    // runs: the received folder, and the landing folder it serves.
    if (incomplete.Failed())
        UPatientArchiveToolForDcmThread::RecoverLaterInThisProcess(received.empty() ? landing : received,
                                                                   incomplete.Text());
    if (!m_strRefused.empty())
        UArchiveToolLog::LandingFolderTaken(
            landing.c_str(),
            ("the launcher receives over the network on port " + std::to_string(holds.Port())).c_str());
    m_strRefused.clear();
    m_pDicomManager = new UDicomManager(nullptr, holds.TakeListening(), std::move(filedAgainFirst), m_pKeeper);
    m_pState->Set(UReceivingState::State::kReceiving, folder, QString(), holds.Port());
    return true;
}

void UVelmoraStartArchitecture::Refused(const UReceivingHolds& holds, UReceivingHolds::Outcome outcome,
                                        const std::string& landing)
{
    using Outcome = UReceivingHolds::Outcome;
    using State = UReceivingState::State;
    const QString folder = QString::fromStdString(landing);
    const std::string every = std::to_string(kTakeAgainMs / 1000) + " s";
    const bool folderRefused = outcome == Outcome::kFolderHeldElsewhere || outcome == Outcome::kFolderUnusable;
    std::string consequence;
    if (outcome == Outcome::kFolderHeldElsewhere)
    {
        consequence = "the launcher receives nothing over the network" +
                      (holds.Holder().empty() ? std::string() : " while " + holds.Holder() + " holds it") +
                      ", and tries to take it every " + every;
        m_pState->Set(State::kHeldElsewhere, folder, QString::fromStdString(holds.Holder()));
    }
    else if (outcome == Outcome::kFolderUnusable)
    {
        consequence = "the launcher receives nothing over the network, and tries to take it every " + every;
        m_pState->Set(State::kUnusable, folder, QString::fromStdString(holds.Why()));
    }
    else if (outcome == Outcome::kPortHeldElsewhere)
    {
        consequence = "the launcher takes no landing folder and receives nothing over the network while another "
                      "program listens on the port, and tries again every " + every;
        m_pState->Set(State::kPortHeldElsewhere, folder, QString(), holds.Port());
    }
    else
    {
        consequence = "the launcher takes no landing folder and receives nothing over the network, and tries again "
                      "every " + every;
        m_pState->Set(State::kPortUnusable, folder, QString::fromStdString(holds.PortAnswer()), holds.Port());
    }
    // Said once each time the reason changes.
    const std::string said = holds.Why() + "; " + consequence;
    if (said == m_strRefused)
        return;
    m_strRefused = said;
    if (folderRefused)
        UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), holds.Why().c_str(), consequence.c_str());
    else
        UArchiveToolLog::NotListening(holds.Why().c_str(), consequence.c_str());
}
