/*
 * Turns a ruler record into a working ruler in three ordered steps. CreateRuler first asks the
 * derived factory for a drawing port, then lets CreateRawRuler pick the class from the type
 * number, and finally has SetResultCalculatorForRuler attach the calculator. The port comes first
 * because the ruler constructors take it, and the calculator comes last because its parameters are
 * requested through the finished ruler from its parent. When no ruler results, the port is deleted
 * again.
 */
#include "URulerFactoryImpBase.h"

#include "UException.h"
#include "UGUID.h"
#include "UMeasView.h"
#include "UNTRulerLine.h"
#include "URuler.h"
#include "URulerAngleNew.h"
#include "URulerAutoCrossEdge.h"
#include "URulerAutoEF.h"
#include "URulerAutoLineEdge.h"
#include "URulerAutoNT.h"
#include "URulerBiLine.h"
#include "URulerCPP.h"
#include "URulerCross.h"
#include "URulerEllipse.h"
#include "URulerEndocardiumTrace_tripoints.h"
#include "URulerFacialAngle.h"
#include "URulerFoldLine.h"
#include "URulerHRICircle.h"
#include "URulerHipNew.h"
#include "URulerIMT.h"
#include "URulerJointGraf.h"
#include "URulerJointNew.h"
#include "URulerKEenPFC1.h"
#include "URulerKEenPFC2.h"
#include "URulerKEenPFC3.h"
#include "URulerKeenCalculate.h"
#include "URulerKeenCaliper.h"
#include "URulerKeenFHR.h"
#include "URulerKeenFLC.h"
#include "URulerKeenHRICircle.h"
#include "URulerLVSimpsonSpline.h"
#include "URulerLVSimpsonTrace.h"
#include "URulerParallel.h"
#include "URulerDepth.h"
#include "URulerDistance.h"
#include "URulerdDRatio.h"
#include "URulerLine.h"
#include "URulerPISA.h"
#include "URulerPoints.h"
#include "URulerRound.h"
#include "URulerSpline.h"
#include "URulerStrainEllipse.h"
#include "URulerStrainRound.h"
#include "URulerStrainTrace.h"
#include "URulerTrace.h"
#include "URulerUnitedLine.h"
#include "URulerAcceleration.h"
#include "URulerMP.h"
#include "URulerMRIntegral.h"
#include "URulerMVPht.h"
#include "URulerPWTimeAndVel.h"
#include "URulerRI.h"
#include "URulerTime.h"
#include "URulerVelo.h"
#include "URulerVeloRatio.h"
#include "URulerVeloC.h"
#include "URulerVeloCProfile.h"
#include "URulerAutoPWMark.h"
#include "URulerPWSpline.h"
#include "URulerPWTrace.h"
#include "URulerVolFlowAutoPWMark.h"
#include "URulerInfo.h"
#include "URulerCalculatorFactory.h"
#include "URulerResultCalculator.h"
#include "URulerUIProxy.h"

#include <cstdint>

URulerFactoryImpBase::~URulerFactoryImpBase() = default;

// Maps the type number to a class and constructs it. A null result means that no ruler took the
// port, so the caller still has to dispose of it. A new type needs a case here, and an entry in
// the shell table of URulerFactoryImp if it is to have a shell.
URuler* URulerFactoryImpBase::CreateRawRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port)
{
    // Every ruler hangs under its view with id -1. A ruler family adds its
    // types here when its classes are built.
    switch (static_cast<int32_t>(info.m_eRulerType))
    {
    // Type 0 yields no ruler quietly, whereas an unlisted number also raises the assertion in the
    // default branch.
    case 0:
        return nullptr;
    // Types sharing a class stay distinguishable, because the record handed to the constructor
    // still carries the number: 29 and 64 both become a URulerLine, each with its own type in
    // info.
    case 1:
    case 29:
    case 62:
    case 64:
    case 93:
        return new URulerLine(p_view, -1, info, p_port);
    case 116:
        return new UNTRulerLine(p_view, -1, info, p_port);
    case 81:
        return new URulerPISA(p_view, -1, info, p_port);
    case 82:
        return new URulerIMT(p_view, -1, info, p_port);
    case 112:
        return new URulerAutoNT(p_view, -1, info, p_port);
    case 114:
        return new URulerAutoCrossEdge(p_view, -1, info, p_port);
    case 115:
        return new URulerAutoLineEdge(p_view, -1, info, p_port);
    case 130:
        return new URulerAutoEF(p_view, -1, info, p_port);
    case 8:
        return new URulerDistance(p_view, -1, info, p_port);
    case 15:
    case 16:
        return new URulerCross(p_view, -1, info, p_port);
    case 21:
        return new URulerDepth(p_view, -1, info, p_port);
    // Type 5 is in the shell table of URulerFactoryImp while 59 and 91 are not, so the same class
    // can receive a strain adapter or a plain one as its port.
    case 5:
    case 59:
    case 91:
        return new URulerEllipse(p_view, -1, info, p_port);
    case 6:
    case 58:
    case 156:
        return new URulerTrace(p_view, -1, info, p_port);
    case 153:
    case 154:
    case 158:
        return new URulerCPP(p_view, -1, info, p_port);
    case 188:
        return new URulerRound(p_view, -1, info, p_port);
    case 103:
        return new URulerStrainEllipse(p_view, -1, info, p_port);
    case 104:
    case 149:
        return new URulerStrainTrace(p_view, -1, info, p_port);
    case 143:
        return new URulerStrainRound(p_view, -1, info, p_port);
    case 30:
    case 31:
    case 60:
        return new URulerSpline(p_view, -1, info, p_port);
    case 117:
    {
        // This update runs inside CreateRawRuler, thus before CreateRuler attaches the calculator.
        auto* p_ruler = new URulerPoints(p_view, -1, info, p_port);
        // The first results go out before any input.
        p_ruler->OnShapeUpdated(p_ruler->GetOutliner(0));
        return p_ruler;
    }
    case 19:
        return new URulerAcceleration(p_view, -1, info, p_port);
    case 37:
        return new URulerMVPht(p_view, -1, info, p_port);
    case 35:
        return new URulerMRIntegral(p_view, -1, info, p_port);
    case 124:
        return new URulerMP(p_view, -1, info, p_port);
    case 9:
    case 11:
    case 87:
    case 127:
        return new URulerTime(p_view, -1, info, p_port);
    case 18:
    case 123:
    case 131:
    case 132:
    case 134:
    case 135:
        return new URulerVelo(p_view, -1, info, p_port);
    case 24:
    case 43:
    case 119:
        return new URulerRI(p_view, -1, info, p_port);
    case 20:
        return new URulerVeloC(p_view, -1, info, p_port);
    case 133:
        return new URulerVeloCProfile(p_view, -1, info, p_port);
    case 164:
        // This constructor has no id parameter, unlike those given -1; the same holds for the
        // other calls below that pass info straight after the view.
        return new URulerPWTimeAndVel(p_view, info, p_port);
    case 113:
        return new URulerVeloRatio(p_view, info, p_port);
    case 32:
    case 120:
        return new URulerPWTrace(p_view, -1, info, p_port);
    case 33:
    case 121:
        return new URulerPWSpline(p_view, -1, info, p_port);
    case 34:
    case 122:
    {
        auto* p_ruler = new URulerAutoPWMark(p_view, -1, info, p_port);
        // The drawer is given the address of the record held by the ruler, not of the info
        // argument, which belongs to the caller and may be gone sooner.
        p_ruler->CreateAutoTraceDrawer(&p_ruler->GetRulerInfo());
        return p_ruler;
    }
    case 97:
    {
        // The plain automatic set-up first, then the volume-flow drawer in
        // its place.
        auto* p_ruler = new URulerVolFlowAutoPWMark(p_view, -1, info, p_port);
        // The qualified name forces the URulerAutoPWMark version; an ordinary call would pick the
        // one of URulerVolFlowAutoPWMark. Swapping the two calls would leave the plain set-up as
        // the last one done.
        p_ruler->URulerAutoPWMark::CreateAutoTraceDrawer(&p_ruler->GetRulerInfo());
        p_ruler->CreateAutoTraceDrawer(&p_ruler->GetRulerInfo());
        return p_ruler;
    }
    case 2:
    case 3:
    case 4:
        return new URulerBiLine(p_view, info, p_port);
    case 12:
    case 13:
    case 126:
        return new URulerParallel(p_view, -1, info, p_port);
    case 83:
    case 125:
        return new URulerFoldLine(p_view, -1, info, p_port);
    case 155:
        return new URulerHRICircle(p_view, -1, info, p_port);
    case 157:
        return new URulerKeenCaliper(p_view, -1, info, p_port);
    case 105:
        return new URulerdDRatio(p_view, info, p_port);
    case 165:
        return new URulerKeenHRICircle(p_view, -1, info, p_port);
    case 166:
        return new URulerKeenFHR(p_view, -1, info, p_port);
    case 179:
        return new URulerKeenCalculate(p_view, -1, info, p_port);
    case 182:
        return new URulerKeenFLC(p_view, -1, info, p_port);
    case 138:
        return new URulerKEenPFC1(p_view, -1, info, p_port);
    case 139:
        return new URulerKEenPFC2(p_view, -1, info, p_port);
    case 140:
        return new URulerKEenPFC3(p_view, -1, info, p_port);
    case 141:
        return new URulerAngleNew(p_view, -1, info, p_port);
    case 142:
        return new URulerUnitedLine(p_view, -1, info, p_port);
    case 102:
        return new URulerFacialAngle(p_view, info, p_port);
    case 98:
        return new URulerJointGraf(p_view, info, p_port);
    case 14:
    case 151:
        return new URulerJointNew(p_view, info, p_port);
    case 100:
        // Types 100 and 101 share this class and differ in the last argument, 0 here and 1 for
        // 101.
        return new URulerHipNew(p_view, info, p_port, 0);
    case 101:
        return new URulerHipNew(p_view, info, p_port, 1);
    case 39:
        return new URulerLVSimpsonTrace(p_view, info, p_port);
    case 40:
        return new URulerLVSimpsonSpline(p_view, info, p_port);
    case 75:
    case 76:
        return new URulerEndocardiumTrace_tripoints(p_view, info, p_port);
    // The placeholder types 38 and 42 have no case either, so they end here unless they were
    // mapped to 8 and 13 before the factory was called.
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
}

URuler* URulerFactoryImpBase::CreateRuler(UObject* p_view, int /*n_unused*/, const URulerInfo& info)
{
    // A parent that is null or not a UMeasView becomes null here, and both creation steps receive
    // that null.
    auto* p_meas_view = dynamic_cast<UMeasView*>(p_view);
    // The port may be null, as URulerFactoryImp returns for a view without a graphic group; the
    // ruler constructor then gets a null port.
    URulerUIProxy* p_port = CreateRulerUIProxy(p_meas_view, info);
    URuler* p_ruler = CreateRawRuler(p_meas_view, info, p_port);
    if (p_ruler == nullptr)
    {
        // For type 7, say, a port may already exist when the switch falls to its default, and
        // nothing else holds it for deletion here. Deleting a null port does nothing.
        delete p_port;
        return nullptr;
    }
    SetResultCalculatorForRuler(p_ruler);
    return p_ruler;
}

void URulerFactoryImpBase::SetResultCalculatorForRuler(URuler* p_ruler)
{
    // CreateRuler has already turned null away, so this matters only to a direct call.
    if (p_ruler == nullptr)
        return;
    // The calculator points at the ruler's own record, which lives as long
    // as the ruler does.
    auto* p_info = const_cast<URulerInfo*>(&p_ruler->GetRulerInfo());
    // The calculator factory is a temporary that ends with this statement; only the calculator it
    // made lives on.
    URulerResultCalculator* p_calculator = URulerCalculatorFactory().CreateCalculator(p_info);
    // Without a calculator for this type the ruler is left as constructed, and its parent is not
    // asked for anything.
    if (p_calculator == nullptr)
        return;
    // The ruler was constructed under its view, so it can already send requests upwards. The
    // answer to 27077 is the address of an image id packed into an integer, whereas 27069 below
    // answers with the view type itself.
    const long long n_image = p_ruler->RequestToParent(27077, 0, 0);
    const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(n_image));
    const auto e_view = static_cast<MEAS_VIEW_TYPE>(p_ruler->RequestToParent(27069, 0, 0));
    // An answer of 0 becomes a null pointer, and UGUID(0) then stands in for the image id. The
    // parameters are set before the ruler receives the calculator, so it never holds one without
    // them.
    p_calculator->SetCalculatorParam(p_image != nullptr ? *p_image : UGUID(0), e_view);
    // The ruler deletes the calculator it had.
    p_ruler->SetRulerCauculator(p_calculator);
}
