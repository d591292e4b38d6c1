/*
 * Creates, updates or removes the finder according to the change records of one image. A finder
 * change is handled first and completely; other changes merely redraw a finder that exists.
 */
#include "UScanViewFinderManager.h"

#include "UScanViewFinderBase.h"

UScanViewFinderManager::~UScanViewFinderManager()
{
    if (m_pFinder != nullptr) {
        // The finder's own destructor may leave the pattern alive, so it is destroyed first.
        m_pFinder->DestroyGraphic();
        delete m_pFinder;
    }
}

bool UScanViewFinderManager::Contains(const Changes& changes, int id)
{
    for (const UChangeRecord& record : changes)
        if (record.nId == id)
            return true;
    return false;
}

void UScanViewFinderManager::Update(bool force, const Changes& changes)
{
    if (IsFinderChanged(changes)) {
        bool show = false, active = false;
        std::string name;
        GetFinderInfo(show, name, active);
        if (show) {
            if (m_pFinder != nullptr) {
                m_pFinder->SetName(name);
                m_pFinder->SetActive(active ? 1 : 0);
                m_pFinder->Update();
            } else {
                CreateFinder();
                if (m_pFinder != nullptr)
                    m_pFinder->Update();
            }
        } else if (m_pFinder != nullptr) {
            m_pFinder->DestroyGraphic();
            delete m_pFinder;
            m_pFinder = nullptr;
        }
        // The finder is already up to date or gone, so range and geometry need no check.
        return;
    }
    // Even force does not create a finder here.
    if (m_pFinder != nullptr && (force || IsRangeChanged(changes) || IsGeometryChanged(changes)))
        m_pFinder->Update();
}
