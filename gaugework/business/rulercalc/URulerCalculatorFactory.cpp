/*
 * Maps a ruler's type number to a new calculator object through a constant table that pairs each
 * number with a creating function. CreateCalculator scans the table that Rows exposes, and the
 * matching entry runs an instance of the Make template, which passes the ruler's record to the
 * constructor of the chosen class. Several numbers share one class, so the class of a calculator
 * does not tell which type it was built for; the record does. Supporting another type takes a row,
 * the header of its class and a larger array size.
 */
#include "URulerCalculatorFactory.h"

#include "UAccelerationResultCalculator.h"
#include "UAngleNewResultCalculator.h"
#include "UAutoCrossEdgeResultCalculator.h"
#include "UAutoEFResultCalculator.h"
#include "UAutoPWMarkResultCalculator.h"
#include "UBiLineResultCalculator.h"
#include "UCPPResultCalculator.h"
#include "UCrossResultCalculator.h"
#include "UdDRatioResultCalculator.h"
#include "UDepthResultCalculator.h"
#include "UDistanceResultCalculator.h"
#include "UEllipseResultCalculator.h"
#include "UEndoTraceResultCalculator.h"
#include "UException.h"
#include "UFacialAngleResultCalculator.h"
#include "UFivePointsResultCalculator.h"
#include "UFoldLineResultCalculator.h"
#include "UHipNewResultCalculator.h"
#include "UHRICircleResultCalculator.h"
#include "UIMTResultCalculator.h"
#include "UJointGrafResultCalculator.h"
#include "UJointResultCalculator.h"
#include "UKEenPFResultCalculatorC1.h"
#include "UKEenPFResultCalculatorC2.h"
#include "UKEenPFResultCalculatorC3.h"
#include "UKeenCalcResultCalculator.h"
#include "UKeenFLCResultCalculator.h"
#include "UKeenHRICircleResultCalculator.h"
#include "UKeenTraceResultCalculator.h"
#include "ULineResultCalculator.h"
#include "ULVSimpsonResultCalculator.h"
#include "UMPResultCalculator.h"
#include "UMRIntegralResultCalculator.h"
#include "UMVPhtResultCalculator.h"
#include "UNTResultCalculator.h"
#include "UParallelResultCalculator.h"
#include "UPISAResultCalculator.h"
#include "UPWMarkResultCalculator.h"
#include "UPWTimeVelResultCalculator.h"
#include "UPWTraceResultCalculator.h"
#include "URectangleResultCalculator.h"
#include "URIResultCalculator.h"
#include "URulerInfo.h"
#include "URulerResultCalculator.h"
#include "URulerRoundResultCalculator.h"
#include "USlopeResultCalculator.h"
#include "USplineResultCalculator.h"
#include "UStrainEllipseResultCalculator.h"
#include "UStrainRoundResultCalculator.h"
#include "UStrainTraceResultCalculator.h"
#include "UTraceResultCalculator.h"
#include "UTimeResultCalculator.h"
#include "UUnitedLineResultCalculator.h"
#include "UVeloCProfileResultCalculator.h"
#include "UVeloCResultCalculator.h"
#include "UVeloRatioResultCalculator.h"
#include "UVeloResultCalculator.h"

#include <array>

namespace
{
// Each instantiation is an ordinary function with the signature of Row::pCreate, so its address
// can sit in a constexpr table, which a constructor's address cannot. T needs a constructor that
// accepts a URulerInfo pointer and must derive from URulerResultCalculator for the return to
// convert; a class that lacks either stops the build. Both need the full definition of T, hence
// the include for every class named in the table.
template <typename T> URulerResultCalculator* Make(URulerInfo* p_info)
{
    return new T(p_info);
}

// Ordered by type. The hip-angle calculator of a single angle is built by
// no type: both hip types take the one that measures both angles.
constexpr std::array<URulerCalculatorFactory::Row, 95> kRows{{
    {1, &Make<ULineResultCalculator>},
    {2, &Make<UBiLineResultCalculator>},
    {3, &Make<UBiLineResultCalculator>},
    {4, &Make<UBiLineResultCalculator>},
    {5, &Make<UEllipseResultCalculator>},
    {6, &Make<UTraceResultCalculator>},
    {8, &Make<UDistanceResultCalculator>},
    {9, &Make<UTimeResultCalculator>},
    {10, &Make<USlopeResultCalculator>},
    {11, &Make<UTimeResultCalculator>},
    {12, &Make<UParallelResultCalculator>},
    {13, &Make<UParallelResultCalculator>},
    {14, &Make<UJointResultCalculator>},
    {15, &Make<UCrossResultCalculator>},
    {16, &Make<UCrossResultCalculator>},
    {18, &Make<UVeloResultCalculator>},
    {19, &Make<UAccelerationResultCalculator>},
    {20, &Make<UVeloCResultCalculator>},
    {21, &Make<UDepthResultCalculator>},
    {24, &Make<URIResultCalculator>},
    {29, &Make<ULineResultCalculator>},
    {30, &Make<USplineResultCalculator>},
    {31, &Make<USplineResultCalculator>},
    {32, &Make<UPWTraceResultCalculator>},
    {33, &Make<UPWMarkResultCalculator>},
    {34, &Make<UAutoPWMarkResultCalculator>},
    {35, &Make<UMRIntegralResultCalculator>},
    {37, &Make<UMVPhtResultCalculator>},
    {39, &Make<ULVSimpsonResultCalculator>},
    {40, &Make<ULVSimpsonResultCalculator>},
    {43, &Make<URIResultCalculator>},
    {58, &Make<UTraceResultCalculator>},
    {59, &Make<UEllipseResultCalculator>},
    {60, &Make<USplineResultCalculator>},
    {61, &Make<URectangleResultCalculator>},
    {62, &Make<ULineResultCalculator>},
    {64, &Make<ULineResultCalculator>},
    {75, &Make<UEndoTraceResultCalculator>},
    {76, &Make<UEndoTraceResultCalculator>},
    {81, &Make<UPISAResultCalculator>},
    {82, &Make<UIMTResultCalculator>},
    {83, &Make<UFoldLineResultCalculator>},
    {87, &Make<UTimeResultCalculator>},
    {91, &Make<UEllipseResultCalculator>},
    {93, &Make<ULineResultCalculator>},
    {97, &Make<UAutoPWMarkResultCalculator>},
    {98, &Make<UJointGrafResultCalculator>},
    {100, &Make<UHipNewResultCalculator>},
    {101, &Make<UHipNewResultCalculator>},
    {102, &Make<UFacialAngleResultCalculator>},
    {103, &Make<UStrainEllipseResultCalculator>},
    {104, &Make<UStrainTraceResultCalculator>},
    {105, &Make<UdDRatioResultCalculator>},
    {107, &Make<UEllipseResultCalculator>},
    {112, &Make<UNTResultCalculator>},
    {113, &Make<UVeloRatioResultCalculator>},
    {114, &Make<UAutoCrossEdgeResultCalculator>},
    {115, &Make<ULineResultCalculator>},
    {116, &Make<ULineResultCalculator>},
    {117, &Make<UFivePointsResultCalculator>},
    {119, &Make<URIResultCalculator>},
    {120, &Make<UPWTraceResultCalculator>},
    {121, &Make<UPWMarkResultCalculator>},
    {122, &Make<UAutoPWMarkResultCalculator>},
    {123, &Make<UVeloResultCalculator>},
    {124, &Make<UMPResultCalculator>},
    {125, &Make<UFoldLineResultCalculator>},
    {126, &Make<UParallelResultCalculator>},
    {127, &Make<UTimeResultCalculator>},
    {130, &Make<UAutoEFResultCalculator>},
    {131, &Make<UVeloResultCalculator>},
    {132, &Make<UVeloResultCalculator>},
    {133, &Make<UVeloCProfileResultCalculator>},
    {134, &Make<UVeloResultCalculator>},
    {135, &Make<UVeloResultCalculator>},
    {138, &Make<UKEenPFResultCalculatorC1>},
    {139, &Make<UKEenPFResultCalculatorC2>},
    {140, &Make<UKEenPFResultCalculatorC3>},
    {141, &Make<UAngleNewResultCalculator>},
    {142, &Make<UUnitedLineResultCalculator>},
    {143, &Make<UStrainRoundResultCalculator>},
    {149, &Make<UStrainTraceResultCalculator>},
    {151, &Make<UJointResultCalculator>},
    {153, &Make<UCPPResultCalculator>},
    {154, &Make<UCPPResultCalculator>},
    {155, &Make<UHRICircleResultCalculator>},
    {156, &Make<UKeenTraceResultCalculator>},
    {157, &Make<UCrossResultCalculator>},
    {158, &Make<UCPPResultCalculator>},
    {164, &Make<UPWTimeVelResultCalculator>},
    {165, &Make<UKeenHRICircleResultCalculator>},
    {166, &Make<UTimeResultCalculator>},
    {179, &Make<UKeenCalcResultCalculator>},
    {182, &Make<UKeenFLCResultCalculator>},
    {188, &Make<URulerRoundResultCalculator>},
}};
} // namespace

// The view covers static constant storage, so it stays valid for the whole run and is not to be
// freed. kRows has internal linkage, so code elsewhere reaches the rows through here. The length
// is the array's declared size: were that larger than the list, the tail would hold rows of type 0
// with a null pCreate.
std::span<const URulerCalculatorFactory::Row> URulerCalculatorFactory::Rows()
{
    return kRows;
}

// A record of type 100 ends at the row for UHipNewResultCalculator and yields a fresh object; one
// of type 7 matches no row and yields null. Two calls with the same record give two separate
// objects that refer to that one record.
URulerResultCalculator* URulerCalculatorFactory::CreateCalculator(URulerInfo* p_info)
{
    // Tested first because the loop reads the type through this pointer.
    if (p_info == nullptr)
    {
        ZUF_ASSERT(p_info);
        return nullptr;
    }
    // The first match wins, so a second row with the same number would never be reached. The scan
    // does not depend on the ascending order, which only helps a reader spot gaps and duplicates.
    for (const Row& row : Rows())
    {
        // The table stores plain numbers, so the enum value is cast before comparing; renumbering
        // an enumerator without its row would select another class or none.
        if (row.nRulerType == static_cast<int32_t>(p_info->m_eRulerType))
            return row.pCreate(p_info);
    }
    // Reached only after the whole table has been walked without a match. The return that follows
    // still gives the caller a defined null if execution continues past the assertion.
    ZUF_ASSERT(false);
    return nullptr;
}
