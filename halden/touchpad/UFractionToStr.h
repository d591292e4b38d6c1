#pragma once

#include "HaldenExport.h"
#include "UParamToStr.h"

#include <cstdint>

// A value out of a fixed maximum: "value / maximum" for 0 <= value <=
// maximum, an empty text otherwise. The array holds at least 15 bytes,
// zero after the text.
class HALDEN_EXPORT UFractionToStr : public UParamToStr
{
public:
    explicit UFractionToStr(int maxValue);
    UFractionToStr(const UFractionToStr& other);
    UFractionToStr& operator=(const UFractionToStr& other);
    ~UFractionToStr() override;

    char* Execute(long long value) const override;

private:
    int32_t m_nMaxValue;
};
