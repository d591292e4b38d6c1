#include "UMeasResult.h"

#include "UException.h"

namespace
{
template <typename T>
std::vector<T> CopyValues(const T* values, int count)
{
    ZUF_ASSERT_MSG(values != nullptr || count <= 0, "result array without values");
    if (values == nullptr || count <= 0)
        return {};
    return std::vector<T>(values, values + count);
}
} // namespace

UMeasResult::~UMeasResult() = default;

bool UMeasResult::GetFloat(float&) const { return false; }
bool UMeasResult::GetInt(int&) const { return false; }
bool UMeasResult::GetUnSignedInt(uint32_t&) const { return false; }
bool UMeasResult::GetFloatArray(std::vector<float>&) const { return false; }
bool UMeasResult::GetArray(std::vector<int32_t>&) const { return false; }
bool UMeasResult::GetDate(UDate&) const { return false; }
bool UMeasResult::GetPoint(int16_t&, int16_t&) const { return false; }
bool UMeasResult::GetHRValue(int32_t&, int16_t&) const { return false; }

bool UMeasResultFloat::GetFloat(float& value) const
{
    value = m_fValue;
    return true;
}

bool UMeasResultInt::GetInt(int& value) const
{
    value = m_nValue;
    return true;
}

bool UMeasResultUnSignedInt::GetUnSignedInt(uint32_t& value) const
{
    value = m_uValue;
    return true;
}

UMeasResultFloatArray::UMeasResultFloatArray(const float* values, int count, int32_t meaning, UnitType unit)
    : UMeasResult(meaning, unit), m_vValues(CopyValues(values, count))
{
}

bool UMeasResultFloatArray::GetFloatArray(std::vector<float>& values) const
{
    values = m_vValues;
    return true;
}

UMeasResultIntArray::UMeasResultIntArray(const int32_t* values, int count, int32_t meaning, UnitType unit)
    : UMeasResult(meaning, unit), m_vValues(CopyValues(values, count))
{
}

bool UMeasResultIntArray::GetArray(std::vector<int32_t>& values) const
{
    values = m_vValues;
    return true;
}

bool UMeasResultDate::GetDate(UDate& value) const
{
    value = m_Date;
    return true;
}

bool UMeasResultPoint::GetPoint(int16_t& x, int16_t& y) const
{
    x = m_nX;
    y = m_nY;
    return true;
}

bool UMeasResultHR::GetHRValue(int32_t& rate, int16_t& cycle) const
{
    rate = m_nRate;
    cycle = m_nCycle;
    return true;
}
