/*
 * Looks up the measurement edit data by its fixed id and has it save the page; when none is
 * registered, nothing is saved.
 */
#include "UTouchpadCommitMeasCmdImp.h"

#include "UException.h"
#include "UTouchpadMeasSaveSpecManager.h"

UTouchpadCommitMeasCmdImp::~UTouchpadCommitMeasCmdImp() = default;

void UTouchpadCommitMeasCmdImp::Do()
{
    auto* p_mng = dynamic_cast<UTouchpadMeasSaveSpecManager*>(
        UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA));
    if (p_mng == nullptr)
    {
        UException::Assert("mng", "", __FILE__, __LINE__);
        return;
    }
    p_mng->UpdateToPreset();
}
