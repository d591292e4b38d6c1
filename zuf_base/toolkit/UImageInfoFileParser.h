#pragma once

#include "ZufBaseExport.h"
#include "UIniReader.h"

// Reader of the image information file: the file name of each picture the
// user interface draws, by key.
class ZUF_BASE_EXPORT UImageInfoFileParser : public UIniReader
{
public:
    UImageInfoFileParser();
    ~UImageInfoFileParser() override;

    // The file name given for `key`; empty when nothing is loaded, empty and
    // reported as "result" when the key is missing.
    UString GetImageName(const char* key);
};
