/*
 * Computes, draws, saves and restores the parameter images of one region of the contrast image.
 * The shaped constructors size one buffer for all images and list the region's pixels; StartCalc
 * then leads to Calculate, which has the shared engine compute or re-smooth its maps and draws
 * each into its part of the buffer. The scale methods go from a map type to its image and to the
 * limits kept for it. The unsmoothed results and the tracked points live in the engine, not here,
 * so Save fetches them from it and Load hands them back.
 */
#include "UVaveGlobalROIStudy.h"

#include <algorithm>

#include "UDataTree.h"
#include "UException.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVavePointsInShapeUtil.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveStudyTreeIO.h"

#include <QPolygonF>

#include <cstdio>

namespace
{
constexpr size_t kGroupNameMax = 32;
// The six maps in their saved order: three of frame numbers, three of
// intensities.
const char* const kMapNames[6] = {"AT", "TTP", "TO", "PI", "WiAUC", "WoAUC"};

// Save and Load both build their entry names here, so the two agree: "ParamImageScale" with 2
// gives "ParamImageScale2".
std::string Numbered(const char* prefix, int32_t i)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", prefix, i);
    return name;
}

UVaveAnalyseProcMng* Engine()
{
    return UVaveAnalyseProcMng::GetInstance();
}
} // namespace

// Makes a study without a buffer, to be filled by Load; until a buffer exists RenderImage draws
// nothing and returns false.
UVaveGlobalROIStudy::UVaveGlobalROIStudy(UVaveExamDataMng* exam) : m_pExam(exam) {}

// Shape type 2 stands for a trace throughout: the polygon then gives the region's pixels, while
// the rectangle still sizes the images.
UVaveGlobalROIStudy::UVaveGlobalROIStudy(UVaveExamDataMng* exam, int32_t baseFrame, const QRect& rect,
                                         const QPolygon& polygon, int32_t smoothLevel)
    : m_nShapeType(2), m_TracePolygon(polygon), m_nBaseFrame(baseFrame), m_pExam(exam)
{
    InitShaped(rect, smoothLevel);
}

UVaveGlobalROIStudy::UVaveGlobalROIStudy(UVaveExamDataMng* exam, int32_t baseFrame, const QRect& rect,
                                         int32_t shapeType, int32_t smoothLevel)
    : m_nShapeType(shapeType), m_nBaseFrame(baseFrame), m_pExam(exam)
{
    InitShaped(rect, smoothLevel);
}

UVaveGlobalROIStudy::~UVaveGlobalROIStudy()
{
    // A running calculation writes to the buffer and the image map, so it has to end before these
    // members are destroyed.
    WaitForCalc();
}

// The constructors set the shape type and the outline in their initialiser lists, because
// ComputeRoiPoints at the end of this method reads them.
void UVaveGlobalROIStudy::InitShaped(const QRect& rect, int32_t smoothLevel)
{
    m_RoiRect = rect;
    // A rectangle of negative size has no cells (it would size the images
    // negatively).
    ZUF_ASSERT(rect.width() >= 0 && rect.height() >= 0);
    m_nWidth = std::max(rect.width(), 0);
    m_nHeight = std::max(rect.height(), 0);
    // One block holds all the images one after another, Cells() values each: with 5000 cells,
    // image 2 begins at value 10000. The trailing parentheses zero the block, so an image not
    // drawn yet reads as zeros.
    m_pBuffer.reset(new int32_t[Cells() * kImageCount]());
    m_nSmoothLevel = smoothLevel;
    m_nSmoothWindow = SmoothWindow(smoothLevel);
    ComputeRoiPoints();
}

// The window is odd for each valid level: level 0 gives 1, level 3 gives 7. A level out of range
// asserts and, where asserts let it go on, gives 1.
int32_t UVaveGlobalROIStudy::SmoothWindow(int32_t level)
{
    if (level < 0 || level >= SMOOTH_LEVEL_NUM)
    {
        ZUF_ASSERT(false);
        return 1;
    }
    return 2 * level + 1;
}

// Builds the list afresh from the shape type, the outline and the rectangle, so it has to run
// after these are set, as in InitShaped and Load.
void UVaveGlobalROIStudy::ComputeRoiPoints()
{
    m_RoiPoints.clear();
    if (m_nShapeType == 2)
        UVavePointsInShapeUtil::GetPointsInShape(m_PointsUtil, m_nShapeType, QPolygonF(m_TracePolygon), m_RoiPoints);
    else
        UVavePointsInShapeUtil::GetPointsInShape(m_PointsUtil, m_nShapeType, m_RoiRect, m_RoiPoints);
}

// Calculate asks for the excluded frames, so that the user's segments and the timeline's gaps stay
// out of the maps. ExportContrastIntensity names a single frame and leaves the list empty.
ContrastGlobalRoiInfo UVaveGlobalROIStudy::MakeRoiInfo(bool withExcludedFrames) const
{
    ContrastGlobalRoiInfo info;
    info.nMapWidth = m_nWidth;
    info.nMapHeight = m_nHeight;
    // The maps lie in the box as the images are shown and exported.
    info.nMapLeft = m_RoiRect.left();
    info.nMapTop = m_RoiRect.top();
    info.nSkipMaps = 0;
    info.nTrackStartFrame = m_nBaseFrame;
    info.bTracking = m_pExam->IsTrackingEnabled();
    info.Pixels = m_RoiPoints;
    if (withExcludedFrames)
        info.ExcludedFrames = m_pExam->GetExcludedFrameRanges();
    return info;
}

bool UVaveGlobalROIStudy::StartCalc()
{
    return StartCalcThread(m_bSmoothOnly ? 1 : 10, "UVaveGlobalROIStudy");
}

// Makes either a full run, with the maps computed from the frames and each image drawn on an
// automatic scale, or a smoothing run, which reuses the maps the engine already holds.
// m_bSmoothOnly chooses between them.
void UVaveGlobalROIStudy::Calculate()
{
    UVaveAnalyseProcMng* engine = Engine();
    if (!m_bSmoothOnly)
    {
        engine->CalcParamImages(MakeRoiInfo(true), m_nSmoothWindow, m_nSmoothWindow);
        // Without maps of frames the machine did not let be read, no image
        // is made.
        m_ImageIndexMap.clear();
        if (TakeReadFailure())
        {
            // Clears what an earlier run drew, so that its images are not taken for results of
            // this one.
            if (m_pBuffer)
                std::fill(m_pBuffer.get(), m_pBuffer.get() + Cells() * kImageCount, 0);
            // Progress is brought to its total on this early way out too; otherwise it could stay
            // short of the end although the run is over.
            engine->SetProgressDone(engine->GetProgressTotal());
            return;
        }
        for (int32_t t = 1; t <= kImageCount; ++t)
        {
            // Types count from 1 and images from 0, so type 3 is drawn into image 2. The map keeps
            // this pairing for the lookups and for Save.
            RenderImage(t - 1, t, true, 0.0, 0.0);
            m_ImageIndexMap.emplace(t, t - 1);
        }
        engine->SetProgressDone(engine->GetProgressTotal());
        return;
    }
    engine->SmoothParamImages(m_nSmoothWindow, m_nSmoothWindow);
    for (int32_t t = 1; t <= kImageCount; ++t)
    {
        // A smoothing run draws with the kept scales: limits the user fixed survive the change of
        // level, and automatic ones are left to the engine.
        const ImageScale& scale = m_Scales[size_t(t - 1)];
        RenderImage(t - 1, t, scale.bAuto, scale.fMin, scale.fMax);
    }
    // The flag holds for one run; cleared here, it lets the next StartCalc compute in full again.
    m_bSmoothOnly = false;
}

bool UVaveGlobalROIStudy::RenderImage(int32_t image, int32_t type, bool automatic, double min, double max)
{
    UImgImpContrastAnalyseProc* proc = Engine()->GetProc();
    // The engine's maps must have exactly this study's size, since the image is written into a
    // part of the buffer measured for it. Maps of another size would spill into the next image or
    // not fill this one, so nothing is drawn.
    if (!m_pBuffer || image < 0 || image >= kImageCount || proc == nullptr ||
        proc->GetParamImg().GetMapWidth() != m_nWidth || proc->GetParamImg().GetMapHeight() != m_nHeight)
        return false;
    // The engine writes its map size into these; the study's size stays.
    int32_t width = m_nWidth;
    int32_t height = m_nHeight;
    return Engine()->GetParamImage(m_pBuffer.get() + size_t(image) * Cells(), width, height, type, automatic, min,
                                   max);
}

// An unchanged level starts nothing. Otherwise the window and the flag are set before StartCalc,
// because the calculation it starts reads both.
void UVaveGlobalROIStudy::SetSmoothLevel(int32_t level)
{
    ZUF_ASSERT(level >= 0 && level < SMOOTH_LEVEL_NUM);
    if (level == m_nSmoothLevel)
        return;
    m_nSmoothLevel = level;
    m_nSmoothWindow = SmoothWindow(level);
    m_bSmoothOnly = true;
    StartCalc();
}

int32_t UVaveGlobalROIStudy::ImageOf(int32_t type)
{
    const int32_t image = m_ImageIndexMap[type];
    return image >= 0 && image < kImageCount ? image : -1;
}

// The returned pointer leads into the study's own buffer: the caller must not free it, nor use it
// after the study is deleted or Load has replaced the buffer. The count is set even when the
// result is null.
const int32_t* UVaveGlobalROIStudy::GetParamImage(int32_t type, int32_t& count)
{
    ZUF_ASSERT(m_pBuffer);
    const int32_t image = ImageOf(type);
    count = m_nWidth * m_nHeight;
    if (!m_pBuffer || image < 0)
        return nullptr;
    return m_pBuffer.get() + size_t(image) * Cells();
}

const uint32_t* UVaveGlobalROIStudy::GetParamColorImage(int32_t type, int32_t& count)
{
    return Engine()->GetColorTable(type, count);
}

// These values come from the engine's maps, not from the drawn images in the buffer.
bool UVaveGlobalROIStudy::GetParamImageValues(float* values, int32_t type)
{
    return Engine()->GetParamValues(values, type);
}

// This is more than a query: the image's kept scale becomes automatic with the computed range,
// replacing limits set before. GetParamImageScaleEx leaves fixed limits as they are.
void UVaveGlobalROIStudy::GetParamImageScale(double& min, double& max, int32_t type)
{
    Engine()->GetParamRange(min, max, type);
    const int32_t image = ImageOf(type);
    if (image >= 0)
        m_Scales[size_t(image)] = ImageScale{true, float(min), float(max)};
}

// Gives the computed range in either case, and in min and max the limits in use. With a computed
// range of 2 to 80 and limits fixed at 10 to 50, the caller gets 2 and 80 as computed, 10 and 50
// as min and max. An automatic scale gives the computed range twice and stores it.
void UVaveGlobalROIStudy::GetParamImageScaleEx(bool& automatic, double& computedMin, double& computedMax,
                                               double& min, double& max, int32_t type)
{
    const int32_t image = ImageOf(type);
    ImageScale scale = image >= 0 ? m_Scales[size_t(image)] : ImageScale{};
    automatic = scale.bAuto;
    Engine()->GetParamRange(computedMin, computedMax, type);
    if (automatic)
    {
        scale = ImageScale{true, float(computedMin), float(computedMax)};
        if (image >= 0)
            m_Scales[size_t(image)] = scale;
        min = computedMin;
        max = computedMax;
        return;
    }
    min = scale.fMin;
    max = scale.fMax;
}

bool UVaveGlobalROIStudy::SetParamImageScale(int32_t type, bool automatic, double min, double max)
{
    const int32_t image = ImageOf(type);
    if (image < 0)
        return false;
    // The result of the drawing is not passed on: the scale is kept even if nothing could be
    // drawn, and a later smoothing run draws with it.
    RenderImage(image, type, automatic, min, max);
    m_Scales[size_t(image)] = ImageScale{automatic, float(min), float(max)};
    return true;
}

// This and GetTraceRoi exclude each other: for a given study one returns true, and the other
// returns false with its outputs untouched.
bool UVaveGlobalROIStudy::GetRectRoi(QRect& rect, int32_t& shapeType) const
{
    if (m_nShapeType == 2)
        return false;
    rect = m_RoiRect;
    shapeType = m_nShapeType;
    return true;
}

bool UVaveGlobalROIStudy::GetTraceRoi(QRect& rect, QPolygon& polygon) const
{
    if (m_nShapeType != 2)
        return false;
    rect = m_RoiRect;
    polygon = m_TracePolygon;
    return true;
}

QRect UVaveGlobalROIStudy::GetTrackedRect(int32_t frame) const
{
    if (!m_pExam->IsTrackingEnabled())
        return m_RoiRect;
    // The offsets start at 0, so the box stays in place unless the engine writes others. A box at
    // (100, 80) with the offset (3, -2) comes back at (103, 78), its size unchanged.
    int16_t x = 0, y = 0;
    Engine()->GetTrackOffset(0, frame, x, y);
    return m_RoiRect.translated(x, y);
}

QPolygon UVaveGlobalROIStudy::GetTrackedPolygon(int32_t frame) const
{
    int16_t x = 0, y = 0;
    Engine()->GetTrackOffset(0, frame, x, y);
    return m_TracePolygon.translated(x, y);
}

bool UVaveGlobalROIStudy::ExportContrastIntensity(int32_t frame, float* values)
{
    return Engine()->GetFrameContrastImage(MakeRoiInfo(false), frame, values);
}

// Each write's outcome is noted in `result` and the next one still goes ahead, so one failure does
// not stop the rest but makes the whole return false.
bool UVaveGlobalROIStudy::Save(UDataTree* tree, UFile* raw)
{
    UDataTree* study = tree != nullptr ? tree->AddSubTree("GlobalROIStudy") : nullptr;
    if (study == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(study->AddElement("ROIShapeType", m_nShapeType));
    result.Keep(study->AddElement("BaseFrameIndex", m_nBaseFrame));
    result.Keep(study->AddElement("SmoothLevel", m_nSmoothLevel));
    result.Keep(study->AddElement("CurGroupName", m_strCurGroupName));
    // The rectangle is saved for a trace as well, because Load sizes the images by it whatever the
    // shape.
    result.Keep(study->AddElement("BoundingRectX", int32_t(m_RoiRect.x())));
    result.Keep(study->AddElement("BoundingRectY", int32_t(m_RoiRect.y())));
    result.Keep(study->AddElement("BoundingRectWidth", int32_t(m_RoiRect.width())));
    result.Keep(study->AddElement("BoundingRectHeight", int32_t(m_RoiRect.height())));
    if (m_nShapeType == 2 && !m_TracePolygon.isEmpty())
    {
        std::vector<UPoint> vertices;
        for (const QPoint& p : m_TracePolygon)
            vertices.emplace_back(int16_t(p.x()), int16_t(p.y()));
        result.Keep(WriteStudyPoints(study, "TraceROIPointNum", "TraceROIPointArray", vertices, raw));
    }
    const int64_t bufferBytes = m_pBuffer ? int64_t(Cells() * kImageCount * sizeof(int32_t)) : 0;
    result.Keep(study->AddLargeRawDataElement("Buffer", m_pBuffer.get(), bufferBytes, raw));

    UDataTree* maps = study->AddSubTree("ParamImagesMapInfo");
    if (result.Keep(maps != nullptr))
    {
        // Load looks for entries numbered from 0 up to this size and stops at the first one
        // missing, so the numbers must run without a gap.
        result.Keep(maps->AddElement("ParamImagesMapSize", int32_t(m_ImageIndexMap.size())));
        int32_t i = 0;
        for (const auto& [type, image] : m_ImageIndexMap)
        {
            UDataTree* entry = maps->AddSubTree(Numbered("ParamImagesMap", i++).c_str());
            if (result.Keep(entry != nullptr))
            {
                result.Keep(entry->AddElement("Type", type));
                result.Keep(entry->AddElement("Index", image));
            }
        }
    }
    UDataTree* scales = study->AddSubTree("ParamImageScaleInfo");
    if (result.Keep(scales != nullptr))
    {
        result.Keep(scales->AddElement("ParamImageScaleSize", kImageCount));
        for (int32_t i = 0; i < kImageCount; ++i)
        {
            UDataTree* entry = scales->AddSubTree(Numbered("ParamImageScale", i).c_str());
            if (result.Keep(entry != nullptr))
            {
                result.Keep(entry->AddElement("Auto", m_Scales[size_t(i)].bAuto));
                result.Keep(entry->AddElement("Min", m_Scales[size_t(i)].fMin));
                result.Keep(entry->AddElement("Max", m_Scales[size_t(i)].fMax));
            }
        }
    }

    // The points and the maps are asked of the engine, since the study keeps no copy; saved with
    // it, they let Load give the engine its state back.
    int32_t pointCount = 0;
    const UPoint* points = Engine()->GetTrackPoints(pointCount);
    if (points != nullptr && pointCount > 0)
        result.Keep(WriteStudyPoints(study, "TrackPointsNum", "TrackPointsArray",
                                     std::vector<UPoint>(points, points + pointCount), raw));
    const int32_t* ints[3] = {};
    const float* floats[3] = {};
    int32_t cells = 0;
    if (Engine()->GetRawParamMaps(ints[0], ints[1], ints[2], floats[0], floats[1], floats[2], cells) &&
        ints[0] != nullptr)
    {
        // A cell takes 4 bytes in the integer maps and in the float maps alike: 5000 cells make
        // 20000 bytes a map.
        const int64_t bytes = int64_t(cells) * 4;
        for (int m = 0; m < 3; ++m)
            result.Keep(study->AddLargeRawDataElement(kMapNames[m], ints[m], bytes, raw));
        for (int m = 0; m < 3; ++m)
            result.Keep(study->AddLargeRawDataElement(kMapNames[3 + m], floats[m], bytes, raw));
    }
    return result.All();
}

// A null tree or a refused rectangle or outline ends the loading at once. Other damage is only
// noted: the rest is still read, so a study can be largely filled although the result is false.
bool UVaveGlobalROIStudy::Load(const UDataTree* tree, UFile* raw)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->GetElement("ROIShapeType", m_nShapeType));
    result.Keep(tree->GetElement("BaseFrameIndex", m_nBaseFrame));
    int32_t level = m_nSmoothLevel;
    // A level outside 0 to 5 is damage: the study keeps its own.
    if (result.Keep(tree->GetElement("SmoothLevel", level) && level >= 0 && level < SMOOTH_LEVEL_NUM))
        m_nSmoothLevel = level;
    // The outcome is not kept, so a missing group name does not count as damage.
    tree->GetElement("CurGroupName", m_strCurGroupName, kGroupNameMax, "");

    if (m_nShapeType >= 2 || m_nShapeType < 0)
    {
        int32_t n = 0;
        std::vector<UPoint> vertices;
        if (result.Keep(tree->GetElement("TraceROIPointNum", n)) &&
            result.Keep(ReadStudyPoints(tree, "TraceROIPointArray", n, raw, vertices)))
        {
            // The vertices are appended, and the image pairs further down are added, without
            // clearing what is there: Load expects a freshly made study.
            for (const UPoint& p : vertices)
                m_TracePolygon.append(QPoint(p.GetX(), p.GetY()));
        }
    }

    int32_t x = 0, y = 0, width = 0, height = 0;
    // Every element is read (and a missing one noted), whatever the ones
    // before it gave.
    const bool xRead = result.Keep(tree->GetElement("BoundingRectX", x));
    const bool yRead = result.Keep(tree->GetElement("BoundingRectY", y));
    const bool widthRead = result.Keep(tree->GetElement("BoundingRectWidth", width));
    const bool heightRead = result.Keep(tree->GetElement("BoundingRectHeight", height));
    const bool rectRead = xRead && yRead && widthRead && heightRead;
    // The images are sized by the rectangle: one larger than the contrast
    // image, or of negative size, is damage and is refused before anything
    // is allocated; so is an outline the image cannot hold.
    if (!rectRead || width < 0 || height < 0 || !FitsContrastImage(m_pExam, QRectF(x, y, width, height)) ||
        !FitsContrastImage(m_pExam, QRectF(m_TracePolygon.boundingRect())))
    {
        // The rectangle, the sizes and the buffer have not been touched yet; dropping the outline
        // leaves no part of the refused geometry behind.
        m_TracePolygon.clear();
        return false;
    }
    m_RoiRect = QRect(x, y, width, height);
    m_nWidth = width;
    m_nHeight = height;
    ComputeRoiPoints();
    m_nSmoothWindow = SmoothWindow(m_nSmoothLevel);

    // The drawn images are restored apart from the engine's maps, so GetParamImage can still show
    // them when the maps below are refused.
    m_pBuffer.reset(new int32_t[Cells() * kImageCount]());
    result.Keep(
        tree->GetLargeRawDataElement("Buffer", m_pBuffer.get(), int64_t(Cells() * kImageCount * sizeof(int32_t)), raw));

    if (const UDataTree* maps = tree->GetSubTree("ParamImagesMapInfo"))
    {
        int32_t size = 0;
        result.Keep(maps->GetElement("ParamImagesMapSize", size));
        for (int32_t i = 0; i < size; ++i)
        {
            const UDataTree* entry = maps->GetSubTree(Numbered("ParamImagesMap", i).c_str());
            // A count beyond the entries the tree holds stops at its last.
            if (!result.Keep(entry != nullptr))
                break;
            int32_t type = 0, image = 0;
            const bool typeRead = result.Keep(entry->GetElement("Type", type));
            const bool imageRead = result.Keep(entry->GetElement("Index", image));
            // The image number later becomes an offset into the buffer, so one outside 0 to
            // kImageCount - 1 is noted as damage and not stored.
            if (typeRead && imageRead && result.Keep(image >= 0 && image < kImageCount))
                m_ImageIndexMap[type] = image;
        }
    }
    if (const UDataTree* scales = tree->GetSubTree("ParamImageScaleInfo"))
    {
        int32_t size = 0;
        result.Keep(scales->GetElement("ParamImageScaleSize", size));
        // The saved size cannot lead past the kept scales: a larger one stops at kImageCount, and
        // a negative one reads nothing.
        for (int32_t i = 0; i < std::min(size, kImageCount); ++i)
        {
            const UDataTree* entry = scales->GetSubTree(Numbered("ParamImageScale", i).c_str());
            if (!result.Keep(entry != nullptr))
                break;
            ImageScale& scale = m_Scales[size_t(i)];
            result.Keep(entry->GetElement("Auto", scale.bAuto));
            result.Keep(entry->GetElement("Min", scale.fMin));
            result.Keep(entry->GetElement("Max", scale.fMax));
        }
    }

    // Written only when the engine held tracked points: missing is no
    // damage.
    int32_t pointCount = 0;
    tree->GetElement("TrackPointsNum", pointCount, 0);
    if (pointCount > 0)
    {
        std::vector<UPoint> points;
        const bool pointsRead = result.Keep(ReadStudyPoints(tree, "TrackPointsArray", pointCount, raw, points));
        const size_t cells = Cells();
        if (cells > 0)
        {
            const int64_t bytes = int64_t(cells) * 4;
            // Asked before the six vectors are sized, so that no memory is taken for maps the raw
            // file cannot contain.
            bool mapsRead = result.Keep(RawFileCanHold(raw, bytes));
            std::vector<int32_t> ints[3];
            std::vector<float> floats[3];
            if (mapsRead)
            {
                for (int m = 0; m < 3; ++m)
                {
                    ints[m].resize(cells);
                    floats[m].resize(cells);
                    // The read stands before the && so that it happens even after an earlier map
                    // has failed; the other way round, the first failure would skip the remaining
                    // maps.
                    mapsRead = result.Keep(tree->GetLargeRawDataElement(kMapNames[m], ints[m].data(), bytes, raw)) &&
                               mapsRead;
                }
                for (int m = 0; m < 3; ++m)
                    mapsRead =
                        result.Keep(tree->GetLargeRawDataElement(kMapNames[3 + m], floats[m].data(), bytes, raw)) &&
                        mapsRead;
            }
            // The engine takes one point per frame: a shorter or longer
            // array belongs to another exam.
            const bool pointsFit = result.Keep(pointCount == m_pExam->GetFrameCount());
            // The engine gets points and maps together or not at all. With 240 saved points and an
            // exam of 250 frames it gets nothing, and the study keeps its drawn images. The sizes
            // handed over are the study's own, which is what RenderImage compares before it draws.
            if (pointsRead && mapsRead && pointsFit)
                Engine()->SetParamMaps(points.data(), pointCount, ints[0].data(), ints[1].data(), ints[2].data(),
                                       floats[0].data(), floats[1].data(), floats[2].data(), m_nWidth, m_nHeight,
                                       m_nSmoothWindow, m_nSmoothWindow);
        }
    }
    else
    {
        // Reached with a count of 0 or less: 0 means no points were saved, a negative count is
        // damage.
        result.Keep(pointCount == 0);
    }
    return result.All();
}
