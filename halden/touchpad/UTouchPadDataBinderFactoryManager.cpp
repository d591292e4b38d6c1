#include "UTouchPadDataBinderFactoryManager.h"

#include "UAbstractTouchPadDataBinderFactoryCreator.h"

UTouchPadDataBinderFactoryManager* UTouchPadDataBinderFactoryManager::mInstance = nullptr;

UTouchPadDataBinderFactoryManager* UTouchPadDataBinderFactoryManager::Instance()
{
    // Made once, thread-safely; destroyed at exit with its creator.
    static UTouchPadDataBinderFactoryManager manager;
    mInstance = &manager;
    return &manager;
}

UTouchPadDataBinderFactoryManager::~UTouchPadDataBinderFactoryManager()
{
    delete m_pFactoryCreator;
    m_pFactoryCreator = nullptr;
    mInstance = nullptr;
}

void UTouchPadDataBinderFactoryManager::SetFactoryCreator(UAbstractTouchPadDataBinderFactoryCreator* creator)
{
    // Installing the held creator again must not destroy it.
    if (creator == m_pFactoryCreator)
        return;
    delete m_pFactoryCreator;
    m_pFactoryCreator = creator;
}
