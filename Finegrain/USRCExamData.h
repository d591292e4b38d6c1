#pragma once

#include "URegionDcmFormat.h"
#include "USRCCineBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UDicomFile;

// The exam the program opened: the DICOM file (kept open), its image
// description and regions (relative to the leftmost and topmost region),
// the folder its back-end files are unpacked into and the loaded loop.
class USRCExamData {
public:
    explicit USRCExamData(std::string tempFolder);
    ~USRCExamData();

    USRCExamData(const USRCExamData&) = delete;
    USRCExamData& operator=(const USRCExamData&) = delete;

    // False, the exam unchanged, for an empty path or a file that cannot be
    // loaded or has no exam-file information.
    bool OpenDicom(const std::string& path);
    bool LoadCine();
    // Restores the frame and smoothing level saved beside `path`: true when
    // there is nothing to restore, false when the file cannot be read.
    bool LoadParamInfo(const std::string& path);
    // True when the index changed; the quality analysis then loads it too.
    bool SetCurFrame(int frame);

    // The folder name of an exam's unpacked files: its file name, the hash
    // of its full path (two exams of the same name never share one), then
    // "_src_tmp".
    static std::string ExtractionFolderName(const std::string& dicomPath);

    bool IsOpen() const { return mpDicomFile != nullptr; }
    const std::string& GetDicomPath() const { return m_strDicomPath; }
    const std::string& GetExtractionFolder() const { return m_strExtractionFolder; }
    const std::string& GetTempFolder() const { return m_strTempFolder; }
    const std::vector<URegionDcmFormat>& GetRegions() const { return mRegions; }
    std::int32_t GetWidth() const { return m_nWidth; }
    std::int32_t GetHeight() const { return m_nHeight; }
    std::int32_t GetBitCount() const { return m_nBitCount; }
    std::int32_t GetFrameRate() const { return m_nFrameRate; }
    std::int32_t GetFrameCount() const { return m_nFrameCount; }
    USRCCineBuffer& GetCineBuffer() { return mCineBuffer; }
    const USRCCineBuffer& GetCineBuffer() const { return mCineBuffer; }

    static constexpr const char* kParamFileName = "ParamInfo.txt";

private:
    std::string m_strDicomPath;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nBitCount = 0;
    std::int32_t m_nFrameRate = 0;
    std::int32_t m_nFrameCount = 0;
    std::vector<URegionDcmFormat> mRegions;
    std::string m_strTempFolder;
    std::string m_strExtractionFolder;
    USRCCineBuffer mCineBuffer;
    std::unique_ptr<UDicomFile> mpDicomFile;
};
