/*
 * Frees the ruler records with the controller record and keeps its result list in step with the
 * result group when a result moves.
 */
#include "UFrmControllerData.h"

#include "UFrmRulerData.h"

#include <algorithm>

UFrmControllerData::UFrmControllerData() = default;

UFrmControllerData::~UFrmControllerData()
{
    for (UFrmRulerData* p_ruler : m_vecRuler)
        delete p_ruler;
}

bool UFrmControllerData::AdjustResultIndex(int32_t n_item_id, int32_t n_index)
{
    if (!m_resultGroup.AdjustResultIndex(n_item_id, n_index))
        return false;
    if (n_index >= 0 && static_cast<std::size_t>(n_index) < m_vecResultList.size() &&
        std::find(m_vecResultList.begin(), m_vecResultList.end(), n_item_id) != m_vecResultList.end())
    {
        // Erasing shortens the list, so the insert position is capped at the new size. Moving 7 to
        // index 2 in {7, 8, 9} leaves {8, 9} and then gives {8, 9, 7}.
        m_vecResultList.erase(std::remove(m_vecResultList.begin(), m_vecResultList.end(), n_item_id),
                              m_vecResultList.end());
        m_vecResultList.insert(m_vecResultList.begin() + std::min<std::size_t>(n_index, m_vecResultList.size()),
                               n_item_id);
    }
    return true;
}
