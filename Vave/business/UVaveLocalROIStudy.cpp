/*
 * Measures one local region of an exam: it turns the outline into a list of pixels, hands them to
 * the shared analysis engine and keeps the curves, parameters and area that result. Constructors
 * and setters only store the outline; Calculate finds the pixels, has the engine measure them
 * under the region's index and copies the results into the study. The setters clear m_bCalculated,
 * since Calculate returns at once while it is set. Save and Load move the same state through a
 * data tree, except the pixels, which Load works out again from the outline.
 */
#include "UVaveLocalROIStudy.h"

#include "ContrastRoiInfo.h"
#include "UDataTree.h"
#include "UException.h"
#include "UFillLines.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVavePointsInShapeUtil.h"
#include "VaveStudyTreeIO.h"
#include "ZuzudadoDOParamImgType.h"

#include <QGraphicsEllipseItem>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Where each stored parameter lies in the engine's block of twenty floats.
struct BlockParam
{
    int32_t type;
    int32_t at;
};
// StoreParams and MarkUnmeasured both walk this table, so an entry added here is stored and reset
// alike. Each position must stay below twenty; PARAM_IMG_PKI, for example, is read from block[7].
// The area is absent because ComputeArea supplies it, not the engine.
constexpr BlockParam kBlockParams[] = {
    {PARAM_IMG_MTIC, 19}, {PARAM_IMG_PKI, 7},   {PARAM_IMG_AT, 3},  {PARAM_IMG_TTP, 6},       {PARAM_IMG_RT, 4},
    {PARAM_IMG_FT, 5},    {PARAM_IMG_MTT, 8},   {PARAM_IMG_AUC, 11}, {PARAM_IMG_WIAUC, 9},    {PARAM_IMG_WOAUC, 10},
    {PARAM_IMG_AS, 12},   {PARAM_IMG_DS, 13},   {PARAM_IMG_SR, 14}, {PARAM_IMG_GOF, 0},       {PARAM_IMG_HALF_FALL, 2},
};

// Serves both the ring cut and the clip to the global region, so an ellipse's edge follows one
// rule in both. The item belongs to no scene.
bool InsideEllipse(const QRectF& rect, const UPoint& p)
{
    const QGraphicsEllipseItem ellipse(rect);
    return ellipse.contains(QPointF(p.GetX(), p.GetY()));
}

// One engine instance serves all regions, which is why every call about a region passes its index.
UVaveAnalyseProcMng* Engine()
{
    return UVaveAnalyseProcMng::GetInstance();
}
} // namespace

// The index is still -1 here, so the colour is white until Load has read the index and sets it
// again.
UVaveLocalROIStudy::UVaveLocalROIStudy(UVaveExamDataMng* exam) : m_pExam(exam)
{
    m_Color = GetRoiColor(m_nIndex);
    AllocateCurves();
}

// The rectangles are derived from the polygons. An empty shell polygon gives a null m_ShellRect,
// which is how the other methods tell that there is no shell.
UVaveLocalROIStudy::UVaveLocalROIStudy(UVaveExamDataMng* exam, const QPolygonF& polygon,
                                       const QPolygonF& shellPolygon, int32_t index, int32_t shellLevel)
    : m_nIndex(index), m_nShapeType(2), m_RoiPolygon(polygon), m_RoiRect(polygon.boundingRect()),
      m_ShellPolygon(shellPolygon), m_ShellRect(shellPolygon.boundingRect()), m_nShellLevel(shellLevel), m_pExam(exam)
{
    m_Color = GetRoiColor(m_nIndex);
    AllocateCurves();
}

UVaveLocalROIStudy::UVaveLocalROIStudy(UVaveExamDataMng* exam, const QPolygonF& polygon, int32_t index)
    : m_nIndex(index), m_nShapeType(2), m_RoiPolygon(polygon), m_RoiRect(polygon.boundingRect()), m_pExam(exam)
{
    m_Color = GetRoiColor(m_nIndex);
    AllocateCurves();
}

UVaveLocalROIStudy::UVaveLocalROIStudy(UVaveExamDataMng* exam, const QRectF& rect, const QRectF& shellRect,
                                       int32_t shapeType, int32_t index, int32_t shellLevel)
    : m_nIndex(index), m_nShapeType(shapeType), m_RoiRect(rect), m_ShellRect(shellRect), m_nShellLevel(shellLevel),
      m_pExam(exam)
{
    m_Color = GetRoiColor(m_nIndex);
    AllocateCurves();
}

UVaveLocalROIStudy::UVaveLocalROIStudy(UVaveExamDataMng* exam, const QRectF& rect, int32_t shapeType, int32_t index)
    : m_nIndex(index), m_nShapeType(shapeType), m_RoiRect(rect), m_pExam(exam)
{
    m_Color = GetRoiColor(m_nIndex);
    AllocateCurves();
}

UVaveLocalROIStudy::~UVaveLocalROIStudy()
{
    // Done here and not left to the base: once this body ends, the members a running calculation
    // works on are destroyed.
    WaitForCalc();
}

QColor UVaveLocalROIStudy::GetRoiColor(int32_t index)
{
    // Made once, on first use, from whichever thread asks first.
    static const std::map<int32_t, QColor> colours = {
        {1, QColor("#6efcab")},  {2, QColor("#EB6100")},  {3, QColor("#FBCE00")},  {4, QColor("#78AFFF")},
        {5, QColor("#36DD00")},  {6, QColor("#67EAFF")},  {7, QColor("#F955CF")},  {8, QColor("#00C082")},
        {9, QColor("#3176FF")},  {10, QColor("#E2246B")}, {11, QColor("#E9898A")}, {12, QColor("#7C40FF")},
    };
    const auto it = colours.find(index);
    return it != colours.end() ? it->second : QColor(Qt::white);
}

// Gives zero curves as long as the exam's frame count at construction, so a region not yet
// calculated reads as a flat line. A negative count is taken as 0, since cast to size_t it would
// ask for a huge buffer.
void UVaveLocalROIStudy::AllocateCurves()
{
    m_nLength = std::max(m_pExam->GetFrameCount(), 0);
    m_TIC.assign(size_t(m_nLength), 0.0F);
    m_FittedTIC.assign(size_t(m_nLength), 0.0F);
}

void UVaveLocalROIStudy::RemoveShell()
{
    if (m_ShellRect.isNull())
        return;
    m_nShellLevel = 0;
    m_ShellRect = QRectF(0, 0, 0, 0);
    m_ShellPolygon.clear();
    m_ShellPoints.clear();
}

// The pixel lists still belong to the old outline until ComputeRoiPoints runs again. The
// rectangles have to follow the polygons, because the shell test and Save read them.
bool UVaveLocalROIStudy::SetTraceRoi(const QPolygonF& polygon, const QPolygonF& shellPolygon, int32_t shellLevel)
{
    if (m_nShapeType != 2)
        return false;
    m_RoiPolygon = polygon;
    m_RoiRect = polygon.boundingRect();
    m_ShellPolygon = shellPolygon;
    m_ShellRect = shellPolygon.boundingRect();
    m_nShellLevel = shellLevel;
    m_bCalculated = false;
    return true;
}

bool UVaveLocalROIStudy::SetTracePolygon(const QPolygonF& polygon)
{
    if (m_nShapeType != 2)
        return false;
    m_RoiPolygon = polygon;
    m_RoiRect = polygon.boundingRect();
    m_bCalculated = false;
    RemoveShell();
    return true;
}

bool UVaveLocalROIStudy::SetRectRoi(const QRectF& rect, const QRectF& shellRect, int32_t shapeType,
                                    int32_t shellLevel)
{
    if (shapeType != m_nShapeType)
        return false;
    m_RoiRect = rect;
    m_ShellRect = shellRect;
    m_nShellLevel = shellLevel;
    m_bCalculated = false;
    return true;
}

bool UVaveLocalROIStudy::SetRect(const QRectF& rect, int32_t shapeType)
{
    if (shapeType != m_nShapeType)
        return false;
    m_RoiRect = rect;
    m_bCalculated = false;
    RemoveShell();
    return true;
}

bool UVaveLocalROIStudy::GetTraceRoi(QRectF& rect, QRectF& shellRect, QPolygonF& polygon, QPolygonF& shellPolygon,
                                     int32_t& shellLevel) const
{
    if (m_nShapeType != 2)
        return false;
    rect = m_RoiRect;
    shellRect = m_ShellRect;
    polygon = m_RoiPolygon;
    shellPolygon = m_ShellPolygon;
    shellLevel = m_nShellLevel;
    return true;
}

bool UVaveLocalROIStudy::GetRectRoi(QRectF& rect, QRectF& shellRect, int32_t& shapeType, int32_t& shellLevel) const
{
    if (m_nShapeType != 0 && m_nShapeType != 1)
        return false;
    rect = m_RoiRect;
    shellRect = m_ShellRect;
    shapeType = m_nShapeType;
    shellLevel = m_nShellLevel;
    return true;
}

// The pointer leads into the study's own buffer and holds until Calculate or Load replaces it.
// Read no more than length values: the buffer can be longer, and after MarkUnmeasured it still has
// old values behind a length of 0.
const float* UVaveLocalROIStudy::GetTIC(int32_t& length) const
{
    length = m_nLength;
    return m_TIC.data();
}

const float* UVaveLocalROIStudy::GetFittedTIC(int32_t& length) const
{
    length = m_nLength;
    return m_FittedTIC.data();
}

float UVaveLocalROIStudy::GetParamValue(int32_t type) const
{
    const auto it = m_ParamValues.find(type);
    return it != m_ParamValues.end() ? it->second : 0.0F;
}

void UVaveLocalROIStudy::RemoveResults()
{
    Engine()->RemoveRoi(m_nIndex);
}

// A rectangle or ellipse is rounded to whole pixels first, so an x of 10.6 becomes 11; a trace
// goes in as its polygon, unrounded.
void UVaveLocalROIStudy::CollectShape(int32_t shapeType, const QRectF& rect, const QPolygonF& polygon,
                                      std::vector<UPoint>& points)
{
    if (shapeType == 0 || shapeType == 1)
        UVavePointsInShapeUtil::GetPointsInShape(m_PointsUtil, shapeType, rect.toRect(), points);
    else if (shapeType == 2)
        UVavePointsInShapeUtil::GetPointsInShape(m_PointsUtil, shapeType, polygon, points);
    else
        ZUF_ASSERT(false);
}

bool UVaveLocalROIStudy::InsideOutline(int32_t shapeType, const QRectF& rect, const UPoint& p)
{
    switch (shapeType)
    {
    case 0:
        return rect.contains(QPointF(p.GetX(), p.GetY()));
    case 1:
        return InsideEllipse(rect, p);
    // A trace does not come this way: ComputeRoiPoints looks its points up in the inner shape's
    // list instead.
    default:
        return false;
    }
}

// Rebuilds both lists from the outlines. With a shell, m_RoiPoints ends as the ring while
// m_ShellPoints keeps the whole shell shape. If a trace of 100 pixels lies wholly inside a shell
// of 160, the shell is the outer shape and the ring has 60 pixels before clipping. With equal
// counts the region is taken as the outer one.
void UVaveLocalROIStudy::ComputeRoiPoints()
{
    m_RoiPoints.clear();
    m_ShellPoints.clear();
    CollectShape(m_nShapeType, m_RoiRect, m_RoiPolygon, m_RoiPoints);
    if (!m_ShellRect.isNull())
    {
        CollectShape(m_nShapeType, m_ShellRect, m_ShellPolygon, m_ShellPoints);
        // The ring between the two outlines: the larger shape's points
        // outside the smaller outline.
        const bool shellOutside = m_RoiPoints.size() < m_ShellPoints.size();
        const std::vector<UPoint>& outer = shellOutside ? m_ShellPoints : m_RoiPoints;
        const QRectF& innerRect = shellOutside ? m_RoiRect : m_ShellRect;
        // A trace's pixels are those whose centres lie in its outline as
        // kept: its ring leaves out the inner outline's own pixels, by the
        // same rule (a pixel's corner inside the outline put the ring's
        // inner edge half a pixel off them, and off the outline it reopens
        // with).
        std::vector<UPoint> inner;
        if (m_nShapeType == 2)
        {
            // A copy, because binary_search needs sorted points and sorting the member itself
            // would change the order of a list that is kept.
            inner = shellOutside ? m_RoiPoints : m_ShellPoints;
            std::sort(inner.begin(), inner.end());
        }
        std::vector<UPoint> ring;
        for (const UPoint& p : outer)
        {
            const bool inside = m_nShapeType == 2 ? std::binary_search(inner.begin(), inner.end(), p)
                                                  : InsideOutline(m_nShapeType, innerRect, p);
            if (!inside)
                ring.push_back(p);
        }
        m_RoiPoints.swap(ring);
    }
    // Clipped last, because the choice of the outer shape compares full shapes: two outlines cut
    // to the same global region first could come out with equal counts.
    ClipToGlobalRoi(m_RoiPoints);
}

void UVaveLocalROIStudy::ClipToGlobalRoi(std::vector<UPoint>& points) const
{
    const UVaveGlobalROIStudy* global = m_pExam->GetGlobalStudy();
    // Without a global region no pixel counts as inside, so Calculate then finds nothing to
    // measure.
    if (global == nullptr)
    {
        points.clear();
        return;
    }
    const QRect& rect = global->GetRoiRect();
    std::function<bool(const UPoint&)> inside;
    switch (global->GetShapeType())
    {
    case 0:
        // QRect counts its edge pixels as inside: from x 10 with width 5, columns 10 to 14 pass.
        inside = [&rect](const UPoint& p) { return rect.contains(QPoint(p.GetX(), p.GetY())); };
        break;
    case 1:
    {
        // The lambda copies this rectangle, as the local is gone by the time the filter below
        // runs.
        const QRectF outline(rect);
        inside = [outline](const UPoint& p) { return InsideEllipse(outline, p); };
        break;
    }
    case 2:
    {
        const QPolygon& polygon = global->GetTracePolygon();
        inside = [&polygon](const UPoint& p) { return polygon.containsPoint(QPoint(p.GetX(), p.GetY()), Qt::OddEvenFill); };
        break;
    }
    default:
        ZUF_ASSERT(false);
        points.clear();
        return;
    }
    points.erase(std::remove_if(points.begin(), points.end(), [&inside](const UPoint& p) { return !inside(p); }),
                 points.end());
}

// p is the first region's PhysicalDeltaX; with no region listed it is 0, and so is the area. With
// p at 0.1, a rectangle of 20 by 10 pixels gives 2, and the ellipse within it about 1.57.
float UVaveLocalROIStudy::ComputeArea() const
{
    const std::vector<URegionDcmFormat>& regions = m_pExam->GetAbsoluteRegionList();
    const float p = regions.empty() ? 0.0F : float(regions[0].PhysicalDeltaX);
    const double width = std::fabs(m_RoiRect.width());
    const double height = std::fabs(m_RoiRect.height());
    switch (m_nShapeType)
    {
    case 0:
        return float(height * p) * float(width * p);
    case 1:
        return float(width * p) * 3.1415925F * float(height * p) * 0.25F;
    case 2:
    {
        // The area the outline (as kept) encloses: the region even-odd
        // filling covers, which the pixels the curve is taken over, those
        // whose centres lie in it, cover too, about pixel for pixel.
        const std::vector<UPoint> vertices = UVavePointsInShapeUtil::TraceVertices(m_RoiPolygon);
        return float(zuf_fill::PolygonArea(vertices.data(), vertices.size()) * double(p) * double(p));
    }
    default:
        return 0.0F;
    }
}

// The block must hold all twenty floats the table points into. Values of other types already in
// the map are left as they are.
void UVaveLocalROIStudy::StoreParams(const float* block, float area)
{
    m_ParamValues[PARAM_IMG_AREA] = area;
    for (const BlockParam& param : kBlockParams)
        m_ParamValues[param.type] = block[param.at];
}

// The first loop also reaches types that came only from a loaded tree; the rest adds those never
// stored. The curve buffers keep their contents, but a length of 0 hides them.
void UVaveLocalROIStudy::MarkUnmeasured()
{
    m_nLength = 0;
    for (auto& [type, value] : m_ParamValues)
        value = kNoValue;
    m_ParamValues[PARAM_IMG_AREA] = kNoValue;
    for (const BlockParam& param : kBlockParams)
        m_ParamValues[param.type] = kNoValue;
}

bool UVaveLocalROIStudy::StartCalc()
{
    return StartCalcThread(10, "UVaveLocalROIStudy");
}

// The early returns set the progress to its total themselves, since they leave before the work is
// done or skip it altogether. A region without pixels counts as calculated, so it is not tried
// again until a setter or Invalidate clears the flag.
void UVaveLocalROIStudy::Calculate()
{
    UVaveAnalyseProcMng* engine = Engine();
    if (m_bCalculated)
    {
        engine->SetProgressDone(engine->GetProgressTotal());
        return;
    }
    ComputeRoiPoints();
    if (m_RoiPoints.empty())
    {
        // Nothing to measure: no curve and no value, and nothing of an
        // earlier calculation of the region left in the engine.
        engine->RemoveRoi(m_nIndex);
        MarkUnmeasured();
        m_bCalculated = true;
        engine->SetProgressDone(engine->GetProgressTotal());
        return;
    }
    ContrastRoiInfo roi;
    roi.bTracking = m_pExam->IsTrackingEnabled();
    roi.nRoiIndex = m_nIndex;
    roi.nPixelCount = int32_t(m_RoiPoints.size());
    roi.Pixels = m_RoiPoints;
    roi.ExcludedFrames = m_pExam->GetExcludedFrameRanges();
    // A false result does not end the calculation: the curves are still fetched, and the flag is
    // passed on to GetFitResult.
    bool valid = engine->CalcRoiTic(roi);
    // Asked before anything is fetched, so that a curve made from unread frames does not reach
    // m_TIC.
    if (TakeReadFailure())
    {
        // Nothing measured of frames the machine did not let be read: no
        // curve, no value, and calculated again at the next Calculate.
        engine->RemoveRoi(m_nIndex);
        MarkUnmeasured();
        m_bCalculated = false;
        engine->SetProgressDone(engine->GetProgressTotal());
        return;
    }

    // The engine writes one value per frame of its own loop.
    const UImgImpContrastAnalyseProc* proc = engine->GetProc();
    const size_t frames = proc != nullptr ? size_t(std::max(proc->GetImageCount(), 0)) : 0;
    // The engine gets bare pointers and no buffer size, so both curves must have room for its
    // whole loop first. They only grow here: with 120 floats and a loop of 100 frames they stay at
    // 120, and m_nLength tells how many count.
    if (m_TIC.size() < frames)
    {
        m_TIC.resize(frames);
        m_FittedTIC.resize(frames);
    }
    m_nLength = 0;
    if (!m_TIC.empty())
    {
        engine->GetRoiTic(m_nIndex, m_TIC.data(), m_nLength);
        engine->GetFittedTic(m_nIndex, m_FittedTIC.data(), m_nLength);
    }
    float block[20] = {};
    engine->GetFitResult(m_nIndex, block, valid);
    StoreParams(block, ComputeArea());
    m_bCalculated = true;
}

// Keep notes a failure and lets the writing go on, so one failed element does not cost the others;
// the result is true only if none failed.
bool UVaveLocalROIStudy::Save(UDataTree* tree, UFile* raw)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->AddElement("LocalRoiIndex", m_nIndex));
    result.Keep(tree->AddElement("ROIShapeType", m_nShapeType));
    result.Keep(tree->AddElement("BoundingRectX", float(m_RoiRect.x())));
    result.Keep(tree->AddElement("BoundingRectY", float(m_RoiRect.y())));
    result.Keep(tree->AddElement("BoundingRectWidth", float(m_RoiRect.width())));
    result.Keep(tree->AddElement("BoundingRectHeight", float(m_RoiRect.height())));
    result.Keep(tree->AddElement("BoundingRectXShell", float(m_ShellRect.x())));
    result.Keep(tree->AddElement("BoundingRectYShell", float(m_ShellRect.y())));
    result.Keep(tree->AddElement("BoundingRectWidthShell", float(m_ShellRect.width())));
    result.Keep(tree->AddElement("BoundingRectHeightShell", float(m_ShellRect.height())));
    if (m_nShapeType == 2 && !m_RoiPolygon.isEmpty())
        result.Keep(WriteStudyPoints(tree, "TraceROIPointNum", "TraceROIPointArray",
                                     UVavePointsInShapeUtil::TraceVertices(m_RoiPolygon), raw));
    if (m_nShapeType == 2 && !m_ShellPolygon.isEmpty())
        result.Keep(WriteStudyPoints(tree, "TraceROIShellPointNum", "TraceROIShellPointArray",
                                     UVavePointsInShapeUtil::TraceVertices(m_ShellPolygon), raw));
    result.Keep(tree->AddElement("ShellLevel", m_nShellLevel));
    // The length is held to the size of m_TIC so that its write cannot run past the buffer. Sizes
    // are passed in bytes, four to a float: 100 frames make 400.
    const int32_t length = std::clamp(m_nLength, 0, int32_t(m_TIC.size()));
    result.Keep(tree->AddElement("ArraySize", length));
    result.Keep(tree->AddLargeRawDataElement("ArrayForTIC", m_TIC.data(), int64_t(length) * 4, raw));
    result.Keep(tree->AddLargeRawDataElement("ArrayForTICFitted", m_FittedTIC.data(), int64_t(length) * 4, raw));
    UDataTree* params = tree->AddSubTree("ParamValuesInfo");
    if (result.Keep(params != nullptr))
    {
        result.Keep(params->AddElement("ParamValuesMapSize", int32_t(m_ParamValues.size())));
        int32_t i = 0;
        // Entries are numbered from 0 in ascending order of type, and Load looks them up by the
        // same names. Sixteen values give ParamValuesMap0 to ParamValuesMap15.
        for (const auto& [type, value] : m_ParamValues)
        {
            char name[32];
            std::snprintf(name, sizeof name, "ParamValuesMap%d", i++);
            UDataTree* entry = params->AddSubTree(name);
            if (result.Keep(entry != nullptr))
            {
                result.Keep(entry->AddElement("Type", type));
                result.Keep(entry->AddElement("Value", value));
            }
        }
    }
    result.Keep(tree->AddElement("Calc", m_bCalculated));
    return result.All();
}

// Reads on after a failure and keeps what it can, so false means incomplete, not unchanged. The
// shape type comes early because it decides whether a trace's outline is read.
bool UVaveLocalROIStudy::Load(const UDataTree* tree, UFile* raw)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->GetElement("LocalRoiIndex", m_nIndex));
    result.Keep(tree->GetElement("ROIShapeType", m_nShapeType));
    float x = float(m_RoiRect.x()), y = float(m_RoiRect.y()), w = float(m_RoiRect.width()),
          h = float(m_RoiRect.height());
    result.Keep(tree->GetElement("BoundingRectX", x));
    result.Keep(tree->GetElement("BoundingRectY", y));
    result.Keep(tree->GetElement("BoundingRectWidth", w));
    result.Keep(tree->GetElement("BoundingRectHeight", h));
    m_RoiRect = QRectF(x, y, w, h);
    // A tree without shell values gives 0 for each, hence a null rectangle and no shell; their
    // absence is not counted as a failure.
    float sx = 0, sy = 0, sw = 0, sh = 0;
    tree->GetElement("BoundingRectXShell", sx, 0.0F);
    tree->GetElement("BoundingRectYShell", sy, 0.0F);
    tree->GetElement("BoundingRectWidthShell", sw, 0.0F);
    tree->GetElement("BoundingRectHeightShell", sh, 0.0F);
    m_ShellRect = QRectF(sx, sy, sw, sh);

    bool outlineRead = true;
    if (m_nShapeType == 2)
    {
        int32_t n = 0;
        std::vector<UPoint> vertices;
        outlineRead = result.Keep(tree->GetElement("TraceROIPointNum", n));
        // Kept as pixels, drawn through their middles.
        outlineRead = result.Keep(ReadStudyPoints(tree, "TraceROIPointArray", n, raw, vertices)) && outlineRead;
        if (outlineRead)
            m_RoiPolygon += UVavePointsInShapeUtil::TraceOutline(vertices);
        int32_t s = 0;
        tree->GetElement("TraceROIShellPointNum", s, 0);
        if (s != 0 && ReadStudyPoints(tree, "TraceROIShellPointArray", s, raw, vertices))
            m_ShellPolygon += UVavePointsInShapeUtil::TraceOutline(vertices);
    }
    tree->GetElement("ShellLevel", m_nShellLevel, 0);

    int32_t length = 0;
    // A length the exam's frames cannot have is damage: the curves stay.
    if (result.Keep(tree->GetElement("ArraySize", length) && length >= 0 && length <= m_pExam->GetFrameCount()))
    {
        // Read into temporaries, so a failed read leaves the member curve whole. One length serves
        // both curves, so it changes only when both have arrived.
        std::vector<float> tic(static_cast<size_t>(length));
        std::vector<float> fitted(static_cast<size_t>(length));
        const bool ticRead = result.Keep(tree->GetLargeRawDataElement("ArrayForTIC", tic.data(), int64_t(length) * 4, raw));
        const bool fittedRead =
            result.Keep(tree->GetLargeRawDataElement("ArrayForTICFitted", fitted.data(), int64_t(length) * 4, raw));
        if (ticRead)
            m_TIC.swap(tic);
        if (fittedRead)
            m_FittedTIC.swap(fitted);
        if (ticRead && fittedRead)
            m_nLength = length;
    }
    else
    {
        result.Keep(false); // both curves count as missing
    }

    // The outlines are painted to find their pixels: ones the contrast
    // image cannot hold are damage and get no pixels.
    bool outlinesFit = FitsContrastImage(m_pExam, m_RoiRect) && FitsContrastImage(m_pExam, m_RoiPolygon.boundingRect());
    if (!m_ShellRect.isNull())
        outlinesFit = outlinesFit && FitsContrastImage(m_pExam, m_ShellRect) &&
                      FitsContrastImage(m_pExam, m_ShellPolygon.boundingRect());
    if (result.Keep(outlinesFit))
    {
        // The tree holds no pixels, so they are found again here. The exam's global study must be
        // in place by now: without it the clip empties the list, and for a readable outline
        // MarkUnmeasured then overwrites the values read below.
        ComputeRoiPoints();
    }
    else
    {
        // Kept, they would be painted at the next calculation.
        m_RoiRect = QRectF();
        m_RoiPolygon.clear();
        m_ShellRect = QRectF();
        m_ShellPolygon.clear();
        m_RoiPoints.clear();
        m_ShellPoints.clear();
    }
    m_Color = GetRoiColor(m_nIndex);

    if (const UDataTree* params = tree->GetSubTree("ParamValuesInfo"))
    {
        int32_t size = 0;
        result.Keep(params->GetElement("ParamValuesMapSize", size));
        for (int32_t i = 0; i < size; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof name, "ParamValuesMap%d", i);
            const UDataTree* entry = params->GetSubTree(name);
            // A count beyond the entries the tree holds stops at its last.
            if (!result.Keep(entry != nullptr))
                break;
            int32_t type = 0;
            float value = 0.0F;
            result.Keep(entry->GetElement("Type", type));
            result.Keep(entry->GetElement("Value", value));
            m_ParamValues[type] = value;
        }
    }
    // Taken over as saved: when it is true, Calculate returns at once and the loaded curves and
    // values stand.
    result.Keep(tree->GetElement("Calc", m_bCalculated));
    // A region saved whole with no pixels (an earlier build took traces
    // that enclose none, and listed zeros for them) measured nothing. One
    // whose outline could not be read keeps what it lists.
    if (outlineRead && outlinesFit && m_RoiPoints.empty())
        MarkUnmeasured();
    return result.All();
}
