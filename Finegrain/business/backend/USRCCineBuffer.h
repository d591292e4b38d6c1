#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UFinegrainVelmoraParamPack.h"

class UDicomFile;
class UImgFinegrainVelmoraMem;
struct UFinegrainVMInfo;

// The loaded super-resolution exam: its image memory and parameter pack,
// unpacked from the DICOM file into a folder, and the loop's current frame.
class USRCCineBuffer {
public:
    static constexpr int kChiefControllerId = 4194;

    USRCCineBuffer();
    ~USRCCineBuffer();

    USRCCineBuffer(const USRCCineBuffer&) = delete;
    USRCCineBuffer& operator=(const USRCCineBuffer&) = delete;

    // Unpacks the exam's files into `folder` and loads them; when both
    // loads succeed the back end gets this exam as its source and hears
    // command 3772.
    bool LoadFromDicom(const char* folder, UDicomFile& file);
    // Why the last load failed where the machine refused to write the
    // exam's files into their folder (UDicomFileVistor_SRCInfo::Refusal);
    // empty otherwise.
    const std::string& WhyNotLoaded() const { return m_strWhyNotLoaded; }

    std::int32_t GetCurFrameIndex() const { return m_nCurFrameIndex; }
    // False (nothing changes) for the current index.
    bool SetCurFrameIndex(int index);
    void SetCurSmoothLevel(int level) { m_ParamPack.CurSmoothLeve = level; }

    std::uint32_t* GetFrameImage(int& width, int& height);
    std::uint32_t* GetBlendedFrameImage(int& width, int& height);
    std::uint32_t* GetOverlayFrameImage(int& width, int& height);
    void GetFrameRange(int& begin, int& end) const;

    UFinegrainVelmoraParamPack& GetParamPack() { return m_ParamPack; }
    // Null before a load.
    UFinegrainVMInfo* GetVMInfo();
    const std::string& GetFolder() const { return m_strFolder; }

    // Tells the back end (command 3773) that the image data goes away.
    bool ReleaseImageData();

private:
    std::unique_ptr<UImgFinegrainVelmoraMem> mpSRCImgDataMem;
    UFinegrainVelmoraParamPack m_ParamPack;
    std::string m_strFolder;
    std::string m_strWhyNotLoaded;
    std::int32_t m_nCurFrameIndex = -1;
};
