/*
 * Turns a stored row into a plain record: the value text is read as a double, which is then cut to
 * an int, and the exam's number and time are added.
 */
#include "UMeasItemData.h"

#include "UDateTime.h"
#include "UMeasDBData.h"
#include "UMeasDecimalText.h"

#include <cmath>
#include <limits>

namespace
{
constexpr std::int64_t kMSecondsPerDay = 86400000;

std::int32_t Truncated(double f_value)
{
    const double f_whole = std::trunc(f_value);
    // Casting a double outside the int range is undefined, so the limits are tested first: 3e9
    // gives 2147483647, while -2.9 simply gives -2.
    if (f_whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (f_whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f_whole);
}
} // namespace

// m_nValue is computed from m_fValue, so the class has to keep declaring m_fValue first.
UMeasItemData::UMeasItemData(const UMeasDBData& row, std::int32_t n_exam_no, std::int64_t n_time, bool b_with_text)
    : m_nExamNo(n_exam_no), m_nUnit(row.GetUnit()), m_fValue(UMeasDecimalText::Read(row.GetValueStr().c_str())),
      m_nSequence(row.GetIndex()), m_nTime(n_time), m_nValue(Truncated(m_fValue))
{
    if (b_with_text)
        m_strValue = row.GetValueStr();
}

std::int64_t UMeasItemData::ExamTime(const UDateTime& exam_time)
{
    // Widened before the product, which would overflow 32 bits.
    return static_cast<std::int64_t>(exam_time.Date().GetJulian()) * kMSecondsPerDay + exam_time.Time().GetMSecond();
}
