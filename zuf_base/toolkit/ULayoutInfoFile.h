#pragma once

#include "ZufBaseExport.h"
#include "UString.h"

#include <string>

class ULayoutInfoFileParser;
class UStringArray;

// The process-wide holder of the layout information file. The program's
// start-up loads the file into it; the libraries read their layout values
// through it. The lookups answer as UIniReader's do.
class ZUF_BASE_EXPORT ULayoutInfoFile
{
public:
    // Created with an empty parser on the first call (safe when several
    // threads make it at once) and kept until the process ends.
    static ULayoutInfoFile* GetInstance();

    ULayoutInfoFileParser* GetLayoutInfoFile();

    bool LoadIniFile(const char* path);
    void ReLoadLayoutInfoFile(const UStringArray& files);
    UString GetKeyValueStr(const char* key);
    int GetKeyValue(const char* key);
    int GetKeyValue(const char* key, int defaultValue);
    std::string GetKeyValue(std::string key, std::string defaultValue);
    float GetFloatKeyValue(const char* key);
    bool InquiryKeyValueIsExist(const char* key, int& value);

    ULayoutInfoFile(const ULayoutInfoFile&) = delete;
    ULayoutInfoFile& operator=(const ULayoutInfoFile&) = delete;

protected:
    ULayoutInfoFile();
    virtual ~ULayoutInfoFile();

private:
    ULayoutInfoFileParser* m_pParser;
};
