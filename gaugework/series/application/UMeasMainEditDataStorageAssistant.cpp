#include "UMeasMainEditDataStorageAssistant.h"

#include "UTouchpadMeasSaveSpecManager.h"

UMeasMainEditDataStorageAssistant::UMeasMainEditDataStorageAssistant(UTouchpadMeasSaveSpecManager* data)
    : m_pEditData(data)
{
}

UMeasMainEditDataStorageAssistant::~UMeasMainEditDataStorageAssistant() = default;

bool UMeasMainEditDataStorageAssistant::DoSaveData(const UNewWidgetInfo&, UAppGuiAdditionalInfo&)
{
    if (m_pEditData != nullptr)
        m_pEditData->UpdateToPreset();
    return true;
}

bool UMeasMainEditDataStorageAssistant::DoCancelData()
{
    if (m_pEditData != nullptr)
        m_pEditData->UpdateUI();
    return true;
}
