#pragma once

#include "DcmLandingFolder.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ULandingFolderHold;

// The landing folder a program receives into (the storage service or the
// launcher), kept under its hold (ULandingFolderHold) whatever becomes of
// it. The storage provider asks it before each object lands
// (DcmFrmDataStruct::DcmLandingFolder), and it checks that the folder's
// name still leads to the folder held. A folder removed, renamed or
// replaced under the program is made again under its name (a folder there
// already is taken as it is) and held, and then:
//
// - what the folder held before, still there under another name, comes
//   into it: the received files that wait (announced again where they lie
//   now), and ".filing" and ".filing-again" whole (or file by file into
//   those the new folder has), so that the filing worker finds the files it
//   has in hand where it put them; partial files in ".incoming" land
//   through their own folder's descriptor and stay. The folder held before
//   stays held while the keeper lives (a file that could not be moved stays
//   in it, and the keeper's end logs where);
// - what a folder found under the name held (left there by a service or
//   launcher that ended, as nobody holds it) is taken over as a start
//   takes it over: its waiting files and those of its ".filing" announced
//   to be filed (the latter as filed again), those of its ".filing-again"
//   set aside.
//
// A folder under the name that another program holds gets nothing: the
// object is refused (the sender may send it again), and the log names the
// folder and the holder once each time that begins. So a second start on
// the same settings finds the folder held, and no object of this program's
// lands in another's folder.
//
// It is asked only while its program listens on its port: as an object
// lands, through an association the program accepted, and at a restart of
// the service once the new port is listened on. So a folder made again
// here is held together with the port, never by a program that receives
// nothing while another listens (UReceivingHolds).
//
// Any thread; one call at a time.
class ULandingFolderKeeper : public DcmFrmDataStruct::DcmLandingFolder
{
public:
    // What a refused object's sender hears.
    static constexpr const char* kHeldElsewhereComment = "Out of resources: the landing folder is another program's";
    static constexpr const char* kUnusableComment = "Out of resources: the landing folder cannot be made";

    // Keeps the folder `hold` holds, under the name it was taken by.
    explicit ULandingFolderKeeper(std::unique_ptr<ULandingFolderHold> hold);
    // Lets go of every folder; logs those that still hold received files.
    ~ULandingFolderKeeper() override;
    ULandingFolderKeeper(const ULandingFolderKeeper&) = delete;
    ULandingFolderKeeper& operator=(const ULandingFolderKeeper&) = delete;

    Place Now() override;

    // The folder's name, as the hold was taken.
    const std::string& Folder() const { return m_strFolder; }
    // Whether the folder `folder` names now is the one kept.
    bool Holds(const std::string& folder) const;
    // A folder this keeper held before under its name and holds still, which
    // `folder` names now, given up with its hold (for a program configured
    // to receive into it now); null when there is none.
    std::unique_ptr<ULandingFolderHold> GiveUpFormer(const std::string& folder);
    // The folder goes when it is empty and its name still leads to the
    // folder held: never a folder another program holds under the name.
    void RemoveIfEmpty();

private:
    // Under m_Mutex.
    Place Renew();

    mutable std::mutex m_Mutex;
    const std::string m_strFolder;
    std::unique_ptr<ULandingFolderHold> m_pHold;
    // Folders held before under the name and renamed since (a removed one
    // is let go of).
    std::vector<std::unique_ptr<ULandingFolderHold>> m_Former;
    // Why objects are refused now, as last logged ("" while they land).
    std::string m_strRefusing;
};
