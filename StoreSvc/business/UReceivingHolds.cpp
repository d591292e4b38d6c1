#include "UReceivingHolds.h"

#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "UNetMonitorThread.h"
#include "UReceivedFolder.h"

#include <cerrno>
#include <cstring>

namespace
{
// The words ULandingFolderHold gives a folder another open holds.
constexpr const char* kHeldElsewhere = "another service or launcher that runs holds it";
} // namespace

UReceivingHolds::UReceivingHolds() = default;

UReceivingHolds::~UReceivingHolds() = default;

UReceivingHolds::Outcome UReceivingHolds::Take(const std::string& folder, const std::string& received, bool logged)
{
    m_pListening.reset();
    m_pHold.reset();
    m_pReceivedHold.reset();
    m_strWhy.clear();
    m_strHolder.clear();
    m_strPortAnswer.clear();
    m_nPort = UDicomConfigure::GetInstance()->GetLocalConfig().nPort;
    const std::string receivedHeld = "another service or launcher that runs holds its received folder " + received;
    // Asked first, taking nothing: the port of a program that holds either
    // folder is not to be touched either (it may be between two listens,
    // at a restart of the storage service). The received folder stays held
    // whatever became of the landing folder's name.
    if (!folder.empty() && ULandingFolderHold::HolderPid(folder) != 0)
    {
        m_strWhy = kHeldElsewhere;
        m_strHolder = ULandingFolderHold::HolderOf(folder);
        return Outcome::kFolderHeldElsewhere;
    }
    if (!folder.empty() && !received.empty() && ULandingFolderHold::HolderPid(received) != 0)
    {
        m_strWhy = receivedHeld;
        m_strHolder = ULandingFolderHold::HolderOf(received);
        return Outcome::kFolderHeldElsewhere;
    }
    std::string why;
    m_pListening = UDicomManager::ListenOnConfiguredPort(why, logged);
    if (m_pListening == nullptr)
    {
        m_strWhy = why;
        const std::string said = "does not listen on port " + std::to_string(m_nPort) + ": ";
        m_strPortAnswer = why.compare(0, said.size(), said) == 0 ? why.substr(said.size()) : why;
        // The network layer gives the system's own words for the error of
        // its bind, in this process's language as these are.
        return m_strPortAnswer.find(std::strerror(EADDRINUSE)) != std::string::npos ? Outcome::kPortHeldElsewhere
                                                                                     : Outcome::kPortUnusable;
    }
    if (folder.empty())
        return Outcome::kHeld;
    // Taken by another since it was asked, or not to be had: the port and
    // the other folder go with it.
    const auto refused = [this](ULandingFolderHold& hold, ULandingFolderHold::Outcome held, const std::string& named,
                                const std::string& heldWhy) {
        m_pListening.reset();
        m_pHold.reset();
        if (held == ULandingFolderHold::Outcome::kHeldElsewhere)
        {
            m_strWhy = heldWhy;
            m_strHolder = ULandingFolderHold::HolderOf(named);
            return Outcome::kFolderHeldElsewhere;
        }
        m_strWhy = hold.Why();
        return Outcome::kFolderUnusable;
    };
    auto hold = std::make_unique<ULandingFolderHold>();
    if (const ULandingFolderHold::Outcome held = hold->Take(folder); held != ULandingFolderHold::Outcome::kHeld)
        return refused(*hold, held, folder, hold->Why());
    m_pHold = std::move(hold);
    if (received.empty())
        return Outcome::kHeld;
    auto receivedHold = std::make_unique<ULandingFolderHold>();
    if (const ULandingFolderHold::Outcome held = receivedHold->Take(received); held != ULandingFolderHold::Outcome::kHeld)
    {
        const Outcome outcome = refused(*receivedHold, held, received, receivedHeld);
        // "it cannot be made: ..." of the received folder.
        if (outcome == Outcome::kFolderUnusable)
            m_strWhy = "its received folder " + received + " " +
                       (m_strWhy.compare(0, 3, "it ") == 0 ? m_strWhy.substr(3) : m_strWhy);
        return outcome;
    }
    if (!UReceivedFolder::Note(received, folder))
    {
        const int error = errno;
        m_pListening.reset();
        m_pHold.reset();
        m_strWhy = "its received folder " + received + " cannot note it: " + std::strerror(error != 0 ? error : EIO);
        return Outcome::kFolderUnusable;
    }
    m_pReceivedHold = std::move(receivedHold);
    return Outcome::kHeld;
}

std::unique_ptr<ULandingFolderHold> UReceivingHolds::TakeHold()
{
    return std::move(m_pHold);
}

std::unique_ptr<ULandingFolderHold> UReceivingHolds::TakeReceivedHold()
{
    return std::move(m_pReceivedHold);
}

std::unique_ptr<UNetMonitorThread> UReceivingHolds::TakeListening()
{
    return std::move(m_pListening);
}
