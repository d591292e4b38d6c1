/*
 * Answers caption, region and save requests for the exam mode held by the dialog. The static
 * lookups take any exam mode, and the const methods pass them the stored one. Saving depends on
 * the current measurement store, which is committed before the definitions are written.
 */
#include "UMeasPresetDialogController.h"

#include "UDBMeasManage.h"
#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UMeasDataManager.h"
#include "UMeasOptionManager.h"
#include "UMeasPresetDataSaver.h"
#include "UMeasPresetInfoAccessor.h"

std::string UMeasPresetDialogController::ExamModeCaption(const UGUID& exam_mode)
{
    UExamModeDef def;
    UExamModeProvider().GetExamModeByGUID(exam_mode, def);
    return def.GetCaptionAbbr(true);
}

bool UMeasPresetDialogController::IsAppRegionUsable(const UGUID& exam_mode)
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // Without an accessor the region falls back to 0, and the option manager still decides whether
    // region 0 is usable.
    const int32_t n_region = p_accessor != nullptr ? p_accessor->GetAppRegion(exam_mode) : 0;
    return UMeasOptionManager::GetInstance()->IsAppRegionUsable(n_region);
}

std::string UMeasPresetDialogController::GetExamModeCaption() const { return ExamModeCaption(m_ExamMode); }

bool UMeasPresetDialogController::IsCurAppRegionUsable() const { return IsAppRegionUsable(m_ExamMode); }

bool UMeasPresetDialogController::SaveData()
{
    // The presets are saved with the exam's pending results committed;
    // without an exam store there is nothing consistent to save against.
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return false;
    p_store->CommitTransaction();
    return UMeasPresetDataSaver::SaveDefinitions();
}
