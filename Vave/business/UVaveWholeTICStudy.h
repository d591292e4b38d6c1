#pragma once

#include "ContrastImageInfo.h"
#include "UVaveStudy.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class UDataTree;
class UFile;
class UVaveExamDataMng;
class UVaveRgbFrameReader;

// The time-intensity curve of the whole contrast image, one value per frame
// of the open exam. Built, it also derives where the contrast and tissue
// images lie in the frames, and turns tracking off for a single image.
class UVaveWholeTICStudy : public UVaveStudy
{
public:
    explicit UVaveWholeTICStudy(UVaveExamDataMng* exam);
    ~UVaveWholeTICStudy() override;

    bool StartCalc() override;
    void Calculate() override;

    // The curve (frame count values) and its length.
    const float* GetTIC(int32_t& length) const;
    // Whether the curve holds what the frames gave: calculated to its end,
    // or read back whole from saved results. Until then it is all zeros.
    bool IsCalculated() const { return m_bCalculated.load(); }
    // Whether the calculated curve rises above its baseline by a grey level's
    // intensity or more in some frame: below that the image's centre never
    // changed by as much as one grey step, and there is no contrast in it.
    bool HoldsSignal() const;

    // Adds the sub-tree "WholeTICStudy" with the curve.
    bool Save(UDataTree* tree, UFile* raw);
    // Reads the curve of that sub-tree and hands it to the engine.
    bool Load(const UDataTree* tree, UFile* raw);

    // What the engine is told of the exam.
    ContrastImageInfo MakeImageInfo();

    int32_t GetContrastX() const { return m_nContrastX; }
    int32_t GetContrastY() const { return m_nContrastY; }
    int32_t GetTissueX() const { return m_nTissueX; }
    int32_t GetTissueY() const { return m_nTissueY; }
    int32_t GetImageWidth() const { return m_nImageWidth; }
    int32_t GetImageHeight() const { return m_nImageHeight; }
    int32_t GetTotalWidth() const { return m_nTotalWidth; }
    int32_t GetTotalHeight() const { return m_nTotalHeight; }

private:
    void DeriveGeometry();

    int32_t m_nFrameNum = 0;
    int32_t m_nContrastX = 0;
    int32_t m_nContrastY = 0;
    int32_t m_nImageWidth = 0;
    int32_t m_nImageHeight = 0;
    int32_t m_nTissueX = 0;
    int32_t m_nTissueY = 0;
    int32_t m_nFrameRate = 0;
    int32_t m_nTotalWidth = 0;
    int32_t m_nTotalHeight = 0;
    int32_t m_nBitsPerPixel = 0;
    bool m_bPageOpened = true;
    bool m_bContrastOnLeft = true;
    // Set by the calculation thread, read by the window's.
    std::atomic<bool> m_bCalculated{false};
    std::vector<float> m_TIC;
    std::unique_ptr<UVaveRgbFrameReader> m_pFrameReader;
    UVaveExamDataMng* m_pExam; // not owned
};
