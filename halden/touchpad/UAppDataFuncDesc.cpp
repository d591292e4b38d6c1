/*
 * Builds, moves and destroys the description that binds a function to a kind of control. A new one
 * starts with an empty parameter map.
 */
#include "UAppDataFuncDesc.h"

#include <utility>

UAppDataFuncDesc::UAppDataFuncDesc(std::string widgetType, int funcId, std::string caption, UParamToStr* formatter)
    : UFuncDesc(funcId, std::move(caption), formatter), m_strWidgetType(std::move(widgetType))
{
}

// The strings and the map are taken over, but the formatter pointer is only copied, so both
// objects point to the same formatter afterwards.
UAppDataFuncDesc::UAppDataFuncDesc(UAppDataFuncDesc&& other) noexcept
    : UFuncDesc(other.m_nId, std::move(other.m_strFuncName), other.m_pParamToStr),
      m_strWidgetType(std::move(other.m_strWidgetType)), m_ParamMap(std::move(other.m_ParamMap))
{
}

UAppDataFuncDesc& UAppDataFuncDesc::operator=(UAppDataFuncDesc&& other) noexcept
{
    if (this != &other)
    {
        m_nId = other.m_nId;
        m_strFuncName = std::move(other.m_strFuncName);
        m_pParamToStr = other.m_pParamToStr;
        m_strWidgetType = std::move(other.m_strWidgetType);
        m_ParamMap = std::move(other.m_ParamMap);
    }
    return *this;
}

UAppDataFuncDesc::~UAppDataFuncDesc() = default;
