/*
 * Maps a ruler type to the shape kinds of its slots and creates the persist objects for those
 * kinds. The rows group the types that share a layout; on first use they are turned into a vector
 * indexed by ruler type, which KindsOf answers from without searching. Make then turns one kind
 * into one new object, with a context for the few kinds that depend on the file. The tables are
 * function statics, built once and constant afterwards.
 */
#include "UFrmRulerShapeTable.h"

#include "UFoldLine.h"
#include "UPersistAutoEF.h"
#include "UPersistAutoTraceInfo.h"
#include "UPersistBLine.h"
#include "UPersistDistCross.h"
#include "UPersistDistEdge.h"
#include "UPersistDummy.h"
#include "UPersistEllipse.h"
#include "UPersistEndocardiumTrace.h"
#include "UPersistErose.h"
#include "UPersistFLC.h"
#include "UPersistIMT.h"
#include "UPersistJoint.h"
#include "UPersistKeenHRICircle.h"
#include "UPersistKeenPF.h"
#include "UPersistKeenTrace.h"
#include "UPersistLine.h"
#include "UPersistMRIntegral.h"
#include "UPersistMVPHT.h"
#include "UPersistPISA.h"
#include "UPersistPWErose.h"
#include "UPersistPWLine.h"
#include "UPersistPWSpline.h"
#include "UPersistPWVelo.h"
#include "UPersistParallel.h"
#include "UPersistPoints.h"
#include "UPersistRotatedLine.h"
#include "UPersistSegment.h"
#include "UPersistSpline.h"
#include "UPersistVeloC.h"
#include "UPersistVeloCProfile.h"

#include <initializer_list>
#include <vector>

namespace
{
using Table = UFrmRulerShapeTable;

struct ShapeRow
{
    std::initializer_list<int32_t> types;
    // A row with fewer than four kinds leaves the remaining slots at SHAPE_NONE, the enumerator
    // with value 0: type 39 has an erose, a segment and two empty slots.
    Table::SlotKinds kinds;
};

// Ruler types above this make no shape.
constexpr int32_t kLastListedType = 188;

// The order of the kinds in a row is the slot order, so swapping two of them changes which slot an
// object belongs to. A type belongs in one row only; if two rows name it, the later one overwrites
// the earlier in KindsByType.
const std::vector<ShapeRow>& Rows()
{
    static const std::vector<ShapeRow> s_rows = {
        {{1, 21, 29, 61, 62, 64, 93, 95, 116, 154}, {Table::SHAPE_BLINE}},
        {{2}, {Table::SHAPE_BLINE, Table::SHAPE_BLINE}},
        {{3, 4}, {Table::SHAPE_LINE, Table::SHAPE_LINE}},
        {{5, 59, 91, 103, 107, 143, 155, 158, 188}, {Table::SHAPE_ELLIPSE}},
        {{6, 58, 153}, {Table::SHAPE_EROSE}},
        {{8, 9, 10, 11, 19, 24, 43, 87, 119, 127, 166}, {Table::SHAPE_PW_LINE}},
        {{12, 13, 126, 142}, {Table::SHAPE_PARALLEL}},
        {{14, 98, 151}, {Table::SHAPE_JOINT, Table::SHAPE_JOINT, Table::SHAPE_JOINT, Table::SHAPE_BLINE}},
        {{15, 16, 141, 157}, {Table::SHAPE_DIST_CROSS}},
        {{18, 123, 131, 132, 134, 135}, {Table::SHAPE_PW_VELO}},
        {{20}, {Table::SHAPE_VELO_C}},
        {{25, 28, 88, 89, 99}, {Table::SHAPE_DUMMY}},
        {{30, 31, 60}, {Table::SHAPE_SPLINE}},
        {{32, 120}, {Table::SHAPE_PW_EROSE}},
        {{33, 121}, {Table::SHAPE_PW_SPLINE}},
        {{34, 97, 122}, {Table::SHAPE_AUTO_TRACE}},
        {{35}, {Table::SHAPE_MR_INTEGRAL}},
        {{37}, {Table::SHAPE_MVPHT}},
        {{39}, {Table::SHAPE_EROSE, Table::SHAPE_SEGMENT}},
        {{40}, {Table::SHAPE_SPLINE, Table::SHAPE_SEGMENT}},
        {{75, 76}, {Table::SHAPE_ENDOCARDIUM_TRACE, Table::SHAPE_SEGMENT}},
        {{81}, {Table::SHAPE_PISA}},
        {{82, 112}, {Table::SHAPE_IMT}},
        {{83, 125}, {Table::SHAPE_FOLD_LINE}},
        {{100, 101}, {Table::SHAPE_JOINT, Table::SHAPE_JOINT, Table::SHAPE_BLINE}},
        {{102}, {Table::SHAPE_FOLD_LINE, Table::SHAPE_BLINE}},
        {{104, 149}, {Table::SHAPE_EROSE, Table::SHAPE_SECOND_EROSE}},
        {{105}, {Table::SHAPE_ELLIPSE, Table::SHAPE_ROTATED_LINE}},
        {{113}, {Table::SHAPE_PW_VELO, Table::SHAPE_PW_VELO}},
        {{114, 115, 179}, {Table::SHAPE_DIST_EDGE}},
        {{117, 124}, {Table::SHAPE_POINTS}},
        {{130}, {Table::SHAPE_AUTO_EF, Table::SHAPE_SEGMENT, Table::SHAPE_SEGMENT}},
        {{133}, {Table::SHAPE_VELO_C_PROFILE}},
        {{137, 138, 139, 140}, {Table::SHAPE_KEEN_PF}},
        {{156}, {Table::SHAPE_KEEN_TRACE}},
        {{164}, {Table::SHAPE_PW_LINE, Table::SHAPE_PW_VELO}},
        {{165}, {Table::SHAPE_KEEN_HRI_CIRCLE}},
        {{182}, {Table::SHAPE_FLC}},
    };
    return s_rows;
}

// The kinds of every listed type, by type.
const std::vector<Table::SlotKinds>& KindsByType()
{
    static const std::vector<Table::SlotKinds> s_kinds = [] {
        // One element per type from 0 to 188, 189 in all, so that the type itself is the index. A
        // type no row names, such as 7, stays all SHAPE_NONE. A row with a type above
        // kLastListedType would write past the end, so the constant has to be raised together with
        // the table.
        std::vector<Table::SlotKinds> kinds(kLastListedType + 1, Table::SlotKinds{});
        for (const ShapeRow& row : Rows())
        {
            for (int32_t n_type : row.types)
                kinds[static_cast<size_t>(n_type)] = row.kinds;
        }
        return kinds;
    }();
    return s_kinds;
}
} // namespace

const UFrmRulerShapeTable::SlotKinds& UFrmRulerShapeTable::KindsOf(int32_t n_ruler_type)
{
    static const SlotKinds s_none{};
    // A stored type can be any number; the check keeps -1 or 189 from being used as an index.
    if (n_ruler_type < 0 || n_ruler_type > kLastListedType)
        return s_none;
    return KindsByType()[static_cast<size_t>(n_ruler_type)];
}

// Four kinds use the context: the second erose its shape count, the two splines their limits and
// the automatic trace the file version. It has to be filled before these are made; its defaults
// stand for version 5, limits 12 and 50 and no shapes.
UShapePersistObject* UFrmRulerShapeTable::Make(ShapeKind e_kind, const MakeContext& context)
{
    switch (e_kind)
    {
    case SHAPE_NONE:
        return nullptr;
    case SHAPE_BLINE:
        return new UPersistBLine();
    case SHAPE_LINE:
        return new UPersistLine();
    case SHAPE_ELLIPSE:
        return new UPersistEllipse();
    case SHAPE_EROSE:
        return new UPersistErose(s_nEroseFirst, s_nEroseSecond);
    case SHAPE_SECOND_EROSE:
        // Types 104 and 149 ask for this in slot 1: with a shape count of 1 the answer is null,
        // with 2 it is an erose built from the same values as slot 0.
        return context.nShapeCount >= 2 ? new UPersistErose(s_nEroseFirst, s_nEroseSecond) : nullptr;
    case SHAPE_PW_LINE:
        return new UPersistPWLine();
    case SHAPE_PARALLEL:
        return new UPersistParallel();
    case SHAPE_JOINT:
        return new UPersistJoint();
    case SHAPE_DIST_CROSS:
        return new UPersistDistCross();
    case SHAPE_PW_VELO:
        return new UPersistPWVelo();
    case SHAPE_VELO_C:
        return new UPersistVeloC();
    case SHAPE_DUMMY:
        return new UPersistDummy();
    case SHAPE_SPLINE:
        return new UPersistSpline(context.nSplineLimit, false);
    case SHAPE_PW_EROSE:
        return new UPersistPWErose(s_nEroseFirst, s_nEroseSecond);
    case SHAPE_PW_SPLINE:
        return new UPersistPWSpline(context.nPWSplineLimit, false);
    case SHAPE_AUTO_TRACE:
        // Version 4 gives a plain line, version 5 the trace object.
        if (context.nFrmVersion > s_nLastLineTraceVersion)
            return new UPersistAutoTraceInfo();
        return new UPersistLine();
    case SHAPE_MR_INTEGRAL:
        return new UPersistMRIntegral();
    case SHAPE_MVPHT:
        return new UPersistMVPHT();
    case SHAPE_SEGMENT:
        return new UPersistSegment();
    case SHAPE_ENDOCARDIUM_TRACE:
        return new UPersistEndocardiumTrace();
    case SHAPE_PISA:
        return new UPersistPISA();
    case SHAPE_IMT:
        return new UPersistIMT();
    case SHAPE_FOLD_LINE:
        return new UFoldLine(s_nFoldLineCount);
    case SHAPE_ROTATED_LINE:
        return new UPersistRotatedLine();
    case SHAPE_DIST_EDGE:
        return new UPersistDistEdge(s_nEroseFirst, s_nEroseSecond);
    case SHAPE_POINTS:
        return new UPersistPoints();
    case SHAPE_AUTO_EF:
        return new UPersistAutoEF();
    case SHAPE_VELO_C_PROFILE:
        return new UPersistVeloCProfile();
    case SHAPE_KEEN_PF:
        return new UPersistKeenPF();
    case SHAPE_KEEN_TRACE:
        return new UPersistKeenTrace();
    case SHAPE_KEEN_HRI_CIRCLE:
        return new UPersistKeenHRICircle();
    case SHAPE_FLC:
        return new UPersistFLC();
    }
    // Reached by a kind without a case above, so an enumerator added to ShapeKind yields null
    // until it gets one here.
    return nullptr;
}
