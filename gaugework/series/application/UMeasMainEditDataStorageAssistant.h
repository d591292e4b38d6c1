#pragma once

#include "GaugeworkExport.h"
#include "UAbstractEditDataStorageAssistant.h"

class UTouchpadMeasSaveSpecManager;

// Saving and cancelling an edited measurement page end in its edit data.
class GAUGEWORK_EXPORT UMeasMainEditDataStorageAssistant : public UAbstractEditDataStorageAssistant
{
public:
    // The edit data is not owned; without one both only succeed.
    explicit UMeasMainEditDataStorageAssistant(UTouchpadMeasSaveSpecManager* data);
    ~UMeasMainEditDataStorageAssistant() override;

    bool DoSaveData(const UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts) override;
    bool DoCancelData() override;

private:
    UTouchpadMeasSaveSpecManager* m_pEditData;
};
