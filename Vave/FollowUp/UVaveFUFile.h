#pragma once

#include "UVaveFUFileInfo.h"
#include "UVaveFURoiData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UDataTree;
class UFile;

// The record of one exam of a follow-up comparison: its date, frame rate
// and, per local region of its saved analysis, the curves and parameter
// values. Filled from the exam's result pair or from a saved comparison,
// and written into a saved comparison. Stored trees are outside input:
// counts are cut to what the tree and the raw-data file hold.
class UVaveFUFile
{
public:
    UVaveFUFile(int32_t seriesIndex, std::string path);
    virtual ~UVaveFUFile();

    UVaveFUFile(const UVaveFUFile&) = delete;
    UVaveFUFile& operator=(const UVaveFUFile&) = delete;

    // The exam's result pair by the ending of its path (".dcm" and ".cer":
    // the folder named after it; ".joint" and ".vave": the ".vave" beside
    // it); both empty for another ending.
    void GetResultFilePaths(std::string& treePath, std::string& rawPath) const;
    // Fills the record from the exam's result pair; false when the pair
    // does not open or an element is missing.
    bool Load();
    // Fills the record from a "FileInfo%d" sub-tree of a saved comparison.
    bool ReadFromTree(const UDataTree* tree, UFile* raw);
    // Writes the record into a new "FileInfo%d" sub-tree.
    bool WriteToTree(UDataTree* tree, UFile* raw) const;

    const UVaveFUFileInfo& GetInfo() const { return m_Info; }
    void SetChecked(bool checked) { m_Info.bChecked = checked; }
    bool IsChecked() const { return m_Info.bChecked; }
    const std::string& GetFilePath() const { return m_Info.strFilePath; }
    int64_t GetSavedDateTime() const { return m_Info.nSavedDateTime; }
    int32_t GetFrameRate() const { return m_Info.nFrameRate; }
    int32_t GetSeriesIndex() const { return m_Info.nSeriesIndex; }
    const std::vector<UVaveFURoiData>& GetRoiData() const { return m_RoiData; }

    // A saved comparison records at most this many regions per exam, as an
    // exam holds.
    static constexpr int32_t kMaxRois = 12;

private:
    // Reads one region record (its index, curves and parameters); the
    // parameters lie in `params`. False when an element is missing; the
    // record is appended unless its index repeats one already read.
    bool ReadRoi(const UDataTree* roi, const UDataTree* params, UFile* raw, bool appendIndex);
    // The date and frame rate of the exam's DICOM file.
    void ReadDicomFallback();

    UVaveFUFileInfo m_Info;
    std::vector<UVaveFURoiData> m_RoiData;
    // The curves of the region records.
    std::vector<std::unique_ptr<float[]>> m_Curves;
};
