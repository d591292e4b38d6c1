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
    std::vector<std::string> filedAgainFirst;
    if (!landing.empty())
    {
        auto hold = std::make_unique<ULandingFolderHold>();
        const ULandingFolderHold::Outcome outcome = hold->Take(landing);
        if (outcome != ULandingFolderHold::Outcome::kHeld)
        {
            const bool elsewhere = outcome == ULandingFolderHold::Outcome::kHeldElsewhere;
            const std::string holder = elsewhere ? ULandingFolderHold::HolderOf(landing) : std::string();
            if (!m_bRefused)
            {
                const std::string consequence =
                    std::string("the launcher receives nothing over the network") +
                    (holder.empty() ? std::string() : " while " + holder + " holds it") +
                    ", and tries to take it every " + std::to_string(kTakeAgainMs / 1000) + " s";
                UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), hold->Why().c_str(), consequence.c_str());
            }
            m_bRefused = true;
            m_pState->Set(elsewhere ? UReceivingState::State::kHeldElsewhere : UReceivingState::State::kUnusable,
                          folder, QString::fromStdString(elsewhere ? holder : hold->Why()));
            return false;
        }
        m_pKeeper = std::make_shared<ULandingFolderKeeper>(std::move(hold));
        // Under the hold, before anything is received or filed, as the
        // storage service's start does: what filings cut short made goes, a
        // file whose second filing did not finish is set aside, and a file
        // whose filing did not finish once (answered stored, and never
        // filed) is filed again, announced first. The archive's settings
        // are read for it (at the start, before the application reads
        // them).
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        filedAgainFirst = UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing);
        if (m_bRefused)
            UArchiveToolLog::LandingFolderTaken(landing.c_str(), "the launcher receives over the network");
    }
    m_bRefused = false;
    m_pDicomManager = new UDicomManager(nullptr, nullptr, std::move(filedAgainFirst), m_pKeeper);
    m_pState->Set(landing.empty() ? UReceivingState::State::kNoFolder : UReceivingState::State::kReceiving, folder);
    return true;
}
