#include "USRCExamData.h"

#include "UDicomFile.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UIniProfile.h"
#include "UPathTool.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// 64-bit FNV-1a of the bytes.
std::uint64_t Fnv1a64(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The path's last element without its extension.
std::string StemName(const std::string& path)
{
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
    std::string name;
    if (!UPathTool::GetLastItemFromPath(dicomPath, name))
        name = dicomPath;
    char hash[17] = {};
    std::snprintf(hash, sizeof(hash), "%016" PRIx64, Fnv1a64(dicomPath));
    return name + "_" + hash;
}

bool USRCExamData::OpenDicom(const std::string& path)
{
    if (path.empty())
        return false;
    auto file = std::make_unique<UDicomFile>();
    UExamFilesInfoDcm* examInfo = nullptr;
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
    if (level >= 0 && level < mCineBuffer.GetParamPack().TotalSmoothLevel)
        mCineBuffer.SetCurSmoothLevel(level);
    return true;
}

bool USRCExamData::SetCurFrame(int frame)
{
    if (!mCineBuffer.SetCurFrameIndex(frame))
        return false;
    UFinegrainQAPostProcHolder::GetInstance()->SetCurFrame(frame);
    return true;
}
