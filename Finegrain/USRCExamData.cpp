/*
 * Holds the opened DICOM file with the facts taken from it, and loads the loop and the saved view
 * on top of it. The calls build on each other: OpenDicom sets the file and the extraction folder,
 * LoadCine unpacks from them into the cine buffer, and LoadParamInfo then sets frame and level in
 * that buffer. Frame changes go through SetCurFrame, which keeps the quality analysis on the same
 * frame.
 */
#include "USRCExamData.h"

#include "UDicomFile.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UIniProfile.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
// The path's last element without its extension.
std::string StemName(const std::string& path)
{
    // Falls back step by step: the whole path when it has no last element, and the full name when
    // that cannot be parsed.
    std::string name;
    if (!UPathTool::GetLastItemFromPath(path, name))
        name = path;
    std::string stem;
    return UPathTool::ParseFileName(name, stem) >= 0 ? stem : name;
}
} // namespace

USRCExamData::USRCExamData(std::string tempFolder) : m_strTempFolder(std::move(tempFolder)) {}

USRCExamData::~USRCExamData() = default;

std::string USRCExamData::ExtractionFolderName(const std::string& dicomPath)
{
    // The launcher finds the folder by the same name to remove it with the
    // loop.
    return UPatientArchiveInfo::GetSRVaveTempFolderStem(dicomPath);
}

// Whatever can fail works on local objects, and the members are assigned after the checks, so a
// failed call leaves the previous exam usable.
bool USRCExamData::OpenDicom(const std::string& path)
{
    if (path.empty())
        return false;
    auto file = std::make_unique<UDicomFile>();
    UExamFilesInfoDcm* examInfo = nullptr;
    // The exam information is requested just to see that the file has it; the pointer is not used
    // further.
    if (!file->LoadFile(path.c_str()) || !file->GetPatientInfo(nullptr, nullptr, &examInfo))
        return false;
    std::vector<URegionDcmFormat> regions;
    file->GetImgRegionInfo(regions);

    char joined[256] = {};
    UPathTool::CompsiteFullPathName(m_strTempFolder.c_str(), ExtractionFolderName(path).c_str(), joined,
                                    int(sizeof(joined)));
    const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
    m_strDicomPath = path;
    m_nWidth = info.m_nWidth;
    m_nHeight = info.m_nHeight;
    m_nBitCount = info.m_nBitCount;
    m_nFrameRate = info.m_nFrameRate;
    m_nFrameCount = info.m_nFrameNum;
    m_strExtractionFolder = joined[0] != '\0' ? std::string(joined) + "_src_tmp" : std::string();
    mpDicomFile = std::move(file);

    // The guard is needed because min_element of an empty list returns its end, which must not be
    // dereferenced. With left edges at 100 and 300, they become 0 and 200. The smallest x and y
    // may come from different regions, and both are copied before the loop changes them.
    if (!regions.empty()) {
        const auto minX = std::min_element(regions.begin(), regions.end(), [](const auto& a, const auto& b) {
                              return a.RegionLocationMinX0 < b.RegionLocationMinX0;
                          })->RegionLocationMinX0;
        const auto minY = std::min_element(regions.begin(), regions.end(), [](const auto& a, const auto& b) {
                              return a.RegionLocationMinY0 < b.RegionLocationMinY0;
                          })->RegionLocationMinY0;
        for (URegionDcmFormat& r : regions) {
            r.RegionLocationMinX0 -= minX;
            r.RegionLocationMaxX1 -= minX;
            r.RegionLocationMinY0 -= minY;
            r.RegionLocationMaxY1 -= minY;
        }
    }
    mRegions = std::move(regions);
    return true;
}

bool USRCExamData::LoadCine()
{
    if (mpDicomFile == nullptr)
        return false;
    return mCineBuffer.LoadFromDicom(m_strExtractionFolder.c_str(), *mpDicomFile);
}

bool USRCExamData::LoadParamInfo(const std::string& path)
{
    std::string folder;
    UPathTool::GetParentPath(path, folder);
    // For "/e/A-RESULT_3.SRCER" this is "/e/A-RESULT_3/ParamInfo.txt", the folder that a save
    // makes for the result.
    const std::string file = folder + "/" + StemName(path) + "/" + kParamFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return true;
    UIniProfile ini;
    if (!ini.LoadFile(file.c_str()))
        return false;
    int frame = -1;
    ini.GetValue("Param", "CurFrameIndex", frame);
    SetCurFrame(frame);
    int level = -1;
    ini.GetValue("Param", "SmoothLevel", level);
    // With 4 levels, 0 to 3 are accepted; another value, or the -1 of a missing entry, leaves the
    // current level as it is.
    if (level >= 0 && level < mCineBuffer.GetParamPack().TotalSmoothLevel)
        mCineBuffer.SetCurSmoothLevel(level);
    return true;
}

bool USRCExamData::SetCurFrame(int frame)
{
    // The buffer decides first, so a frame it does not take is not passed on to the quality
    // analysis.
    if (!mCineBuffer.SetCurFrameIndex(frame))
        return false;
    UFinegrainQAPostProcHolder::GetInstance()->SetCurFrame(frame);
    return true;
}
