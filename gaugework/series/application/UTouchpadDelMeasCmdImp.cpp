/*
 * Keeps its own copy of the item id, so the caller's string may go away before Do runs. Do passes
 * it to whichever edit data holds the fixed id then, and GetDoResult reports that outcome.
 */
#include "UTouchpadDelMeasCmdImp.h"

#include "UException.h"
#include "UTouchpadMeasSaveSpecManager.h"

UTouchpadDelMeasCmdImp::UTouchpadDelMeasCmdImp(const char* id) : m_strId(id != nullptr ? id : "") {}

UTouchpadDelMeasCmdImp::~UTouchpadDelMeasCmdImp() = default;

void UTouchpadDelMeasCmdImp::Do()
{
    auto* p_mng = dynamic_cast<UTouchpadMeasSaveSpecManager*>(
        UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA));
    if (p_mng == nullptr)
    {
        UException::Assert("mng", "", __FILE__, __LINE__);
        UException::Assert("p_mng", "", __FILE__, __LINE__);
        m_bDone = false;
        return;
    }
    m_bDone = p_mng->DeleteItem(m_strId);
}

EDITERRCODE UTouchpadDelMeasCmdImp::GetDoResult() { return m_bDone ? EDITERR_NONE : EDITERR_NO_COMMAND; }
