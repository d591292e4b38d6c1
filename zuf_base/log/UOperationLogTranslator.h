#pragma once

#include "ZufBaseExport.h"

#include <string>

class UOperationLogTranslatorPrivate;

// The texts of the operation log's event, module and function ids, read
// once from the three definition files that the base library's environment
// configuration names ("OPERATION_LOG_STANDARD_EVENT_DEFINE_PATH",
// "..._MODULE_DEFINE_PATH", "..._LOGID_DEFINE_PATH"). A file that is not
// configured or cannot be read is reported and leaves its table empty.
//
// Made on first use (safe from any thread) and read-only afterwards.
class ZUF_BASE_EXPORT UOperationLogTranslator
{
public:
    static UOperationLogTranslator* GetInstance();
    // For test programs, which run many cases in one process: drops the
    // tables, so that the next GetInstance reads the files again. No other
    // thread may use the translator meanwhile.
    static void ResetForTesting();

    // The text of an id, or "undefine!!!" when the file defines none.
    const std::string& GetEventText(int eventId) const;
    const std::string& GetModuleText(int moduleId) const;
    const std::string& GetLogIdText(int funcId) const;
    // True when the event file marks the event Ignore="yes".
    bool IsIgnoredEvent(int eventId) const;

    UOperationLogTranslator(const UOperationLogTranslator&) = delete;
    UOperationLogTranslator& operator=(const UOperationLogTranslator&) = delete;

private:
    UOperationLogTranslator();
    ~UOperationLogTranslator();

    UOperationLogTranslatorPrivate* m_pPrivate;
};
