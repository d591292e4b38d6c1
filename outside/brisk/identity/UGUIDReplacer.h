#pragma once

// Gives the identifier an image has in its file for an identifier stored
// with a measurement. The archive keeps every image under the identifier it
// was filed with, so an identifier is never replaced here.

#include "BriskExport.h"

#include "UGUID.h"

#include <string>

class BRISK_EXPORT UGUIDReplacer
{
public:
    static UGUIDReplacer* Instance();

    // Replaces id by the image's identifier in the file the key names; ids
    // the archive has filed stay as they are.
    void ReplaceID(UGUID& id, const std::string& str_key);

private:
    UGUIDReplacer() = default;
};
