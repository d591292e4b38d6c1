/*
 * Keeps the process-wide widget factory creator, which UTouchPadPresetWidgetInfo::Create looks up
 * afresh on each call, so a newly installed creator serves the next control built.
 */
#include "UTouchPadPresetWidgetFactoryManager.h"

#include "UAbstractTouchPadPresetWidgetFactoryCreator.h"

UTouchPadPresetWidgetFactoryManager* UTouchPadPresetWidgetFactoryManager::mInstance = nullptr;

UTouchPadPresetWidgetFactoryManager* UTouchPadPresetWidgetFactoryManager::Instance()
{
    // A function-local static: made once, thread-safely, destroyed at exit
    // together with the creator it holds.
    static UTouchPadPresetWidgetFactoryManager manager;
    mInstance = &manager;
    return &manager;
}

UTouchPadPresetWidgetFactoryManager::~UTouchPadPresetWidgetFactoryManager()
{
    delete m_pCreator;
    m_pCreator = nullptr;
    mInstance = nullptr;
}

void UTouchPadPresetWidgetFactoryManager::SetFactoryCreator(UAbstractTouchPadPresetWidgetFactoryCreator* creator)
{
    // Reinstalling the current creator has to stop here, or the delete below would leave
    // m_pCreator pointing at a destroyed object.
    if (creator == m_pCreator)
        return;
    delete m_pCreator;
    m_pCreator = creator;
}
