#pragma once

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
class UAtomicFileReplace
{
public:
    UAtomicFileReplace() = default;
    ~UAtomicFileReplace();

    // Puts `content` in place of `target` in one step: Prepare, write and
    // sync the temporary file, Commit. False, with the target as it was, when
    // any step fails.
    static bool Replace(const char* target, const std::string& content);

    // Chooses the real target (a symbolic link is followed) and a free
    // temporary name next to it. False when the target exists but is
    // read-only (no write bit, whoever the caller is) or may not be written
    // by this user, or no usable temporary name exists.
    bool Prepare(const char* target);
    const char* TempPath() const { return m_Temp.c_str(); }

    // Gives the temporary file the target's permissions, renames it over the
    // target and syncs the folder. False (temporary file removed) when the
    // rename fails.
    bool Commit();

    UAtomicFileReplace(const UAtomicFileReplace&) = delete;
    UAtomicFileReplace& operator=(const UAtomicFileReplace&) = delete;

private:
    std::string m_Target;
    std::string m_Temp;
    bool m_bHadTarget = false;
    unsigned m_nTargetMode = 0;
    bool m_bDone = false;
};
