#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadControlFactoryCreator;

// The one place an application installs the creator of its zones' control
// factories. The manager owns the creator: installing another destroys the
// previous one, the process's end destroys the last.
class HALDEN_EXPORT UTouchPadControlFactoryManager
{
public:
    static UTouchPadControlFactoryManager* Instance();
    static UTouchPadControlFactoryManager* mInstance;

    UTouchPadControlFactoryManager(const UTouchPadControlFactoryManager&) = delete;
    UTouchPadControlFactoryManager& operator=(const UTouchPadControlFactoryManager&) = delete;

    // Ownership passes; null uninstalls (and destroys) the current one.
    void SetFactoryCreator(UAbstractTouchPadControlFactoryCreator* creator);
    UAbstractTouchPadControlFactoryCreator* GetFactoryCreator() const { return m_pCreator; }

private:
    UTouchPadControlFactoryManager() = default;
    ~UTouchPadControlFactoryManager();

    UAbstractTouchPadControlFactoryCreator* m_pCreator = nullptr;
};
