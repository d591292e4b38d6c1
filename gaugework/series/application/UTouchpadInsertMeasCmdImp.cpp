/*
 * Copies the two ids at construction and, on Do, asks the registered edit data for the move.
 * GetDoResult and GetNewId describe the latest Do, so they are read after it.
 */
#include "UTouchpadInsertMeasCmdImp.h"

#include "UException.h"
#include "UTouchpadMeasSaveSpecManager.h"

UTouchpadInsertMeasCmdImp::UTouchpadInsertMeasCmdImp(const char* item_id, const char* position)
    : m_strItemId(item_id != nullptr ? item_id : ""), m_strPosition(position != nullptr ? position : "")
{
}

UTouchpadInsertMeasCmdImp::~UTouchpadInsertMeasCmdImp() = default;

void UTouchpadInsertMeasCmdImp::Do()
{
    m_strNewId.clear();
    auto* p_mng = dynamic_cast<UTouchpadMeasSaveSpecManager*>(
        UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA));
    if (p_mng == nullptr)
    {
        UException::Assert("mng", "", __FILE__, __LINE__);
        UException::Assert("p_mng", "", __FILE__, __LINE__);
        m_bDone = false;
        return;
    }
    m_bDone = p_mng->MoveItem(m_strItemId, m_strPosition, m_strNewId);
    // A failed move must not leave an id behind, because callers take a non-empty one as a rename.
    if (!m_bDone)
        m_strNewId.clear();
}

EDITERRCODE UTouchpadInsertMeasCmdImp::GetDoResult() { return m_bDone ? EDITERR_NONE : EDITERR_NO_COMMAND; }

std::string UTouchpadInsertMeasCmdImp::GetNewId() { return m_strNewId; }
