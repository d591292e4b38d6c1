/*
 * Turns a fetus number into a one-letter text, or null with an assertion for a number outside 1 to
 * 4.
 */
#include "UFetusIndexToStr.h"

#include "UMeasParamTextTools.h"
#include "UException.h"

#include <cstdint>
#include <string>

char* UFetusIndexToStr::Execute(long long value) const
{
    constexpr long long OB_FETUS_NUM = 4;
    const long long param = value;
    if (!(0 < param && param <= OB_FETUS_NUM))
    {
        ZUF_ASSERT(0 < param && param <= OB_FETUS_NUM);
        return nullptr;
    }
    // 64 is one below 'A', so 1 gives 'A' and 4 gives 'D'.
    const char sz_letter[2] = {static_cast<char>(param + 64), '\0'};
    return meas_param_text::NewText(sz_letter);
}
