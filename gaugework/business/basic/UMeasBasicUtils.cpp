/*
 * Converts between measurement values and text: float lists in a counted, comma-separated form,
 * item names, trimmed text, hip type names and dates, and finds the scan mode several values
 * share. The functions are static and keep no state between calls. The writer and the reader of
 * float lists use the same two separators, so a change to one must be made for both.
 */
#include "UMeasBasicUtils.h"

#include "DBUtf8Convert.h"
#include "UDate.h"
#include "UException.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{
constexpr char kCountEnd = ':';
constexpr char kValueEnd = ',';
constexpr const char* kBlanks = " \t\n\v\f\r";

// One number that fills the whole token.
bool ReadFloat(std::string_view token, float& value)
{
    // strtof consumes nothing of an empty token, so end would equal the end of the copy and the
    // token would pass as 0. With this test "2:1,,3" fails at its second token.
    if (token.empty())
        return false;
    // strtof needs a terminated text: read a copy, never the stored text.
    const std::string copy(token);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && errno != ERANGE;
}
} // namespace

bool UMeasBasicUtils::GetFloatArrFromStr(const char* text, std::vector<float>& values)
{
    values.clear();
    if (text == nullptr)
        return false;
    return GetFloatArrFromStr(std::string(text), values);
}

bool UMeasBasicUtils::GetFloatArrFromStr(const std::string& text, std::vector<float>& values)
{
    values.clear();
    const std::string_view all(text);
    const size_t colon = all.find(kCountEnd);
    if (colon == std::string_view::npos || colon == 0)
        return false;
    // The count: decimal digits only, saturating instead of overflowing,
    // since it only bounds the values the text really holds.
    size_t count = 0;
    for (char c : all.substr(0, colon))
    {
        if (c < '0' || c > '9')
            return false;
        // Once saturated, the count stays at SIZE_MAX whatever digits follow.
        count = count > (SIZE_MAX - 9) / 10 ? SIZE_MAX : count * 10 + static_cast<size_t>(c - '0');
    }
    // Values gather in a local list, so a bad token halfway leaves the caller's list empty, not
    // partly filled.
    std::vector<float> read;
    std::string_view rest = all.substr(colon + 1);
    // "3:1.5,2.5," gives two values: after the last comma the rest is empty, which ends the loop
    // before a blank token could fail.
    while (read.size() < count && !rest.empty())
    {
        const size_t comma = rest.find(kValueEnd);
        const std::string_view token = rest.substr(0, comma);
        float value = 0.0f;
        if (!ReadFloat(token, value))
            return false;
        read.push_back(value);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    values.swap(read);
    return true;
}

void UMeasBasicUtils::ConvertFloatArrToString(const std::vector<float>& values, std::string& text)
{
    text = std::to_string(values.size());
    text += kCountEnd;
    // The longest finite float takes 48 characters here: sign, 39 digits, point and seven
    // decimals.
    char number[64];
    for (float value : values)
    {
        std::snprintf(number, sizeof number, "%.7f", static_cast<double>(value));
        text += number;
        text += kValueEnd;
    }
}

std::string UMeasBasicUtils::TrimCustomMark(const char* p_item_name)
{
    ZUF_ASSERT(p_item_name);
    if (p_item_name == nullptr)
        return std::string();
    std::string name(p_item_name);
    // A lone "*" stays as the name, and only one mark is removed: "AC**" becomes "AC*".
    if (name.size() > 1 && name.back() == '*')
        name.pop_back();
    return name;
}

std::string UMeasBasicUtils::GetTrimedString(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

void UMeasBasicUtils::ConvertToUTF8Str(std::string& text) { text = ConvertToUTF8(text); }

std::string UMeasBasicUtils::GetHipTypeString(int hipType)
{
    static const char* const kNames[] = {"Ia", "Ib", "IIa", "IIa(+)", "IIa(-)", "IIb", "IIc", "D", "III or IV"};
    if (hipType < 1 || hipType > 9)
        return std::string();
    return kNames[hipType - 1];
}

void UMeasBasicUtils::GetDateStrByInt64(std::string& text, int64_t milliseconds)
{
    text.clear();
    constexpr int64_t kDay = 86400000;
    // Negative values must be refused before dividing: -1 / kDay truncates to 0 and would pass as
    // day 0. The upper bound keeps the cast to int from losing bits.
    if (milliseconds < 0 || milliseconds / kDay > INT32_MAX)
        return;
    const UDate date(static_cast<int>(milliseconds / kDay));
    if (!date.IsValid())
        return;
    char out[16];
    std::snprintf(out, sizeof out, "%04d%02d%02d", date.Year(), date.Month(), date.Day());
    text = out;
}

int UMeasBasicUtils::GetFinalCalcScanMode_V2(const std::vector<int>& scanModes)
{
    int mode = -1;
    for (int m : scanModes)
    {
        if (m == -1)
            continue;
        // Two different known modes settle the answer at once: {-1, 2, 2} gives 2, {2, 3} gives
        // -1.
        if (mode != -1 && m != mode)
            return -1;
        mode = m;
    }
    return mode;
}
