#pragma once

// What the follow-up tests share: exams analysed and saved as the contrast
// program saves them, so that the records read real result pairs.

#include "StudyTestSupport.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"

#include <QRect>
#include <QRectF>

#include <string>
#include <vector>

namespace vave_followup_test
{
// The loop "two" analysed with a global rectangle and the given local
// rectangles (indices 1, 2, ... in order), saved under the exam path
// `examPath` with the acquisition time of the loop; the exam is forgotten
// afterwards. False when a step failed.
inline bool SaveAnalysedExam(const std::string& examPath, int regions, std::vector<std::vector<float>>* curves = nullptr)
{
    vave_study_test::OpenedLoop exam("two");
    vave_analysis_test::ScopedAnalysisEngine engine;
    UVaveWholeTICStudy* whole = exam->GetWholeTicStudy();
    if (whole == nullptr || !whole->StartCalc())
        return false;
    whole->WaitForCalc();
    UVaveGlobalROIStudy* global = exam->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 1);
    if (!global->StartCalc())
        return false;
    global->WaitForCalc();
    for (int i = 0; i < regions; ++i)
    {
        UVaveLocalROIStudy* local = exam->AddLocalStudy(QRectF(4 + (i % 4) * 8, 4 + (i / 4) * 8, 6, 6), 0, i + 1);
        if (local == nullptr || !local->StartCalc())
            return false;
        local->WaitForCalc();
        if (curves != nullptr)
        {
            int32_t n = 0;
            const float* tic = local->GetTIC(n);
            curves->emplace_back(tic, tic + n);
        }
    }
    exam->SetExamPath(QString::fromStdString(examPath));
    QString name;
    return exam->SaveResults(name);
}
} // namespace vave_followup_test
