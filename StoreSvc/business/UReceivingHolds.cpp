#include "UReceivingHolds.h"

#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "UNetMonitorThread.h"

#include <cerrno>
#include <cstring>

namespace
{
// The words ULandingFolderHold gives a folder another open holds.
constexpr const char* kHeldElsewhere = "another service or launcher that runs holds it";
} // namespace

UReceivingHolds::UReceivingHolds() = default;

UReceivingHolds::~UReceivingHolds() = default;

UReceivingHolds::Outcome UReceivingHolds::Take(const std::string& folder, bool logged)
{
    m_pListening.reset();
    m_pHold.reset();
    m_strWhy.clear();
    m_strHolder.clear();
    m_strPortAnswer.clear();
    m_nPort = UDicomConfigure::GetInstance()->GetLocalConfig().nPort;
    // Asked first, taking nothing: the port of a program that holds the
    // folder is not to be touched either (it may be between two listens,
    // at a restart of the storage service).
    if (!folder.empty() && ULandingFolderHold::HolderPid(folder) != 0)
    {
        m_strWhy = kHeldElsewhere;
        m_strHolder = ULandingFolderHold::HolderOf(folder);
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
    auto hold = std::make_unique<ULandingFolderHold>();
    const ULandingFolderHold::Outcome held = hold->Take(folder);
    if (held != ULandingFolderHold::Outcome::kHeld)
    {
        // Taken by another since it was asked, or not to be had: the port
        // goes with it.
        m_pListening.reset();
        m_strWhy = hold->Why();
        if (held == ULandingFolderHold::Outcome::kHeldElsewhere)
        {
            m_strHolder = ULandingFolderHold::HolderOf(folder);
            return Outcome::kFolderHeldElsewhere;
        }
        return Outcome::kFolderUnusable;
    }
    m_pHold = std::move(hold);
    return Outcome::kHeld;
}

std::unique_ptr<ULandingFolderHold> UReceivingHolds::TakeHold()
{
    return std::move(m_pHold);
}

std::unique_ptr<UNetMonitorThread> UReceivingHolds::TakeListening()
{
    return std::move(m_pListening);
}
