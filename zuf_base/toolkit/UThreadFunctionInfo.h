#pragma once

#include "UMutexLock.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>

// A process-wide registry in which worker threads may note the function
// they run, by thread id. Threads call PutInfo when they start; this system
// records nothing, so the registry stays empty.
class ZUF_BASE_EXPORT UThreadFunctionInfo
{
public:
    // The length of a function text.
    static const int DEFAULT_INFO_LEN = 128;

    // Made on the first call (safe against concurrent first calls) and
    // destroyed when the process ends.
    static UThreadFunctionInfo* Instance();

    // Records nothing and returns at once; safe from any thread.
    void PutInfo(uint32_t thread_id, const char* function_text);

    virtual ~UThreadFunctionInfo();
    UThreadFunctionInfo(const UThreadFunctionInfo&) = delete;
    UThreadFunctionInfo& operator=(const UThreadFunctionInfo&) = delete;

private:
    friend class UThreadFunctionInfoTestAccess;

    UThreadFunctionInfo();

    UMutexLock m_Lock;
    char* m_pFilePath; // room for 256 characters when made; never made here
    std::map<uint32_t, char*> m_InfoMap; // owned texts
};
