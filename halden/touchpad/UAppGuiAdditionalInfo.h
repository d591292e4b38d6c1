#pragma once

#include "HaldenExport.h"
#include "UString.h"

#include <map>

class UCoordinatePositionTemplate;

// The facts of an application GUI file about itself (its name, the
// coordinate position template its positions refer to, its version), as
// the root element's attributes carry them.
class HALDEN_EXPORT UAppGuiAdditionalInfo
{
public:
    UAppGuiAdditionalInfo() = default;
    UAppGuiAdditionalInfo(const UAppGuiAdditionalInfo&) = default;
    UAppGuiAdditionalInfo& operator=(const UAppGuiAdditionalInfo&) = default;
    virtual ~UAppGuiAdditionalInfo();

    // The "Template" entry; null without one. Valid while the entry stays.
    const char* GetTemplateFileName() const;

    // The loaded coordinate position template the "Template" entry names;
    // null without the entry or when no template of that name is loaded.
    UCoordinatePositionTemplate* GetPositionTemplate() const;

    std::map<UString, UString> m_InfoMap;
};
