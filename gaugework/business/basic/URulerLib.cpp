/*
 * Builds one table of ruler descriptions on first use and answers questions about a ruler type
 * from it. Rows gives each type's caption, view mask and outputs, Families names the members of
 * each abstract type, and BuildTable joins the two and adds the flags. Lookups then go through
 * Find or straight to Families. The table never changes once built, so pointers into it stay valid
 * until static destruction. The first lookup must come after this file's static objects are
 * constructed, because the build copies from them.
 */
#include "URulerLib.h"

#include "UException.h"

#include <algorithm>
#include <map>

// What the table holds and where it comes from:
// - Captions, classes and builds of the concrete types drawn by the ruler
//   factory (1 to 188), the key-in and checklist types (22, 23, 25, 28,
//   41, 88, 89, 99, 160 to 162), the list of abstract families, the types
//   that may not be merged and the automatic types of the first column of
//   m_sAutoRuler2StdRuler are fixed by the callers.
// - Designed here: the members of every abstract family, the abstract
//   families' captions other than "Area" (44, 90, 106), the standard
//   column of m_sAutoRuler2StdRuler, every view mask, the outputs of each
//   type (from the meanings and units the calculators report; types whose
//   calculators name no meanings have none), the records of 95 and 107.
namespace
{
// View masks: bit v for MEAS_VIEW_TYPE v.
constexpr uint32_t B = 1u << MEAS_VIEW_B;
constexpr uint32_t M = 1u << MEAS_VIEW_M;
constexpr uint32_t C = 1u << MEAS_VIEW_C;
constexpr uint32_t D = 1u << MEAS_VIEW_D;
constexpr uint32_t WIDE = 1u << MEAS_VIEW_WIDE;
constexpr uint32_t VOLUME = 1u << MEAS_VIEW_VOLUME;
constexpr uint32_t TVI = 1u << MEAS_VIEW_TVI;
constexpr uint32_t ANATOMY_M = 1u << MEAS_VIEW_ANATOMY_M;
// Sets each bit below UNDEF_MEAS_VIEW, which therefore has to stay behind the real views in its
// enum. A marker value of 3, for example, would give 7, bits 0 to 2.
constexpr uint32_t ALL_VIEWS = (1u << UNDEF_MEAS_VIEW) - 1;
// Rulers on two-dimensional images (B, colour, wide and volume views).
constexpr uint32_t IMAGE_2D = B | C | WIDE | VOLUME;
// The vessel quality analysis of super-resolution contrast loops measures
// with the ordinary line, ellipse, trace and circle rulers on its own image
// view; those four also serve that view.
constexpr uint32_t VESSEL_QA = 1u << 10;
constexpr uint32_t TIME_M = M | ANATOMY_M;
constexpr uint32_t SPECTRUM = D | TVI;
// For rulers that need only a time axis, such as 9 and 127. Rulers that also read a distance, such
// as 8 and 10, take TIME_M instead.
constexpr uint32_t TIME_ANY = TIME_M | SPECTRUM;

constexpr UnitType MM = 3002;
constexpr UnitType CM = 3001;
constexpr UnitType MM2 = 2003;
constexpr UnitType CM3 = 6000;
// The unit of ratios and histograms. It differs from 0, which GetUnitTypeOfRulerOutput answers
// when there is no such output at all.
constexpr UnitType NONE = 13000;
constexpr UnitType DEG = 12000;
constexpr UnitType MS = 10002;
constexpr UnitType BPM = 11000;
constexpr UnitType CMS = 5002;
constexpr UnitType MMS = 5001;
constexpr UnitType MMHG = 4002;

// One line of the source table. An abstract type has mask 0 and no outputs here; BuildTable fills
// both from its members.
struct Row
{
    int type;
    const char* caption;
    uint32_t viewMask;
    std::vector<URulerOutput> outputs;
};

// Each entry is a meaning, a caption and a unit. The meaning is the key when families merge
// outputs and the first entry found wins, so one meaning number needs the same caption and unit in
// every list.
const std::vector<URulerOutput> kLine = {{15, "Dist", MM}, {10, "Area", MM2}};
const std::vector<URulerOutput> kEllipse = {{10, "Area", MM2},   {9, "Circ", MM},   {7, "Axis1#2", MM},
                                            {8, "Axis2#2", MM},  {0, "D1", MM},     {1, "D2", MM},
                                            {11, "Vol", CM3},    {12, "B-Hist", NONE}};
const std::vector<URulerOutput> kClosedShape = {{10, "Area", MM2}, {9, "Circ", MM}, {12, "B-Hist", NONE}};
const std::vector<URulerOutput> kTime = {{19, "Time", MS}, {21, "HR", BPM}};
// A meaning cannot be worked out from its caption: D1 to D4 are 0 to 3, but D6 is 87, and the D5
// of type 82 is 75.
const std::vector<URulerOutput> kGaps = {{0, "D1", MM}, {1, "D2", MM}, {2, "D3", MM}, {3, "D4", MM}, {87, "D6", MM}};
const std::vector<URulerOutput> kVelocity = {{32, "Vel", CMS}, {72, "PG", MMHG}};
const std::vector<URulerOutput> kPeaks = {{41, "PS", CMS}, {42, "ED", CMS}};
const std::vector<URulerOutput> kSpectrumTrace = {{41, "PS", CMS}, {42, "ED", CMS}, {47, "VTI", CM}, {72, "PG", MMHG}};
const std::vector<URulerOutput> kAngle = {{4, "Angle", DEG}};

// Concrete types, then input types, then abstract families.
const std::vector<Row>& Rows()
{
    // Each type number may appear once only. With two rows for a type, the index in BuildTable
    // would keep the last one while Find would return the first. A new abstract row also needs an
    // entry in Families, or it ends up with no views and no abstract flag.
    static const std::vector<Row> rows = {
        {1, "Dist(B)", IMAGE_2D | VESSEL_QA, kLine},
        {2, "Angle_2Line", IMAGE_2D, {{4, "Angle", DEG}, {5, "Ratio#2", NONE}}},
        {3, "Ratio#2", IMAGE_2D, {{5, "Ratio#2", NONE}}},
        {4, "DSR", IMAGE_2D, {{5, "Ratio#2", NONE}}},
        {5, "Ellipse", IMAGE_2D | VESSEL_QA, kEllipse},
        {6, "Trace#02", IMAGE_2D | VESSEL_QA, kClosedShape},
        {8, "Dist(M)", TIME_M, {{15, "Dist", MM}}},
        {9, "Time", TIME_ANY, kTime},
        {10, "Slope(M)", TIME_M, {{20, "Slope", MMS}, {0, "D1", MM}}},
        {11, "Heart Rate", TIME_ANY, kTime},
        {12, "Parallel", IMAGE_2D, kGaps},
        {13, "Parallel", TIME_M, kGaps},
        {14, "Joint#2", IMAGE_2D, kAngle},
        {15, "Cross", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}, {10, "Area", MM2}, {9, "Circ", MM}}},
        {16, "Cross", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}, {10, "Area", MM2}, {9, "Circ", MM}}},
        {18, "Vel", SPECTRUM, kVelocity},
        {19, "Accel", SPECTRUM, {{32, "Vel", CMS}}},
        {20, "Color Vel", C, {{32, "Vel", CMS}}},
        {21, "Depth Measure#2", IMAGE_2D, {{31, "Depth", MM}}},
        {24, "PS/ED", SPECTRUM, kPeaks},
        {29, "Dist", IMAGE_2D, kLine},
        {30, "Spline", IMAGE_2D, kClosedShape},
        {31, "Spline", IMAGE_2D, {{15, "Dist", MM}}},
        {32, "Manual", SPECTRUM, kSpectrumTrace},
        {33, "Spline", SPECTRUM, kSpectrumTrace},
        {34, "Auto", SPECTRUM, kSpectrumTrace},
        {35, "MR-dt#2", SPECTRUM, {{32, "Vel", CMS}}},
        {37, "PHT#2", SPECTRUM, {{32, "Vel", CMS}}},
        {39, "Trace#02", IMAGE_2D, {{10, "Area", MM2}, {11, "Vol", CM3}}},
        {40, "Spline", IMAGE_2D, {{10, "Area", MM2}, {11, "Vol", CM3}}},
        {43, "2 PT", SPECTRUM, kPeaks},
        {58, "Trace#02", IMAGE_2D, kClosedShape},
        {59, "Ellipse", IMAGE_2D, kEllipse},
        {60, "Spline", IMAGE_2D, kClosedShape},
        {61, "Rect#2", IMAGE_2D, kClosedShape},
        {62, "Dist", IMAGE_2D, kLine},
        {64, "Line#2", IMAGE_2D, kLine},
        {75, "TriPoint Auto Trace", IMAGE_2D, {{10, "Area", MM2}}},
        {76, "TriPoint Auto Trace", IMAGE_2D, {{10, "Area", MM2}}},
        {81, "PISA", IMAGE_2D, {{15, "Dist", MM}}},
        {82, "ROI(B)", IMAGE_2D,
         {{0, "D1", MM}, {1, "D2", MM}, {2, "D3", MM}, {3, "D4", MM}, {75, "D5", MM}, {15, "Dist", MM},
          {76, "Quality", NONE}}},
        {83, "FoldLine", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}, {2, "D3", MM}}},
        {87, "Manual#01", TIME_ANY, kTime},
        {91, "Auto", IMAGE_2D, kEllipse},
        {93, "Auto", IMAGE_2D, kLine},
        {95, "Auto", IMAGE_2D, kClosedShape},
        {97, "Auto", SPECTRUM, kSpectrumTrace},
        {98, "Joint#2", IMAGE_2D, kAngle},
        {100, "Joint_Alpha", IMAGE_2D, kAngle},
        {101, "Joint_Beta", IMAGE_2D, kAngle},
        {102, "FacialAngle", IMAGE_2D, kAngle},
        {103, "Ellipse", IMAGE_2D, {}},
        {104, "Trace", IMAGE_2D, {}},
        {105, "d/D", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}, {6, "d/D", NONE}}},
        {107, "Semi-Auto", IMAGE_2D, kEllipse},
        {112, "Auto", IMAGE_2D, {{15, "Dist", MM}}},
        {113, "Ratio(Vel)", SPECTRUM, {{32, "Vel", CMS}}},
        {114, "Cross", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}}},
        {115, "Auto", IMAGE_2D, kLine},
        {116, "Dist(B)", IMAGE_2D, kLine},
        {117, "POINTS", IMAGE_2D, {}},
        {119, "2 PT", SPECTRUM, kPeaks},
        {120, "Manual", SPECTRUM, kSpectrumTrace},
        {121, "Spline", SPECTRUM, kSpectrumTrace},
        {122, "Auto", SPECTRUM, kSpectrumTrace},
        {123, "D", SPECTRUM, kVelocity},
        {124, "3 PT", SPECTRUM, kPeaks},
        {125, "FoldLine", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}, {2, "D3", MM}}},
        {126, "Parallel", TIME_M, kGaps},
        {127, "R-R", TIME_ANY, kTime},
        {130, "AutoEF", IMAGE_2D, {}},
        {131, "PS", SPECTRUM, {{41, "PS", CMS}}},
        {132, "ED", SPECTRUM, {{42, "ED", CMS}}},
        {133, "Color Vel Profile", C, {{32, "Vel", CMS}}},
        {134, "S#", SPECTRUM, kVelocity},
        {135, "a", SPECTRUM, kVelocity},
        {138, "RULER_KEenPF_C1", IMAGE_2D, {}},
        {139, "RULER_KEenPF_C2", IMAGE_2D, {}},
        {140, "RULER_KEenPF_C3", IMAGE_2D, {}},
        {141, "Angle_3Point", IMAGE_2D, kAngle},
        {142, "United Line", IMAGE_2D, {{2, "D3", MM}}},
        {143, "Circle_Ruler", IMAGE_2D, {}},
        {149, "Auto", IMAGE_2D, {}},
        {151, "Auto", IMAGE_2D, kAngle},
        {153, "Trace#02", IMAGE_2D, {}},
        {154, "Rect#2", IMAGE_2D, {}},
        {155, "Circle", IMAGE_2D, {{185, "HRI", NONE}}},
        {156, "KeenTrace", IMAGE_2D, kClosedShape},
        {157, "KeenCaliper", IMAGE_2D, {{0, "D1", MM}, {1, "D2", MM}}},
        {158, "Ellipse", IMAGE_2D, {}},
        {164, "TimeVel", SPECTRUM, {{32, "Vel", CMS}, {19, "Time", MS}}},
        {165, "Circle", IMAGE_2D, {{191, "HRI", NONE}}},
        {166, "KeenFHR", TIME_ANY, kTime},
        {179, "KeenCalculate", IMAGE_2D, {}},
        {182, "Auto", IMAGE_2D, {}},
        {188, "Round", IMAGE_2D | VESSEL_QA, {}},
        // Values typed in or picked: no drawing, every view.
        {22, "Key In", ALL_VIEWS, {}},
        {23, "Key In", ALL_VIEWS, {}},
        {25, "Input", ALL_VIEWS, {}},
        {28, "Key In", ALL_VIEWS, {}},
        {41, "Key In", ALL_VIEWS, {}},
        {88, "ECG#01", ALL_VIEWS, {}},
        {89, "Key In", ALL_VIEWS, {}},
        {99, "Key In", ALL_VIEWS, {}},
        {160, "ChekcList", ALL_VIEWS, {}},
        {161, "ChekcList", ALL_VIEWS, {}},
        {162, "ChekcList", ALL_VIEWS, {}},
        // Abstract families: mask and outputs are those of their members.
        {44, "Area", 0, {}},
        {45, "Dist", 0, {}},
        {46, "Circ", 0, {}},
        {47, "Volume", 0, {}},
        {48, "Angle", 0, {}},
        {49, "Time", 0, {}},
        {50, "Vel", 0, {}},
        {63, "Trace", 0, {}},
        {65, "Trace", 0, {}},
        {66, "Trace", 0, {}},
        {67, "Vel", 0, {}},
        {68, "PS/ED", 0, {}},
        {84, "LV Vol", 0, {}},
        {85, "Joint", 0, {}},
        {86, "Hip", 0, {}},
        {90, "Area", 0, {}},
        {92, "Dist", 0, {}},
        {94, "Trace", 0, {}},
        {96, "Dist", 0, {}},
        {106, "Area", 0, {}},
        {108, "PISA", 0, {}},
        {109, "Color Vel", 0, {}},
        {110, "Vel", 0, {}},
        {111, "Auto", 0, {}},
        {118, "Parallel", 0, {}},
        {128, "FoldLine", 0, {}},
        {136, "Ratio", 0, {}},
        {144, "Strain", 0, {}},
        {145, "Strain", 0, {}},
        {150, "Cross", 0, {}},
        {152, "Joint", 0, {}},
        {163, "CPP", 0, {}},
        {193, "Circle", 0, {}},
        {194, "Keen", 0, {}},
        {195, "Round", 0, {}},
    };
    return rows;
}

// Maps each abstract type to its concrete members. Member order is kept: it decides the order of
// the merged outputs and is what GetConerectListOfAbstract hands out, so 67 gives 18, 123 and 110
// gives 123, 18.
const std::map<int, std::vector<RULER_TYPE>>& Families()
{
    auto list = [](std::initializer_list<int> types) {
        std::vector<RULER_TYPE> out;
        for (int t : types)
            out.push_back(static_cast<RULER_TYPE>(t));
        return out;
    };
    // Each member needs a row of its own in Rows and must be concrete. Families are expanded one
    // level deep, so a nested family would contribute its empty mask and no outputs.
    static const std::map<int, std::vector<RULER_TYPE>> families = {
        {44, list({5, 6, 30, 61})},   {45, list({1, 62})},       {46, list({5, 6, 30})},
        {47, list({5, 40})},          {48, list({2, 141})},      {49, list({9, 87})},
        {50, list({18, 131})},        {63, list({6, 58, 30})},   {65, list({32, 33, 34})},
        {66, list({32, 33, 34})},     {67, list({18, 123})},     {68, list({24, 43})},
        {84, list({39, 40})},         {85, list({14, 98})},      {86, list({100, 101})},
        {90, list({91, 5, 6})},       {92, list({93, 1})},       {94, list({95, 6})},
        {96, list({112, 1})},         {106, list({107, 5, 6})},  {108, list({81})},
        {109, list({20, 133})},       {110, list({123, 18})},    {111, list({34, 122})},
        {118, list({12, 13})},        {128, list({83, 125})},    {136, list({3, 113})},
        {144, list({103, 104, 143})}, {145, list({149, 104})},   {150, list({15, 16, 114})},
        {152, list({151, 14})},       {163, list({153, 154, 158})}, {193, list({155, 165})},
        {194, list({156, 157})},      {195, list({188, 5})},
    };
    return families;
}

// Tests the type's own number only: family 111 does not get the flag although both its members, 34
// and 122, do.
bool IsPwAutoTrace(int type) { return type == 34 || type == 97 || type == 122; }

// Makes one property for each row, in row order. It reads Rows, Families and m_sNotSupportMerge
// directly and must not call Find, which would re-enter the initialisation of the static table
// that is waiting for this result.
std::vector<URulerProperty> BuildTable()
{
    const auto& families = Families();
    // Indexes the rows by type so that a family finds its members wherever they stand. The
    // pointers hold because Rows returns a static vector that never changes.
    std::map<int, const Row*> byType;
    for (const Row& row : Rows())
        byType[row.type] = &row;

    std::vector<URulerProperty> table;
    table.reserve(Rows().size());
    for (const Row& row : Rows())
    {
        uint32_t mask = row.viewMask;
        // A copy, because the merge below appends to it and the row must stay as it is.
        std::vector<URulerOutput> outputs = row.outputs;
        uint32_t flags = 0;
        auto family = families.find(row.type);
        if (family != families.end())
        {
            flags |= URulerProperty::PROPERTY_ABSTRACT;
            // An abstract family serves every view one of its members
            // serves and reports every output one of them reports.
            for (RULER_TYPE member : family->second)
            {
                // A member without a row makes at() throw std::out_of_range, so the table is not
                // built at all.
                const Row* m = byType.at(member);
                // Family 136 shows the union: member 3 brings IMAGE_2D and member 113 brings
                // SPECTRUM, so the family serves both.
                mask |= m->viewMask;
                for (const URulerOutput& out : m->outputs)
                {
                    // Outputs are matched by meaning, not by caption. Family 194 takes 10, 9 and
                    // 12 from member 156, then 0 and 1 from 157. Family 193 keeps both 185 and
                    // 191, although each is captioned "HRI".
                    if (std::none_of(outputs.begin(), outputs.end(),
                                     [&](const URulerOutput& o) { return o.eMeaning == out.eMeaning; }))
                        outputs.push_back(out);
                }
            }
        }
        // Has to follow the family loop, since an abstract row starts with mask 0 and gets its B
        // bit from its members. The exclusion is looked up for the row's own number: 44 gets the
        // flag although its member 61 is excluded.
        if ((mask & B) != 0 && URulerLib::m_sNotSupportMerge.count(row.type) == 0)
            flags |= URulerProperty::PROPERTY_SUPPORT_MERGE;
        if (IsPwAutoTrace(row.type))
            flags |= URulerProperty::PROPERTY_PW_AUTO_TRACE;
        table.emplace_back(static_cast<RULER_TYPE>(row.type), row.caption, flags, mask, std::move(outputs));
    }
    return table;
}

// Scans the table from the start and answers null for a type without a row, without asserting.
// Queries that accept unknown types use this rather than GetRulerProperty.
const URulerProperty* Find(int type)
{
    for (const URulerProperty& p : URulerLib::GetAllRulerProperties())
    {
        if (p.GetRulerType() == type)
            return &p;
    }
    return nullptr;
}
} // namespace

// Pairs of automatic type and standard type. Families map to families and concrete types to
// concrete types: 92 goes to 45, and its member 93 goes to 1, which is a member of 45. Keep
// m_nAutoRulerNum equal to the number of pairs; a larger value would leave rows of zeros at the
// end.
const int URulerLib::m_sAutoRuler2StdRuler[URulerLib::m_nAutoRulerNum][2] = {
    {90, 44}, {106, 44}, {91, 5}, {107, 5}, {92, 45}, {94, 63}, {96, 45}, {93, 1}, {95, 6},
};

// Types that may not be merged even where they serve the B view. Some, such as 26 and 78, have no
// row in the table; IsSupportMerge still needs them here, because it refuses a type without a row
// only through this set.
const std::set<int> URulerLib::m_sNotSupportMerge = {75,  76, 78, 79, 67, 68,  21,  25,  26,  27,
                                                     59,  60, 61, 58, 154, 62, 82, 112, 93, 95,
                                                     91,  90, 92, 94, 106, 157, 156, 179};

const std::vector<URulerProperty>& URulerLib::GetAllRulerProperties()
{
    // Built by the first caller; the language makes other threads wait until that initialisation
    // is finished.
    static const std::vector<URulerProperty> table = BuildTable();
    return table;
}

const URulerProperty* URulerLib::GetRulerProperty(int type)
{
    const URulerProperty* property = Find(type);
    // For callers that expect the type to exist. If execution continues past the assertion, the
    // answer is null.
    if (property == nullptr)
        ZUF_ASSERT(false);
    return property;
}

// Asks the family map, not the table's flag. The two agree as long as each family has a row.
bool URulerLib::IsAbstractRulerType(int type) { return Families().count(type) != 0; }

void URulerLib::GetConerectListOfAbstract(int type, std::vector<RULER_TYPE>& concrete)
{
    // Cleared first, so a concrete or unknown type yields an empty list rather than the caller's
    // old content.
    concrete.clear();
    auto it = Families().find(type);
    if (it != Families().end())
        concrete = it->second;
}

std::vector<RULER_TYPE> URulerLib::GetConerectListOfAbstract(int type)
{
    std::vector<RULER_TYPE> concrete;
    GetConerectListOfAbstract(type, concrete);
    return concrete;
}

// Tests direct membership only: 5 belongs to 44, but 44 does not belong to itself, and an abstract
// argument without a family gives false.
bool URulerLib::IsSubRulerOfAbstractRuler(int concrete, int abstract)
{
    auto it = Families().find(abstract);
    return it != Families().end() &&
           std::find(it->second.begin(), it->second.end(), concrete) != it->second.end();
}

bool URulerLib::IsSupportMerge(int type)
{
    const URulerProperty* property = Find(type);
    // A type without a row counts as serving B, which leaves the decision to the set: 7 is
    // accepted and 78 refused. For types in the table the result equals their merge flag.
    const bool onB = property == nullptr || (property->GetViewMask() & B) != 0;
    return onB && m_sNotSupportMerge.count(type) == 0;
}

bool URulerLib::IsDependedOnCImageView(int type)
{
    const URulerProperty* property = Find(type);
    if (property == nullptr)
        return false;
    const uint32_t mask = property->GetViewMask();
    // True for 20 and 133, whose only view is C, and for their family 109. Type 5 also has C but
    // serves B, so it gives false.
    return (mask & C) != 0 && (mask & (B | M | D | WIDE | VOLUME)) == 0;
}

// Finds the unit by meaning in the type's outputs, merged ones included. Type 5 with meaning 11
// gives CM3; type 1 has no meaning 11 and gives 0, the same answer as for an unknown type.
UnitType URulerLib::GetUnitTypeOfRulerOutput(int type, int meaning)
{
    const URulerProperty* property = Find(type);
    if (property == nullptr)
        return 0;
    for (const URulerOutput& out : property->GetOutputs())
    {
        if (out.eMeaning == meaning)
            return out.eUnit;
    }
    return 0;
}
