#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class ULock;

// The process-wide AVI encoding definition (0 high, 1 standard, 2 low),
// kept as the bit rate the base library's configuration gives it.
class ZUF_BASE_EXPORT UAviEncodeDefinitonShareMng
{
public:
    // Made on first use, destroyed at process exit.
    static UAviEncodeDefinitonShareMng* Instance();

    void SetAviEncodeDefiniton(int definition);
    void GetAviEncodeBitRate(int& bitRate);

    // For tests: the bit rate of a new process.
    static void ResetForTesting();

    UAviEncodeDefinitonShareMng(const UAviEncodeDefinitonShareMng&) = delete;
    UAviEncodeDefinitonShareMng& operator=(const UAviEncodeDefinitonShareMng&) = delete;

private:
    UAviEncodeDefinitonShareMng();

    // The configured bit rate, -1 when the key is missing; 0 and a report
    // for an unknown definition.
    int ConvertDefinitonToBitRate(int definition);

    int32_t m_nBitRate;
    static ULock m_RW_Lock;
};
