/*
 * Implements the factories, getters and comparisons of the value kinds. The base getters answer
 * false and the kinds override those that fit them, so a caller can ask without a cast and test
 * the answer. GetUniversalValue and the array getters build on this: they look at GetType and then
 * read through the virtual members of that kind. IsSame tests the class first and the contents
 * second.
 */
#include "UMeasValue.h"

#include "UCheckListValue.h"
#include "UException.h"
#include "UOBDataValue.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies text into buffer, cut to size - 1 bytes and terminated.
bool CopyBounded(const std::string& text, char* buffer, int size)
{
    ZUF_ASSERT(buffer != nullptr && size > 0);
    if (buffer == nullptr || size <= 0)
        return false;
    // With the text "hello" and a size of 4, n is min(5, 3) = 3, and the buffer gets "hel" and a
    // zero. The check above keeps size - 1 from going negative, which the cast would turn into a
    // huge length.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

// With 5 elements and a count of 3, the first 3 are copied, count stays 3 and the answer is still
// true. A caller that needs the whole array has to compare with GetArrayLength.
template <typename T>
bool CopyArray(const T* data, int length, T* values, int& count)
{
    if (values == nullptr || count < 0)
    {
        // The report comes before count is reset, since it tests the value the caller passed.
        ZUF_ASSERT(values != nullptr && count >= 0);
        count = 0;
        return false;
    }
    const int n = std::min(count, length);
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (n > 0)
        std::memcpy(values, data, sizeof(T) * static_cast<size_t>(n));
    count = n;
    return true;
}

// Gives null for a value of another class, which lets IsSame answer false before it touches any
// field.
template <typename Kind>
const Kind* As(const UMeasValue& value)
{
    return dynamic_cast<const Kind*>(&value);
}
} // namespace

UMeasValue::~UMeasValue() = default;

UMeasValue* UMeasValue::CreateMeasValue(const UMeasValue* value)
{
    return value != nullptr ? value->Clone() : nullptr;
}

UMeasValue* UMeasValue::CreateMeasValueByType(int type)
{
    switch (type)
    {
    case MEAS_VALUE_FLOAT:
        return new UFloatMeasValue;
    case MEAS_VALUE_INT:
        return new UIntMeasValue;
    case MEAS_VALUE_STR:
        return new UStrMeasValue;
    case MEAS_VALUE_FLOAT_ARRAY:
        return new UFloatArrMeasValue;
    case MEAS_VALUE_INT_ARRAY:
        return new UIntArrMeasValue;
    case MEAS_VALUE_DATE:
        return new UDateMeasValue;
    case MEAS_VALUE_POINT:
        return new UPointMeasValue;
    case MEAS_VALUE_HR:
        return new UHRValueMeasValue;
    case MEAS_VALUE_OB:
        return new UOBDataValue;
    case MEAS_VALUE_CHECKLIST:
        return new UCheckListValue;
    case MEAS_VALUE_UNSIGNED_INT:
        return new UUnSignedIntMeasValue;
    case MEAS_VALUE_MULTI_STR:
        return new UMultiStrMeasValue;
    // Codes 9 to 12 lie between known kinds and end up here like any other unknown code.
    default:
        ZUF_ASSERT_MSG(false, "unknown measurement value kind");
        return nullptr;
    }
}

bool UMeasValue::GetFloatValue(float&) const { return false; }
bool UMeasValue::GetIntValue(int&) const { return false; }
bool UMeasValue::GetUnSignedIntValue(uint32_t&) const { return false; }
bool UMeasValue::GetDateValue(UDate&) const { return false; }
bool UMeasValue::GetPointValue(int16_t&, int16_t&) const { return false; }
bool UMeasValue::GetHRValue(int&, int16_t&) const { return false; }
bool UMeasValue::GetChecklistValue(uint32_t&) const { return false; }
bool UMeasValue::GetStrValue(char*, int) const { return false; }
int UMeasValue::GetArrayLength() const { return 0; }
const float* UMeasValue::FloatArrayData() const { return nullptr; }
const int32_t* UMeasValue::IntArrayData() const { return nullptr; }

bool UMeasValue::GetUniversalValue(UMeasUniversalValue& value) const
{
    // Reset first, so a false answer does not leave numbers from an earlier call in value.
    value = UMeasUniversalValue();
    value.nKind = GetType();
    UDate date;
    uint32_t u = 0;
    int16_t cycle = 0;
    switch (value.nKind)
    {
    case MEAS_VALUE_FLOAT:
        return GetFloatValue(value.fValue);
    case MEAS_VALUE_INT:
        return GetIntValue(value.nValue);
    case MEAS_VALUE_HR:
        // Only the rate fits into a single number; the cycle count is read and dropped.
        return GetHRValue(value.nValue, cycle);
    case MEAS_VALUE_DATE:
        GetDateValue(date);
        value.nValue = date.GetJulian();
        return true;
    case MEAS_VALUE_CHECKLIST:
        GetChecklistValue(u);
        value.nValue = static_cast<int32_t>(u);
        return true;
    case MEAS_VALUE_UNSIGNED_INT:
        GetUnSignedIntValue(u);
        // The bits are kept: 4294967295 becomes -1, and a cast back to uint32_t restores it.
        value.nValue = static_cast<int32_t>(u);
        return true;
    default:
        return false;
    }
}

bool UMeasValue::GetFloatArrayValue(float* values, int& count) const
{
    // For another kind, count keeps the capacity the caller passed, while a null array for the
    // right kind sets it to 0.
    if (GetType() != MEAS_VALUE_FLOAT_ARRAY)
        return false;
    return CopyArray(FloatArrayData(), GetArrayLength(), values, count);
}

bool UMeasValue::GetFloatArrayValue(int& count, float* values) const { return GetFloatArrayValue(values, count); }

bool UMeasValue::GetIntArrayValue(int* values, int& count) const
{
    if (GetType() != MEAS_VALUE_INT_ARRAY)
        return false;
    // The pointer cast below needs int and int32_t to have the same size; a platform where they
    // differ stops compiling here.
    static_assert(sizeof(int) == sizeof(int32_t));
    return CopyArray(reinterpret_cast<const int*>(IntArrayData()), GetArrayLength(), values, count);
}

bool UMeasValue::GetIntArrayValue(int& count, int* values) const { return GetIntArrayValue(values, count); }

bool UFloatMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UFloatMeasValue>(other);
    // The comparison is exact, without a tolerance, so a NaN differs even from its own copy.
    return o != nullptr && o->m_fValue == m_fValue;
}

bool UFloatMeasValue::GetFloatValue(float& value) const
{
    value = m_fValue;
    return true;
}

bool UIntMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UIntMeasValue>(other);
    return o != nullptr && o->m_nValue == m_nValue;
}

bool UIntMeasValue::GetIntValue(int& value) const
{
    value = m_nValue;
    return true;
}

bool UUnSignedIntMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UUnSignedIntMeasValue>(other);
    return o != nullptr && o->m_uValue == m_uValue;
}

bool UUnSignedIntMeasValue::GetUnSignedIntValue(uint32_t& value) const
{
    value = m_uValue;
    return true;
}

bool UStrMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UStrMeasValue>(other);
    return o != nullptr && o->m_sValue == m_sValue;
}

bool UStrMeasValue::GetStrValue(char* buffer, int size) const { return CopyBounded(m_sValue, buffer, size); }

bool UMultiStrMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UMultiStrMeasValue>(other);
    // Compares the lists and not the joined texts: one text with a line feed between a and b is
    // not the same as the two texts a and b.
    return o != nullptr && o->m_vTexts == m_vTexts;
}

// Line feeds go between the texts and not after the last: three texts give two feeds. An empty
// list and a list of one empty text both join to an empty string.
std::string UMultiStrMeasValue::GetJoinedText() const
{
    std::string joined;
    for (size_t i = 0; i < m_vTexts.size(); ++i)
    {
        if (i > 0)
            joined += '\n';
        joined += m_vTexts[i];
    }
    return joined;
}

bool UMultiStrMeasValue::GetStrValue(char* buffer, int size) const
{
    return CopyBounded(GetJoinedText(), buffer, size);
}

bool UFloatArrMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UFloatArrMeasValue>(other);
    return o != nullptr && o->m_vValues == m_vValues;
}

// Clearing first means that a null pointer or a count below 1 empties the value. values must not
// point into m_vValues itself, because the clear ends the life of its elements.
void UFloatArrMeasValue::SetValue(int count, const float* values)
{
    m_vValues.clear();
    if (values != nullptr && count > 0)
        m_vValues.assign(values, values + count);
}

bool UIntArrMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UIntArrMeasValue>(other);
    return o != nullptr && o->m_vValues == m_vValues;
}

void UIntArrMeasValue::SetValue(int count, const int32_t* values)
{
    m_vValues.clear();
    if (values != nullptr && count > 0)
        m_vValues.assign(values, values + count);
}

bool UDateMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UDateMeasValue>(other);
    return o != nullptr && o->m_Date.GetJulian() == m_Date.GetJulian();
}

bool UDateMeasValue::GetDateValue(UDate& value) const
{
    value = m_Date;
    return true;
}

bool UPointMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UPointMeasValue>(other);
    return o != nullptr && o->m_nX == m_nX && o->m_nY == m_nY;
}

bool UPointMeasValue::GetPointValue(int16_t& x, int16_t& y) const
{
    x = m_nX;
    y = m_nY;
    return true;
}

bool UHRValueMeasValue::IsSame(const UMeasValue& other) const
{
    const auto* o = As<UHRValueMeasValue>(other);
    // Both parts must agree: a rate of 72 over 3 cycles differs from 72 over 5.
    return o != nullptr && o->m_nRate == m_nRate && o->m_nCycle == m_nCycle;
}

bool UHRValueMeasValue::GetHRValue(int& rate, int16_t& cycle) const
{
    rate = m_nRate;
    cycle = m_nCycle;
    return true;
}
