#pragma once

#include "DcmInterfaceFactory.h"

#include <functional>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctypes.h>
#include <dcmtk/dcmdata/dcxfer.h>

class DcmFileFormat;

// Writes a parsed file to a path in one step: the content goes to a
// temporary file beside the path (through the write hook, when one is set),
// is synced, and only then replaces the path. A failure at any point leaves
// the path as it was.
class DcmtkFileWriter
{
public:
    enum class Layout
    {
        // The dataset alone, as a file without meta information was.
        kDatasetOnly,
        // Preamble and meta information as they are (the caller keeps them
        // right).
        kMetaAsIs,
        // Meta information that lacks its transfer syntax: DCMTK completes
        // what is missing, so that the file can be read again.
        kMetaCompleted,
    };

    // `check` (when set) is asked about the complete, synced temporary file
    // before it replaces the path; false keeps the path as it was.
    static bool Write(DcmFileFormat& file, const char* path, E_TransferSyntax xfer, E_EncodingType encoding,
                      Layout layout, const std::function<bool(const char*)>& check = {});

    static DcmInterfaceFactory::WriteHook SetHook(DcmInterfaceFactory::WriteHook hook);
    static DcmInterfaceFactory::WriteHook CurrentHook();
};
