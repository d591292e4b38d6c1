/*
 * Fills, keeps and stores the record of one exam. Load reads the exam's own result pair and
 * ReadFromTree a saved comparison; both pass each region to ReadRoi, which adds the curves and
 * parameter values to the record. WriteToTree produces the layout that ReadFromTree expects, so
 * their element names must stay the same. Reading and writing mostly go on after a failed element
 * and report the failure at the end, so a false result can leave a partly filled record or tree.
 */
#include "UVaveFUFile.h"

#include "UDataTree.h"
#include "UDicomFile.h"
#include "UExamFilesInfoDcm.h"
#include "UFile.h"
#include "UPathTool.h"
#include "UVaveExamDataMng.h"
#include "UVaveResultPair.h"
#include "VaveResultPaths.h"
#include "VaveStudyTreeIO.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

UVaveFUFile::UVaveFUFile(int32_t seriesIndex, std::string path)
{
    m_Info.nSeriesIndex = seriesIndex;
    m_Info.strFilePath = std::move(path);
}

UVaveFUFile::~UVaveFUFile() = default;

// The two strings are left untouched for an unknown ending, so the caller has to pass them in
// empty; Load relies on this when it tests them. The endings are compared without regard to case.
void UVaveFUFile::GetResultFilePaths(std::string& treePath, std::string& rawPath) const
{
    const std::string& path = m_Info.strFilePath;
    if (PathEndsWithNoCase(path, ".dcm") || PathEndsWithNoCase(path, ".cer"))
    {
        std::string base;
        UPathTool::ParseFileName(path, base);
        UVaveExamDataMng::MakeResultFileNames(base, treePath, rawPath);
    }
    else if (PathEndsWithNoCase(path, ".joint") || PathEndsWithNoCase(path, ".vave"))
    {
        UVaveExamDataMng::MakeJointResultFileNames(path, treePath, rawPath);
    }
}

bool UVaveFUFile::Load()
{
    std::string treePath;
    std::string rawPath;
    GetResultFilePaths(treePath, rawPath);
    if (treePath.empty() || rawPath.empty())
        return false;
    // The exam's pair opens as the analysis program opens it: never a tree
    // with the raw data of another save.
    UVaveResultPair pair(treePath, rawPath);
    if (pair.Open() != UVaveResultPair::OpenResult::Opened)
        return false;
    const UDataTree* tree = pair.GetTree();
    UFile* raw = pair.GetRawFile();
    UStudyTreeResult result;
    std::string version;
    tree->GetElement("Version:", version, 32, "1.000000");

    const UDataTree* image = tree->GetSubTree("USImage");
    const UDataTree* files = image != nullptr ? image->GetSubTree("DcmFilesInfo") : nullptr;
    // A tree without this part still has its regions read, but Load then returns false.
    result.Keep(files != nullptr);
    if (files != nullptr)
    {
        files->GetElement("FrameRate", m_Info.nFrameRate);
        int32_t count = 0;
        result.Keep(files->GetElement("DcmFilesCount", count, 0));
        // The exam's date is that of its last file.
        for (int32_t i = 0; i < StoredCount(files, count); ++i)
            files->GetElement(IndexedKey("SavedDateTime", i).c_str(), m_Info.nSavedDateTime);
        // One missing value is enough for the fallback, which then replaces both the frame rate
        // and the date.
        if (m_Info.nFrameRate == 0 || m_Info.nSavedDateTime == 0)
            ReadDicomFallback();
    }

    if (const UDataTree* locals = tree->GetSubTree("LocalROIStudy"))
    {
        int32_t count = 0;
        result.Keep(locals->GetElement("LocalROICount", count));
        // An exam has at most twelve regions; a count past the stored ones
        // stops at the last.
        const int32_t stored = std::min(StoredCount(locals, count), kMaxRois);
        // With 15 regions counted and stored, the first 12 are read and Load returns false,
        // because 12 differs from 15.
        result.Keep(stored == count);
        for (int32_t i = 0; i < stored; ++i)
        {
            const UDataTree* roi = locals->GetSubTree(IndexedKey("LocalROI", i).c_str());
            if (!result.Keep(roi != nullptr))
                continue;
            // In a result pair the parameters lie in a sub-tree of their own, and the region
            // indices are collected while the records are read.
            result.Keep(ReadRoi(roi, roi->GetSubTree("ParamValuesInfo"), raw, true));
        }
        // Counted from the accepted records, so a missing or repeated region is not included.
        m_Info.nRoiCount = int32_t(m_Info.RoiIndices.size());
    }
    return result.All();
}

// If the file does not load or holds no image information, the date and frame rate keep what they
// had.
void UVaveFUFile::ReadDicomFallback()
{
    auto file = std::make_unique<UDicomFile>();
    if (!file->LoadFile(m_Info.strFilePath.c_str()))
        return;
    UExamFilesInfoDcm* image = nullptr;
    if (!file->GetPatientInfo(nullptr, nullptr, &image) || image == nullptr)
        return;
    // Must come before m_nCreateDateTime is read below.
    image->ConvertTimeToInt();
    m_Info.nFrameRate = file->GetDcmFileBasicInfo().m_nFrameRate;
    m_Info.nSavedDateTime = image->m_nCreateDateTime;
}

bool UVaveFUFile::ReadRoi(const UDataTree* roi, const UDataTree* params, UFile* raw, bool appendIndex)
{
    UStudyTreeResult result;
    UVaveFURoiData data;
    result.Keep(roi->GetElement("LocalRoiIndex", data.nRoiIndex));
    // Looked up before the record is added, since it would otherwise find itself.
    const bool repeated = std::any_of(m_RoiData.begin(), m_RoiData.end(),
                                      [&data](const UVaveFURoiData& d) { return d.nRoiIndex == data.nRoiIndex; });
    int32_t size = 0;
    result.Keep(roi->GetElement("ArraySize", size));
    // A negative size reads as none; a size the raw data cannot hold is
    // never allocated.
    size = std::max(size, 0);
    // Computed in 64 bits: 600000000 floats take 2400000000 bytes, more than an int32_t can hold.
    const int64_t bytes = int64_t(size) * 4;
    // On failure the record goes on with empty curves, and its parameters are still read.
    if (!result.Keep(RawFileCanHold(raw, bytes)))
        size = 0;
    std::unique_ptr<float[]> tic;
    std::unique_ptr<float[]> fitted;
    if (size > 0)
    {
        // The trailing parentheses zero the array, so a failed read does not leave random values
        // in a curve.
        tic.reset(new float[size_t(size)]());
        fitted.reset(new float[size_t(size)]());
    }
    // With size 0 the pointer is null and the length 0.
    result.Keep(roi->GetLargeRawDataElement("ArrayForTIC", tic.get(), int64_t(size) * 4, raw));
    result.Keep(roi->GetLargeRawDataElement("ArrayForTICFitted", fitted.get(), int64_t(size) * 4, raw));
    data.nArraySize = size;
    if (params != nullptr)
    {
        int32_t count = 0;
        result.Keep(params->GetElement("ParamValuesMapSize", count));
        // A count above the number of stored entries fails the result, but the entries that do
        // exist are still read.
        result.Keep(StoredCount(params, count) == count);
        for (int32_t j = 0; j < StoredCount(params, count); ++j)
        {
            const UDataTree* entry = params->GetSubTree(IndexedKey("ParamValuesMap", j).c_str());
            if (!result.Keep(entry != nullptr))
                continue;
            int32_t type = 0;
            float value = 0.0F;
            result.Keep(entry->GetElement("Type", type, 0));
            result.Keep(entry->GetElement("Value", value, 0.0F));
            // When a type occurs twice, the later value replaces the earlier one.
            data.ParamValues[type] = value;
        }
    }
    // A region index read before fails the record: an exam holds each once.
    if (!result.Keep(!repeated))
        return false;
    if (appendIndex)
        m_Info.RoiIndices.push_back(data.nRoiIndex);
    // The plain pointers are taken before the moves, which would leave tic and fitted null.
    // m_Curves owns the arrays from here on; they stay at their address when the vector grows, so
    // the pointers in the region data hold for as long as this object keeps its curves.
    data.pTIC = tic.get();
    data.pFittedTIC = fitted.get();
    m_Curves.push_back(std::move(tic));
    m_Curves.push_back(std::move(fitted));
    m_RoiData.push_back(std::move(data));
    return result.All();
}

// The series index is not read here and stays as the constructor received it, while the file path
// is replaced by the stored one. The region indices come from their own list, which is why ReadRoi
// is called without appending them. RoiIndices is added to and not cleared, so a record is meant
// to be filled once.
bool UVaveFUFile::ReadFromTree(const UDataTree* tree, UFile* raw)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->GetElement("Checked", m_Info.bChecked));
    result.Keep(tree->GetElement("FilePath", m_Info.strFilePath, 255, nullptr));
    result.Keep(tree->GetElement("SavedDateTime", m_Info.nSavedDateTime));
    result.Keep(tree->GetElement("FrameRate", m_Info.nFrameRate));
    int32_t count = 0;
    result.Keep(tree->GetElement("LocalRoiNum", count));
    const int32_t stored = std::min(StoredCount(tree, count), kMaxRois);
    result.Keep(stored == count);
    for (int32_t i = 0; i < stored; ++i)
    {
        int32_t index = 0;
        result.Keep(tree->GetElement(IndexedKey("LocalROIIndex", i).c_str(), index, 0));
        m_Info.RoiIndices.push_back(index);
    }
    m_Info.nRoiCount = stored;
    for (int32_t j = 0; j < stored; ++j)
    {
        // The parameters lie directly in the region's sub-tree, so it is passed twice. An absent
        // sub-tree is passed over without failing the result, so there can be fewer region records
        // than indices.
        if (const UDataTree* roi = tree->GetSubTree(IndexedKey("LocalROIParam", j).c_str()))
            result.Keep(ReadRoi(roi, roi, raw, false));
    }
    return result.All();
}

bool UVaveFUFile::WriteToTree(UDataTree* tree, UFile* raw) const
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->AddElement("SeriesIndex", m_Info.nSeriesIndex));
    result.Keep(tree->AddElement("Checked", m_Info.bChecked));
    result.Keep(tree->AddElement("FilePath", m_Info.strFilePath));
    result.Keep(tree->AddElement("SavedDateTime", m_Info.nSavedDateTime));
    result.Keep(tree->AddElement("FrameRate", m_Info.nFrameRate));
    // ReadFromTree uses this number to decide how many LocalROIIndex and LocalROIParam entries to
    // look for.
    result.Keep(tree->AddElement("LocalRoiNum", m_Info.nRoiCount));
    for (size_t i = 0; i < m_Info.RoiIndices.size(); ++i)
        result.Keep(tree->AddElement(IndexedKey("LocalROIIndex", int32_t(i)).c_str(), m_Info.RoiIndices[i]));
    for (size_t j = 0; j < m_RoiData.size(); ++j)
    {
        const UVaveFURoiData& data = m_RoiData[j];
        UDataTree* roi = tree->AddSubTree(IndexedKey("LocalROIParam", int32_t(j)).c_str());
        if (!result.Keep(roi != nullptr))
            continue;
        result.Keep(roi->AddElement("LocalRoiIndex", data.nRoiIndex));
        result.Keep(roi->AddElement("ArraySize", data.nArraySize));
        const int64_t bytes = int64_t(data.nArraySize) * 4;
        // A region without a curve is written with length 0, so the element exists when the record
        // is read back.
        result.Keep(roi->AddLargeRawDataElement("ArrayForTIC", data.pTIC, data.pTIC ? bytes : 0, raw));
        result.Keep(roi->AddLargeRawDataElement("ArrayForTICFitted", data.pFittedTIC, data.pFittedTIC ? bytes : 0, raw));
        result.Keep(roi->AddElement("ParamValuesMapSize", int32_t(data.ParamValues.size())));
        int32_t k = 0;
        for (const auto& [type, value] : data.ParamValues)
        {
            // The number k moves on even if the sub-tree cannot be added, so the keys of later
            // entries do not shift.
            UDataTree* entry = roi->AddSubTree(IndexedKey("ParamValuesMap", k++).c_str());
            if (!result.Keep(entry != nullptr))
                continue;
            result.Keep(entry->AddElement("Type", type));
            result.Keep(entry->AddElement("Value", value));
        }
    }
    return result.All();
}
