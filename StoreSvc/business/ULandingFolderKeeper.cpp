#include "ULandingFolderKeeper.h"

#include "UArchiveToolLog.h"
#include "ULandingFolderHold.h"
#include "UReceivedFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace
{
#ifdef VELMORA_LAUNCHER_BUILD
constexpr const char* kProgram = "the launcher";
#else
constexpr const char* kProgram = "the service";
#endif
} // namespace

ULandingFolderKeeper::ULandingFolderKeeper(std::unique_ptr<ULandingFolderHold> landing,
                                           std::unique_ptr<ULandingFolderHold> received)
    : m_strFolder(landing != nullptr ? landing->Folder() : std::string()),
      m_strReceived(received != nullptr ? received->Folder() : std::string()), m_pHold(std::move(landing)),
      m_pReceived(std::move(received))
{
    if (m_pHold == nullptr)
        m_pHold = std::make_unique<ULandingFolderHold>();
    if (m_pReceived == nullptr)
        m_pReceived = std::make_unique<ULandingFolderHold>();
}

ULandingFolderKeeper::~ULandingFolderKeeper()
{
    // A received folder with nothing left to file goes with its program, as
    // an empty landing folder does; only while it is held here.
    if (m_pReceived->Held())
        UReceivedFolder::RemoveIfEmpty(m_strReceived);
}

bool ULandingFolderKeeper::Holds(const std::string& folder) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pHold->Holds(folder);
}

bool ULandingFolderKeeper::ReceivedFolderThere() const
{
    struct stat st = {};
    return !m_strReceived.empty() && ::stat(m_strReceived.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::unique_ptr<ULandingFolderHold> ULandingFolderKeeper::GiveUpLanding(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_pHold->Holds(folder))
        return nullptr;
    std::unique_ptr<ULandingFolderHold> hold = std::move(m_pHold);
    m_pHold = std::make_unique<ULandingFolderHold>();
    m_bGaveUp = true;
    return hold;
}

void ULandingFolderKeeper::RemoveIfEmpty()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHold->Held())
        ::rmdir(m_strFolder.c_str());
}

DcmFrmDataStruct::DcmLandingFolder::Place ULandingFolderKeeper::Now()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Place place;
    if (m_strReceived.empty())
    {
        place.refusal = kUnusableComment;
        return place;
    }
    if (!m_pReceived->Held())
    {
        // Removed by someone all the same: made again, and held, before
        // anything lands.
        if (m_pReceived->Take(m_strReceived) != ULandingFolderHold::Outcome::kHeld ||
            !UReceivedFolder::Note(m_strReceived, m_strFolder))
        {
            // The sender hears the call and the system's words where a call
            // of the system refused the folder.
            const UCallFailure& failure = m_pReceived->Failure();
            place.refusal = failure.Failed() ? "Out of resources: " + failure.call + ": " + failure.SystemWords()
                                             : std::string(kUnusableComment);
            if (m_strRefusing != place.refusal)
            {
                const std::string why = m_pReceived->Why().empty() ? "its note cannot be written" : m_pReceived->Why();
                UArchiveToolLog::LandingFolderNotHeld(
                    m_strFolder.c_str(), ("its received folder " + m_strReceived + ": " + why).c_str(),
                    (std::string("objects sent to ") + kProgram + " are refused (0xA700), to be sent again, until "
                                                                  "it can be made")
                        .c_str());
                m_strRefusing = place.refusal;
            }
            return place;
        }
    }
    m_strRefusing.clear();
    place.fd = m_pReceived->Descriptor();
    return place;
}

std::vector<std::string> ULandingFolderKeeper::Look()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> arrived;
    if (m_strFolder.empty() || m_bGaveUp)
        return arrived;
    if (m_pHold->Held())
    {
        // What a take-in could not move whole at the last look is tried
        // again at each look while the folder is held.
        if (m_bTakeInAgain)
            TakeIn(arrived);
        return arrived;
    }
    // What became of the folder held: still there under another name
    // (renamed), or gone. Either way it is let go of: nothing of this
    // program's lies in it.
    const int before = m_pHold->Descriptor();
    struct stat held = {};
    const bool hadIt = before >= 0;
    const bool renamed = hadIt && ::fstat(before, &held) == 0 && held.st_nlink > 0;
    m_pHold->Release();
    struct stat there = {};
    const bool found = ::stat(m_strFolder.c_str(), &there) == 0;
    auto next = std::make_unique<ULandingFolderHold>();
    const ULandingFolderHold::Outcome outcome = next->Take(m_strFolder);
    if (outcome != ULandingFolderHold::Outcome::kHeld)
    {
        const bool elsewhere = outcome == ULandingFolderHold::Outcome::kHeldElsewhere;
        std::string why = next->Why();
        const std::string holder = elsewhere ? ULandingFolderHold::HolderOf(m_strFolder) : std::string();
        if (!holder.empty())
            why += " (" + holder + ")";
        // Said once each time it begins (or the holder changes); objects
        // land in the received folder meanwhile.
        if (why != m_strNotHeld)
        {
            const std::string consequence = std::string("objects sent to ") + kProgram +
                                            " land in its received folder " + m_strReceived +
                                            " all the same, and the landing folder is taken once it is " +
                                            (elsewhere ? "free" : "there to be made");
            UArchiveToolLog::LandingFolderNotHeld(m_strFolder.c_str(), why.c_str(), consequence.c_str());
            m_strNotHeld = why;
        }
        m_pHold = std::move(next);
        return arrived;
    }
    if (hadIt)
        UArchiveToolLog::LandingFolderGone(m_strFolder.c_str(), renamed ? "renamed" : "removed", kProgram,
                                           found ? "the folder now under its name is held, and the received files "
                                                   "it holds are filed"
                                                 : "it is made again and held");
    else
        UArchiveToolLog::LandingFolderTaken(m_strFolder.c_str(),
                                            (std::string(kProgram) + " holds it again; objects landed in its "
                                                                     "received folder " +
                                             m_strReceived + " meanwhile")
                                                .c_str());
    m_strNotHeld.clear();
    m_pHold = std::move(next);
    // Left by a person, an older build, or a service or launcher that ended
    // (nobody held it): taken in as a start takes it in.
    if (found)
        TakeIn(arrived);
    return arrived;
}

void ULandingFolderKeeper::TakeIn(std::vector<std::string>& arrived)
{
    m_bTakeInAgain = false;
    try
    {
        UCallFailure why;
        UReceivedFolder::TakenIn taken = UReceivedFolder::TakeIn(m_strFolder, m_strReceived, &why);
        arrived = std::move(taken.filedAgain);
        arrived.insert(arrived.end(), taken.waiting.begin(), taken.waiting.end());
        if (why.Failed())
        {
            // What was not moved stays in the landing folder, for the next
            // look (and the next start).
            m_bTakeInAgain = true;
            if (why.Text() != m_strTakeInSaid)
                UArchiveToolLog::LandingFolderNotTakenIn(m_strFolder.c_str(), why.Text().c_str(),
                                                         ULandingFolderKeeper::kLookEvery.count());
            m_strTakeInSaid = why.Text();
        }
        else
            m_strTakeInSaid.clear();
    }
    catch (const std::bad_alloc&)
    {
        // What was moved lies in the received folder, where the next start
        // finds it; what was not waits here for the next look.
        m_bTakeInAgain = true;
    }
}
