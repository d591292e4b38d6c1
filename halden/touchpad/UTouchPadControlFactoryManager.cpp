#include "UTouchPadControlFactoryManager.h"

#include "UAbstractTouchPadControlFactoryCreator.h"

UTouchPadControlFactoryManager* UTouchPadControlFactoryManager::mInstance = nullptr;

UTouchPadControlFactoryManager* UTouchPadControlFactoryManager::Instance()
{
    // Made once, thread-safely; destroyed at exit with its creator.
    static UTouchPadControlFactoryManager manager;
    mInstance = &manager;
    return &manager;
}

UTouchPadControlFactoryManager::~UTouchPadControlFactoryManager()
{
    delete m_pCreator;
    m_pCreator = nullptr;
    mInstance = nullptr;
}

void UTouchPadControlFactoryManager::SetFactoryCreator(UAbstractTouchPadControlFactoryCreator* creator)
{
    if (creator == m_pCreator)
        return;
    delete m_pCreator;
    m_pCreator = creator;
}
