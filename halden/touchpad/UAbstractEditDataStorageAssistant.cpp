#include "UAbstractEditDataStorageAssistant.h"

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

bool UAbstractEditDataStorageAssistant::DoCancelData()
{
    return false;
}

void UAbstractEditDataStorageAssistant::SetWidgetInfoPreprocesor(UWidgetInfoPreprocessToolBase* tool)
{
    m_pWidgetInfoPreprocesor = tool;
}
