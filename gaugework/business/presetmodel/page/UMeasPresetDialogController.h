#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <string>

// The data side of the measurement preset dialog: the exam mode it edits,
// its caption and region, and saving.
class GAUGEWORK_EXPORT UMeasPresetDialogController
{
public:
    static constexpr int s_nPresetServiceId = 2478;
    static constexpr int s_nMsgSavePresets = 26360;

    explicit UMeasPresetDialogController(const UGUID& exam_mode) : m_ExamMode(exam_mode) {}
    virtual ~UMeasPresetDialogController() = default;
    UMeasPresetDialogController(const UMeasPresetDialogController&) = default;
    UMeasPresetDialogController& operator=(const UMeasPresetDialogController&) = default;

    const UGUID& GetExamMode() const { return m_ExamMode; }
    // The exam mode's short caption, translated (empty for an unknown one).
    std::string GetExamModeCaption() const;
    bool IsCurAppRegionUsable() const;
    // Commits the current exam's measurement store, then has the preset
    // service save. False, with nothing written, without a current store.
    bool SaveData();

    // Shared by the page controllers of the dialog.
    static std::string ExamModeCaption(const UGUID& exam_mode);
    static bool IsAppRegionUsable(const UGUID& exam_mode);

private:
    UGUID m_ExamMode;
};
