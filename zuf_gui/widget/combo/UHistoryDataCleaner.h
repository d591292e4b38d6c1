#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

#include <string>

// The type-ahead prefix of a combo box and the timer that drops it once no
// key has come for a while, so that the next key starts a new search.
class ZUF_GUI_EXPORT UHistoryDataCleaner : public UInterrupt
{
public:
    UHistoryDataCleaner();
    ~UHistoryDataCleaner() override;
    UHistoryDataCleaner(const UHistoryDataCleaner&) = delete;
    UHistoryDataCleaner& operator=(const UHistoryDataCleaner&) = delete;

    // Drops the prefix.
    void Response() override;

    // Null while there is none.
    const char* GetPrefix() const { return m_bHasPrefix ? m_Prefix.c_str() : nullptr; }
    // Null drops it.
    void SetPrefix(const char* prefix);

private:
    std::string m_Prefix;
    bool m_bHasPrefix = false;
};
