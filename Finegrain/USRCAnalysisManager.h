#pragma once

#include "IFinegrainAnalysis.h"
#include "UDepthScaleTick.h"
#include "UGUID.h"
#include "UObject.h"
#include "UPoint.h"
#include "UResultClaim.h"
#include "USRCExamData.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class UExamFilesInfo;
class UFinegrainQAPostProcHolder;
class URect;
class UShape;
struct UFinegrainMapBarParam;

// The program's hub for the one exam it opens: opens the DICOM file
// (directly or through a saved result's name), loads the loop, restores the
// saved frame and smoothing level, names and creates the result folders of
// a save, hands frames to the player, relays the back end's outlines and
// depth marks to the views and starts and ends the quality analysis. It is
// also the sender of the program's messages to the back end (4194).
class USRCAnalysisManager : public UObject {
public:
    static constexpr int kChiefControllerId = 4194;
    static constexpr int kSaveToolId = 2497;
    static constexpr int kMsgSaveMeasData = 26688;
    static constexpr int kParamSmoothLevel = 4394;
    static constexpr int kParamCurFrame = 4710;
    static constexpr short kActionSet = 4;
    static constexpr short kQueryValue = 9;
    static constexpr short kQueryRange = 39;

    // The process's manager, made on first use.
    static USRCAnalysisManager* GetInstance();

    // Reads the temporary folder (location "ExamFileTempDir") now.
    USRCAnalysisManager();
    ~USRCAnalysisManager() override;

    bool Open(const std::string& path);
    // Why the last Open failed where the machine refused to write the
    // exam's files for display (a full disk, in the system's words); empty
    // when it opened, or failed for the file's own bytes.
    std::string WhyNotOpened() { return mExam.GetCineBuffer().WhyNotLoaded(); }
    bool Close();
    // Saves the measurements as a numbered result beside the exam (or into
    // the opened result); `resultName` gets the result's name. False, with
    // nothing sent and an empty name, for an opened path of neither kind or
    // a result folder that cannot be made.
    bool Save(const std::string& typedName, std::string& resultName);
    bool SaveExamFile(UExamFilesInfo& info);
    // The window's part of the first save is done (the result registered,
    // or no archive to register it in): the result is whole, and a later
    // save of another run no longer takes its number as one whose save was
    // cut off. Until then the claim is held for as long as the process runs.
    void CompleteResultClaim();

    std::uint32_t* GetFrameImage(int& width, int& height);
    std::uint32_t* GetBlendedFrameImage(int& width, int& height);
    std::uint32_t* GetOverlayFrameImage(int& width, int& height);
    int GetCurFrameIndex() const;
    // Sends the frame to the back end (4710) every time; true.
    bool SetCurFrame(int frame);
    bool IsFramePosInPlayRange() const;

    int GetSmoothLevel();
    bool GetSmoothLevelRange(int& minimum, int& maximum, int& step, std::vector<std::string>& labels);
    void SetSmoothLevel(int level);
    UGUID GetRegionId(const URect& rect) const;
    const UFinegrainMapBarParam* GetMapBars(int& count);
    const std::map<std::string, std::vector<std::string>>& GetLabelControllerData() const;

    void AddRegionShapes(const std::vector<UShape*>& shapes, const std::vector<int>& values, int kind);
    void GetRegionShapes(std::vector<std::vector<UShape*>>& shapes, std::vector<int>& values, int& kind) const;
    void AddDepthMarks(const std::vector<UDepthScaleTick>& marks);
    std::vector<std::vector<UDepthScaleTick>> GetDepthMarks() const;

    UFinegrainQAPostProcHolder* StartQualityAnalysis();
    void LeaveQualityAnalysis();

    float GetMMPerPixel() const;
    bool ProcessForVessleDistance(std::uint32_t frame, const UPoint* points, std::uint32_t count);
    bool ProcessForVessleDistanceSmooth(const UPoint* points, std::uint32_t count);
    bool ProcessForVessleDensity(std::uint32_t frame, std::uint32_t kind, const UPoint* points, std::uint32_t count);
    bool ProcessForVessleDensityRatio(std::uint32_t frame, std::uint32_t kind, std::uint32_t method,
                                      const UPoint* first, std::uint32_t firstCount, const UPoint* second,
                                      std::uint32_t secondCount);
    // The frame's stored records copied out; false, nothing written, when
    // none is stored.
    bool GetVesselDistanceResult(std::uint32_t frame, std::uint32_t& maxFwh, std::uint32_t& maxFwhPeak,
                                 int& maxFwhCurve, std::uint32_t& minFwh, std::uint32_t& minFwhPeak,
                                 int& minFwhCurve, std::uint32_t& avgFwh, std::tuple<float*, int>& curve,
                                 std::vector<std::tuple<float*, int>>& fitCurves);
    // Why the last vessel distance analysis measured no width, for the
    // user (empty when it measured one, or none was made in this quality
    // analysis); `serial` grows with every analysis.
    std::string GetDistanceProblem(std::uint32_t& serial) const;
    bool GetVesselDensityResult(std::uint32_t frame, float& density, float& second);
    bool GetVesselDensityRatioResult(std::uint32_t frame, float& densityA, float& reservedA, float& densityB,
                                     float& reservedB, float& ratio);

    int GetResultIndex() const { return m_nResultIndex; }
    const std::string& GetOpenedPath() const { return m_strOpenedPath; }
    USRCExamData& GetExam() { return mExam; }

private:
    // The DICOM file a result path names: the part before "-RESULT_" with
    // ".DCM", or the existing file whose extension differs only in case.
    static std::string DicomPathOfResult(const std::string& path, std::size_t marker);

    USRCExamData mExam;
    std::vector<std::vector<UShape*>> mRegionShapes;
    std::vector<int> mRegionValues;
    int m_nRegionKind = 0;
    std::vector<std::vector<UDepthScaleTick>> mDepthMarks;
    int m_nResultIndex = 0;
    std::string m_strOpenedPath;
    // The index the first save of the run found; every later save uses it.
    int m_nLatchedSaveIndex = 0;
    // The first save's hold on that index until its result is whole.
    UResultClaim m_ResultClaim;
};

// The ruler types of the quality-analysis measurements (unique name ->
// ruler type) from the user's "SRCEUS_Setting.ini", read once per process.
QMap<QString, int>& GetRulerTypeMap();
// Seeds the user's file from the factory copy when it has none, then reads
// its group "RulerType" into the map (0 for a value that is no number).
void LoadRulerTypes(QMap<QString, int>& map);
// Hands a copy of the map to the QA function panel (defined with the panel,
// among the widgets).
class USRVaveQAFuncPanel;
void ApplyRulerTypeMap(USRVaveQAFuncPanel* panel);
