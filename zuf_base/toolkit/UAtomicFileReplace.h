#pragma once

#include "ZufBaseExport.h"

#include <string>

// Replaces a file as a whole: the new content goes to a temporary file in
// the target's folder, and only once it is completely written, synced and
// closed is it renamed over the target. A crash or a failed write therefore
// leaves either the old file or the new one, never a mixture.
//
// Usage: Replace(target, content) when the whole content is at hand;
// otherwise Prepare(target), write TempPath() completely, then Commit(). When
// the object goes away without a successful Commit the temporary file is
// removed.
//
// A process killed during a save leaves its temporary file behind. While a
// save runs, its object holds a lock on its temporary file (the system drops
// it when the process dies), so a temporary file of the same target that no
// one holds is a dead save's: each successful Commit removes those.
class ZUF_BASE_EXPORT UAtomicFileReplace
{
public:
    // Who may read the file a save leaves, and its temporary file from the
    // moment it is made, before its first byte.
    enum Access
    {
        // A replaced file keeps its mode; a new one gets the mode the
        // process's umask gives new files.
        kUsualAccess,
        // Owner only (0600), whatever mode a replaced file had: for files
        // that hold secrets.
        kOwnerOnly,
    };

    UAtomicFileReplace() = default;
    ~UAtomicFileReplace();

    // Puts `content` in place of `target` in one step: Prepare, write and
    // sync the temporary file, Commit. False, with the target as it was, when
    // any step fails; errno is then what the failing call set (ENOSPC for a
    // full disk), whatever the clean-up after it did, or 0 for a refusal of
    // Prepare's own (a target that is no file, or a read-only one).
    static bool Replace(const char* target, const std::string& content, Access access = kUsualAccess);

    // Chooses the real target (a symbolic link is followed) and creates an
    // empty temporary file under a free name next to it, already with the
    // mode the finished file will have, held as this save's until Commit or
    // destruction. The temporary path is one the file layer takes: beside a
    // target too near the path limit for "~" and 8 digits more, it is a
    // marked name of the folder's, as short as a target name of 5 bytes.
    // False when the target exists but is read-only (no write bit, whoever
    // the caller is) or may not be written by this user, or no temporary
    // file can be made; errno as for Replace.
    bool Prepare(const char* target, Access access = kUsualAccess);
    const char* TempPath() const { return m_Temp.c_str(); }

    // Renames the temporary file over the target, removes the temporary
    // files that killed saves of the same target left (never following a
    // link) and syncs the folder. False (temporary file removed) when the
    // rename fails, with the rename's errno.
    bool Commit();

    // Removes the temporary files that killed saves of `target` left (those
    // no live save holds), as a Commit does: for readers that open the file
    // between two saves.
    static void RemoveLeftovers(const char* target);

    UAtomicFileReplace(const UAtomicFileReplace&) = delete;
    UAtomicFileReplace& operator=(const UAtomicFileReplace&) = delete;

private:
    std::string m_Target;
    std::string m_Temp;
    // The mode of the finished file when it is not left to the umask.
    bool m_bFixedMode = false;
    unsigned m_nMode = 0;
    bool m_bDone = false;
    // Open on the temporary file and locked while the save runs: tells a
    // live save's temporary file from one that a killed save left.
    int m_nHoldFd = -1;
};
