#pragma once

#include "ZufBaseExport.h"

#include <string>

// Why a call of the machine failed, as the call itself told it: the call,
// the path it was given, the errno it set and, for a library's call, the
// library's own code and words (SQLite's). It travels with the failure from
// the call to whoever decides what the failure means, so that a failed read
// is never taken for an end of file, a failed listing for an empty folder,
// and every note and line can say what refused what in the system's words.
struct ZUF_BASE_EXPORT UCallFailure
{
    // The call that failed ("open", "readdir", "fsync", "SQLite open");
    // empty while nothing failed.
    std::string call;
    // The path it was given; empty for a call without one.
    std::string path;
    // The errno it set, or the one a library's call met; 0 for none.
    int error = 0;
    // A library's own result code (SQLite's extended code); 0 for a call of
    // the system.
    int code = 0;
    // A library's own words ("database or disk is full"); a call of the
    // system has only the errno's.
    std::string words;

    bool Failed() const { return !call.empty(); }
    // A failure of a call of the system.
    static UCallFailure OfSystem(std::string call, std::string path, int error);
    // "<call> of <path>: <words> (<errno's words>)", each part only where
    // it is known: "readdir of /a/b: Input/output error".
    std::string Text() const;
    // The errno's words, or the library's where there is no errno; empty for
    // neither.
    std::string SystemWords() const;
};
