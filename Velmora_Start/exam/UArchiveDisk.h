#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Whether the disk a filing writes to has room, as the system says it
// (statvfs of the folder's file system): the disk of the patient archive,
// and of the temporary folder the launcher copies a file into before it
// files it. A disk is full for a file when fewer bytes are free to this
// program than the file and kMargin (what its records, thumbnail and side
// files take), or no file can be made on it (no inode left). The
// super-user, as the programs run here, may use the blocks a file system
// keeps back from others: they count as free. A quota is not seen.
class UArchiveDisk
{
public:
    static constexpr std::uintmax_t kMargin = 1u << 20;

    struct Room
    {
        // False when the system could not say (`why` says why).
        bool known = false;
        std::uintmax_t freeBytes = 0;
        bool noFileLeft = false;
        std::string why;
    };
    static Room Of(const std::string& folder);
    static bool FullFor(const Room& room, std::uintmax_t bytes);

    // The folders the launcher files into, as configured (the host
    // archive's, where one is open).
    static std::string ArchiveFolder();
    static std::string TemporaryFolder();

    // A filing that failed for `reason` (UArchiveToolForDcm::FilingOutcome::
    // Reason) on a file of `bytes` (0 when not known), looked at right after
    // it failed: the clause that says the disk it wrote to is full ("the
    // disk of the patient archive (/data/db) is full"), when the system says
    // so of the disk that step writes to and the reason is one a refused
    // write gives; empty otherwise (the reason stands). A file that could
    // not be read is one whose copy could not be made only where the
    // temporary folder's disk is full.
    static QString NoRoomFor(int reason, std::uintmax_t bytes);

    UArchiveDisk() = delete;
};
