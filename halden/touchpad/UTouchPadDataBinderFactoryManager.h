#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadDataBinderFactoryCreator;

// The one place an application installs the creator of its data-binder
// factories. The manager owns the creator: installing another destroys the
// previous one, the process's end destroys the last.
class HALDEN_EXPORT UTouchPadDataBinderFactoryManager
{
public:
    static UTouchPadDataBinderFactoryManager* Instance();
    static UTouchPadDataBinderFactoryManager* mInstance;

    UTouchPadDataBinderFactoryManager(const UTouchPadDataBinderFactoryManager&) = delete;
    UTouchPadDataBinderFactoryManager& operator=(const UTouchPadDataBinderFactoryManager&) = delete;

    // Ownership passes; null uninstalls (and destroys) the current one.
    void SetFactoryCreator(UAbstractTouchPadDataBinderFactoryCreator* creator);
    UAbstractTouchPadDataBinderFactoryCreator* GetFactoryCreator() const { return m_pFactoryCreator; }

private:
    UTouchPadDataBinderFactoryManager() = default;
    ~UTouchPadDataBinderFactoryManager();

    UAbstractTouchPadDataBinderFactoryCreator* m_pFactoryCreator = nullptr;
};
