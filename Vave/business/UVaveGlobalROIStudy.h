#pragma once

#include "ContrastGlobalRoiInfo.h"
#include "UPoint.h"
#include "UPointsInShapeUtil.h"
#include "UVaveStudy.h"

#include <QPolygon>
#include <QRect>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UDataTree;
class UFile;
class UVaveExamDataMng;

// The one global region of interest of the exam: the engine computes six
// per-pixel maps of the perfusion curve inside it (motion-corrected), and the
// study keeps the twelve parametric images of parameter types 1 to 12 drawn
// from them, with each image's scale, and the smoothing level of the maps.
class UVaveGlobalROIStudy : public UVaveStudy
{
public:
    // Smoothing levels 0 to 5; the window of level l is 2 l + 1.
    static constexpr int32_t SMOOTH_LEVEL_NUM = 6;
    static constexpr int32_t kImageCount = 12;

    struct ImageScale
    {
        bool bAuto = true;
        float fMin = 0.0F;
        float fMax = 0.0F;
    };

    // Empty, to be loaded.
    explicit UVaveGlobalROIStudy(UVaveExamDataMng* exam);
    // A trace: its bounding rectangle and its vertices.
    UVaveGlobalROIStudy(UVaveExamDataMng* exam, int32_t baseFrame, const QRect& rect, const QPolygon& polygon,
                        int32_t smoothLevel);
    // A rectangle (type 0) or the ellipse inscribed in it (type 1).
    UVaveGlobalROIStudy(UVaveExamDataMng* exam, int32_t baseFrame, const QRect& rect, int32_t shapeType,
                        int32_t smoothLevel);
    ~UVaveGlobalROIStudy() override;

    bool StartCalc() override;
    void Calculate() override;

    int32_t GetSmoothLevel() const { return m_nSmoothLevel; }
    int32_t GetSmoothWindow() const { return m_nSmoothWindow; }
    // A new level re-smooths the maps on the calculation thread; the
    // current level again starts nothing.
    void SetSmoothLevel(int32_t level);
    std::string GetCurGroupName() const { return m_strCurGroupName; }
    void SetCurGroupName(std::string name) { m_strCurGroupName = std::move(name); }

    // The colour indexes of the type's image (-1 where a cell has none) and
    // its cell count; null without images.
    const int32_t* GetParamImage(int32_t type, int32_t& count);
    const uint32_t* GetParamColorImage(int32_t type, int32_t& count);
    bool GetParamImageValues(float* values, int32_t type);
    // The type's current value range, kept as its image's automatic scale.
    void GetParamImageScale(double& min, double& max, int32_t type);
    // The image's automatic flag, the computed range and the range in use.
    void GetParamImageScaleEx(bool& automatic, double& computedMin, double& computedMax, double& min, double& max,
                              int32_t type);
    // Draws the type's image again over the automatic or the given range.
    bool SetParamImageScale(int32_t type, bool automatic, double min, double max);

    bool GetRectRoi(QRect& rect, int32_t& shapeType) const;
    bool GetTraceRoi(QRect& rect, QPolygon& polygon) const;
    // The region moved with the tissue on that frame (unmoved without
    // tracking).
    QRect GetTrackedRect(int32_t frame) const;
    QPolygon GetTrackedPolygon(int32_t frame) const;
    bool ExportContrastIntensity(int32_t frame, float* values);

    // Adds the sub-tree "GlobalROIStudy" with the study.
    bool Save(UDataTree* tree, UFile* raw);
    // Reads that sub-tree; false when an element is missing or damaged,
    // keeping what was read.
    bool Load(const UDataTree* tree, UFile* raw);

    int32_t GetShapeType() const { return m_nShapeType; }
    int32_t GetBaseFrame() const { return m_nBaseFrame; }
    const QRect& GetRoiRect() const { return m_RoiRect; }
    const QPolygon& GetTracePolygon() const { return m_TracePolygon; }
    const std::vector<UPoint>& GetRoiPoints() const { return m_RoiPoints; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }
    const ImageScale& GetImageScale(int32_t image) const { return m_Scales[size_t(image)]; }
    const std::map<int32_t, int32_t>& GetImageIndexMap() const { return m_ImageIndexMap; }

    // The smoothing window of a level; 1 (reported) outside 0 to 5.
    static int32_t SmoothWindow(int32_t level);

private:
    void InitShaped(const QRect& rect, int32_t smoothLevel);
    void ComputeRoiPoints();
    ContrastGlobalRoiInfo MakeRoiInfo(bool withExcludedFrames) const;
    // The image number of the type (0 added for an unknown type); -1 when
    // it names no image of the buffer.
    int32_t ImageOf(int32_t type);
    // Draws image `image` of the type; false when the engine's maps are not
    // of this study's size (it would write past the image).
    bool RenderImage(int32_t image, int32_t type, bool automatic, double min, double max);
    size_t Cells() const { return size_t(m_nWidth) * size_t(m_nHeight); }

    int32_t m_nShapeType = 0;
    QPolygon m_TracePolygon;
    QRect m_RoiRect;
    int32_t m_nBaseFrame = 0;
    std::vector<UPoint> m_RoiPoints;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::unique_ptr<int32_t[]> m_pBuffer;
    std::map<int32_t, int32_t> m_ImageIndexMap;
    std::array<ImageScale, kImageCount> m_Scales{};
    int32_t m_nSmoothLevel = 1;
    int32_t m_nSmoothWindow = 3;
    UPointsInShapeUtil m_PointsUtil;
    UVaveExamDataMng* m_pExam; // not owned
    bool m_bSmoothOnly = false;
    std::string m_strCurGroupName;
};
