/*
 * Carries an add request from the panel to the measurement edit data, which is looked up by its
 * fixed id only when Do runs. Both ids are copied at construction, null becoming empty, and
 * GetDoResult reports failure until a Do has succeeded.
 */
#include "UTouchpadAddMeasCmdImp.h"

#include "UException.h"
#include "UTouchpadMeasSaveSpecManager.h"
#include "UWidgetInfo.h"

UTouchpadAddMeasCmdImp::UTouchpadAddMeasCmdImp(UWidgetInfo* info, const char* study_button_id)
    : m_strStudyButtonId(study_button_id != nullptr ? study_button_id : ""),
      m_pInfo(info != nullptr ? info->Clone() : nullptr)
{
    if (info != nullptr)
        m_strItemButtonId = info->GetId();
}

UTouchpadAddMeasCmdImp::~UTouchpadAddMeasCmdImp()
{
    // The clone made by the constructor belongs to this command.
    delete m_pInfo;
    m_pInfo = nullptr;
}

void UTouchpadAddMeasCmdImp::Do()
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
    std::string str_new_id;
    m_bDone = p_mng->AddByButtonIds(m_strItemButtonId, m_strStudyButtonId, str_new_id);
}

EDITERRCODE UTouchpadAddMeasCmdImp::GetDoResult() { return m_bDone ? EDITERR_NONE : EDITERR_NO_COMMAND; }
