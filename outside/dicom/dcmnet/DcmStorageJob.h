#pragma once

#include "DcmJob.h"

#include <cstdint>
#include <mutex>
#include <string>

// Job kind 3: the storage provider. It owns its landing folder: objects are
// written into its sub-folder ".incoming" (the owner's alone, as is every
// file in it) and, once complete, moved into the folder under their landing
// names (DcmLandingName), each announced to the notifies (state 1, interest
// 4, a result dataset whose (0041,9000) is the file's path). Only complete
// files ever appear in the landing folder itself, and a file is announced
// (and so answered stored) only once it and its name are on the device.
class DcmStorageJob : public DcmJob
{
public:
    static constexpr const char* kIncomingFolder = ".incoming";

    using DcmJob::DcmJob;

    // False without a landing folder that exists. Removes partial files a
    // stopped process left in ".incoming"; the counter continues after the
    // highest one in the folder.
    bool Start() override;
    // No announcement after this; ".incoming" goes when empty.
    void End() override;

    // A new partial file in ".incoming", open for writing; -1 when it cannot
    // be made (errno tells why).
    int OpenPartial(std::string& partialPath);
    // Moves a complete partial file, open for writing as `fd`, into the
    // landing folder, syncs it and the folder, and announces it (unless the
    // job has ended: the file then waits there). The file's path; "" when it
    // could not be moved or synced (nothing of it is left then; errno tells
    // why). The caller closes `fd`.
    std::string Land(const std::string& partialPath, int fd, const std::string& sopInstanceUID);

    const std::string& GetFolder() const { return m_Config.strStorageFolder; }

private:
    std::string IncomingFolder() const;

    std::mutex m_LandLock; // one naming, one announcement at a time
    bool m_bEnded = false;
    uint64_t m_nCounter = 0;
};
