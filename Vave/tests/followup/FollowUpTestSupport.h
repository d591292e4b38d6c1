#pragma once

// What the follow-up tests share: exams analysed and saved as the contrast
// program saves them, so that the records read real result pairs.

#include "StudyTestSupport.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"

#include "FileTestSupport.h"
#include "ModalBoxAnswer.h"
#include "ScopedVaveConfig.h"
#include "UDataTree.h"
#include "UDate.h"
#include "UVaveFUFile.h"
#include "UVaveFUManager.h"
#include "UVaveResultPair.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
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
// One region of a hand-made result pair: its index and parameter values,
// and its measured and fitted curves (without them both are the 3 values
// index, 2 and the date).
struct HandRoi
{
    int32_t index;
    std::map<int32_t, float> params;
    std::vector<float> tic = {};
    std::vector<float> fit = {};
};

// The saved date-time stamp of the day at 10 o'clock.
inline int64_t DayStamp(int year, int month, int day)
{
    return int64_t(UDate(year, month, day).GetJulian()) * 86400000 + 36000000;
}

// A result pair for the exam path through the pair rule: one file of the
// date and the frame rate, and the regions.
inline bool WriteHandPair(const std::string& examPath, int64_t date, const std::vector<HandRoi>& rois,
                          int32_t frameRate = 10)
{
    std::string treePath, rawPath;
    UVaveFUFile(0, examPath).GetResultFilePaths(treePath, rawPath);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(rawPath).parent_path(), error);
    UVaveResultPair pair(treePath, rawPath);
    if (!pair.BeginSave())
        return false;
    UDataTree root("VaveAnalyzeResult", treePath.c_str());
    UDataTree* files = root.AddSubTree("USImage")->AddSubTree("DcmFilesInfo");
    files->AddElement("FrameRate", frameRate);
    files->AddElement("DcmFilesCount", 1);
    files->AddElement("DcmFile0", examPath);
    files->AddElement("SavedDateTime0", date);
    UDataTree* locals = root.AddSubTree("LocalROIStudy");
    locals->AddElement("LocalROICount", int32_t(rois.size()));
    for (size_t i = 0; i < rois.size(); ++i)
    {
        UDataTree* roi = locals->AddSubTree(("LocalROI" + std::to_string(i)).c_str());
        roi->AddElement("LocalRoiIndex", rois[i].index);
        std::vector<float> tic = rois[i].tic;
        std::vector<float> fit = rois[i].fit;
        if (tic.empty())
            tic = fit = {float(rois[i].index), 2.0F, float(date)};
        fit.resize(tic.size());
        roi->AddElement("ArraySize", int32_t(tic.size()));
        const int32_t bytes = int32_t(tic.size() * sizeof(float));
        roi->AddLargeRawDataElement("ArrayForTIC", tic.data(), bytes, pair.GetRawFile());
        roi->AddLargeRawDataElement("ArrayForTICFitted", fit.data(), bytes, pair.GetRawFile());
        UDataTree* params = roi->AddSubTree("ParamValuesInfo");
        params->AddElement("ParamValuesMapSize", int32_t(rois[i].params.size()));
        int32_t k = 0;
        for (const auto& [type, value] : rois[i].params)
        {
            UDataTree* e = params->AddSubTree(("ParamValuesMap" + std::to_string(k++)).c_str());
            e->AddElement("Type", type);
            e->AddElement("Value", value);
        }
    }
    return pair.CommitSave(root);
}

// A fresh follow-up manager before and after each test, and the exams of an
// exam folder of the test: Root/PATIENTDATA/P1/E2/<name>, of the patient
// folder Root/PATIENTDATA/P1.
class ComparisonTest : public testing::Test
{
protected:
    void SetUp() override { UVaveFUManager::ResetForTesting(); }
    void TearDown() override { UVaveFUManager::ResetForTesting(); }
    static UVaveFUManager* Manager() { return UVaveFUManager::GetInstance(); }
    std::string Exam(const std::string& name) const { return m_Dir.Path() + "/PATIENTDATA/P1/E2/" + name; }
    // Loads the exams of the names, indexed from 1.
    void Load(const std::vector<std::string>& names)
    {
        std::vector<int32_t> indices;
        std::vector<std::string> paths;
        for (const std::string& n : names)
        {
            indices.push_back(int32_t(indices.size() + 1));
            paths.push_back(Exam(n));
        }
        Manager()->LoadFiles(indices, paths);
    }

    ScopedTempDir m_Dir;
};

// The environment configuration with the UI_PATH location while it lives.
class ScopedUiPath : public ScopedVaveConfig
{
public:
    explicit ScopedUiPath(const std::string& uiPath) : ScopedVaveConfig("UI_PATH=" + uiPath + "\n") {}
};

// The shared answerer of modal boxes, under this namespace too.
using ::ModalBoxAnswer;
} // namespace vave_followup_test
