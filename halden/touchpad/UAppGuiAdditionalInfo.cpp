/*
 * Looks up the template entry among a GUI file's facts and resolves it to a loaded position
 * template.
 */
#include "UAppGuiAdditionalInfo.h"

#include "UCoordinatePositionTemplateManager.h"
#include "UGuiFileConstants.h"

UAppGuiAdditionalInfo::~UAppGuiAdditionalInfo() = default;

const char* UAppGuiAdditionalInfo::GetTemplateFileName() const
{
    // Uses find rather than indexing, so asking for a missing entry does not add an empty one.
    const auto found = m_InfoMap.find(UString(UGuiFileConstants::A_TEMPLATE));
    return found != m_InfoMap.end() ? found->second.CStr() : nullptr;
}

UCoordinatePositionTemplate* UAppGuiAdditionalInfo::GetPositionTemplate() const
{
    const char* name = GetTemplateFileName();
    if (name == nullptr)
        return nullptr;
    UString templateName(name);
    return UCoordinatePositionTemplateManager::Instance()->GetTemplate(templateName);
}
