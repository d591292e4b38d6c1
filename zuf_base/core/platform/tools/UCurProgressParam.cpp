#include "UCurProgressParam.h"

#include <utility>

UCurProgressParam::UCurProgressParam() : UCurProgressParam(0, std::string())
{
}

UCurProgressParam::UCurProgressParam(int total, std::string unit)
    : m_strUnit(std::move(unit)), m_nCurrentValue(-1), m_nTotal(total), m_eProgressType(PROGRESS_ASKED),
      m_bContentState(true), m_bNeedItemIndexValue(false)
{
}

UCurProgressParam::UCurProgressParam(const UCurProgressParam& other) = default;
UCurProgressParam& UCurProgressParam::operator=(const UCurProgressParam& other) = default;
UCurProgressParam::~UCurProgressParam() = default;

void UCurProgressParam::SetParamText(const std::string& text)
{
    m_strParamText = text;
}

std::string UCurProgressParam::GetParamText()
{
    return m_strParamText;
}

bool UCurProgressParam::IsHaveCaption() const
{
    return !m_strParamText.empty();
}

void UCurProgressParam::SetUnit(const std::string& unit)
{
    m_strUnit = unit;
}

std::string UCurProgressParam::GetUnit()
{
    return m_strUnit;
}

void UCurProgressParam::SetCurrentValue(int value)
{
    m_nCurrentValue = value;
}

int UCurProgressParam::GetCurrentValue() const
{
    return m_nCurrentValue;
}

void UCurProgressParam::SetTotal(int total)
{
    m_nTotal = total;
}

int UCurProgressParam::GetTotal() const
{
    return m_nTotal;
}

void UCurProgressParam::SetProgressType(ProgressType type)
{
    m_eProgressType = type;
}

UCurProgressParam::ProgressType UCurProgressParam::GetProgressType()
{
    return m_eProgressType;
}

void UCurProgressParam::SetContentHide(bool flag)
{
    m_bContentState = flag;
}

bool UCurProgressParam::GetContentState()
{
    return m_bContentState;
}

void UCurProgressParam::SetItemIndexValue(std::vector<int>& values)
{
    m_vecItemIndexValue = values;
}

std::vector<int> UCurProgressParam::GetItemIndexValue()
{
    return m_vecItemIndexValue;
}

void UCurProgressParam::SetBeNeedItemIndexValue(bool need)
{
    m_bNeedItemIndexValue = need;
}

bool UCurProgressParam::GetBeNeedItemIndexValue()
{
    return m_bNeedItemIndexValue;
}
