#pragma once

#include "HaldenExport.h"
#include "UFuncDesc.h"

#include <map>
#include <string>

// A function description bound to a zone slot: which kind of control to
// make for the function and the parameters the control description gets.
class HALDEN_EXPORT UAppDataFuncDesc : public UFuncDesc
{
public:
    using ParamMap = std::map<std::string, std::string>;

    UAppDataFuncDesc(std::string widgetType, int funcId, std::string caption, UParamToStr* formatter);
    UAppDataFuncDesc(const UAppDataFuncDesc& other) = default;
    UAppDataFuncDesc(UAppDataFuncDesc&& other) noexcept;
    UAppDataFuncDesc& operator=(const UAppDataFuncDesc& other) = default;
    UAppDataFuncDesc& operator=(UAppDataFuncDesc&& other) noexcept;
    ~UAppDataFuncDesc() override;

    std::string m_strWidgetType;
    ParamMap m_ParamMap;
};
