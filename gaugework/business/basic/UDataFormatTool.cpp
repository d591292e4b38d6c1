/*
 * Turns measured numbers into display text: plain values with their unit, week and day ages, fetal
 * weights and percentiles. Each formatter overwrites the caller's string and reports a value it
 * cannot show through that text, as an empty string or "?", instead of a return code. Fetal
 * weights pass through grams first, and the metric and British texts are both built from that
 * figure.
 */
#include "UDataFormatTool.h"

#include "UException.h"
#include "UStrConvertor.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace
{
constexpr UnitCategoryType kWeight = 8000;
constexpr UnitType kGram = 8001;
constexpr UnitType kOunce = 8004;
constexpr UnitType kKilogram = 8000;
constexpr UnitType kMilligram = 8002;

// Beyond this magnitude a value is the mark of "not measured".
constexpr float kNotMeasured = 1e15f;
constexpr float kZero = 1e-6f;

std::string MetricText(float grams, UnitType target)
{
    // A weight unit outside these three, such as ounces, falls back to grams, so the metric text
    // stays metric.
    const UnitType unit = (target == kGram || target == kKilogram || target == kMilligram) ? target : kGram;
    char text[64];
    UUnitConverter::GetStrForValueAndUnit(grams, kGram, unit, text, sizeof text);
    return text;
}

std::string BritishText(float grams)
{
    const float ounces = UUnitConverter::Convert(kGram, grams, kOunce);
    // Round to the shown tenth first, so 15.96 oz reads as 1 lbs 0.0 oz.
    const long tenths = std::lround(ounces * 10.0f);
    // There are 160 tenths of an ounce in a pound: 123.46 oz becomes 1235 tenths, giving 7 pounds
    // and 115 tenths, shown as 7lbs 11.5oz.
    const long pounds = tenths / 160;
    const double rest = static_cast<double>(tenths % 160) / 10.0;
    char text[64];
    std::snprintf(text, sizeof text, "%ldlbs %.1foz", pounds, rest);
    return text;
}
} // namespace

void UDataFormatTool::FormatData2String(float value, UnitType unit, int decimals, std::string& valueText,
                                        std::string& unitText)
{
    unitText = UUnitConverter::GetUnitName(unit);
    const float magnitude = std::fabs(value);
    // The order matters: the not-measured mark and near-zero values are settled before the range
    // test, so neither can come out as "?". The unit text is set in every case, even when the
    // value text is empty.
    if (magnitude >= kNotMeasured)
        valueText.clear();
    else if (magnitude <= kZero)
        valueText = "0";
    else if (!UUnitConverter::InUnitRange(value, unit))
        valueText = "?";
    else
        valueText = UStrConvertor::fToChar2(value, decimals);
}

void UDataFormatTool::FormatData2WeekDayString(int days, std::string& text)
{
    text.clear();
    // The builder takes a short, so a larger count would wrap in the cast, 65537 turning into 1.
    // Such counts leave the text empty.
    if (days < SHRT_MIN || days > SHRT_MAX)
        return;
    char out[16] = {};
    UStrConvertor::BuildWeekDay(static_cast<short>(days), out);
    text = out;
}

void UDataFormatTool::FormatEFWData2String(float value, UnitType valueUnit, int mode, UnitType targetUnit,
                                           std::string& text)
{
    text.clear();
    const bool weights =
        UUnitConverter::BelongToUnitCat(valueUnit, kWeight) && UUnitConverter::BelongToUnitCat(targetUnit, kWeight);
    ZUF_ASSERT(UUnitConverter::BelongToUnitCat(valueUnit, kWeight));
    ZUF_ASSERT(UUnitConverter::BelongToUnitCat(targetUnit, kWeight));
    // The text was cleared above, so a unit that is not a weight leaves it empty.
    if (!weights)
        return;
    const float grams = UUnitConverter::Convert(valueUnit, value, kGram);
    switch (mode)
    {
    case EFW_UNIT_METRIC:
        text = MetricText(grams, targetUnit);
        break;
    case EFW_UNIT_BRITISH:
        text = BritishText(grams);
        break;
    case EFW_UNIT_BOTH:
        text = MetricText(grams, targetUnit) + " (" + BritishText(grams) + ")";
        break;
    default:
        ZUF_ASSERT_MSG(false, "unknown fetal weight unit mode");
        break;
    }
}

void UDataFormatTool::FormatSDPercent2String(float value, int sdType, std::string& text, bool bounded)
{
    int low = 0;
    int high = 100;
    switch (sdType)
    {
    case 1:
    case 2:
    case 3:
        low = 3;
        high = 97;
        break;
    case 4:
        low = 5;
        high = 95;
        break;
    case 5:
        low = 10;
        high = 90;
        break;
    default:
        // Other types have no limits, so the value is printed as it is and the 0 and 100 set above
        // are never shown.
        bounded = false;
        break;
    }
    char out[32];
    // The limits themselves are printed as numbers: for type 4, 5 gives 5%, 4.9 gives <5% and 95.2
    // gives >95%.
    if (bounded && value < static_cast<float>(low))
        std::snprintf(out, sizeof out, "<%d%%", low);
    else if (bounded && value > static_cast<float>(high))
        std::snprintf(out, sizeof out, ">%d%%", high);
    else
        std::snprintf(out, sizeof out, "%s%%", UStrConvertor::fToChar2(value, 0).c_str());
    text = out;
}
