#pragma once

#include "UParamToStr.h"

// "On" and "off" texts for a switch: any value other than 0 is on. The
// texts are shown translated, and are kept as pointers: the caller keeps
// them alive as long as the formatter (string literals in practice).
class ZUF_BASE_EXPORT UBoolToStr : public UParamToStr
{
public:
    // Without texts every value formats as null.
    UBoolToStr();
    UBoolToStr(const char* on, const char* off);
    UBoolToStr(const UBoolToStr& other);
    UBoolToStr& operator=(const UBoolToStr& other);
    ~UBoolToStr() override;

    char* Execute(long long value) const override;

private:
    void SetOnStr(const char* on);
    void SetOffStr(const char* off);

    const char* m_pOnStr = nullptr;
    const char* m_pOffStr = nullptr;
};
