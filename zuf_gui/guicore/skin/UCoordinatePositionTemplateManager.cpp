/*
 * Owns the templates in two places: raw pointers in mTemplates for lookup, and unique pointers in
 * mReplaced for those displaced by a later registration.
 */
#include "UCoordinatePositionTemplateManager.h"

#include "UCoordinatePositionTemplate.h"

UCoordinatePositionTemplateManager* UCoordinatePositionTemplateManager::Instance()
{
    static UCoordinatePositionTemplateManager s_manager;
    return &s_manager;
}

UCoordinatePositionTemplateManager::~UCoordinatePositionTemplateManager()
{
    ResetForTesting();
}

void UCoordinatePositionTemplateManager::ResetForTesting()
{
    // The map holds raw pointers and needs explicit deletes; mReplaced frees its own.
    for (auto& entry : mTemplates)
        delete entry.second;
    mTemplates.clear();
    mReplaced.clear();
}

void UCoordinatePositionTemplateManager::RegisterTemplate(const char* fileName)
{
    auto fresh = std::make_unique<UCoordinatePositionTemplate>();
    if (!fresh->ParseFile(fileName))
        return;
    // The name is known only after parsing. A new name gets a null slot here, so a non-null one
    // holds an earlier template.
    UCoordinatePositionTemplate*& slot = mTemplates[fresh->GetName()];
    if (slot != nullptr)
        mReplaced.emplace_back(slot);
    slot = fresh.release();
}

UCoordinatePositionTemplate* UCoordinatePositionTemplateManager::GetTemplate(UString& name)
{
    const auto it = mTemplates.find(name);
    return it != mTemplates.end() ? it->second : nullptr;
}
