/*
 * Carries two signed spreads inside one float and takes them apart again. Pack clamps both parts
 * and joins their bytes, Below and Above each recover one, and Convert unpacks, converts and
 * repacks.
 */
#include "UObCombinedSd.h"

#include <cmath>

namespace
{
int32_t ToSignedByte(double d_value)
{
    if (std::isnan(d_value))
        return 0;
    if (d_value >= 127.0)
        return 127;
    if (d_value <= -128.0)
        return -128;
    return static_cast<int32_t>(d_value); // toward zero
}
// The packed number as the 16-bit integer it stands for; anything that is
// no such number (NaN, out of range) reads as 0.
int32_t ToPackedInt(float f_packed)
{
    // The range test is negated because NaN fails both compares and so ends up here too.
    if (!(f_packed >= -32768.0f && f_packed <= 32767.0f))
        return 0;
    return static_cast<int32_t>(f_packed);
}
} // namespace

float UObCombinedSd::Pack(double d_below, double d_above)
{
    const int32_t n_below = ToSignedByte(d_below);
    const int32_t n_above = ToSignedByte(d_above);
    // The mask keeps a negative spread above from overwriting the high byte: 3 and -2 give 768 +
    // 254 = 1022, from which Below reads 3 and Above reads -2.
    const auto n_packed = static_cast<int16_t>(static_cast<uint16_t>((n_below << 8) | (n_above & 0xFF)));
    return static_cast<float>(n_packed);
}

int32_t UObCombinedSd::Below(float f_packed)
{
    const int32_t n_value = ToPackedInt(f_packed);
    return static_cast<int8_t>(static_cast<uint8_t>((n_value >> 8) & 0xFF));
}

int32_t UObCombinedSd::Above(float f_packed)
{
    const int32_t n_value = ToPackedInt(f_packed);
    return static_cast<int8_t>(static_cast<uint8_t>(n_value & 0xFF));
}

float UObCombinedSd::Convert(float f_packed, UnitType e_from, UnitType e_to)
{
    if (e_from == e_to || e_from <= 0)
        return f_packed;
    const double d_below = std::round(UUnitConverter::Convert(e_from, static_cast<float>(Below(f_packed)), e_to));
    const double d_above = std::round(UUnitConverter::Convert(e_from, static_cast<float>(Above(f_packed)), e_to));
    return Pack(d_below, d_above);
}
