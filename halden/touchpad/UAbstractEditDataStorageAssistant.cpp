/*
 * Holds one description in memory and lets SaveEditedData replace it only after the overridable
 * DoSaveData has succeeded.
 */
#include "UAbstractEditDataStorageAssistant.h"

#include "UAbstractPanelEditAssistant.h"
#include "UAppGuiAdditionalInfo.h"

UAbstractEditDataStorageAssistant::UAbstractEditDataStorageAssistant()
{
    m_StoredWidgetInfo.Init();
}

UAbstractEditDataStorageAssistant::~UAbstractEditDataStorageAssistant() = default;

UNewWidgetInfo UAbstractEditDataStorageAssistant::GetOriginalData()
{
    return m_StoredWidgetInfo;
}

void UAbstractEditDataStorageAssistant::SetOriginalData(UNewWidgetInfo& description)
{
    m_StoredWidgetInfo = description;
}

bool UAbstractEditDataStorageAssistant::DoSaveData(const UNewWidgetInfo&, UAppGuiAdditionalInfo&)
{
    return true;
}

bool UAbstractEditDataStorageAssistant::SaveEditedData(UNewWidgetInfo& description,
                                                       UAbstractPanelEditAssistant* editor)
{
    // The facts are a local object, so assigning to them in DoSaveData leaves the editor's own as
    // they were.
    UAppGuiAdditionalInfo facts = editor != nullptr ? editor->GetAppGuiAdditionalInfo() : UAppGuiAdditionalInfo();
    if (!DoSaveData(description, facts))
        return false;
    // This has to follow the save: after a failed one, GetOriginalData must still return the
    // earlier description.
    SetOriginalData(description);
    return true;
}

bool UAbstractEditDataStorageAssistant::DoCancelData()
{
    return false;
}

void UAbstractEditDataStorageAssistant::SetWidgetInfoPreprocesor(UWidgetInfoPreprocessToolBase* tool)
{
    m_pWidgetInfoPreprocesor = tool;
}
