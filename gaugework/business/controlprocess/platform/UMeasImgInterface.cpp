/*
 * Supplies the fallback answers of the image interface, which stand in wherever a program has no
 * implementation of its own for a question. Most methods ignore their arguments and return a fixed
 * value, touching no data member, so calls need no order among themselves. Failure shows in three
 * ways: a plain "no" or zero, an output left exactly as the caller passed it, or ZUF_ASSERT(false)
 * for operations that must not be reached on the default. Real logic sits in a few methods built
 * on others of the interface: CanEnterMeas walks the image list, GetCPPQualEnum encodes the flags
 * of GetColorState, GetCurExamMode packs a name into an id, and GetBImgDistanceScaleY reuses the
 * general scale.
 */
#include "UMeasImgInterface.h"

#include "UException.h"

#include <algorithm>
#include <cstring>

UMeasImgInterface::~UMeasImgInterface() = default;

// Packs the characters of the name straight into the 16 bytes of an id, so equal names give equal
// ids without a lookup table. Names that agree in their first 16 characters give the same id, and
// case matters. The name must be a non-null, terminated string, because its length is taken with
// strlen.
UGUID UMeasImgInterface::ExamModeFromName(const char* sz_name)
{
    // The zero fill matters for short names: it gives the unused tail a fixed value, so the same
    // name produces the same id on each call.
    unsigned char bytes[16] = {};
    // The smaller of name length and 16 keeps the copy inside both buffers. A 20-character name
    // loses its last 4 characters; the terminator is not copied, so a 16-character name fills the
    // array completely.
    std::memcpy(bytes, sz_name, std::min<std::size_t>(std::strlen(sz_name), sizeof(bytes)));
    return UGUID(bytes);
}

// The set is left as passed, not cleared, so a caller that wants to read "empty" as "no active
// image" must pass in an empty set.
void UMeasImgInterface::GetActiveImg(std::set<UGUID>&)
{
}

void UMeasImgInterface::ExitKeenPelvicReset()
{
}

void UMeasImgInterface::GetRelativeImgList(UGUID, std::vector<UGUID>&)
{
}

// True for whatever id is passed, the null id included, so this default cannot be used to validate
// an id.
bool UMeasImgInterface::IsImgExist(UGUID)
{
    return true;
}

void UMeasImgInterface::GetImgLayout(int&, int&)
{
}

// Reports success although nothing is done, so that a caller which must freeze before measuring
// can carry on. The unfreeze and stop-play defaults below follow the same rule.
bool UMeasImgInterface::TryToFreezeUltraSys()
{
    return true;
}

bool UMeasImgInterface::TryToUnfreezeUltraSys()
{
    return true;
}

bool UMeasImgInterface::TryToStopAutoPlay()
{
    return true;
}

// Measuring may start as soon as one image of the global list supports it; the search stops at the
// first hit. An empty list gives false. With the default IsSupportMeas, which accepts whatever id
// it gets, the answer comes down to whether the list holds an image.
bool UMeasImgInterface::CanEnterMeas()
{
    std::vector<UGUID> vec_imgs;
    GetGlobalImgList(vec_imgs);
    for (const UGUID& img : vec_imgs)
    {
        if (IsSupportMeas(img))
            return true;
    }
    return false;
}

UGUID UMeasImgInterface::GetCurExamMode()
{
    // The name has 14 characters, so the id is those 14 bytes followed by two zero bytes. Code
    // that compares exam modes must build its id through ExamModeFromName as well to match.
    return ExamModeFromName("ADULT_ABD_EXAM");
}

int16_t UMeasImgInterface::GetImgHOffset(UGUID)
{
    return 0;
}

int16_t UMeasImgInterface::GetImgVOffset(UGUID)
{
    return 0;
}

bool UMeasImgInterface::GetImgHRevFlag(UGUID)
{
    return false;
}

bool UMeasImgInterface::GetImgVRevFlag(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsImgActive(UGUID)
{
    return true;
}

bool UMeasImgInterface::IsImgRealTime(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsSupportMeas(UGUID)
{
    return true;
}

// The default here is true while IsImgRealTime answers false for a given image, so the two
// questions are not interchangeable.
bool UMeasImgInterface::IsRealTime()
{
    return true;
}

bool UMeasImgInterface::IsImgFrozen()
{
    return false;
}

bool UMeasImgInterface::IsFuncEnableByProbeExamXml(const char*)
{
    return false;
}

bool UMeasImgInterface::IsSupportedFLC(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsSupportedPF(UGUID)
{
    return false;
}

bool UMeasImgInterface::HasSupportedPFImg()
{
    return false;
}

bool UMeasImgInterface::HasSupportedFLCImg()
{
    return false;
}

// An empty string, not a null pointer, stands for "no mode", unlike the const char* name queries
// further down.
std::string UMeasImgInterface::GetCurAppImgModeStr()
{
    return std::string();
}

int UMeasImgInterface::GetCurrentFRMNo(UGUID)
{
    return 0;
}

int UMeasImgInterface::GetXCoordinateByTimeStamp(UGUID, int32_t)
{
    return 0;
}

int32_t UMeasImgInterface::GetTimeStampByXCoordinate(UGUID, int)
{
    return 0;
}

int32_t UMeasImgInterface::GetPageNo(UGUID, int32_t)
{
    return 0;
}

int32_t UMeasImgInterface::GetTimeStamp(UGUID, int32_t)
{
    return 0;
}

// The coordinate conversions have no return value and leave their outputs untouched, so the caller
// cannot tell that nothing was converted. Initialise the outputs before the call; otherwise they
// are read uninitialised.
void UMeasImgInterface::GetBImageCoord(UGUID, double&, double&, int16_t, int16_t)
{
}

void UMeasImgInterface::GetBImageCoord(UImgCoordiMapForMeas&)
{
}

void UMeasImgInterface::GetBScreenCoord(UGUID, double, double, int16_t&, int16_t&)
{
}

void UMeasImgInterface::GetBScreenCoord(UImgCoordiMapForMeas&)
{
}

void UMeasImgInterface::GetScreenDislayImgRange(UGUID, int32_t&, int32_t&)
{
}

void UMeasImgInterface::GetCurCineTimeStampRange(UGUID, int32_t&, int32_t&)
{
}

// On false the target point has not been written and must not be used.
bool UMeasImgInterface::GetBImgProjectionOfPoint(UGUID, const UPoint*, UPoint*)
{
    return false;
}

int UMeasImgInterface::GetBImgRoatation(UGUID)
{
    return 0;
}

int UMeasImgInterface::GetBImgSteerAngel(UGUID)
{
    return 0;
}

float UMeasImgInterface::GetBImgDepth(UGUID)
{
    return 0.0F;
}

// True without looking at the list, so an empty list or a null pointer also passes here.
bool UMeasImgInterface::IsPointSetInImgRegion(UGUID, std::vector<UPoint>*)
{
    return true;
}

UImgShapeForMeas::ImageShape UMeasImgInterface::GetBImgShape(UGUID)
{
    return 0;
}

bool UMeasImgInterface::IsSupportIMT(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsBImageMerged()
{
    return false;
}

bool UMeasImgInterface::GetBImgSoundDirectOfLine(UGUID, int&, ULine&)
{
    return false;
}

float UMeasImgInterface::GetBImgSampleDepth(UGUID, const UPoint*)
{
    return 0.0F;
}

bool UMeasImgInterface::IsImgInZoomState(UGUID)
{
    return false;
}

// The result references and the array keep what the caller put there; only the return value tells
// that no measurement exists. The QAS queries below behave alike.
bool UMeasImgInterface::GetBImgQIMTMeasResult(UGUID, double&, double&, double*, int&, int&, double&)
{
    return false;
}

bool UMeasImgInterface::GetBImgQASLocation(UGUID, bool&)
{
    return false;
}

bool UMeasImgInterface::GetBImgQASDispResult(UGUID, double&, double&, double*, int&)
{
    return false;
}

bool UMeasImgInterface::GetBImgQASDiamResult(UGUID, double&, double&, double*, int&)
{
    return false;
}

// Neither the pointer nor the two sizes are written. A caller should start with a null pointer and
// zero sizes, and test them before reading pixels.
void UMeasImgInterface::GetImageMatrixAfterDSC(UGUID, uint8_t*&, uint16_t&, uint16_t&)
{
}

// Counterpart of GetImageMatrixAfterDSC, which hands out no buffer here, so there is nothing to
// free. The pointer is not reset to null either.
void UMeasImgInterface::ReleaseImageMatrixAfterDSC(UGUID, uint8_t*&)
{
}

// There is no table by default, so test the pointer before indexing it.
const uint8_t* UMeasImgInterface::GetBImgGrayTable(UGUID)
{
    return nullptr;
}

bool UMeasImgInterface::IsGrayReverse(UGUID)
{
    return false;
}

int UMeasImgInterface::GetGrayValue(UGUID, int16_t, int16_t)
{
    return 0;
}

float UMeasImgInterface::GetBCImgLowSpeed(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetBCImgHightSpeed(UGUID)
{
    return 0.0F;
}

UBCImgParaForMeas::ImageMode UMeasImgInterface::GetBCImgColorModeType(UGUID)
{
    return 0;
}

// The four corners are written, not left alone, so the caller gets defined values. They all
// coincide at the origin, which makes a region of zero area.
void UMeasImgInterface::GetColorROIPixelCoordi(UGUID, UPoint& pt1, UPoint& pt2, UPoint& pt3, UPoint& pt4)
{
    pt1 = UPoint(0, 0);
    pt2 = UPoint(0, 0);
    pt3 = UPoint(0, 0);
    pt4 = UPoint(0, 0);
}

void UMeasImgInterface::GetColorROICenterPos(UGUID, int16_t& x, int16_t& y)
{
    x = 0;
    y = 0;
}

// All four flags are cleared. GetCPPQualEnum depends on this: with its first two flags equal it
// finds no code to report.
void UMeasImgInterface::GetColorState(UGUID, bool& f1, bool& f2, bool& f3, bool& f4)
{
    f1 = false;
    f2 = false;
    f3 = false;
    f4 = false;
}

// Turns the four colour flags into a code from 1 to 8. Exactly one of f1 and f2 must be set: f1
// picks the group 1 to 4, f2 the group 5 to 8. If both or neither are set, value keeps what the
// caller passed, which is also the outcome with the default GetColorState, so initialise it first.
void UMeasImgInterface::GetCPPQualEnum(UGUID img, int& value)
{
    bool f1 = false;
    bool f2 = false;
    bool f3 = false;
    bool f4 = false;
    GetColorState(img, f1, f2, f3, f4);
    int q = 0;
    // Within a group f3 adds 1 to the base code. Only f1 gives 1 or 2, only f2 gives 5 or 6; the
    // gap between the groups leaves room for the step of 2 that f4 adds.
    if (f1 && !f2)
        q = f3 ? 2 : 1;
    else if (!f1 && f2)
        q = f3 ? 6 : 5;
    else
        return;
    // With f2, f3 and f4 set and f1 clear, q is 6 and the code becomes 8. With f1 alone, q stays 1
    // and so does the code.
    value = f4 ? q + 2 : q;
}

// Percent is zeroed even though the call fails, so 0 with a false return means "not computed", not
// "no coloured pixels".
bool UMeasImgInterface::CalcColorPixelPercentByPoints(UGUID, int16_t*, int, float& percent)
{
    percent = 0.0F;
    return false;
}

float UMeasImgInterface::GetDImgLowSpeed(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetDImgHighSpeed(UGUID)
{
    return 0.0F;
}

int UMeasImgInterface::GetDImgCalibrateAngle(UGUID)
{
    return 0;
}

void UMeasImgInterface::GetDImgSpeedEdge(UGUID, int, int, int, int, int16_t*)
{
}

void UMeasImgInterface::GetDImgMaxSpeedEdge(UGUID, int, int, int, int, int, int16_t*)
{
}

void UMeasImgInterface::GetDImgMeanSpeedEdge(UGUID, int, int, int, int, int, int16_t*)
{
}

bool UMeasImgInterface::GetCurrentMeasDImgId(UGUID&)
{
    return false;
}

// The default is 100 rather than 0, so a test against zero does not detect it.
MEAS_SR_VEIW_TYPE UMeasImgInterface::GetDImgPWCWType(UGUID)
{
    return 100;
}

// Accepts whatever point is passed, so a caller gets no bounds check from this default.
// IsInECGRegion does the same.
bool UMeasImgInterface::IsInSpectrumRegion(UGUID, UPoint)
{
    return true;
}

bool UMeasImgInterface::IsInECGRegion(UGUID, UPoint)
{
    return true;
}

bool UMeasImgInterface::IsSupportPwAutoTraceMeas()
{
    return false;
}

bool UMeasImgInterface::IsNeedSetPWRulerToRight()
{
    return false;
}

bool UMeasImgInterface::IsAutoCalcON(UGUID)
{
    return false;
}

// Null means that no peak data exists; GetDPeakPairCycleNum agrees by answering 0 cycles. The PV
// pair of methods matches this.
char* UMeasImgInterface::GetDPeakPair(UGUID, int, int)
{
    return nullptr;
}

char* UMeasImgInterface::GetDPeakPairPV(UGUID)
{
    return nullptr;
}

// The setters assert where the matching getters merely come back empty: a getter may be asked
// without support, but data must not be written to an interface that would drop it.
void UMeasImgInterface::SetDImgSpeedEdge(UGUID, int, int, int, int, const int16_t*)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::SetDPeakPair(UGUID, char*)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::SetDPeakPairPV(UGUID, char*)
{
    ZUF_ASSERT(false);
}

int UMeasImgInterface::GetDPeakPairCycleNum(UGUID)
{
    return 0;
}

int UMeasImgInterface::GetDPeakPairPVCycleNum(UGUID)
{
    return 0;
}

int UMeasImgInterface::GetDImgTraceAreaType(UGUID)
{
    return 0;
}

void UMeasImgInterface::UpdateExamModeInRulerAutoCalc(UGUID, UGUID)
{
}

int UMeasImgInterface::GetAutoCalcLoopNum(UGUID)
{
    return 0;
}

UGUID UMeasImgInterface::GetMainImgid(UGUID)
{
    return UGUID(0);
}

bool UMeasImgInterface::UpdateAutoTraceData(int)
{
    return false;
}

bool UMeasImgInterface::IsKeenVTION(UGUID)
{
    return false;
}

int UMeasImgInterface::GetMaxCycleNum(UGUID)
{
    return 0;
}

void UMeasImgInterface::SwitchSampleGateOnOff(bool)
{
}

void UMeasImgInterface::SetSampleGateDefValue(float)
{
}

float UMeasImgInterface::GetSamepleGateCurValue()
{
    return 0.0F;
}

// Uses the same scale vertically as GetBImgDistanceScale gives, that is, square pixels. An image
// whose pixels differ in height and width needs its own answer here.
float UMeasImgInterface::GetBImgDistanceScaleY(UGUID img)
{
    return GetBImgDistanceScale(img);
}

// A scale of 0 means "unknown". Multiplying by it turns a length into 0, and dividing by it gives
// no usable number, so check it first.
float UMeasImgInterface::GetWideImgDistanceScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetVolumeImgDistanceScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetVolumeImgDepth(UGUID)
{
    return 0.0F;
}

bool UMeasImgInterface::IsVolumeImgSelected(UGUID)
{
    return false;
}

// The vector is not cleared, so entries from an earlier call survive; go by the return value, not
// by the size.
bool UMeasImgInterface::GetKeenFollicleData(std::vector<UFollicleData>&)
{
    return false;
}

bool UMeasImgInterface::IsVolumeImgOn()
{
    return false;
}

bool UMeasImgInterface::Is4DImgOn()
{
    return false;
}

float UMeasImgInterface::GetTVIImgTimeScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetTVIImgVolocityScale(UGUID)
{
    return 0.0F;
}

int UMeasImgInterface::GetTVIImgBaseLinePos(UGUID)
{
    return 0;
}

float UMeasImgInterface::GetTVIImgLowSpeed(UGUID)
{
    return 0.0F;
}

float UMeasImgInterface::GetTVIImgHighSpeed(UGUID)
{
    return 0.0F;
}

bool UMeasImgInterface::HasTVINoContrast()
{
    return false;
}

bool UMeasImgInterface::HasTVIImg()
{
    return false;
}

bool UMeasImgInterface::IsTVIInStrainMode()
{
    return false;
}

bool UMeasImgInterface::HasTCImg()
{
    return false;
}

int UMeasImgInterface::GetECGHR()
{
    return 0;
}

float UMeasImgInterface::GetECGImgTimeScale(UGUID)
{
    return 0.0F;
}

bool UMeasImgInterface::HasECGImg()
{
    return false;
}

bool UMeasImgInterface::IsElastoOn(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsElastoOn()
{
    return false;
}

int UMeasImgInterface::GetElastoType(UGUID)
{
    return 0;
}

int UMeasImgInterface::GetElastoType()
{
    return 0;
}

// The elasticity calculations have no status to return, so the assertion is their only sign of
// failure. The outputs are not written.
void UMeasImgInterface::CalculateEIResult(const UShape*, const UGUID*, const URect*, double&, int&, int*, int, double&, double&, double&, int)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::CalculateShellEIResult(const UShape*, const UShape*, const UGUID*, const URect*, double&, int&, int*, int, double&, double&, double&, int)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::CalculateEIRatioResult(const UShape*, const UGUID*, const URect*, int, double&, double&, double&, int&)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::CalculateSTERLBResult(const UShape*, const UGUID*, const URect*, int, int&, int&)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::GetElastoImgParaForColorBar(UGUID, int&, int&, uint32_t*&)
{
    ZUF_ASSERT(false);
    return false;
}

// Minus 1 is the answer for a given image, while the overload without an id answers 0. A check
// written for one does not fit the other.
int UMeasImgInterface::GetSWEIElasType(UGUID)
{
    return -1;
}

int UMeasImgInterface::GetSWEIElasType()
{
    return 0;
}

// Both ends are set to 0, so the range has no width; code that divides by high minus low must test
// for that first.
void UMeasImgInterface::GetSWElastoScale(UGUID, float& low, float& high)
{
    low = 0.0F;
    high = 0.0F;
}

// Null when there is no name. Do not build a std::string from it without a test, since that is
// undefined behaviour; ProbeName and BProbeFrqName need the same care.
const char* UMeasImgInterface::GetSWElasTypeName()
{
    return nullptr;
}

int UMeasImgInterface::GetSWElasUnitType()
{
    return -1;
}

void UMeasImgInterface::NotifyAutoRimResult(float)
{
}

bool UMeasImgInterface::IsSWEIDualImageMode()
{
    return false;
}

bool UMeasImgInterface::IsElastoDualMode()
{
    return false;
}

bool UMeasImgInterface::IsElastoDualModeVertical()
{
    return false;
}

bool UMeasImgInterface::IsElastoDualModeHorizontal()
{
    return false;
}

bool UMeasImgInterface::IsElasHQEOn()
{
    return false;
}

bool UMeasImgInterface::IsSWEIQualityMapImage(UGUID)
{
    return false;
}

bool UMeasImgInterface::HasSTEQualityMapImage()
{
    return false;
}

bool UMeasImgInterface::IsElasSupportGeneralShadow()
{
    return false;
}

bool UMeasImgInterface::IsElasSupportMetric(int)
{
    return false;
}

// Unlike GetColorROICenterPos, which writes zeros, this leaves the position untouched and reports
// failure through the return value.
bool UMeasImgInterface::GetElastoRoiCenterPos(UGUID, int16_t&, int16_t&)
{
    return false;
}

void UMeasImgInterface::GetElasLSTData(UGUID, UElasRptTableData&)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::GetSTQData(UGUID, std::vector<UElasSpcMeasGroupData>&, bool)
{
    return false;
}

void UMeasImgInterface::NotifySTEQImgEnterMeas()
{
}

ElasModeForMeas::ModeType UMeasImgInterface::GetElasMode()
{
    return -1;
}

ElasImgForMeas::ImgType UMeasImgInterface::GetElasImgType(UGUID)
{
    return -1;
}

bool UMeasImgInterface::IsSTEHREOnOff(const UGUID*)
{
    return false;
}

bool UMeasImgInterface::HasTEImg()
{
    return false;
}

bool UMeasImgInterface::IsContrastOn(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsContrastOn()
{
    return false;
}

bool UMeasImgInterface::IsAMOn(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsAMOn()
{
    return false;
}

bool UMeasImgInterface::IsFromCineFile()
{
    return false;
}

bool UMeasImgInterface::IsFromFile()
{
    return false;
}

// The automatic measuring operations from here on assert, so ask the matching support or usability
// query first where there is one. The line ends and the remaining outputs stay unwritten.
void UMeasImgInterface::GetOBLine(int, UGUID, UPoint&, UPoint&, int*, int, float*)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::GetOBEllipse(int, UGUID, ULine&, ULine&, int*, int, float*)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::GetEllipseHC(UGUID, ULine&, ULine&, int*, int)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::GetEllipseAC(UGUID, UPoint, ULine&, ULine&, int*, int)
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::GetNTAuto(UGUID, UPoint, int, int, UPoint&, UPoint&, std::vector<UPoint>*, std::vector<UPoint>*, float&)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::GetAutoMeasLine(int, UPoint&, UPoint&)
{
    ZUF_ASSERT(false);
    // Supplies the failure result in case execution continues past the assertion; the two points
    // are still unset then.
    return false;
}

bool UMeasImgInterface::GetAutoMeasEllipse(int, ULine&, ULine&)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsKeenPlansMeasItemValid(int)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::GetAutoHIPLines(int, UGUID, ULine*, int)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsSupportAutoHIP(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsAutoHIPUsableInCurProbe()
{
    return false;
}

bool UMeasImgInterface::IsBreastAutoUsable(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsBreastAutoUsable()
{
    return false;
}

// Even this support query asserts, unlike IsSupportAutoHIP, so it is no harmless probe on the
// default. The string is not written.
bool UMeasImgInterface::IsSupportAutoEF(std::string*)
{
    ZUF_ASSERT(false);
    return false;
}

void UMeasImgInterface::EnterAutoEF()
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::ClearAutoEF()
{
    ZUF_ASSERT(false);
}

void UMeasImgInterface::ExitAutoEF()
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::IsEnterAutoEF()
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsAutoEFFrmFile()
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsAutoEFFromCineFile()
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsAutoEFMasterImg(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsAutoEFSlaveImg(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsCurFrameDiastole(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsCurFrameSystole(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::AutoEFTrackingSuccess(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

void UMeasImgInterface::AutoEFAnalyseCinePageRange(UGUID, int&, int&)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::IsAutoEFRequirMouseResBackEnd(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsValidAutoEFCine(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsAutoEFVolumeCurveDisplayed(UGUID)
{
    ZUF_ASSERT(false);
    return false;
}

int UMeasImgInterface::GetAutoEFLayout(UGUID)
{
    ZUF_ASSERT(false);
    return 0;
}

int UMeasImgInterface::GetAutoEFSliceType(UGUID)
{
    ZUF_ASSERT(false);
    return -1;
}

void UMeasImgInterface::ChangeAutoEFSliceType(UGUID, int)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::GetAutoEFPhysioHeartRate(int&)
{
    ZUF_ASSERT(false);
    return false;
}

void UMeasImgInterface::PrepareAutoEFData(UGUID)
{
}

// Answers 0 without asserting, whereas GetAutoEFEndocardBorderCurFrame asserts. A caller should
// stop at a count of 0 instead of going on to fetch the border.
int UMeasImgInterface::GetAutoEFEndocardPointNumCurFrame(UGUID)
{
    return 0;
}

bool UMeasImgInterface::GetAutoEFEndocardBorderCurFrame(UGUID, int16_t*, int16_t*, int)
{
    ZUF_ASSERT(false);
    return false;
}

void UMeasImgInterface::EditAutoEFEndocardiumBorder(UGUID, const UPoint*, int, ULine)
{
    ZUF_ASSERT(false);
}

bool UMeasImgInterface::GetAutoEFEndocardiumLongAxisCurFrame(UGUID, ULine&)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::GetAutoEFDiastoleSystoleEndocardPointNum(UGUID, int&, int&)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::GetAutoEFDiastoleSystoleEndocardBorder(UGUID, int16_t*, int16_t*, int, int16_t*, int16_t*, int)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::GetAutoEFDiastoleSystoleEndocardLongAxis(UGUID, ULine&, ULine&)
{
    ZUF_ASSERT(false);
    return false;
}

bool UMeasImgInterface::IsKeenPFRestFrmState(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsKeenPFValsFrmState(UGUID)
{
    return false;
}

bool UMeasImgInterface::IsKeenPFSetValidStateFrm(bool)
{
    return false;
}

bool UMeasImgInterface::Get3DKeenPFMeasData(volume_interface::UKeenPFMeasureType&)
{
    return false;
}

bool UMeasImgInterface::Get3DKeenPFMeasData(UGUID, volume_interface::UKeenPFMeasureType&)
{
    return false;
}

bool UMeasImgInterface::KeenCaliper(UGUID, UPoint, ULine&, ULine&)
{
    return false;
}

void UMeasImgInterface::AutoLiverDetection(UGUID, UPoint&, float&, UPoint&, float&)
{
}

bool UMeasImgInterface::IsAutoLiverUsable()
{
    return false;
}

bool UMeasImgInterface::IsKeenCaliperUsable()
{
    return false;
}

void UMeasImgInterface::GetKeenTraceParams(UGUID, keenTracePodParams*)
{
}

bool UMeasImgInterface::IsQuiverMode()
{
    return false;
}

bool UMeasImgInterface::GetQuiverResults(UQuiverRptData&)
{
    return false;
}

void UMeasImgInterface::StartAIForKeenBreast()
{
}

// Only the return value carries the answer; the result record is not touched.
bool UMeasImgInterface::GetKeenBreastMassAnalyisResult(UKeenBreastMassAnalyseResult&, int, int,
                                                       std::map<int, std::vector<int>> map_masses)
{
    // The map arrives by value, so this empties the copy belonging to this call and the caller's
    // map keeps its entries.
    map_masses.clear();
    return false;
}

void UMeasImgInterface::SendKeenBreastMassAnalyisResult(int, int, UKeenBreastMassAnalyseResult&)
{
}

int UMeasImgInterface::GetSBCurSideMassCnts(int)
{
    return 0;
}

void UMeasImgInterface::GetSBInfo(int, int, int)
{
}

int UMeasImgInterface::GetSBCurMassIndex()
{
    return 0;
}

int UMeasImgInterface::GetSBCurBreastSide()
{
    return 0;
}

bool UMeasImgInterface::GetKeenBrainData(UKeenBrainData&)
{
    return false;
}

void UMeasImgInterface::StartAIForKeenThyroid()
{
}

bool UMeasImgInterface::GetKeenThyroidNodulAnalyisResult(UKeenThyroidNodulAnalyseResult&, std::map<int, std::vector<int>>)
{
    return false;
}

bool UMeasImgInterface::GetAutoFHRData(uint16_t&, uint16_t&, int&, int&)
{
    return false;
}

// There is no return value, so the flag is written explicitly; the caller may pass it
// uninitialised.
void UMeasImgInterface::GetAutoFHRSwitchState(bool& b_on)
{
    b_on = false;
}

bool UMeasImgInterface::HasAutoFHRData()
{
    return false;
}

UGUID UMeasImgInterface::GetActiveBImg()
{
    return UGUID();
}

bool UMeasImgInterface::ReleaseAIRes()
{
    return false;
}

bool UMeasImgInterface::ReleaseBreastThyrodAI()
{
    return false;
}

bool UMeasImgInterface::IsProbeChecked()
{
    return false;
}

bool UMeasImgInterface::GetProbeTestItem(UProbeTestItemData*)
{
    return false;
}

const char* UMeasImgInterface::ProbeName()
{
    return nullptr;
}

const char* UMeasImgInterface::BProbeFrqName()
{
    return nullptr;
}

// The IVC queries return no status and do not clear the list. Pass an empty vector and read "still
// empty" as "no data"; a reused one would show old values.
void UMeasImgInterface::GetIVCDmax(std::vector<int>&)
{
}

void UMeasImgInterface::GetIVCDmin(std::vector<int>&)
{
}

void UMeasImgInterface::GetIVCCI(std::vector<int>&)
{
}

void UMeasImgInterface::GetIVCDI(std::vector<int>&)
{
}

void UMeasImgInterface::GetIVCV(std::vector<int>&)
{
}

int UMeasImgInterface::GetBreathType()
{
    return 0;
}

int UMeasImgInterface::GetKeenBLinesPointCount()
{
    return 0;
}

bool UMeasImgInterface::GetKeenBLinesResult(std::map<KEEN_B_LINE_INDEX, KEEN_B_LINES>&, std::string&)
{
    return false;
}

bool UMeasImgInterface::GetBladderParam(UGUID, int, std::vector<UPoint>&, UPoint*, int, float&, float&, float&)
{
    return false;
}

bool UMeasImgInterface::IsAutoBladderAvailable()
{
    return false;
}

// Null means that there is no FLC interface. RelFLCImgInterface is its counterpart and does
// nothing, as no object was handed out.
UMeasImgInterface_FLC* UMeasImgInterface::QueryFLCImgInterface()
{
    return nullptr;
}

void UMeasImgInterface::RelFLCImgInterface(UMeasImgInterface_FLC*)
{
}

bool UMeasImgInterface::CalcKeenCalcMeanGray(UGUID, int16_t*, int, float&)
{
    return false;
}

bool UMeasImgInterface::IsSupportAutoTrace()
{
    return false;
}

// Zero, not 1, stands for an unknown scale, so a distance multiplied by it comes out as 0 instead
// of passing a pixel count off as millimetres.
float UMeasImgInterface::GetMMPerPixel()
{
    return 0.0F;
}

// The vessel operations return false without asserting, so a QA request on a program without QA
// support ends as an ordinary failure that the caller can handle.
bool UMeasImgInterface::ProcessForVessleDistance(UGUID, uint32_t, const UPoint*, uint32_t)
{
    return false;
}

bool UMeasImgInterface::ProcessForVessleDistanceSmooth(UGUID, const UPoint*, uint32_t)
{
    return false;
}

bool UMeasImgInterface::ProcessForVessleDensity(UGUID, uint32_t, uint32_t, const UPoint*, uint32_t)
{
    return false;
}

bool UMeasImgInterface::ProcessForVessleDensityRatio(UGUID, uint32_t, uint32_t, uint32_t, const UPoint*, uint32_t, const UPoint*, uint32_t)
{
    return false;
}

// None of the outputs is written. The tuples hold raw float pointers, so follow them only after a
// true return; here they still hold whatever the caller put there.
bool UMeasImgInterface::GetVesselDistanceResult(UGUID, uint32_t, uint32_t&, uint32_t&, int&, uint32_t&, uint32_t&, int&, uint32_t&, std::tuple<float*, int>&, std::vector<std::tuple<float*, int>>&)
{
    return false;
}

bool UMeasImgInterface::GetVesselDensityResult(UGUID, uint32_t, float&, float&)
{
    return false;
}

bool UMeasImgInterface::GetVesselDensityRatioResult(UGUID, uint32_t, float&, float&, float&, float&, float&)
{
    return false;
}

// With no play range to speak of, no frame counts as inside one, so a check that requires this
// before QA refuses.
bool UMeasImgInterface::IsFramePosInPlayRange()
{
    return false;
}

bool UMeasImgInterface::IsFinegrainQAImage()
{
    return false;
}
