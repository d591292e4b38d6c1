#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadPresetWidgetFactoryCreator;

// The one place an application installs its preset widget factory creator.
// The manager owns the creator: installing another destroys the previous
// one, and the process's end destroys the last. Used on the GUI thread;
// only the first creation of the instance is guarded.
class HALDEN_EXPORT UTouchPadPresetWidgetFactoryManager
{
public:
    static UTouchPadPresetWidgetFactoryManager* Instance();
    static UTouchPadPresetWidgetFactoryManager* mInstance;

    UTouchPadPresetWidgetFactoryManager(const UTouchPadPresetWidgetFactoryManager&) = delete;
    UTouchPadPresetWidgetFactoryManager& operator=(const UTouchPadPresetWidgetFactoryManager&) = delete;

    // Ownership passes; null uninstalls (and destroys) the current one.
    void SetFactoryCreator(UAbstractTouchPadPresetWidgetFactoryCreator* creator);
    UAbstractTouchPadPresetWidgetFactoryCreator* GetFactoryCreator() const { return m_pCreator; }

private:
    UTouchPadPresetWidgetFactoryManager() = default;
    ~UTouchPadPresetWidgetFactoryManager();

    UAbstractTouchPadPresetWidgetFactoryCreator* m_pCreator = nullptr;
};
