#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The user's text for a file error code. One process-wide text function is
// registered during start-up (normally FileErrInfo below) and asked by the
// file dialogs and other pages that received a code.
class ZUF_BASE_EXPORT UFileErrInfo
{
public:
    using ErrInfoFunc = const char* (*)(int32_t code);

    struct FILE_ERRINFO
    {
        int32_t code;
        const char* message;
    };

    virtual ~UFileErrInfo();

    // Stores the function, replacing any earlier one. Not locked: it is set
    // once during start-up, before other threads ask for texts.
    static void RegisterErrInfoFunc(ErrInfoFunc func);
    // The registered function's text for the code; null when none is
    // registered.
    static const char* GetFileErrorInfo(int32_t code);

    static constexpr int kListSize = 100;
    static const FILE_ERRINFO m_ErrorList[kListSize];

private:
    static void UnRegisterErrInfoFunc();

    static ErrInfoFunc m_errinfofunc;
};

extern "C" {
// The framework's own text function: the translated message of the code,
// "Failed" (translated) for a code without an entry.
ZUF_BASE_EXPORT const char* FileErrInfo(int32_t code);
}
