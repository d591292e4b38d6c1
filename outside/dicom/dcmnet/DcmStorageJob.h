#pragma once

#include "DcmJob.h"
#include "DcmLandingFolder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Job kind 3: the storage provider. It owns its landing folder: objects are
// written into its sub-folder ".incoming" (the owner's alone, as is every
// file in it) and, once complete, moved into the folder under their landing
// names (DcmLandingName), each announced to the notifies (state 1, interest
// 4, a result dataset whose (0041,9000) is the file's path). Only complete
// files ever appear in the landing folder itself, and a file is announced
// (and so answered stored) only once it and its name are on the device.
//
// The folder is the one its keeper gives (DcmLocalConfig::pLandingFolder),
// asked again before each object lands: files land through the folder's
// descriptor, and a file is announced under the configured name only while
// that name leads to the folder it landed in. Without a keeper it is the
// folder the name led to at the start, and objects are refused once the
// name leads elsewhere.
class DcmStorageJob : public DcmJob
{
public:
    static constexpr const char* kIncomingFolder = ".incoming";

    DcmStorageJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
                  std::shared_ptr<DcmNotifyList> notifies);
    ~DcmStorageJob() override;

    // False without a landing folder that exists. Removes partial files a
    // stopped process left in ".incoming"; the counter continues after the
    // highest one in the folder.
    bool Start() override;
    // No announcement after this; ".incoming" goes when empty.
    void End() override;

    // A new partial file in ".incoming" of the landing folder, open for
    // writing; -1 when it cannot be made (errno tells why, and `refusal`,
    // when given, holds the comment for the sender: the keeper's reason
    // where it gave no folder, else the call that failed and the system's
    // words). Its path
    // leads to it through the descriptor of ".incoming" where the system
    // allows, wherever the folder is moved meanwhile.
    int OpenPartial(std::string& partialPath, std::string* refusal = nullptr);
    // Moves a complete partial file, open for writing as `fd`, into the
    // landing folder, syncs it and the folder, and announces it (unless the
    // job has ended: the file then waits there). The file's path; "" when it
    // could not be moved or synced (nothing of it is left then; errno tells
    // why, and `refusal`, when given, holds the comment for the sender: the
    // keeper's reason where it gave no folder, else the call that failed and
    // the system's words). The caller closes `fd`.
    std::string Land(const std::string& partialPath, int fd, const std::string& sopInstanceUID,
                     std::string* refusal = nullptr);

    const std::string& GetFolder() const { return m_Config.strStorageFolder; }

private:
    // The keeper's place for the next object, the files that came into it
    // announced, or kept to be announced with the next object where
    // `announce` is false (the start runs on the thread that drains the
    // notifies' pipe, which an announcement may wait for). Under m_LandLock.
    DcmFrmDataStruct::DcmLandingFolder::Place PlaceNow(bool announce = true);
    // ".incoming" of the folder open as `folderFd`, opened (made when
    // missing) once; -1 when it cannot be had (errno tells why, and
    // `failedCall`, when given, which call failed). Under m_LandLock.
    int IncomingOf(int folderFd, const char** failedCall = nullptr);
    // Tells the notifies of a received file at `path`; false without the
    // memory for it. Under m_LandLock.
    bool Announce(const std::string& path);

    std::shared_ptr<DcmFrmDataStruct::DcmLandingFolder> m_pFolder;
    std::mutex m_LandLock; // one naming, one announcement, one look at the folder at a time
    bool m_bEnded = false;
    uint64_t m_nCounter = 0;
    // The ".incoming" folders opened, each with the folder it is in: open
    // until the job goes, as paths of partial files lead through them.
    struct Incoming
    {
        int folderFd = -1;
        int fd = -1;
    };
    std::vector<Incoming> m_Incoming;
    // Files that came into the folder at the start, announced with the next
    // object.
    std::vector<std::string> m_Arrived;
};
