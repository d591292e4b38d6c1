#pragma once

#include "FrameRange.h"
#include "UResultClaim.h"
#include "UVaveDcmFileRecord.h"
#include "UVaveExclusiveFrames.h"
#include "UVaveFrameCoding.h"
#include "UVaveFrameSegment.h"
#include "UVaveLoopColourVerdict.h"
#include "UVavePrivateInfo.h"
#include "UVaveRgbChunk.h"
#include "URegionDcmFormat.h"

#include <QPolygon>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UDataTree;
class UDcm2RgbUtil;
class UFile;
class UExamFilesInfo;
class UExamNodeData;
class UPatientArchives;
class UVaveDcmPlayerController;
class UVaveRgbFrameReader;
class UVaveGlobalROIStudy;
class UVaveLocalROIStudy;
class UVaveWholeTICStudy;

// The open exam of the contrast program: its DICOM files and their times,
// the frame timeline (files in time order, gaps between them), the RGB frame
// geometry and regions, the private image information, the conversion of the
// frames and the frame table readers use, and the user interface's switches
// and progress bookkeeping. One per process, created on first use.
//
// Used on the main thread; the frame table, the geometry and the private
// information do not change once the files are loaded, and other threads
// read them through frame readers.
class UVaveExamDataMng
{
public:
    static constexpr int32_t kFramesPerChunk = 100;
    static constexpr int32_t kMaxGapFrames = 10000;

    static UVaveExamDataMng* GetInstance();

    // For tests: waits for the conversion to end, then forgets the exam and
    // starts over as a new manager (the temporary folder root read again),
    // with an engine behind it as at the first start.
    void ResetForTesting();

    void SetExamPath(const QString& path) { m_strExamPath = path; }
    const QString& GetExamPath() const { return m_strExamPath; }

    void OpenExam(const std::vector<std::string>& paths);
    // Loads the exam's files and queues their conversion. A file whose
    // bytes do not make a loop of the exam is left out; one that the
    // machine would not open or read (or the conversion's thread, not had)
    // opens nothing of the exam: it then has no file and no frame, and
    // GetOpeningFailure says which file and why.
    void LoadDcmFiles(const std::vector<std::string>& paths);
    void LoadDcmFile(const std::string& path);
    // False when the file makes no loop of the exam; `machineFailure`, when
    // given, receives the call and the system's words where the machine
    // refused to open or read it (empty where its bytes failed it).
    bool OpenDcmFile(const std::string& path, UVaveDcmFileRecord& record, std::string* machineFailure = nullptr);
    // Why the exam is not open whole although its files are sound: the
    // file the machine would not open or read ("<file> could not be read:
    // pread: Input/output error"), the conversion's thread not had, or the
    // conversion's GetFailure (frames that will not come). Empty when
    // nothing of the kind happened.
    std::string GetOpeningFailure() const;
    // Loads the DICOM file of a result record ("<X>-RESULT_<n>.CER" names
    // "<X>.DCM") and takes its save index; false when the file's own name
    // holds no "-RESULT_".
    bool LoadResultSource(const std::string& path);

    // A new reader over the frame table; the caller owns it.
    UVaveRgbFrameReader* CreateRgbFrameReader();
    // The region list moved so that the first region starts at (0, 0).
    std::vector<URegionDcmFormat> GetRegionList();
    // Whether the contrast image, the exam's first region, is drawn in
    // colour, told by the earliest file's frames with what its coding can
    // make of a grey image (UVaveLoopColourVerdict, with the exam's colour
    // map: its maker's, else the program's default). Made at the first call
    // (frame 0 waited for); each call goes on with the frames converted
    // since. kDecided with the verdict (kColour, kGrey, or kUnsure when no
    // frame tells), kWaiting while frames still to be converted may tell,
    // kNoFrame (verdict untouched) when frame 0 or the regions are missing.
    UVaveLoopColourVerdict::Progress JudgeLoopColour(CentreColour& verdict);
    // Called on the conversion's threads whenever frames have been
    // converted, or a file's conversion has ended (UDcm2RgbUtil); none for
    // an empty function, no call running once it returns.
    void SetConversionListener(std::function<void()> listener);
    // How the earliest file's first frame was coded.
    const UVaveFrameCoding& GetFrameCoding() const { return m_FrameCoding; }

    UVaveExclusiveFrames AddExclusiveFrames(int32_t begin, int32_t end);
    void RemoveExclusiveFrames(int32_t segmentId);
    const std::vector<UVaveExclusiveFrames>& GetExclusiveFrames() const { return m_ExclusiveFrames; }
    // The frames every analysis leaves out: the excluded segments in stored
    // order, then the gaps of the timeline.
    std::vector<FrameRange> GetExcludedFrameRanges() const;

    // The whole-image study, made on the first call when the exam has
    // frames; null otherwise.
    UVaveWholeTICStudy* GetWholeTicStudy();
    // The whole-loop study if one was made (none is made here).
    const UVaveWholeTICStudy* FindWholeTicStudy() const { return m_pWholeTicStudy.get(); }
    // The loop's player, made (without a Qt parent) on the first call when
    // the exam has frames; null otherwise. The player view binds it to the
    // exam.
    UVaveDcmPlayerController* GetPlayerController();

    // Replace the global study (the old one deleted) by a trace or by a
    // rectangle or ellipse; smoothing level -1 takes the exam's level.
    UVaveGlobalROIStudy* CreateGlobalStudy(int32_t baseFrame, const QRect& rect, const QPolygon& polygon,
                                           int32_t smoothLevel);
    UVaveGlobalROIStudy* CreateGlobalStudy(int32_t baseFrame, const QRect& rect, int32_t shapeType,
                                           int32_t smoothLevel);
    UVaveGlobalROIStudy* GetGlobalStudy() const { return m_pGlobalStudy.get(); }

    // A new local study of a free index 1 to 12; null (nothing made) for
    // another index or one in use.
    UVaveLocalROIStudy* AddLocalStudy(const QPolygonF& polygon, const QPolygonF& shellPolygon, int32_t index,
                                      int32_t shellLevel);
    UVaveLocalROIStudy* AddLocalStudy(const QPolygonF& polygon, int32_t index);
    UVaveLocalROIStudy* AddLocalStudy(const QRectF& rect, const QRectF& shellRect, int32_t shapeType, int32_t index,
                                      int32_t shellLevel);
    UVaveLocalROIStudy* AddLocalStudy(const QRectF& rect, int32_t shapeType, int32_t index);
    UVaveLocalROIStudy* FindLocalStudy(int32_t index) const;
    // The smallest index of 1 to 12 no local study has; -1 when all are used.
    int32_t GetFreeLocalRoiIndex() const;
    // Drops the study's results from the engine and deletes it; false when
    // no study has the index.
    bool RemoveLocalStudy(int32_t index);
    void ClearLocalStudies();
    // Only with a global study: the local studies and the global one go.
    void DeleteStudies();
    size_t GetLocalStudyCount() const { return m_LocalStudies.size(); }
    UVaveLocalROIStudy* GetLocalStudyAt(size_t i) const { return m_LocalStudies[i].get(); }

    static constexpr int32_t kMaxLocalRois = 12;

    void SetSmoothLevel(int32_t level) { m_nSmoothLevel = level; }
    int32_t GetSmoothLevel() const { return m_nSmoothLevel; }
    // Only with a global study: one pass expected, the level kept as the
    // default, and the study re-smoothed.
    void ChangeSmoothLevel(int32_t level);
    // The global study's parameter group; empty without one.
    std::string GetCurGroupName() const;
    void SetCurGroupName(const std::string& name);

    // Excluding or including frames makes every local study compute again
    // when next asked.
    UVaveExclusiveFrames ExcludeFrames(int32_t begin, int32_t end);
    void IncludeFrames(int32_t segmentId);
    void InvalidateLocalStudies();

    void SetExpectedPasses(int32_t n);
    void AddFinishedPass() { ++m_nFinishedPasses; }
    bool AllPassesFinished() const { return m_nFinishedPasses == m_nExpectedPasses; }
    int32_t GetExpectedPasses() const { return m_nExpectedPasses; }
    int32_t GetFinishedPasses() const { return m_nFinishedPasses; }
    // The analysis's progress total and progress reached, and the progress
    // over all expected passes: (done + total x finished) / expected.
    float GetAnalyseTotal() const;
    float GetAnalyseDone() const;
    float GetProgress() const;

    // The frames the region fits analyse (the analysis's range).
    void SetFitStartPage(int32_t frame);
    void SetFitEndPage(int32_t frame);
    int32_t GetFitStartPage() const;
    int32_t GetFitEndPage() const;

    void SetTrackingEnabled(bool enabled) { m_bTracking = enabled; }
    bool IsTrackingEnabled() const { return m_bTracking; }
    void SetPageOpened(bool opened) { m_bPageOpened = opened; }
    bool IsPageOpened() const { return m_bPageOpened; }
    void SetProbeOnLeft(bool left) { m_bContrastOnLeft = left; }
    bool IsProbeOnLeft() const { return m_bContrastOnLeft; }

    const std::vector<UVaveFrameSegment>& GetTimeline() const { return m_Timeline; }
    const std::vector<UVaveRgbChunk>& GetFrameTable() const { return m_FrameTable; }
    UDcm2RgbUtil* GetConversion() const { return m_pConversion.get(); }
    const std::string& GetTempRoot() const { return m_strTempRoot; }
    const std::vector<std::string>& GetDcmFileList() const { return m_DcmFiles; }
    const std::vector<int64_t>& GetAcquisitionTimes() const { return m_AcquisitionTimes; }
    int32_t GetFrameWidth() const { return m_nFrameWidth; }
    int32_t GetFrameHeight() const { return m_nFrameHeight; }
    uint32_t GetImageColumns() const { return m_nImageColumns; }
    uint32_t GetImageRows() const { return m_nImageRows; }
    int32_t GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int32_t GetFrameRate() const { return m_nFrameRate; }
    int32_t GetFrameCount() const { return m_nFrameCount; }
    int32_t GetTotalFrames() const { return m_nTotalFrames; }
    const std::vector<URegionDcmFormat>& GetAbsoluteRegionList() const { return m_Regions; }
    const UVavePrivateInfo& GetPrivateInfo() const { return m_PrivateInfo; }
    int32_t GetConversionMode() const { return m_nConversionMode; }
    const std::string& GetModelName() const { return m_strModelName; }
    std::vector<QString>& GetShellLabels() { return m_ShellLabels; }
    bool IsResultsOpened() const { return m_bResultsOpened; }
    // Once the window has shown the restored results.
    void ClearResultsOpened() { m_bResultsOpened = false; }
    int32_t GetSaveIndex() const { return m_nSaveIndex; }
    void SetSaveIndex(int32_t index) { m_nSaveIndex = index; }

    // Saves the analysis as the exam's result pair (tree and raw-data file,
    // named after the exam path's ending); `name` receives the result
    // folder's name for ".dcm" and ".CER" exams. False for another ending
    // or when an element or a file could not be written; the stored pair is
    // then the previous one.
    bool SaveResults(QString& name);
    // The window's part of the first save of a ".dcm" exam is done (the
    // result registered): the result is whole, and a save of another run no
    // longer takes its number as one whose save was cut off. Until then the
    // claim is held for as long as the manager lives.
    void CompleteResultClaim() { m_ResultClaim.Complete(); }
    // Restores the studies, excluded segments and fitted range of the saved
    // pair of a ".joint", ".vave" or ".CER" exam; true also when there is no
    // tree yet. The results-opened flag receives the result (unchanged when
    // no raw-data file opens).
    bool OpenResults();
    // Adds "USImage" (the DICOM files, their times, the excluded segments).
    bool WriteDcmFilesInfo(UDataTree* root, UFile* raw);
    // Reads "USImage": the excluded segments are appended; the file list is
    // only checked.
    bool ReadDcmFilesInfo(const UDataTree* usImage, UFile* raw);
    // The pair's names inside a result folder.
    static void MakeResultFileNames(const std::string& folder, std::string& treePath, std::string& rawPath);
    // The pair of a joint (or ".vave") exam path D/B.x: D/B.vave and
    // D/B/VaveAnalyzeResult.bin; false without a folder part.
    bool MakeJointResultFileNames(std::string& treePath, std::string& rawPath) const;
    static bool MakeJointResultFileNames(const std::string& examPath, std::string& treePath, std::string& rawPath);
    // Sets the contrast-on-left flag from "VAVE/VAVE_Position" of the exam
    // folder's BasicInfo.txt ("Right" clears it, "Left" sets it).
    void ReadVavePosition();

    // Records several files analysed together as one joint exam file (see
    // UVaveJointExamFile); the record, also saved in the archive when
    // everything succeeded.
    UExamFilesInfo& GetExamFilesInfo(UExamFilesInfo& record, const UExamNodeData& node, const QString& resultName);
    // Saves a result's record in the host patient archive.
    bool SaveExamFile(UExamFilesInfo& record);
    // The host patient archive (the application's); tests give their own,
    // null goes back to the application's.
    static UPatientArchives* GetHostArchive();
    static void SetHostArchiveForTesting(UPatientArchives* archive);

    UVaveExamDataMng(const UVaveExamDataMng&) = delete;
    UVaveExamDataMng& operator=(const UVaveExamDataMng&) = delete;

private:
    UVaveExamDataMng();
    ~UVaveExamDataMng();

    // The timeline of the records (in time order); false when it or a time
    // offset would pass INT32_MAX.
    bool BuildTimeline(const std::vector<UVaveDcmFileRecord>& records);
    void BuildFrameTable(const std::vector<UVaveDcmFileRecord>& records);
    // The opening fails for `why`: logged, kept, and nothing of the exam
    // stays open.
    void FailOpening(const std::string& why);

    std::vector<UVaveFrameSegment> m_Timeline;
    std::vector<UVaveExclusiveFrames> m_ExclusiveFrames;
    std::vector<UVaveRgbChunk> m_FrameTable;
    std::unique_ptr<UDcm2RgbUtil> m_pConversion;
    std::string m_strTempRoot;
    std::vector<std::string> m_DcmFiles;
    std::vector<int64_t> m_AcquisitionTimes;
    int32_t m_nFrameWidth = 0;
    int32_t m_nFrameHeight = 0;
    uint32_t m_nImageColumns = 0;
    uint32_t m_nImageRows = 0;
    int32_t m_nBitsPerPixel = 0;
    int32_t m_nFrameRate = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nTotalFrames = 0;
    std::vector<URegionDcmFormat> m_Regions;
    std::vector<URegionDcmFormat> m_RelativeRegions;
    bool m_bTracking = true;
    bool m_bPageOpened = true;
    bool m_bContrastOnLeft = true;
    UVavePrivateInfo m_PrivateInfo{};
    int32_t m_nConversionMode = 0;
    UVaveFrameCoding m_FrameCoding;
    std::string m_strModelName;
    std::vector<QString> m_ShellLabels;
    QString m_strExamPath;
    std::string m_strOpeningFailure;
    bool m_bResultsOpened = false;
    int32_t m_nSmoothLevel = 1;
    int32_t m_nExpectedPasses = 1;
    int32_t m_nFinishedPasses = 0;
    int32_t m_nSaveIndex = 0;
    // The save index of a ".dcm" exam, claimed at its first save and kept
    // for the process, and the hold on it until its result is whole.
    bool m_bSaveIndexFixed = false;
    int32_t m_nFixedSaveIndex = 0;
    UResultClaim m_ResultClaim;
    // Last: the studies' calculations end before anything they read goes.
    std::unique_ptr<UVaveWholeTICStudy> m_pWholeTicStudy;
    std::unique_ptr<UVaveGlobalROIStudy> m_pGlobalStudy;
    // The local studies clip to the global region: they go first.
    std::vector<std::unique_ptr<UVaveLocalROIStudy>> m_LocalStudies;
    // Its frame reader goes before the frame table it reads.
    std::unique_ptr<UVaveDcmPlayerController> m_pPlayerController;
    // The same for the colour verdict's reader.
    std::unique_ptr<UVaveLoopColourVerdict> m_pColourVerdict;
    bool m_bColourVerdictLogged = false;

    UVaveLocalROIStudy* AppendLocalStudy(int32_t index, const std::function<UVaveLocalROIStudy*()>& make);
    // The local studies read the global region while they calculate.
    void WaitForLocalStudies();
};
