#pragma once

#include "HaldenExport.h"
#include "UNewWidgetInfo.h"

class UAppGuiAdditionalInfo;
class UWidgetInfoPreprocessToolBase;

// Keeps the description an editable panel is built from and goes back to
// on cancel. Storing is the application's: this base keeps the edit in
// memory only (its save answers true and stores nothing, its cancel false,
// so that the panel is rebuilt from the kept description).
class HALDEN_EXPORT UAbstractEditDataStorageAssistant
{
public:
    UAbstractEditDataStorageAssistant();
    virtual ~UAbstractEditDataStorageAssistant();
    virtual UNewWidgetInfo GetOriginalData();
    virtual void SetOriginalData(UNewWidgetInfo& description);
    virtual bool DoSaveData(const UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts);
    virtual bool DoCancelData();
    // Not owned.
    virtual void SetWidgetInfoPreprocesor(UWidgetInfoPreprocessToolBase* tool);

    UWidgetInfoPreprocessToolBase* GetWidgetInfoPreprocesor() const { return m_pWidgetInfoPreprocesor; }

protected:
    UNewWidgetInfo m_StoredWidgetInfo;
    UWidgetInfoPreprocessToolBase* m_pWidgetInfoPreprocesor = nullptr;
};
