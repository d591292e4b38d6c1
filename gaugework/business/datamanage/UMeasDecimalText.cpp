#include "UMeasDecimalText.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The length of the run of digits at `sz`.
std::size_t Digits(const char* sz)
{
    std::size_t n = 0;
    while (IsDigit(sz[n]))
        ++n;
    return n;
}
} // namespace

double UMeasDecimalText::Read(const char* sz_text)
{
    if (sz_text == nullptr)
        return 0.0;
    std::size_t n = 0;
    if (sz_text[n] == '+' || sz_text[n] == '-')
        ++n;
    const std::size_t n_int = Digits(sz_text + n);
    n += n_int;
    std::size_t n_frac = 0;
    if (sz_text[n] == '.')
    {
        n_frac = Digits(sz_text + n + 1);
        if (n_int > 0 || n_frac > 0)
            n += 1 + n_frac;
    }
    if (n_int == 0 && n_frac == 0)
        return 0.0;
    if (sz_text[n] == 'e' || sz_text[n] == 'E')
    {
        std::size_t n_exp = n + 1;
        if (sz_text[n_exp] == '+' || sz_text[n_exp] == '-')
            ++n_exp;
        const std::size_t n_exp_digits = Digits(sz_text + n_exp);
        if (n_exp_digits > 0)
            n = n_exp + n_exp_digits;
    }
    // The prefix is plain decimal text; the decimal point of the C locale is
    // the one stores are written with.
    std::string str_number(sz_text, n);
    const std::lconv* p_conv = std::localeconv();
    if (p_conv != nullptr && p_conv->decimal_point != nullptr && p_conv->decimal_point[0] != '.')
    {
        const std::size_t n_point = str_number.find('.');
        if (n_point != std::string::npos)
            str_number.replace(n_point, 1, p_conv->decimal_point);
    }
    const double f_value = std::strtod(str_number.c_str(), nullptr);
    // Past the range of a double ("1e999") is no value a store can use.
    return std::isfinite(f_value) ? f_value : 0.0;
}
