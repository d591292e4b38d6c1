#pragma once

#include "DcmInterfaceFactory.h"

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
    // With `withMeta` the preamble and the meta information are written as
    // they are (the caller keeps them right); without, the dataset alone.
    static bool Write(DcmFileFormat& file, const char* path, E_TransferSyntax xfer, E_EncodingType encoding,
                      bool withMeta);

    static DcmInterfaceFactory::WriteHook SetHook(DcmInterfaceFactory::WriteHook hook);
    static DcmInterfaceFactory::WriteHook CurrentHook();
};
