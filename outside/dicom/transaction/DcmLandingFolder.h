#pragma once

#include "DicomExport.h"

#include <string>
#include <vector>

namespace DcmFrmDataStruct
{
// The landing folder of a storage provider as its program keeps it
// (DcmLocalConfig::pLandingFolder): asked for the folder before each object
// lands, on the association's thread, so that what is answered stored lies
// in the folder the program holds, whatever became of the folder's name
// since (the storage service and the launcher hold theirs, make it again
// when it was removed or renamed under them, and land nothing in a folder
// another program holds). Asked by one thread at a time: the storage
// provider asks under its own lock.
class DICOM_EXPORT DcmLandingFolder
{
public:
    // Where the next object lands.
    struct Place
    {
        // An open descriptor of the folder, which stays open while the
        // keeper lives, and which the folder's configured name leads to
        // now; -1 when no object may land now.
        int fd = -1;
        // Without a folder: the error comment the sender hears (refused,
        // out of resources: it may send the object again), at most 64
        // characters.
        std::string refusal;
        // Received files that came into the folder with this answer (their
        // paths in it), which may not have been announced where they lie
        // now: announced as a landed object is.
        std::vector<std::string> arrived;
    };

    virtual ~DcmLandingFolder();
    virtual Place Now() = 0;
};
} // namespace DcmFrmDataStruct
