// Every drawer that keeps more than a fixed set of points saves its shape
// into the record its ruler type is stored with, the record goes through a
// ruler's group as the frame reader makes it again, and a fresh drawer
// loaded from it shows the same points, hands out the same shape record
// and paints the same pixels. Damaged records are refused and leave the
// drawer as it was.

#include "AutoEFEndoDrawerShapeInfo.h"
#include "DrawerPixels.h"
#include "EllipseDrawerShapeInfo.h"
#include "KeenFLCDrawerShapeInfo.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "NullOutlinerHost.h"
#include "PWMarkDrawerShapeInfo.h"
#include "QuietOutlinerEvents.h"
#include "RoundDrawerShapeInfo.h"
#include "SplineDrawerShapeInfo.h"
#include "TraceDrawerShapeInfo.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UAngleMarkDrawer.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoEFDrawer.h"
#include "UAutoEFEndocardiumTraceDrawer.h"
#include "UBreastAutoDrawerTrace.h"
#include "UCPPEllipseDrawer.h"
#include "UCPPRectangleDrawer.h"
#include "UDrawerKeenTrace.h"
#include "UDrawerPWTrace.h"
#include "UDrawerTrace.h"
#include "UEllipseDrawer.h"
#include "UEllipseDrawerBase.h"
#include "UGroupParaNode.h"
#include "UJointDrawer.h"
#include "UJointDrawerAggregate.h"
#include "UKeenFLCOutLineDrawer.h"
#include "UOutlinerInterfaceMng.h"
#include "UPWAutoDataInterface.h"
#include "UPWAutoLabelDrawer.h"
#include "UPWAutoTraceDrawer.h"
#include "UPWVolFlowAutoTraceDrawer.h"
#include "UPersistAutoEF.h"
#include "UPersistAutoTraceInfo.h"
#include "UPersistBLine.h"
#include "UPersistEllipse.h"
#include "UPersistEndocardiumTrace.h"
#include "UPersistErose.h"
#include "UPersistFLC.h"
#include "UPersistKeenTrace.h"
#include "UPersistLine.h"
#include "UPersistPWErose.h"
#include "UPersistPWSpline.h"
#include "UPersistSpline.h"
#include "URoundDrawer.h"
#include "USingleParaNode.h"
#include "USpline.h"
#include "USplineDrawer.h"
#include "USplinePWDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Canvas region of the drawers and, through its width and height, the area whose pixels are
// compared. The clicks below are chosen to lie inside it.
const URect kImage(0, 0, 200, 150);
const UGUID kImg{"0A1B2C3D-0000-4000-8000-00000000D120"};

// What the drawer paints now over the image rectangle.
std::vector<int> Pixels(const UOutliner& drawer)
{
    return meas_test::DrawerPixels(drawer, kImage.Width(), kImage.Height());
}

// Turns points into text such as "30,40 60,50 ", so that a failed comparison shows the coordinates
// that differ. An empty list gives an empty string.
std::string Points(const std::vector<UPoint>& points)
{
    std::ostringstream out;
    for (const UPoint& p : points)
        out << p.GetX() << ',' << p.GetY() << ' ';
    return out.str();
}

std::string Line(const ULine& line)
{
    return Points({line.GetStart(), line.GetEnd()});
}

template <typename T>
std::string Numbers(const std::vector<T>& values)
{
    std::ostringstream out;
    for (const T& v : values)
        out << v << ' ';
    return out.str();
}

// A missing trace gives "none" and one without points an empty string, so the two cannot pass for
// each other.
std::string Erose(const UErose* p_erose)
{
    if (p_erose == nullptr)
        return "none";
    return Points(std::vector<UPoint>(p_erose->GetPoints(), p_erose->GetPoints() + p_erose->GetPointNum()));
}

std::string Ellipse(const UBaseEllipse* p_ellipse)
{
    return p_ellipse == nullptr ? "none" : Line(p_ellipse->GetA()) + "| " + Line(p_ellipse->GetB());
}

// Everything the calculators read of the drawer's shape record.
std::string Describe(const UOutliner& drawer)
{
    // The record is owned here and freed on return. The casts below are separate ifs, not a chain,
    // so a record adds a line for each kind it can be cast to, and one that fits none still gives
    // its points and frame.
    std::unique_ptr<DrawerShapeInfo> p_info(drawer.GetDrawerShapeInfo());
    std::ostringstream out;
    out << "points " << Points(p_info->m_vecPoints) << "frame " << p_info->m_nFrmNo << "\n";
    if (const auto* p = dynamic_cast<const EllipseDrawerShapeInfo*>(p_info.get()))
        out << "ellipse " << Ellipse(p->m_pEllipse) << " two " << p->m_bTwoAxis << "\n";
    if (const auto* p = dynamic_cast<const RoundDrawerShapeInfo*>(p_info.get()))
        out << "circle " << Ellipse(p->m_pCircle) << "\n";
    if (const auto* p = dynamic_cast<const TraceDrawerShapeInfo*>(p_info.get()))
        out << "trace " << Erose(p->m_pTrace) << "\n";
    if (const auto* p = dynamic_cast<const KeenTraceDrawerShapeInfo*>(p_info.get()))
        out << "axes " << Line(p->m_firstLine) << Line(p->m_secondLine) << "\n";
    // Compares the computed curve as well as the number of control points, so a reload that kept
    // the points but built another curve from them is noticed.
    if (const auto* p = dynamic_cast<const SplineDrawerShapeInfo*>(p_info.get()))
        out << "spline " << p->m_nCtrlPtsNum << " "
            << (p->m_pSpline != nullptr ? Numbers(p->m_pSpline->GetCurveX()) + Numbers(p->m_pSpline->GetCurveY())
                                        : "none")
            << "\n";
    // The bars keep the lists apart: without them a value that slipped from the end of one list to
    // the start of the next would give the same text.
    if (const auto* p = dynamic_cast<const PWMarkDrawerShapeInfo*>(p_info.get()))
        out << "pw " << p->m_bTrace << " " << Erose(p->m_pErose) << "| " << Numbers(p->m_vecX) << "| "
            << Numbers(p->m_vecMax) << "| " << Numbers(p->m_vecMean) << "| " << Numbers(p->m_vecCycleStart) << "| "
            << Numbers(p->m_vecCycleEnd) << "\n";
    if (const auto* p = dynamic_cast<const TwoAnchorDrawerShapeInfo*>(p_info.get()))
        out << "line " << (p->m_pLine != nullptr ? Line(*p->m_pLine) : "none") << "\n";
    if (const auto* p = dynamic_cast<const AutoEFEndoDrawerShapeInfo*>(p_info.get()))
        for (const AutoEFEndoDrawerShapeInfo::Phase& phase : p->m_aPhases)
            out << "phase " << Numbers(phase.vecSegWidths) << Line(phase.lineAxis) << phase.bED << phase.bES << "\n";
    if (const auto* p = dynamic_cast<const KeenFLCDrawerShapeInfo*>(p_info.get()))
        for (const KeenFLCDrawerShapeInfo::Follicle& f : p->m_vecFollicles)
            out << "follicle " << f.nNumber << " " << f.nColor << " " << Line(f.firstLine) << Line(f.secondLine)
                << "\n";
    // What drawers keep beside their record.
    if (const auto* p = dynamic_cast<const UAngleMarkDrawer*>(&drawer))
    {
        // Each mark is written with its index, so two marks that swapped places after a reload
        // give another text.
        out << "arc " << Points({p->GetStart(), p->GetEnd()});
        for (const auto& [n_index, point] : p->GetMarks())
            out << n_index << ':' << Points({point});
        out << "\n";
    }
    if (const auto* p = dynamic_cast<const UPWAutoLabelDrawer*>(&drawer))
        for (const auto& [point, n_kind] : p->GetReticles())
            out << "reticle " << n_kind << " " << Points({point}) << "\n";
    if (const auto* p = dynamic_cast<const UAutoCalcPWMarkDrawer*>(&drawer))
    {
        // The trace is written piece by piece, so joining two pieces into one counts as a
        // difference even when all the points are the same.
        out << "coord " << Points({p->GetCoord0()}) << " line " << p->HasLine() << "\n";
        for (const std::vector<UPoint>& piece : p->GetTrace())
            out << "piece " << Points(piece) << "\n";
    }
    if (const auto* p = dynamic_cast<const UAutoEFDrawer*>(&drawer))
    {
        out << "current " << Points(p->GetCurrentEndocardium()) << "\n";
        // Either contour drawer may be missing and is then left out. The edit flag is written
        // after the points, so a contour that came back in place but lost its flag is still told
        // apart.
        for (int i = 0; i < 2; ++i)
            if (const UAutoEFEndocardiumTraceDrawer* p_trace = p->GetEndocardiumTraceDrawer(i))
                out << "contour " << Points(p_trace->GetContour()) << p_trace->m_bEdit << "\n";
    }
    if (const auto* p = dynamic_cast<const UAutoEFEndocardiumTraceDrawer*>(&drawer))
        out << "contour " << Points(p->GetContour()) << p->m_bEdit << "\n";
    if (const auto* p = dynamic_cast<const UKeenFLCOutLineDrawer*>(&drawer))
        for (const UKeenFLCOutLineDrawer::Follicle& f : p->GetFollicles())
            out << "outline " << f.nPattern << " " << Points({f.centre}) << Points(f.vecOutline) << "\n";
    // Written for every drawer: a reload must reach the same state as drawing did, and a refused
    // load must not move a fresh drawer on.
    out << "state " << drawer.GetCurState() << " finished " << drawer.IsFinished() << "\n";
    return out.str();
}

// Level 40 + column / 2 for the maximum, half of it for the mean; one
// cycle inside any span.
class SpanSource : public UPWAutoDataInterface
{
public:
    // The level depends on the column alone, so reading the same columns again gives the same
    // envelope. Column 30 gives 40 + 15 = 55 and column 52 gives 40 + 26 = 66.
    void GetMaxSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect&) override
    {
        for (int i = 0; i < count; ++i)
            p_trace[i] = int16_t(40 + p_columns[i] / 2);
    }
    // Whole-number division rounds down: column 30 gives 20 + 7 = 27, column 52 gives 20 + 13 =
    // 33.
    void GetMeanSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect&) override
    {
        for (int i = 0; i < count; ++i)
            p_trace[i] = int16_t(20 + p_columns[i] / 4);
    }
    // Fills only the first entry of each array. The span 30 to 52 gives a cycle from 33 to 48; the
    // ends stay in order only for spans wider than 7 columns, and the narrowest drawn below, 70 to
    // 81, gives 73 to 77.
    void GetValidPwCyclePosInfo(int16_t first_x, int16_t last_x, int* p_start, int* p_end, int) override
    {
        p_start[0] = first_x + 3;
        p_end[0] = last_x - 4;
    }
    void GetDImgVelAndTimeInfo(int&, float&, float&) override {}
    bool IsPWScopeZero() override { return false; }
    void SetTraceFlag(bool) override {}
};

// Two follicles with outlines and axes; everything else answers nothing.
class TwoFollicles : public UKeenFLCDataInterface
{
public:
    // The outlines are local arrays, good only while the callback runs, so a receiver has to copy
    // what it wants to keep. The 4 and the 3 are their lengths and must match them.
    bool CreateFolliclePatterns(FollicleCallback callback) override
    {
        const int32_t x1[] = {40, 52, 50, 38};
        const int32_t y1[] = {30, 31, 45, 44};
        const int32_t x2[] = {100, 120, 110};
        const int32_t y2[] = {80, 82, 101};
        callback(1, 7, 4, x1, y1, UPoint(45, 37));
        callback(2, 9, 3, x2, y2, UPoint(110, 88));
        return true;
    }
    bool ReportFollicleAxes(AxesCallback callback) override
    {
        // The last arguments, 7 and 9, are the same numbers the outlines were reported with, so
        // axes and outlines can be matched.
        callback(UPoint(38, 30), UPoint(52, 45), UPoint(50, 31), UPoint(40, 44), 0xFF8000, 7);
        callback(UPoint(100, 80), UPoint(110, 101), UPoint(120, 82), UPoint(104, 92), 0x00C0FF, 9);
        return true;
    }
    bool ReportFollicleOfPattern(int, FollicleCallback) override { return false; }
    uint32_t GetFollicleColour(int) override { return 0; }
    int GetOperationMode() override { return 0; }
    void GetLineActionText(const ULine&, std::string&) override {}
    void GetPointActionText(int, int, std::string&) override {}
    int ApplyPointAction(int, int, void*) override { return 0; }
    void ApplyLineAction(const ULine&) override {}
    int SetFollicleShapes(const UKeenFLCShape*) override { return 0; }
    void EditFollicleOutline(int, const UPoint&, const UPoint&, bool) override {}
    bool GetFollicleCentre(int, UPoint&) override { return false; }
    int GetFollicleIndexOfPattern(int) override { return -1; }
    int GetFollicleIndex(int32_t) override { return -1; }
    int GetPatternOfFollicle(int32_t) override { return 0; }
    void ForEachFollicleAxes(FollicleAxesCallback) override {}
    void ForFollicleAxesOfPattern(int, FollicleAxesCallback) override {}
    void GetShapeValues(int32_t&, int32_t&) override {}
    bool IsSettingBit1() override { return false; }
    int32_t PreparePointOnly(UPoint&) override { return 0; }
    void TakeChangedFollicles(std::vector<int32_t>&) override {}
    bool IsEngineerOptionOn() override { return false; }
    bool GetFollicleAxes(int, ULine&, ULine&) override { return false; }
    void GetImageOrigin(int16_t&, int16_t&) override {}
};

// The automatic EF analysis: a contour for the frame shown and for the
// end-diastolic and end-systolic frames.
class EFHost : public meas_test::NullOutlinerHost
{
public:
    // Replaces whatever the caller's list held, and answers for any image and frame, so the drawer
    // never meets a missing contour here.
    bool GetAutoEFEndocardium(const UGUID&, int n_frame, std::vector<UPoint>& contour) override
    {
        contour.clear();
        // Makes the contour depend on the frame: 30 for frame 0, 24 for frame 1, 18 for frame 2.
        // Contours mixed up between frames would therefore show.
        const int r = 30 - 6 * n_frame;
        // The first six points run down from the left, the other six back up from the right. For
        // frame 1, k = 0 gives (76, 30), k = 5 gives (101, 65), k = 6 gives (124, 72) and k = 11
        // gives (99, 37).
        for (int k = 0; k < 12; ++k)
            contour.emplace_back(int16_t(100 + (k < 6 ? -r + 5 * k : r - 5 * (k - 6))),
                                 int16_t(30 + 7 * (k < 6 ? k : 12 - k)));
        return true;
    }
    int GetAutoEFShownFrame(const UGUID&) override { return 1; }
};

// One row of the table the parameterised tests run over. What fnDraw sets is missing from a drawer
// that only went through fnMake, so anything set there has to travel in the record.
struct DrawerCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* szName;
    // A drawer as its ruler makes it; the same again for loading.
    std::function<std::unique_ptr<UOutliner>()> fnMake;
    // Draws the known shape.
    std::function<void(UOutliner&)> fnDraw;
    // The record the frame reader makes for the ruler type.
    std::function<UShapePersistObject*()> fnRecordAsRead;
    // Checked against the name the saved record gives itself, apart from fnRecordAsRead, so a
    // drawer that saves into the wrong class is caught before the record is read.
    const char* szRecordClass;
    // Whether the library's plain observer paints it (one placed point and
    // no marks paint nothing).
    bool bPaints = true;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DrawerCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DrawerCase& c, std::ostream* p_out)
{
    *p_out << c.szName;
}

// The drawers get pointers to these objects, so they stand at namespace scope and outlive every
// drawer a test makes.
QuietOutlinerEvents g_events;
SpanSource g_source;
TwoFollicles g_follicles;
// Each aggregate of the table, drawn or fresh, is given these same three joint drawers.
UJointDrawer g_joints[3] = {UJointDrawer(&g_events, 1), UJointDrawer(&g_events, 2), UJointDrawer(&g_events, 3)};

// Moves to each point and presses there. The press is at the very spot of the move, so no step is
// left between hovering and placing.
void Clicks(UOutliner& d, std::initializer_list<UPoint> points)
{
    for (const UPoint& p : points)
    {
        d.OnMouseMove(p.GetX(), p.GetY());
        d.OnMouseLBDown(p.GetX(), p.GetY());
    }
}

// Moves without pressing: for the path of a trace between its clicks, and for shapes that are
// saved while a point still hangs on the cursor.
void Moves(UOutliner& d, std::initializer_list<UPoint> points)
{
    for (const UPoint& p : points)
        d.OnMouseMove(p.GetX(), p.GetY());
}

// A cast to a reference throws when the drawer is of another class, so a wrong row fails at once
// instead of using a null pointer.
template <typename T>
T& As(UOutliner& d)
{
    return dynamic_cast<T&>(d);
}

// The last press is at (61, 72), one or two pixels from the hover before it, so the stored shape
// has to follow the press and not an earlier move.
void DrawThreeClickEllipse(UOutliner& d)
{
    Clicks(d, {UPoint(20, 30), UPoint(90, 52)});
    Moves(d, {UPoint(60, 70)});
    Clicks(d, {UPoint(61, 72)});
}

// Rising to the left, drawn right to left: the third click the end of half
// the second axis (3-4-5 steps about the midpoint (50, 50)).
void DrawRisingEllipse(UOutliner& d)
{
    // From the midpoint, (74, 68) is 24 right and 18 down, a length of 30. The last click is 12
    // right and 16 up, a length of 20. The two are perpendicular, as 24 * 12 - 18 * 16 = 0. The
    // move to (60, 40) is not, so it must leave no trace in the result.
    Clicks(d, {UPoint(74, 68), UPoint(26, 32)});
    Moves(d, {UPoint(60, 40)});
    Clicks(d, {UPoint(62, 34)});
}

// The first click starts the trace, the moves give the path between, and the last click ends it
// near the start but not on it.
void DrawTrace(UOutliner& d)
{
    Clicks(d, {UPoint(30, 30)});
    Moves(d, {UPoint(40, 32), UPoint(55, 41), UPoint(60, 60), UPoint(45, 72), UPoint(33, 60)});
    Clicks(d, {UPoint(28, 45)});
}

template <typename T>
std::unique_ptr<UOutliner> Closed(std::unique_ptr<T> p)
{
    // Done where the drawer is made, so the fresh drawer that loads the record has a closed
    // contour too; set only while drawing, it would be missing there.
    p->SetClosedContour(true);
    return p;
}

const std::vector<DrawerCase>& Cases()
{
    // Built once, on the first call. The lambdas run only when a test calls them, so no drawer of
    // the table exists before that.
    static const std::vector<DrawerCase> cases = {
        {"Ellipse", [] { return std::make_unique<UEllipseDrawer>(&g_events); }, DrawThreeClickEllipse,
         [] { return new UPersistEllipse(); }, "UPersistEllipse"},
        {"EllipseBase", [] { return std::make_unique<UEllipseDrawerBase>(&g_events); }, DrawThreeClickEllipse,
         [] { return new UPersistEllipse(); }, "UPersistEllipse"},
        {"EllipseRising", [] { return std::make_unique<UEllipseDrawer>(&g_events); }, DrawRisingEllipse,
         [] { return new UPersistEllipse(); }, "UPersistEllipse"},
        {"EllipseShell", [] { return std::make_unique<UEllipseDrawer>(&g_events); },
         [](UOutliner& d) {
             // The main ellipse lives only inside this lambda: by the time the shell is described
             // and saved it is gone, so the shell has to hold its own shape.
             UEllipseDrawer main(&g_events);
             DrawThreeClickEllipse(main);
             As<UEllipseDrawer>(d).Shell(&main, 6.0F);
         },
         [] { return new UPersistEllipse(); }, "UPersistEllipse"},
        {"Round", [] { return std::make_unique<URoundDrawer>(&g_events, kImage, 0.3F, false); },
         [](UOutliner& d) {
             // Turns while the circle still follows the cursor; the click afterwards places it.
             Moves(d, {UPoint(70, 60)});
             d.OnRotate(3);
             Clicks(d, {UPoint(72, 61)});
         },
         [] { return new UPersistEllipse(); }, "UPersistEllipse", false},
        {"Trace", [] { return Closed(std::make_unique<UDrawerTrace>(&g_events, true)); }, DrawTrace,
         [] { return new UPersistErose(10000, 500); }, "UPersistErose"},
        {"BreastTrace", [] { return Closed(std::make_unique<UBreastAutoDrawerTrace>(&g_events, kImg)); },
         DrawTrace, [] { return new UPersistErose(10000, 500); }, "UPersistErose"},
        {"PWTrace", [] { return std::make_unique<UDrawerPWTrace>(&g_events, 100); }, DrawTrace,
         [] { return new UPersistPWErose(10000, 500); }, "UPersistPWErose"},
        {"KeenTraceWithoutImage",
         [] { return Closed(std::make_unique<UDrawerKeenTrace>(&g_events, kImg, true, true)); }, DrawTrace,
         [] { return new UPersistKeenTrace(); }, "UPersistKeenTrace"},
        {"SplineEndedOnItsLastPoint", [] { return std::make_unique<USplineDrawer>(&g_events, nullptr, false, 6); },
         [](UOutliner& d) { Clicks(d, {UPoint(20, 20), UPoint(50, 60), UPoint(90, 40), UPoint(90, 40)}); },
         [] { return new UPersistSpline(12, false); }, "UPersistSpline"},
        {"SplineAtItsLimit", [] { return std::make_unique<USplineDrawer>(&g_events, nullptr, true, 4); },
         [](UOutliner& d) { Clicks(d, {UPoint(20, 20), UPoint(50, 60), UPoint(90, 40), UPoint(70, 10)}); },
         [] { return new UPersistSpline(12, false); }, "UPersistSpline"},
        {"PWSpline", [] { return std::make_unique<USplinePWDrawer>(&g_events, nullptr, 5); },
         [](UOutliner& d) {
             // As many clicks as the 5 given to the constructor, with no point repeated to end the
             // curve.
             Clicks(d, {UPoint(10, 100), UPoint(40, 60), UPoint(80, 70), UPoint(120, 110), UPoint(150, 100)});
         },
         [] { return new UPersistPWSpline(50, false); }, "UPersistPWSpline"},
        {"PWAutoTrace", [] { return std::make_unique<UPWAutoTraceDrawer>(&g_events, 128, kImage, &g_source); },
         [](UOutliner& d) {
             // The mean envelope is asked for before the first click. Only column 30 is pressed;
             // column 52 is merely hovered, so the record is taken from a trace whose second end
             // is not yet placed.
             As<UPWAutoTraceDrawer>(d).SetDrawMeanTrace(true);
             Clicks(d, {UPoint(30, 90)});
             Moves(d, {UPoint(52, 95)});
         },
         [] { return new UPersistAutoTraceInfo(); }, "UPersistAutoTraceInfo"},
        {"PWVolFlowAutoTrace",
         [] { return std::make_unique<UPWVolFlowAutoTraceDrawer>(&g_events, 128, kImage, &g_source); },
         [](UOutliner& d) { Clicks(d, {UPoint(70, 90), UPoint(81, 80)}); },
         [] { return new UPersistAutoTraceInfo(); }, "UPersistAutoTraceInfo"},
        {"AutoEF",
         [] {
             auto p = std::make_unique<UAutoEFDrawer>(&g_events, kImg);
             // Both contour drawers and their segment drawers belong to the making, not the
             // drawing: fnDraw uses the second one without a null check, and the fresh drawer
             // needs the same parts to load into.
             p->CreateEndocardiumTraceDrawers(nullptr, nullptr);
             for (int i = 0; i < 2; ++i)
                 p->GetEndocardiumTraceDrawer(i)->CreateSegmentDrawer(&g_events, nullptr);
             return p;
         },
         [](UOutliner& d) {
             EFHost host;
             // The manager is one shared object and the host is a local, so the registration is
             // taken back before the lambda ends; otherwise the manager would keep a pointer to a
             // dead object. The fresh drawer then finds no host, and its contours can come only
             // from the record.
             UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
             auto& ef = As<UAutoEFDrawer>(d);
             ef.UpdateDrawersWithEdAndEsFrame();
             ef.UpdateEndocardiums();
             UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
             // Edits one of the two contours after the host is gone, so the record has to keep a
             // contour that differs from the one the host gave.
             ef.GetEndocardiumTraceDrawer(1)->MovePoint(2, UPoint(95, 47));
         },
         [] { return new UPersistAutoEF(); }, "UPersistAutoEF"},
        {"AutoEFEndocardium",
         [] {
             auto p = std::make_unique<UAutoEFEndocardiumTraceDrawer>(&g_events);
             p->CreateSegmentDrawer(&g_events, nullptr);
             return p;
         },
         [](UOutliner& d) {
             auto& trace = As<UAutoEFEndocardiumTraceDrawer>(d);
             trace.SetContour({UPoint(80, 30), UPoint(70, 60), UPoint(75, 90), UPoint(100, 95), UPoint(125, 90),
                               UPoint(130, 60), UPoint(120, 30)});
             // Moves the fourth point, the lowest one, from (100, 95) to (101, 99), so the edited
             // contour is the one stored.
             trace.MovePoint(3, UPoint(101, 99));
         },
         [] { return new UPersistEndocardiumTrace(); }, "UPersistEndocardiumTrace", false},
        {"CPPEllipse", [] { return std::make_unique<UCPPEllipseDrawer>(&g_events, true); },
         [](UOutliner& d) {
             // The size is set here and not in fnMake, so the fresh drawer can get it only from
             // the record. The click that follows just places the shape.
             As<UCPPEllipseDrawer>(d).InitShapeSize(ULine(10, 10, 51, 32), ULine(0, 0, 7, 16));
             Clicks(d, {UPoint(90, 70)});
         },
         [] { return new UPersistEllipse(); }, "UPersistEllipse", false},
        {"CPPRectangle", [] { return std::make_unique<UCPPRectangleDrawer>(&g_events, true); },
         [](UOutliner& d) {
             // The width of 31 has no whole half: a record that kept a centre and a whole half
             // width would come back a pixel off.
             As<UCPPRectangleDrawer>(d).SetShapeSize(31, 20);
             Clicks(d, {UPoint(90, 70)});
         },
         [] { return new UPersistBLine(); }, "UPersistBLine", false},
        {"KeenFLCOutline", [] { return std::make_unique<UKeenFLCOutLineDrawer>(&g_events, &g_follicles); },
         [](UOutliner& d) {
             // Fetches outlines and axes from g_follicles. The fresh drawer has the same source
             // but skips this call, so what it shows has to come from the record.
             As<UKeenFLCOutLineDrawer>(d).DrawOutLineData(-1, -1);
             Clicks(d, {UPoint(60, 60)});
         },
         [] { return new UPersistFLC(); }, "UPersistFLC"},
        {"AngleMark", [] { return std::make_unique<UAngleMarkDrawer>(&g_events, 0, 1, true); },
         [](UOutliner& d) {
             // Both ends and two marks with their own indices are set directly; the click at (120,
             // 120) comes last and lies away from all of them.
             auto& marks = As<UAngleMarkDrawer>(d);
             marks.SetStart(UPoint(40, 50));
             marks.SetEnd(UPoint(90, 20));
             marks.DrawAngleMark(UPoint(70, 40), 0);
             marks.DrawAngleMark(UPoint(75, 65), 1);
             Clicks(d, {UPoint(120, 120)});
         },
         [] { return new UPersistBLine(); }, "UPersistBLine", false},
        {"JointAggregate",
         [] {
             return std::make_unique<UJointDrawerAggregate>(&g_events, false, &g_joints[0], &g_joints[1],
                                                            &g_joints[2]);
         },
         [](UOutliner& d) {
             auto& marks = As<UJointDrawerAggregate>(d);
             // A mark with index 1 but none with index 0, and a start without an end: a record
             // that took marks by their order instead of their index would come back different.
             marks.DrawAngleMark(UPoint(30, 44), 1);
             marks.SetStart(UPoint(10, 12));
             Clicks(d, {UPoint(150, 140)});
         },
         [] { return new UPersistBLine(); }, "UPersistBLine", false},
        {"AutoCalcTrace",
         [] { return std::make_unique<UAutoCalcPWMarkDrawer>(&g_events, 128, kImage, nullptr); },
         [](UOutliner& d) {
             const int16_t xs[] = {20, 21, 22, 23, 24, 25, 26, 27};
             // The two -1 levels, at columns 23 and 24, stand between the runs 20 to 22 and 25 to
             // 27, so the way the trace is divided into pieces has to survive the reload as well.
             const int16_t levels[] = {130, 150, 170, -1, -1, 160, 140, 129};
             auto& mark = As<UAutoCalcPWMarkDrawer>(d);
             mark.SetCoord0(UPoint(3, 140));
             mark.DrawRealImgAutoTrace(8, xs, levels, false);
         },
         [] { return new UPersistAutoTraceInfo(); }, "UPersistAutoTraceInfo"},
        {"AutoCalcCycleLine",
         [] { return std::make_unique<UAutoCalcPWMarkDrawer>(&g_events, 128, kImage, nullptr); },
         [](UOutliner& d) { As<UAutoCalcPWMarkDrawer>(d).DrawLine(LINE_DASH, ULine(60, 10, 60, 140), true); },
         [] { return new UPersistAutoTraceInfo(); }, "UPersistAutoTraceInfo"},
        {"AutoLabel", [] { return std::make_unique<UPWAutoLabelDrawer>(&g_events); },
         [](UOutliner& d) {
             // The three reticles have different kinds, 0, 2 and 4, so a record that kept the
             // points but lost or shuffled the kinds would be noticed.
             auto& label = As<UPWAutoLabelDrawer>(d);
             label.DrawReticle(UPoint(40, 40), 0);
             label.DrawReticle(UPoint(80, 60), 2);
             label.DrawReticle(UPoint(120, 100), 4);
         },
         [] { return new UPersistAutoTraceInfo(); }, "UPersistAutoTraceInfo"},
    };
    return cases;
}

// Drawn and Fresh prepare a drawer in the same way and differ only in fnDraw, so any difference
// between the two is what the record has to carry.
class DrawerRecordTest : public ::testing::TestWithParam<DrawerCase>
{
protected:
    std::unique_ptr<UOutliner> Drawn() const
    {
        std::unique_ptr<UOutliner> p = GetParam().fnMake();
        // Region and first state are set before drawing, in the same order as in Fresh; the
        // drawers take their clicks from that state on.
        p->SetCanvasRegion(kImage);
        p->SetToFirstState();
        GetParam().fnDraw(*p);
        return p;
    }
    std::unique_ptr<UOutliner> Fresh() const
    {
        std::unique_ptr<UOutliner> p = GetParam().fnMake();
        p->SetCanvasRegion(kImage);
        p->SetToFirstState();
        return p;
    }
    // The drawer's record written into a ruler's group for the slot and
    // read into the record the frame reader makes.
    std::unique_ptr<UShapePersistObject> ThroughGroup(const UOutliner& drawer, int n_slot) const
    {
        UShapePersistObject* p_saved = nullptr;
        // ASSERT macros return nothing and cannot be used in a function with a result. So this
        // expects, checks for null by hand, and leaves it to the callers to assert on what they
        // get.
        EXPECT_TRUE(drawer.Save(p_saved));
        std::unique_ptr<UShapePersistObject> saved(p_saved);
        if (saved == nullptr)
            return nullptr;
        const auto* p_class = dynamic_cast<const UPersistShape*>(saved.get());
        EXPECT_TRUE(p_class != nullptr && std::string(p_class->GetClassName()) == GetParam().szRecordClass);
        // A new group for every call, so nothing left from an earlier save can be read back by
        // mistake.
        UGroupParaNode group("Measurement_Single_Ruler0");
        EXPECT_TRUE(saved->Save(&group, n_slot));
        // Made by the table as the reader would, not copied from the saved record, so anything it
        // knows beyond its constructor arguments came through the group.
        std::unique_ptr<UShapePersistObject> read(GetParam().fnRecordAsRead());
        EXPECT_TRUE(read->Load(&group, n_slot));
        return read;
    }
};

TEST_P(DrawerRecordTest, ASavedShapeReopensWithItsPointsRecordAndPixels)
{
    std::unique_ptr<UOutliner> drawn = Drawn();
    // Text and pixels are taken before saving, so the reload is measured against the drawer as it
    // was then.
    const std::string described = Describe(*drawn);
    const std::vector<int> pixels = Pixels(*drawn);
    if (GetParam().bPaints)
    {
        // Without this, two blank images would count as equal and the pixel comparison below would
        // prove nothing.
        ASSERT_GT(std::count(pixels.begin(), pixels.end(), 1), 0) << "the drawn shape paints something";
    }

    // Uses a slot other than 0, so the number has to be honoured both in writing and in reading.
    std::unique_ptr<UShapePersistObject> record = ThroughGroup(*drawn, 2);
    ASSERT_NE(record, nullptr);
    std::unique_ptr<UOutliner> loaded = Fresh();
    // If a fresh drawer already looked like the drawn one, a Load that did nothing would pass the
    // checks that follow.
    ASSERT_NE(Describe(*loaded), described) << "a fresh drawer shows something else";
    ASSERT_TRUE(loaded->Load(record.get()));
    EXPECT_EQ(Points(loaded->GetPoints()), Points(drawn->GetPoints()));
    EXPECT_EQ(Describe(*loaded), described);
    EXPECT_EQ(Pixels(*loaded), pixels);

    // Saved again, it writes the same record.
    std::unique_ptr<UShapePersistObject> again = ThroughGroup(*loaded, 2);
    ASSERT_NE(again, nullptr);
    // Has to stop the test on a difference, because the loop indexes both arrays with one count.
    ASSERT_EQ(again->m_nPointNum, record->m_nPointNum);
    for (int i = 0; i < record->m_nPointNum; ++i)
    {
        EXPECT_EQ(again->m_pScreenPoints[i].x, record->m_pScreenPoints[i].x);
        EXPECT_EQ(again->m_pScreenPoints[i].y, record->m_pScreenPoints[i].y);
    }
    // Values are compared exactly, with no tolerance: saving, loading and saving again must not
    // let them drift.
    EXPECT_EQ(dynamic_cast<UPersistShape&>(*again).GetValues(), dynamic_cast<UPersistShape&>(*record).GetValues());
}

TEST_P(DrawerRecordTest, ADamagedRecordIsRefusedAndChangesNothing)
{
    std::unique_ptr<UOutliner> drawn = Drawn();
    std::unique_ptr<UShapePersistObject> record = ThroughGroup(*drawn, 0);
    ASSERT_NE(record, nullptr);
    auto& shape = dynamic_cast<UPersistShape&>(*record);

    struct Damage
    {
        const char* szName;
        // Left null for the case with no record at all, which the loop turns into a load of a null
        // pointer.
        std::function<void(UPersistShape&)> fnDamage;
    };
    const Damage damages[] = {
        {"no points", [](UPersistShape& s) { s.AllocPoints(0); }},
        {"points without their array",
         [](UPersistShape& s) {
             // The count is kept aside and put back after the array is freed, so the record claims
             // n points it does not have. Load has to look at the array before it trusts the
             // count.
             const int n = s.m_nPointNum;
             s.FreePoints();
             s.m_nPointNum = n;
         }},
        {"a stray point more",
         [](UPersistShape& s) {
             // Allocating replaces the old array, so the points are held in a copy and written
             // back; only the extra one at the end is new.
             UPersistShape copy(s);
             s.AllocPoints(copy.m_nPointNum + 1);
             std::copy(copy.m_pScreenPoints, copy.m_pScreenPoints + copy.m_nPointNum, s.m_pScreenPoints);
             // A record without values is given 7 points instead, in place of the copied ones.
             if (s.GetValues().empty())
                 s.AllocPoints(7);
         }},
        {"values cut short",
         [](UPersistShape& s) {
             // With no values there is nothing to cut, so the points are taken away instead; that
             // way this row damages every kind of record.
             if (s.GetValues().empty())
                 s.AllocPoints(0);
             else
                 s.SetValues({s.GetValues().front()});
         }},
        {"a count that is no whole number",
         [](UPersistShape& s) {
             std::vector<double> values = s.GetValues();
             // The second value gets a fraction, so 12 would become 12.5. A record with fewer than
             // two values loses its points instead.
             if (values.size() > 1)
                 values[1] += 0.5;
             else
                 s.AllocPoints(0);
             s.SetValues(values);
         }},
        {"no record", nullptr},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.szName);
        std::unique_ptr<UOutliner> loaded = Fresh();
        const std::string before = Describe(*loaded);
        if (damage.fnDamage == nullptr)
        {
            EXPECT_FALSE(loaded->Load(nullptr));
        }
        else
        {
            // Each damage works on its own copy, so the faults do not add up and the good record
            // serves all rows.
            UPersistShape damaged(shape);
            damage.fnDamage(damaged);
            EXPECT_FALSE(loaded->Load(&damaged));
        }
        // Compares the whole description and not only the points: a load that took over part of
        // the record before refusing it would show.
        EXPECT_EQ(Describe(*loaded), before);
    }
}

// Builds the suite from the table and names each test after its row, so a failure tells which
// drawer it was.
INSTANTIATE_TEST_SUITE_P(Drawers, DrawerRecordTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DrawerCase>& info) { return info.param.szName; });

// A values leaf that holds no whole number of values, or a value that is
// not finite (no count, level or flag of a drawer is), is a damaged
// record: reading it fails and the drawer refuses what was read.
TEST(DrawerRecordGroupTest, AValuesLeafCutShortOrNotFiniteIsRefused)
{
    UDrawerTrace drawer(&g_events, true);
    drawer.SetToFirstState();
    DrawTrace(drawer);
    UShapePersistObject* p_saved = nullptr;
    ASSERT_TRUE(drawer.Save(p_saved));
    std::unique_ptr<UShapePersistObject> saved(p_saved);
    const std::vector<double> stored = static_cast<const UPersistShape&>(*saved).GetValues();
    // The leaf is replaced below and the values are compared at the end; with none stored, neither
    // would show anything.
    ASSERT_FALSE(stored.empty());
    struct Case
    {
        const char* szWhat;
        std::vector<unsigned char> bytes;
    };
    // Appends one value to the good ones and copies them out as raw bytes. The length stays a
    // whole number of doubles, so the read has to fail on the value itself and not on the size.
    const auto with_last = [&stored](double value) {
        std::vector<double> values = stored;
        values.push_back(value);
        std::vector<unsigned char> bytes(values.size() * sizeof(double));
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    };
    // The first row has 7 bytes, one short of a single 8-byte double; the others have a proper
    // length and a last value that is not finite.
    const Case cases[] = {
        {"cut short", {1, 2, 3, 4, 5, 6, 7}},
        {"a NaN", with_last(std::numeric_limits<double>::quiet_NaN())},
        {"an infinity", with_last(std::numeric_limits<double>::infinity())},
        {"a negative infinity", with_last(-std::numeric_limits<double>::infinity())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UGroupParaNode group("Measurement_Single_Ruler0");
        ASSERT_TRUE(saved->Save(&group, 0));
        // The record's own node in the group is named after its class and slot, here UPersistErose
        // and 0. The cast makes sure it is a group whose leaves can be exchanged.
        auto* p_own = dynamic_cast<UGroupParaNode*>(group.FindNode("UPersistErose0"));
        ASSERT_NE(p_own, nullptr);
        // The good leaf is taken out before the bad one goes in, so the group never holds two
        // leaves of the same name.
        p_own->RemoveANode("values");
        p_own->AddNode(new USingleParaNode("values", c.bytes.data(), static_cast<int32_t>(c.bytes.size())));

        UPersistErose read(10000, 500);
        EXPECT_FALSE(read.Load(&group, 0));
        UDrawerTrace fresh(&g_events, true);
        fresh.SetToFirstState();
        // The failed read may have filled part of the record, so it is offered to a drawer all the
        // same. That drawer has to refuse it too, staying unfinished and without a trace.
        EXPECT_FALSE(fresh.Load(&read));
        EXPECT_FALSE(fresh.IsFinished());
        EXPECT_EQ(fresh.GetEroseData(), nullptr);
    }
    // The finite values the drawer stored read back as they were.
    UGroupParaNode group("Measurement_Single_Ruler0");
    // The same path with the leaf left alone: as this read succeeds, the failures above come from
    // the exchanged leaf and not from the way the group is used.
    ASSERT_TRUE(saved->Save(&group, 0));
    UPersistErose read(10000, 500);
    ASSERT_TRUE(read.Load(&group, 0));
    EXPECT_EQ(read.GetValues(), stored);
}
// An automatic trace of an older frame is stored as the line of its two
// columns: the envelopes are read for them again.
TEST(DrawerRecordGroupTest, AnOlderFramesTraceLineReadsItsEnvelopesAgain)
{
    // The drawer to compare with is clicked at the same two columns and reads the same source as
    // the one loaded below.
    UPWAutoTraceDrawer drawn(&g_events, 128, kImage, &g_source);
    drawn.SetToFirstState();
    Clicks(drawn, {UPoint(30, 90), UPoint(52, 95)});
    UPersistLine line;
    // Marks the line as coming from an older frame, and is set before the drawer sees it.
    line.SetFrmVersion(4);
    line.AllocPoints(2);
    line.m_pScreenPoints[0] = {30, 90};
    line.m_pScreenPoints[1] = {52, 95};
    UPWAutoTraceDrawer loaded(&g_events, 128, kImage, &g_source);
    loaded.SetToFirstState();
    ASSERT_TRUE(loaded.Load(&line));
    EXPECT_TRUE(loaded.IsFinished());
    // The line holds no envelopes, so equal text means they were read from the source again:
    // column 30 gives 55 on both sides.
    EXPECT_EQ(Describe(loaded), Describe(drawn));
    line.AllocPoints(3);
    // Two columns need exactly two points, so a third is refused. A new drawer is used, as the
    // other has already finished.
    EXPECT_FALSE(UPWAutoTraceDrawer(&g_events, 128, kImage, &g_source).Load(&line));
}
} // namespace
