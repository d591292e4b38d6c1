#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <functional>
#include <string>

// The names in a folder that may be temporary files of saves: those ending
// in "~" and 8 lower-case hex digits or in ".tmp", and the folder's marked
// names (IsMarkedName). Every open of an XML file looks for what killed
// saves left beside it, and reading a folder costs a pass over all its
// entries; so the names found are kept, with the folder's identity and
// times, and a folder is read again only when it may have changed since.
// Opening many files of one folder reads it once.
//
// A folder's times change with every name made, removed or renamed in it.
// A listing is kept only when the folder's last change lies before the
// listing began by the file system's time stamps, so that a name made in
// the same tick cannot hide behind an unchanged time.
class ZUF_BASE_EXPORT UFolderTemporaries
{
public:
    // Calls visit with the folder's descriptor and each such name (the
    // caller decides what the name is and looks at the entry itself). False
    // when the folder cannot be opened.
    static bool ForEach(const std::string& folder, const std::function<void(int dirFd, const char* name)>& visit);

    // The start of the temporary names a save gives beside a target whose
    // own temporary name would pass the path limit: such names are the
    // folder's, not the target's, so they carry the writer's mark ("~" and
    // hex digits alone may be a user's own file). The file layer takes such
    // a name (it refuses a leading dot), and the mark is short: with one
    // digit the name fits wherever a target name of 5 bytes does.
    static constexpr const char kFolderMark[] = "zuf~";
    // The most hex digits after the mark: fewer where the path limit leaves
    // room for fewer.
    static constexpr std::size_t kMaxMarkedDigits = 8;
    // The mark followed by 1 to kMaxMarkedDigits lower-case hex digits.
    static bool IsMarkedName(const char* name);
};
