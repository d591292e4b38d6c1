/*
 * Drives one exam from opening to saved result: Open turns a path into a DICOM file, hands its
 * regions to the back end, loads the loop and restores the saved view, and Save later picks its
 * target from that same opened path. The cine buffer inside mExam is the shared state: the frame
 * getters read it and the quality-analysis post-processor is created on its data. That
 * post-processor must therefore be destroyed before frames are replaced or released, as Open and
 * Close do first. Smoothing, frame changes and the writing of the result go out as synchronous
 * messages to numbered receivers. The ruler types at the end stand apart from the manager and have
 * their own lock.
 */
#include "USRCAnalysisManager.h"

#include "ParamValueRng.h"
#include "UBackEndSystem.h"
#include "UEnvironmentConfig.h"
#include "UFileUtil.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UImgImpFinegrainQAPostProc.h"
#include "UIniProfile.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "URect.h"
#include "USRCMeasResultFileRecord.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVelmoraAppBase.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>

namespace {
constexpr const char* kLogger = "Finegrain.manager";
constexpr const char* kResultMarker = UPatientArchiveInfo::s_szResultMarker;
constexpr const char* kResultExtension = ".SRCER";

// Compares backwards from both ends, so ".SRCER" matches the tail of "A.srcer". An empty end
// matches every text.
bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    // std::equal gets no end for the text, so without this check a shorter text would be read past
    // its beginning.
    if (text.size() < end.size())
        return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char holds for bytes above 127,
        // as in UTF-8 names.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // With equal lengths the matching tail is the whole string.
    return a.size() == b.size() && EndsWithNoCase(a, b);
}

// The path without the text after its last "." (the whole path without one).
std::string WithoutExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "/a.b/loop" comes back whole, while
    // "/a.b/loop.dcm" gives "/a.b/loop".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

// Patient data: the folder is the owner's alone. True when it exists (made
// now or before) as a folder. `withParents` makes missing parents too.
bool EnsureFolder(const std::string& folder, bool withParents = false)
{
    std::error_code error;
    // A folder that is already there is accepted as it is; its permissions are not changed.
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::string parent;
    // The comparison with the folder itself ends the recursion at a path that is its own parent. A
    // parent that could not be made is not checked here, because the mkdir below then fails and
    // reports it.
    if (withParents && UPathTool::GetParentPath(folder, parent) && parent != folder)
        EnsureFolder(parent, true);
    // The mode is given at creation, so there is no moment in which others could enter the folder.
    // The umask can take rights away from 0700 but cannot add any.
    if (::mkdir(folder.c_str(), 0700) != 0) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("USRCAnalysisManager, cannot create the folder %s",
                                                        folder.c_str()));
        return false;
    }
    return std::filesystem::is_directory(folder, error);
}

std::string Location(const char* key)
{
    // A std::string must not be built from a null pointer, so an unknown location becomes an empty
    // string. Callers that append to it then get a path starting at the root.
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? value : "";
}

// The records' reserved words are 32-bit integers that carry float32 bits
// (the post-processor keeps the region areas there).
float WordAsFloat(std::int32_t word)
{
    float value = 0.0f;
    // Copying the bytes keeps the bit pattern without breaking the aliasing rules, as a pointer
    // cast would. The word 1065353216 (0x3F800000) becomes 1.0, whereas a numeric conversion would
    // give about 1.07e9.
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

std::mutex& RulerTypeLock()
{
    // Being local to the function, the mutex is built on first use and does not depend on the
    // order in which static objects are initialized.
    static std::mutex lock;
    return lock;
}
} // namespace

USRCAnalysisManager* USRCAnalysisManager::GetInstance()
{
    // The language makes this initialization thread-safe. The object is not deleted, so its
    // destructor does not run at exit, when other singletons may already be gone.
    static USRCAnalysisManager* manager = new USRCAnalysisManager(); // lives until the process ends
    return manager;
}

USRCAnalysisManager::USRCAnalysisManager() : UObject(nullptr, 0), mExam(Location("ExamFileTempDir")) {}

USRCAnalysisManager::~USRCAnalysisManager() = default;

// Cuts the path at the marker and looks for the exam beside the result: "/e/A-RESULT_3.SRCER"
// leads to "/e/A.DCM", or to "/e/A.dcm" if that is the file present. When nothing matches, the
// upper-case name is returned all the same, and it is left to the opening to fail on it.
std::string USRCAnalysisManager::DicomPathOfResult(const std::string& path, std::size_t marker)
{
    const std::string stem = path.substr(0, marker);
    const std::string dicom = stem + ".DCM";
    std::error_code error;
    if (std::filesystem::exists(dicom, error))
        return dicom;
    // The exam's files keep the letter case the scanner gave them: take the
    // file whose extension matches without regard to case.
    std::string folder, name;
    if (!UPathTool::GetParentPath(stem, folder) || !UPathTool::GetLastItemFromPath(stem, name))
        return dicom;
    const std::string wanted = name + ".DCM";
    // If the folder cannot be opened, the error code makes this an empty range, and the default
    // name below is returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string found = entry.path().filename().string();
        // The base name must match exactly and the extension may differ in case: for "A.DCM",
        // "A.dcm" is taken but "a.dcm" is not, since that can be another exam on a case-sensitive
        // file system.
        if (found.compare(0, name.size(), name) == 0 && EqualNoCase(found, wanted))
            return stem + found.substr(name.size());
    }
    return dicom;
}

bool USRCAnalysisManager::Open(const std::string& path)
{
    // The post-processor reads the image memory that the new file replaces.
    UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc();
    // A new file starts unsaved: the numbers of the one opened before would
    // name its results.
    m_nResultIndex = 0;
    // Zero means that no number is claimed yet, so the first save of the new file claims one of
    // its own.
    m_nLatchedSaveIndex = 0;
    // A claim of the file opened before whose result never became whole is
    // left to the next save of that file.
    m_ResultClaim.Release();
    std::string dicomPath = path;
    // The file's own name tells a result: a folder above may be named like one.
    const std::size_t marker = UPatientArchiveInfo::FindResultMarker(path);
    if (marker != std::string::npos) {
        // The digits run from the end of the marker to the next dot: "A-RESULT_12.SRCER" gives 12.
        // Text that does not start with a number gives 0, the same as an unsaved exam.
        const std::size_t digits = marker + std::strlen(kResultMarker);
        const std::size_t dot = path.find('.', digits);
        if (dot != std::string::npos)
            m_nResultIndex = std::atoi(path.substr(digits, dot - digits).c_str());
        dicomPath = DicomPathOfResult(path, marker);
    }
    const bool opened = mExam.OpenDicom(dicomPath);
    // Keeps the path as it was given, not the DICOM path derived from it, because Save tells by
    // its extension whether to make a new result or to rewrite this one.
    m_strOpenedPath = path;
    if (!opened)
        return false;
    if (UBackEndSystem* backEnd = UBackEndSystem::GetInstance()) {
        const std::vector<URegionDcmFormat>& regions = mExam.GetRegions();
        // The position in the list becomes the region's index in the back end. The rectangles are
        // already relative to the leftmost and topmost region, since OpenDicom has shifted them.
        for (std::size_t i = 0; i < regions.size(); ++i)
            backEnd->AddImageParam(int(i), int(regions[i].RegionLocationMinX0), int(regions[i].RegionLocationMinY0),
                                   int(regions[i].RegionLocationMaxX1), int(regions[i].RegionLocationMaxY1));
    }
    // The loop goes first because the restore sets the frame in the cine buffer and checks the
    // saved level against its parameter pack. The restore gets the path as given, so a result
    // brings back its own view and not the one of the exam.
    const bool loaded = mExam.LoadCine();
    const bool restored = mExam.LoadParamInfo(path);
    return loaded && restored;
}

bool USRCAnalysisManager::Close()
{
    // Nothing may go on reading the frames released here.
    UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc();
    // This gives up the frames alone; the DICOM file and the opened path stay until another exam
    // is opened.
    return mExam.GetCineBuffer().ReleaseImageData();
}

// The typed name is ignored, as the result is named by its number. For "/e/A.dcm" and number 3 the
// folder is "/e/A-RESULT_3" and the file beside it "/e/A-RESULT_3.SRCER", and the caller gets
// "A-RESULT_3". The name is filled in last, so each failure leaves it empty.
bool USRCAnalysisManager::Save(const std::string&, std::string& resultName)
{
    resultName.clear();
    std::string resultPath;
    // At least five characters means that something stands before ".dcm"; a bare extension would
    // give an empty stem.
    if (m_strOpenedPath.size() >= 5 && EndsWithNoCase(m_strOpenedPath, ".dcm")) {
        const std::string stem = WithoutExtension(m_strOpenedPath);
        // The claim is made once per opened exam. A save that fails after it keeps the number, so
        // the next attempt writes to the same folder and uses up no further number.
        if (m_nLatchedSaveIndex <= 0) {
            UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
            const std::string info = stem + "/" + names->GetExamFileNameForDcmBasicInfo();
            UIniProfile ini;
            // Stays -1 when the information file cannot be loaded, and the claim is then made
            // without a counter to start from.
            int index = -1;
            if (ini.LoadFile(info.c_str()))
                ini.GetValue("SaveInfo", "SaveIndex", index);
            // The counter is raised only after a result is registered: a
            // save stopped after that left its number taken, which the
            // counter alone would give out again. The number is this save's
            // once it is claimed: another program or run saving the same
            // loop at the same moment then takes the next one, and one that
            // finds this save cut off before its result was whole takes it
            // again.
            UPatientArchives* archive = pZufApp != nullptr ? pZufApp->GetHostPatientArchive() : nullptr;
            m_nLatchedSaveIndex = names->ClaimResultFolder(stem, kResultExtension, index, archive, m_ResultClaim);
            // The value stays at or below zero here, so a later save tries the claim again.
            if (m_nLatchedSaveIndex <= 0) {
                USysLog::Instance()->Error(kLogger, UStrLogItem("USRCAnalysisManager, no result number could be "
                                                                "claimed for %s",
                                                                stem.c_str()));
                return false;
            }
        }
        m_nResultIndex = m_nLatchedSaveIndex;
        // A later save of this run writes its own result again.
        const std::string folder = stem + kResultMarker + std::to_string(m_nResultIndex);
        if (!EnsureFolder(folder))
            return false;
        resultPath = folder + kResultExtension;
    } else if (EndsWithNoCase(m_strOpenedPath, kResultExtension)) {
        // An opened result is rewritten in place under its own number, so nothing is claimed.
        resultPath = m_strOpenedPath;
        if (!EnsureFolder(WithoutExtension(m_strOpenedPath)))
            return false;
    } else {
        return false;
    }
    // The record lives on this stack frame and travels as an integer holding its address. The
    // message must stay synchronous: a receiver that used it after the return would read dead
    // memory.
    USRCMeasResultFileRecord record;
    record.path = resultPath;
    record.fileType = USRCMeasResultFileRecord::kFileTypeResult;
    // The tool answers whether the result file was written.
    if (SendSyncMessage(kSaveToolId, kMsgSaveMeasData, 0, reinterpret_cast<long long>(&record)) == 0) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("USRCAnalysisManager, the result %s was not written",
                                                        resultPath.c_str()));
        return false;
    }
    std::string last;
    UPathTool::GetLastItemFromPath(resultPath, last);
    resultName = WithoutExtension(last);
    return true;
}

void USRCAnalysisManager::CompleteResultClaim()
{
    m_ResultClaim.Complete();
}

bool USRCAnalysisManager::SaveExamFile(UExamFilesInfo& info)
{
    // Without the application object or its archive the answer is false, and nothing is stored.
    UPatientArchives* archive = pZufApp != nullptr ? pZufApp->GetHostPatientArchive() : nullptr;
    return archive != nullptr && archive->SaveExamFile(info);
}

std::uint32_t* USRCAnalysisManager::GetFrameImage(int& width, int& height)
{
    return mExam.GetCineBuffer().GetFrameImage(width, height);
}

std::uint32_t* USRCAnalysisManager::GetBlendedFrameImage(int& width, int& height)
{
    return mExam.GetCineBuffer().GetBlendedFrameImage(width, height);
}

std::uint32_t* USRCAnalysisManager::GetOverlayFrameImage(int& width, int& height)
{
    return mExam.GetCineBuffer().GetOverlayFrameImage(width, height);
}

int USRCAnalysisManager::GetCurFrameIndex() const
{
    return mExam.GetCineBuffer().GetCurFrameIndex();
}

bool USRCAnalysisManager::SetCurFrame(int frame)
{
    // The exam is moved first, so the local frame is already set when the back end hears of it.
    // Its answer is not used: the message carries the requested frame even when the buffer did not
    // change.
    mExam.SetCurFrame(frame);
    SendSyncMessage(kChiefControllerId, kParamCurFrame, kActionSet, frame);
    return true;
}

bool USRCAnalysisManager::IsFramePosInPlayRange() const
{
    int begin = 0, end = 0;
    mExam.GetCineBuffer().GetFrameRange(begin, end);
    const int current = GetCurFrameIndex();
    // Both ends count as inside: with a range of 10 to 20, frames 10 and 20 are in and 21 is out.
    return begin <= current && current <= end;
}

int USRCAnalysisManager::GetSmoothLevel()
{
    return int(SendSyncMessage(kChiefControllerId, kParamSmoothLevel, kQueryValue, 0));
}

// Asks the back end to fill a local range through its address. The first and last values are taken
// as the limits, which relies on the list being in ascending order. Labels are appended to what
// the caller passes in, and on false no output is touched.
bool USRCAnalysisManager::GetSmoothLevelRange(int& minimum, int& maximum, int& step, std::vector<std::string>& labels)
{
    ParamValueRng range;
    if (SendSyncMessage(kChiefControllerId, kParamSmoothLevel, kQueryRange, reinterpret_cast<long long>(&range)) == 0 ||
        range.mValues.empty())
        return false;
    minimum = range.mValues.front();
    maximum = range.mValues.back();
    step = 1;
    for (int value : range.mDispValues)
        labels.push_back(std::to_string(value));
    return true;
}

void USRCAnalysisManager::SetSmoothLevel(int level)
{
    SendSyncMessage(kChiefControllerId, kParamSmoothLevel, kActionSet, level);
}

UGUID USRCAnalysisManager::GetRegionId(const URect& rect) const
{
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    // An id of 0 stands for the lack of a back end.
    return backEnd != nullptr ? backEnd->FindImageParamByRect(rect) : UGUID(0);
}

const UFinegrainMapBarParam* USRCAnalysisManager::GetMapBars(int& count)
{
    const std::vector<UFinegrainMapBarParam>& bars = mExam.GetCineBuffer().GetParamPack().MapBars;
    count = int(bars.size());
    // The pointer leads into the parameter pack itself, so it must not be kept across a change of
    // that list, such as the loading of another loop.
    return bars.empty() ? nullptr : bars.data();
}

const std::map<std::string, std::vector<std::string>>& USRCAnalysisManager::GetLabelControllerData() const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::map<std::string, std::vector<std::string>> none;
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    return backEnd != nullptr ? backEnd->GetLabelControllerData() : none;
}

void USRCAnalysisManager::AddRegionShapes(const std::vector<UShape*>& shapes, const std::vector<int>& values, int kind)
{
    // The shapes of successive calls add up, one list per call, while the values and the kind are
    // those of the latest call. The raw pointers are stored and not deleted by this class.
    mRegionShapes.push_back(shapes);
    mRegionValues = values;
    m_nRegionKind = kind;
}

void USRCAnalysisManager::GetRegionShapes(std::vector<std::vector<UShape*>>& shapes, std::vector<int>& values,
                                          int& kind) const
{
    shapes = mRegionShapes;
    values = mRegionValues;
    kind = m_nRegionKind;
}

void USRCAnalysisManager::AddDepthMarks(const std::vector<UDepthScaleTick>& marks)
{
    mDepthMarks.push_back(marks);
}

std::vector<std::vector<UDepthScaleTick>> USRCAnalysisManager::GetDepthMarks() const
{
    return mDepthMarks;
}

UFinegrainQAPostProcHolder* USRCAnalysisManager::StartQualityAnalysis()
{
    UFinegrainQAPostProcHolder* holder = UFinegrainQAPostProcHolder::GetInstance();
    USRCCineBuffer& cine = mExam.GetCineBuffer();
    // The holder gets the address of the cine buffer's own parameter pack, not a copy, so a loop
    // must be loaded before this and the analysis ended before the loop is replaced.
    holder->Create(&cine.GetParamPack(), cine.GetVMInfo());
    return holder;
}

void USRCAnalysisManager::LeaveQualityAnalysis()
{
    UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc();
}

float USRCAnalysisManager::GetMMPerPixel() const
{
    return UFinegrainQAPostProcHolder::GetInstance()->GetMMPerPixel();
}

bool USRCAnalysisManager::ProcessForVessleDistance(std::uint32_t frame, const UPoint* points, std::uint32_t count)
{
    // The outcome is kept by the holder; GetVesselDistanceResult fetches it afterwards by the same
    // frame number.
    return UFinegrainQAPostProcHolder::GetInstance()->ProcessForVessleDistance(std::int32_t(frame), points,
                                                                               std::int32_t(count));
}

bool USRCAnalysisManager::ProcessForVessleDistanceSmooth(const UPoint* points, std::uint32_t count)
{
    return UFinegrainQAPostProcHolder::GetInstance()->ProcessForVessleDistanceSmooth(points, std::int32_t(count));
}

bool USRCAnalysisManager::ProcessForVessleDensity(std::uint32_t frame, std::uint32_t kind, const UPoint* points,
                                                  std::uint32_t count)
{
    return UFinegrainQAPostProcHolder::GetInstance()->ProcessForVessleDensity(std::int32_t(frame), std::int32_t(kind),
                                                                              points, std::int32_t(count));
}

bool USRCAnalysisManager::ProcessForVessleDensityRatio(std::uint32_t frame, std::uint32_t kind, std::uint32_t method,
                                                       const UPoint* first, std::uint32_t firstCount,
                                                       const UPoint* second, std::uint32_t secondCount)
{
    return UFinegrainQAPostProcHolder::GetInstance()->ProcessForVessleDensityRatio(
        std::int32_t(frame), std::int32_t(method), std::int32_t(kind), first, std::int32_t(firstCount), second,
        std::int32_t(secondCount));
}

// The numbers are copied, but the curves are handed out as pointers into the stored record, so
// they are usable only as long as that record exists. Fit curves are appended to the caller's
// list, and the curve keeps its old value when the record has none.
bool USRCAnalysisManager::GetVesselDistanceResult(std::uint32_t frame, std::uint32_t& maxFwh,
                                                  std::uint32_t& maxFwhPeak, int& maxFwhCurve, std::uint32_t& minFwh,
                                                  std::uint32_t& minFwhPeak, int& minFwhCurve, std::uint32_t& avgFwh,
                                                  std::tuple<float*, int>& curve,
                                                  std::vector<std::tuple<float*, int>>& fitCurves)
{
    const FinegrainVesselDistanceResult* r =
        UFinegrainQAPostProcHolder::GetInstance()->GetVesselDistanceResult(std::int32_t(frame));
    if (r == nullptr)
        return false;
    maxFwh = std::uint32_t(r->nMaxFwh);
    maxFwhPeak = std::uint32_t(r->nMaxFwhPeakIndex);
    maxFwhCurve = r->nMaxFwhCurveIndex;
    minFwh = std::uint32_t(r->nMinFwh);
    minFwhPeak = std::uint32_t(r->nMinFwhPeakIndex);
    minFwhCurve = r->nMinFwhCurveIndex;
    avgFwh = std::uint32_t(r->nAvgFwh);
    // The plug-in leaves the smallest and the mean width 0 when it measured
    // one vessel: listed, they would read as a vessel of no width. Of one
    // width both are that width.
    if (r->nMaxFwh > 0 && r->nMinFwh == 0 && r->nAvgFwh == 0 && r->nMinFwhCurveIndex < 0) {
        // For example a widest width of 12 with 0, 0 and a curve index of -1 is reported as 12 for
        // all three widths. The negative index is part of the test so that a record naming a curve
        // for its smallest width is left alone.
        minFwh = maxFwh;
        minFwhPeak = maxFwhPeak;
        minFwhCurve = maxFwhCurve;
        avgFwh = maxFwh;
    }
    if (r->srcOrSmoothCurve != nullptr && r->srcOrSmoothCurveNum > 0)
        curve = std::make_tuple(r->srcOrSmoothCurve, int(r->srcOrSmoothCurveNum));
    for (std::int32_t j = 0; r->fitCurves != nullptr && j < r->fitCurvesNum; ++j) {
        // A missing fit is entered as a null pointer with 0 points, so the positions in the list
        // still agree with those in the record.
        const FinegrainQAFitCurve* fit = r->fitCurves[j];
        fitCurves.emplace_back(fit != nullptr ? fit->fitCurve : nullptr, fit != nullptr ? fit->fitCurvePointsNum : 0);
    }
    return true;
}

std::string USRCAnalysisManager::GetDistanceProblem(std::uint32_t& serial) const
{
    const UImgImpFinegrainQAPostProc* proc = UFinegrainQAPostProcHolder::GetInstance()->GetPostProc();
    // Without a post-processor the serial is 0 and the text empty, which reads as no analysis
    // made.
    serial = proc != nullptr ? proc->GetDistanceSerial() : 0;
    return proc != nullptr ? proc->GetDistanceProblem() : std::string();
}

bool USRCAnalysisManager::GetVesselDensityResult(std::uint32_t frame, float& density, float& second)
{
    const VesselDensityResult* r =
        UFinegrainQAPostProcHolder::GetInstance()->GetVesselDensityResult(std::int32_t(frame));
    if (r == nullptr)
        return false;
    density = r->fDensity;
    // The reserved word holds float bits, so assigning it directly would convert the integer and
    // give a meaningless number.
    second = WordAsFloat(r->nReserved);
    return true;
}

bool USRCAnalysisManager::GetVesselDensityRatioResult(std::uint32_t frame, float& densityA, float& reservedA,
                                                      float& densityB, float& reservedB, float& ratio)
{
    const VesselDensityRatioResult* r =
        UFinegrainQAPostProcHolder::GetInstance()->GetVesselDensityRatioResult(std::int32_t(frame));
    if (r == nullptr)
        return false;
    densityA = r->fDensityA;
    reservedA = WordAsFloat(r->nReservedA);
    densityB = r->fDensityB;
    reservedB = WordAsFloat(r->nReservedB);
    ratio = r->fRatio;
    return true;
}

// Entries are added to the map or overwrite equal keys; it is not cleared first. If neither the
// user's file nor the factory copy exists, the group has no keys and the map stays as it was.
void LoadRulerTypes(QMap<QString, int>& map)
{
    const std::string settings = Location("UserDataPath") + "/Setting";
    const std::string folder = settings + "/VAVE";
    const std::string file = folder + "/SRCEUS_Setting.ini";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // The settings folder may lack its parents too, so it is made with them, and the folder
        // inside it can then be made singly. Failures are not checked, as the copy below fails and
        // warns in that case.
        EnsureFolder(settings, true);
        EnsureFolder(folder);
        const std::string factory = Location("PRESET_FACTORY_BASE_PATH") + "/VAVE/SRCEUS_Setting.ini";
        // The destination comes first in this call and the source second.
        if (!UFileUtil().CopyOneFile(file.c_str(), factory.c_str(), nullptr, nullptr))
            USysLog::Instance()->Warn(kLogger, UStrLogItem("LoadRulerTypes, no factory ruler types in %s",
                                                           factory.c_str()));
    }
    QSettings ini(QString::fromStdString(file), QSettings::IniFormat);
    ini.beginGroup("RulerType");
    for (const QString& key : ini.childKeys())
        map[key] = ini.value(key).toInt();
    ini.endGroup();
}

QMap<QString, int>& GetRulerTypeMap()
{
    static QMap<QString, int>* map = nullptr;
    // Held during the file read as well, so a second thread waits for the filled map instead of
    // seeing an empty one. The lock ends with this function and does not cover later use of the
    // returned reference.
    std::lock_guard<std::mutex> guard(RulerTypeLock());
    if (map == nullptr) {
        map = new QMap<QString, int>(); // read once, kept until the process ends
        LoadRulerTypes(*map);
    }
    return *map;
}
