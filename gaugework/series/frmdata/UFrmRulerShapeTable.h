#pragma once

// Which shape records a saved ruler of each ruler type is rebuilt from, one
// kind per shape slot, and the making of those records with the values the
// stored form was constructed with. Kept as one table: a ruler type that it
// does not list makes no shape.

#include <array>
#include <cstdint>

class UShapePersistObject;

class UFrmRulerShapeTable
{
public:
    enum ShapeKind : uint8_t
    {
        SHAPE_NONE,
        SHAPE_BLINE,
        SHAPE_LINE,
        SHAPE_ELLIPSE,
        SHAPE_EROSE,
        // An erose only for a ruler that stored two or more shapes.
        SHAPE_SECOND_EROSE,
        SHAPE_PW_LINE,
        SHAPE_PARALLEL,
        SHAPE_JOINT,
        SHAPE_DIST_CROSS,
        SHAPE_PW_VELO,
        SHAPE_VELO_C,
        SHAPE_DUMMY,
        SHAPE_SPLINE,
        SHAPE_PW_EROSE,
        SHAPE_PW_SPLINE,
        // The automatic trace of newer files, a plain line in older ones.
        SHAPE_AUTO_TRACE,
        SHAPE_MR_INTEGRAL,
        SHAPE_MVPHT,
        SHAPE_SEGMENT,
        SHAPE_ENDOCARDIUM_TRACE,
        SHAPE_PISA,
        SHAPE_IMT,
        SHAPE_FOLD_LINE,
        SHAPE_ROTATED_LINE,
        SHAPE_DIST_EDGE,
        SHAPE_POINTS,
        SHAPE_AUTO_EF,
        SHAPE_VELO_C_PROFILE,
        SHAPE_KEEN_PF,
        SHAPE_KEEN_TRACE,
        SHAPE_KEEN_HRI_CIRCLE,
        SHAPE_FLC
    };

    static constexpr int s_nTableSlots = 4;
    using SlotKinds = std::array<ShapeKind, s_nTableSlots>;

    // What the making of a record may depend on, read from the ruler's
    // group beforehand.
    struct MakeContext
    {
        int32_t nFrmVersion = 5;
        int16_t nSplineLimit = 12;
        int16_t nPWSplineLimit = 50;
        int32_t nShapeCount = 0;
    };

    // The kinds per slot of a ruler type; all SHAPE_NONE for a type the
    // table does not list.
    static const SlotKinds& KindsOf(int32_t n_ruler_type);
    // A new record of the kind, owned by the caller; null for SHAPE_NONE
    // and for a second erose that the shape count does not call for.
    static UShapePersistObject* Make(ShapeKind e_kind, const MakeContext& context);

    // The construction values of the erose records and the edge distance,
    // and the fold line's line count.
    static constexpr int16_t s_nEroseFirst = 10000;
    static constexpr int16_t s_nEroseSecond = 500;
    static constexpr int16_t s_nFoldLineCount = 5;
    // Files of this version or older keep a plain line for an automatic
    // trace.
    static constexpr int32_t s_nLastLineTraceVersion = 4;

    UFrmRulerShapeTable() = delete;
};
