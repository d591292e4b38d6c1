#include "URulerCalculatorFactory.h"

#include "UException.h"
#include "URulerInfo.h"
#include "URulerResultCalculator.h"

#include <array>

namespace
{
// A row joins the table when its calculator class is built; until then the
// type answers null like every type without a calculator.
constexpr std::array<URulerCalculatorFactory::Row, 0> kRows{};
} // namespace

std::span<const URulerCalculatorFactory::Row> URulerCalculatorFactory::Rows()
{
    return kRows;
}

URulerResultCalculator* URulerCalculatorFactory::CreateCalculator(URulerInfo* p_info)
{
    if (p_info == nullptr)
    {
        ZUF_ASSERT(p_info);
        return nullptr;
    }
    for (const Row& row : Rows())
    {
        if (row.nRulerType == static_cast<int32_t>(p_info->m_eRulerType))
            return row.pCreate(p_info);
    }
    ZUF_ASSERT(false);
    return nullptr;
}
