#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UStdLogPrivate;

// Predefined log events, raised by numeric id or by GUID text, optionally
// filled with one number or one text.
class ZUF_BASE_EXPORT UStdLog
{
public:
    static UStdLog* Instance();

    void Log(int32_t id);
    void Log(int32_t id, int32_t number);
    void Log(int32_t id, const char* text);
    void Log(const char* guid);
    void Log(const char* guid, int32_t number);
    void Log(const char* guid, const char* text);

private:
    UStdLog();
    ~UStdLog();
    UStdLog(const UStdLog&) = delete;
    UStdLog& operator=(const UStdLog&) = delete;

    UStdLogPrivate* m_pData;
};
