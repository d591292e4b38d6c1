#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

// A save's hold on the result number it claimed, from the claim until its
// result is whole. While the save runs, a claim file lies beside the
// result's folder ("<stem>-RESULT_<n>" and ".claim"): made before the
// folder, with a line of text in it, locked (flock) by the saving process
// for as long as this object holds it, and removed once the result is
// whole (Complete). So a later save can tell a number whose save was cut
// off (the claim file there, nobody holding its lock: the process that
// held it is gone) from one whose save still runs (its lock held) and from
// one whose result is finished (no claim file). The system lets the lock go
// with the process, however it ends, so nothing stale stays locked.
//
// UPatientArchiveInfo::ClaimResultFolder makes and takes over claims; the
// saves hold them and complete them.
class VELMORA_PLATFORM_EXPORT UResultClaim
{
public:
    UResultClaim() = default;
    // Lets go without completing: the claim file stays, and the number is
    // abandoned to the next save that claims it.
    ~UResultClaim();
    UResultClaim(UResultClaim&& other) noexcept;
    UResultClaim& operator=(UResultClaim&& other) noexcept;
    UResultClaim(const UResultClaim&) = delete;
    UResultClaim& operator=(const UResultClaim&) = delete;

    bool IsHeld() const { return m_nFd >= 0; }
    // The number held; 0 when nothing is.
    int Number() const { return m_nFd >= 0 ? m_nNumber : 0; }

    // The result is whole: removes the claim file, then lets go. False when
    // nothing was held or the file could not be removed (the number is then
    // abandoned, as by a save that stopped).
    bool Complete();
    // Lets go without completing, as the destructor does.
    void Release();

    // What a claim file's name adds to the result's folder path.
    static constexpr const char* s_szClaimExtension = ".claim";

    enum class State
    {
        None,      // no claim file: no save ever claimed, or its result is finished
        Live,      // a running save holds it
        Abandoned, // nobody holds it: its save stopped before the result was whole
        Foreign,   // something else of that name (a folder, a link): the number is taken
        Unknown,   // it cannot be looked at
    };
    // What the claim of the result whose folder is `resultFolder` says now.
    // A look only: by the next moment a save may have taken it.
    static State Look(const std::string& resultFolder);

private:
    friend class UPatientArchiveInfo;

    enum class Taking
    {
        Fresh,     // made now: held, not yet written
        TakenOver, // an abandoned claim: held, its save's leftovers still there
        Live,      // a running save holds it
        Again,     // it changed while being taken: look again
        Failed,    // it cannot be made or opened
    };
    // Takes the claim of `resultFolder` for `number`: makes its file, or takes
    // over one whose save is gone.
    Taking Take(const std::string& resultFolder, int number);
    // Writes the claim's line into a fresh claim file and syncs it: from then
    // on a save that finds it abandoned removes what this save left.
    bool Mark();

    int m_nFd = -1;
    int m_nNumber = 0;
    std::string m_strPath;
};
