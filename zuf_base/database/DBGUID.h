#pragma once

#include "UGUID.h"
#include "ZufBaseExport.h"

#include <string>

// Converts between a UGUID and the text that GUID columns and value pairs
// store: the 36-character upper-case 8-4-4-4-12 form.
class ZUF_BASE_EXPORT DBGUID
{
public:
    DBGUID();

    // The text form of `guid`.
    std::string GetString(const UGUID& guid);
    // The identifier read from `text`. At most 37 characters are looked at, so
    // an over-long text is reported by UGUID's parser as a wrong length
    // instead of being read past its 36th character.
    UGUID GetGUID(const std::string& text);

    std::string operator()(const UGUID& guid) { return GetString(guid); }
    UGUID operator()(const std::string& text) { return GetGUID(text); }

private:
    static constexpr std::size_t kBufferSize = 40;
    char m_szBuffer[kBufferSize];
};
