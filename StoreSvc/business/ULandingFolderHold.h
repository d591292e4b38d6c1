#pragma once

#include <sys/types.h>

#include "UCallFailure.h"

#include <string>

// The hold of a landing folder: one program at a time (the storage service
// of one host, or the launcher) receives into a landing folder, files from
// it and clears it up at its start. Received files there were answered
// stored, and a second program on the folder would take another's filing
// under way for one cut short (or file its waiting files under its feet).
//
// The hold is an flock of the landing folder itself, taken on a descriptor of
// the folder that the holder keeps open: the system lets go of it with the
// process however that ends (a kill, a crash), so a start never finds a
// folder held by no one, and the folder stays free of any file of the hold's
// own (the received files are all that lies in it, and an empty folder can
// still go). flock locks belong to their open file: a second open of the
// folder, in this process or another, is refused while one holds it.
//
// A folder removed while held is no longer held (its name may name a new
// folder): Holds asks the name again.
class ULandingFolderHold
{
public:
    enum class Outcome
    {
        kHeld,
        // Another open of the folder holds it: a running service or launcher.
        kHeldElsewhere,
        // The folder could not be made, opened or locked: Why says why.
        kFailed,
    };

    ULandingFolderHold() = default;
    // Lets go.
    ~ULandingFolderHold();
    ULandingFolderHold(const ULandingFolderHold&) = delete;
    ULandingFolderHold& operator=(const ULandingFolderHold&) = delete;

    // Takes the hold of `folder`, made owner-only (with the folders above it)
    // when missing; a hold of another folder is let go first. kHeld at once
    // when this object holds the folder already. Nothing in the folder is
    // read or changed.
    Outcome Take(const std::string& folder);
    // Whether this object holds the folder that `folder` names now (the same
    // folder under any name).
    bool Holds(const std::string& folder) const;
    // Whether it holds the folder it took, which is still there under that
    // name.
    bool Held() const { return Holds(m_strFolder); }
    // Lets go; nothing is removed.
    void Release();

    // Whether both name one folder that is there (or are the same name).
    static bool SameFolder(const std::string& a, const std::string& b);
    // Who holds the folder `folder` names, in words for the log and the
    // window ("process 1234, Velmora_Start"), as the system's table of
    // locks tells; "" when it does not.
    static std::string HolderOf(const std::string& folder);
    // The process that holds it, as the system's table of locks tells (any
    // open of the folder's, this process's too); 0 when it tells none: the
    // folder is not there, or nobody holds it. Reads; takes nothing.
    static pid_t HolderPid(const std::string& folder);

    // The open descriptor of the folder held; -1 when none is.
    int Descriptor() const { return m_nFd; }

    // The folder of the last Take, as it was given.
    const std::string& Folder() const { return m_strFolder; }
    // Why the last Take did not hold, in words for the log: who holds the
    // folder, or what the system answered.
    const std::string& Why() const { return m_strWhy; }
    // The call that failed the last Take, where a call of the system did.
    const UCallFailure& Failure() const { return m_Failure; }

private:
    int m_nFd = -1;
    std::string m_strFolder;
    std::string m_strWhy;
    UCallFailure m_Failure;
};
