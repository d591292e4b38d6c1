#pragma once

#include "HaldenExport.h"
#include "UNewWidgetInfo.h"

class UAbstractPanelEditAssistant;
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
    // An editable panel's save of its edited description: saved with a copy
    // of the edit assistant's additional facts (empty ones without an
    // assistant) and, once saved, kept as the description to go back to.
    // False, keeping the old one, when the save fails.
    bool SaveEditedData(UNewWidgetInfo& description, UAbstractPanelEditAssistant* editor);
    // Not owned.
    virtual void SetWidgetInfoPreprocesor(UWidgetInfoPreprocessToolBase* tool);

    UWidgetInfoPreprocessToolBase* GetWidgetInfoPreprocesor() const { return m_pWidgetInfoPreprocesor; }

protected:
    UNewWidgetInfo m_StoredWidgetInfo;
    UWidgetInfoPreprocessToolBase* m_pWidgetInfoPreprocesor = nullptr;
};
