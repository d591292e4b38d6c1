#pragma once

#include "ZufBaseExport.h"
#include "UString.h"

class UImageInfoFileParser;

// The process-wide holder of the image information file, which the GUI
// library loads and asks for the file name of each picture it draws.
class ZUF_BASE_EXPORT UImageInfoFile
{
public:
    // Created with an empty parser on the first call (safe when several
    // threads make it at once) and kept until the process ends.
    static UImageInfoFile* GetInstance();

    UImageInfoFileParser* GetImageInfoFile();

    bool LoadIniFile(const char* path);
    UString GetImageName(const char* key);

    UImageInfoFile(const UImageInfoFile&) = delete;
    UImageInfoFile& operator=(const UImageInfoFile&) = delete;

protected:
    UImageInfoFile();
    virtual ~UImageInfoFile();

private:
    UImageInfoFileParser* m_pParser;
};
