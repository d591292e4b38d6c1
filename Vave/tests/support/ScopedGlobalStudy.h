#pragma once

// An exam of one synthetic loop (48 x 100, 32 frames, two 40-pixel
// regions) opened with a fresh analysis engine, its whole-image curve and a
// global region study over a rectangle (by default (2, 2, 36, 34)) computed, for the views and
// dialogs that show the study's parametric images.

#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "VaveAnalysisSupport.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ScopedGlobalStudy
{
public:
    // Reports a failure and leaves Get() null when the study could not be
    // computed.
    explicit ScopedGlobalStudy(const QRect& region = QRect(2, 2, 36, 34)) : m_Exam(m_Temp.Path() + "/root")
    {
        const std::string loop = m_Temp.Path() + "/two.dcm";
        const bool made = vave_test::MakeLoops(
            {{loop,
              {"--rows", "48", "--columns", "100", "--frames", "32", "--frame-rate", "10", "--region",
               "2,2,42,40,0.1,0.1", "--region", "50,4,90,44,0.1,0.1"}}});
        EXPECT_TRUE(made);
        if (!made)
            return;
        m_Exam->OpenExam({loop});
        UVaveWholeTICStudy* whole = m_Exam->GetWholeTicStudy();
        if (whole == nullptr || !whole->StartCalc())
        {
            ADD_FAILURE() << "the whole-image curve did not start";
            return;
        }
        whole->WaitForCalc();
        UVaveGlobalROIStudy* study = m_Exam->CreateGlobalStudy(0, region, 0, 1);
        if (!study->StartCalc())
        {
            ADD_FAILURE() << "the global study did not start";
            return;
        }
        study->WaitForCalc();
        m_pStudy = study;
    }
    ScopedGlobalStudy(const ScopedGlobalStudy&) = delete;
    ScopedGlobalStudy& operator=(const ScopedGlobalStudy&) = delete;

    UVaveGlobalROIStudy* Get() const { return m_pStudy; }
    // Removes the study (and the exam's other results).
    void Forget()
    {
        m_Exam->ResetForTesting();
        m_pStudy = nullptr;
    }
    const std::string& Folder() const { return m_Temp.Path(); }

private:
    ScopedTempDir m_Temp;
    ScopedVaveExam m_Exam;
    vave_analysis_test::ScopedAnalysisEngine m_Engine;
    UVaveGlobalROIStudy* m_pStudy = nullptr;
};
