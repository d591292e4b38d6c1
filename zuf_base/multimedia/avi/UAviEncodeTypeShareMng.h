#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class ULock;

// The process-wide AVI encoding type.
class ZUF_BASE_EXPORT UAviEncodeTypeShareMng
{
public:
    // Made on first use, destroyed at process exit.
    static UAviEncodeTypeShareMng* Instance();

    void SetAviEncodeType(int type);
    void GetAviEncodeType(int& type);

    // For tests: the type of a new process.
    static void ResetForTesting();

    UAviEncodeTypeShareMng(const UAviEncodeTypeShareMng&) = delete;
    UAviEncodeTypeShareMng& operator=(const UAviEncodeTypeShareMng&) = delete;

private:
    UAviEncodeTypeShareMng();

    int32_t m_nType;
    static ULock m_RW_Lock;
};
