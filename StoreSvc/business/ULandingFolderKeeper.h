#pragma once

#include "DcmLandingFolder.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ULandingFolderHold;

// The folders a program receives through (the storage service or the
// launcher), under their holds (ULandingFolderHold): its received folder
// (UReceivedFolder), where every object lands and waits for its filing, and
// its landing folder, whose hold follows the folder's name.
//
// Objects land in the received folder whatever becomes of the landing
// folder's name: the storage provider asks Now before each object lands
// (DcmFrmDataStruct::DcmLandingFolder), and gets the received folder's
// descriptor, so that nothing answered stored ever lies in a folder that a
// person may rename or remove. A received folder removed all the same is
// made again and held.
//
// The landing folder is looked at on its program's clock (Look, at least
// every kLookEvery): when its name no longer leads to the folder held
// (removed, renamed, made again, mounted over), the folder it leads to now
// is taken (made when missing) and the one held before let go of; what a
// folder found under the name holds (left there by a person, an older build
// or a program that ended, as nobody holds it) is taken in as a start takes
// it in (UReceivedFolder::TakeIn): its waiting files and those of its
// ".filing" come into the received folder, to be announced (the latter as
// filed again), those of its ".filing-again" are set aside. A name another
// running program holds is said once, naming the holder, and refuses no
// object: they land in the received folder all the same. So a second start
// on the same settings finds both folders held, and a newcomer that took
// the landing folder's name turns none of this program's peers away. A
// take-in that could not move everything (a listing or a move the machine
// refused) is said with its cause and done again at each look.
//
// Asked only while its program listens on its port (UReceivingHolds).
// Any thread; one call at a time.
class ULandingFolderKeeper : public DcmFrmDataStruct::DcmLandingFolder
{
public:
    // What a refused object's sender hears.
    static constexpr const char* kUnusableComment = "Out of resources: the received folder cannot be made";
    // How often the program looks whether the landing folder's name still
    // leads to the folder it holds.
    static constexpr std::chrono::seconds kLookEvery{2};

    // Keeps the landing folder `landing` holds, under the name it was taken
    // by, and the received folder `received` holds.
    ULandingFolderKeeper(std::unique_ptr<ULandingFolderHold> landing, std::unique_ptr<ULandingFolderHold> received);
    // Lets go of both; the received folder goes first when it holds no
    // received file (UReceivedFolder::RemoveIfEmpty).
    ~ULandingFolderKeeper() override;
    ULandingFolderKeeper(const ULandingFolderKeeper&) = delete;
    ULandingFolderKeeper& operator=(const ULandingFolderKeeper&) = delete;

    // The received folder, for the next object.
    Place Now() override;

    // Looks whether the landing folder's name still leads to the folder
    // held, and takes the folder it leads to now when not (see above). The
    // paths of the received files that came into the received folder with
    // it, to be announced: those to be filed again first.
    std::vector<std::string> Look();

    // The landing folder's name, as its hold was taken.
    const std::string& Folder() const { return m_strFolder; }
    // The received folder's path.
    const std::string& ReceivedFolder() const { return m_strReceived; }
    // Whether the landing folder that `folder` names now is the one kept.
    bool Holds(const std::string& folder) const;
    // Whether the received folder is still there, under its name.
    bool ReceivedFolderThere() const;
    // The hold of the landing folder `folder` names now, when this keeper
    // holds it, given up (for a program configured to receive into it under
    // another name now); the keeper looks at its name no more. Null when it
    // does not hold it.
    std::unique_ptr<ULandingFolderHold> GiveUpLanding(const std::string& folder);
    // The landing folder goes when it is empty and its name still leads to
    // the folder held: never a folder another program holds under the name.
    void RemoveIfEmpty();

private:
    // Takes in what the landing folder held holds (UReceivedFolder::TakeIn),
    // its received files' new paths into `arrived`; what could not be
    // moved whole is said once and tried again at the next look. Under
    // m_Mutex.
    void TakeIn(std::vector<std::string>& arrived);

    mutable std::mutex m_Mutex;
    const std::string m_strFolder;
    const std::string m_strReceived;
    std::unique_ptr<ULandingFolderHold> m_pHold;
    std::unique_ptr<ULandingFolderHold> m_pReceived;
    // Why the landing folder is not held now, as last logged ("" while it
    // is).
    std::string m_strNotHeld;
    // Why objects are refused now, as last logged ("" while they land).
    std::string m_strRefusing;
    bool m_bGaveUp = false;
    // The last take-in left files in the landing folder; why, as last
    // said.
    bool m_bTakeInAgain = false;
    std::string m_strTakeInSaid;
};
