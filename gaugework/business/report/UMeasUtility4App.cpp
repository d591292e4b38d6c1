#include "UMeasUtility4App.h"

#include "NLSTranslate.h"

#include <string>

namespace
{
std::string Translated(const char* sz_key)
{
    // The translation only reads its key.
    return NLSTranslate(const_cast<char*>(sz_key));
}

constexpr int32_t kLastMethod = 10;
} // namespace

std::string UMeasUtility4App::GetStringByMethod(int32_t n_method)
{
    static const char* const s_names[] = {"Last", "Avg", "Max", "Min"};
    if (n_method < 0 || n_method > kLastMethod)
        return std::string();
    if (n_method < 4)
        return Translated(s_names[n_method]);
    return Translated("*");
}

std::string UMeasUtility4App::GetStringByCalcMethod(int32_t n_method)
{
    if (n_method == 0)
        return "Calc after Mean";
    if (n_method == 1)
        return "Mean after Calc";
    return Translated("*");
}
