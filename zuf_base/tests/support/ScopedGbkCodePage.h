#pragma once

// The process code page is process-wide: a test that reads it, or changes it
// with SetLanguage, holds one of these. The code page is GBK, as in a new
// process, while the test starts, and GBK again once the test is over.

#include "UGlobalCharsetCodec.h"

class ScopedGbkCodePage
{
public:
    ScopedGbkCodePage() { UGlobalCharsetCodec::Instance()->ResetForTesting(); }
    ~ScopedGbkCodePage() { UGlobalCharsetCodec::Instance()->ResetForTesting(); }

    ScopedGbkCodePage(const ScopedGbkCodePage&) = delete;
    ScopedGbkCodePage& operator=(const ScopedGbkCodePage&) = delete;
};
