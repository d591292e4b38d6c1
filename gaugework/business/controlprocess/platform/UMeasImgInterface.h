/*
 * Declares the questions the measurement code can put to a host about its images, most of them
 * keyed by an image's UGUID and answered through the return value or reference arguments. A caller
 * first obtains ids, for instance from GetGlobalImgList, then asks for the type, state and scales
 * of each; overloads without an id ask about the system as a whole. The class holds no data, so an
 * answer comes either from the installed subclass or from the default body. A subclass can be
 * created only once it defines all the pure operations, which are scattered among the others.
 */
#pragma once

// The image side of every measurement. The measurement package never looks
// at pixels, scan geometry or the scanner: it asks the program's subclass of
// this interface, installed once through UMeasImgInterfaceMng. Every
// operation but the pure ones has a default that answers as a host without
// that feature would; the defaults that report "false" mark a call the host
// should have overridden.

#include "GaugeworkExport.h"
#include "UMeasImgInterfaceTypes.h"
#include "UQuiverRptData.h"

#include "LiveWireTypes.h"
#include "UGUID.h"
#include "ULine.h"
#include "UPoint.h"
#include "URect.h"
#include "UShape.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A subclass overrides by exact name and parameter list, so spellings such as GetBImgRoatation are
// part of the contract: a near miss declares a new function, and calls keep reaching the default.
// Marking overrides with the override keyword turns that into a compile error. The class is
// exported and its virtuals are called through the vtable, so after adding, removing or moving
// one, the modules that use the class must be rebuilt together.
class GAUGEWORK_EXPORT UMeasImgInterface
{
public:
    UMeasImgInterface() = default;
    // One object is installed and owned through its pointer; a copy made through this base would
    // also slice off the host's subclass.
    UMeasImgInterface(const UMeasImgInterface&) = delete;
    UMeasImgInterface& operator=(const UMeasImgInterface&) = delete;
    // Virtual because UMeasImgInterfaceMng deletes the installed subclass through this base type,
    // when a different object is registered and when the process ends. The object must therefore
    // come from new, and a pointer kept across such a registration dangles.
    virtual ~UMeasImgInterface();

    // The exam-mode identifier whose 16 bytes are the name, padded with zero
    // bytes (the built-in exam modes are named this way).
    static UGUID ExamModeFromName(const char* sz_name);

    // An override has to fill the argument, not just the return value: the item match tester
    // ignores what is returned and walks the vector it passed in. If that stays empty, it finds no
    // active or colour image.
    virtual std::vector<UGUID> GetGlobalImgList(std::vector<UGUID>&) = 0;
    virtual void GetActiveImg(std::set<UGUID>&);
    // The code is compared as a plain number: only images answering 0 are looked at for colour,
    // and an active image answering 1 or 2 blocks the Keen calculation items.
    virtual UImgParaForMeas::ImageType GetImgType(UGUID) = 0;
    virtual URect GetImgBoundRect(UGUID) = 0;
    virtual UGUID GetMasterImgGUID() = 0;
    virtual bool IsECGImgLapWithBImg() = 0;
    virtual int CineCurrentPos(UGUID) = 0;
    // Centimetres per pixel along a row. At 0.02, a span of 50 columns is 1 cm; a span of 50 rows
    // has to be converted with GetBImgDistanceScaleY, whose answer may differ.
    virtual float GetBImgDistanceScale(UGUID) = 0;
    // Centimetres per pixel down a column (from one row to the next);
    // GetBImgDistanceScale is the one along a row. An image that gives no
    // scale of its own here has square pixels: the default answers the one
    // along a row.
    virtual float GetBImgDistanceScaleY(UGUID);
    virtual float GetMImgTimeScale(UGUID) = 0;
    virtual float GetMImgDistanceScale(UGUID) = 0;
    virtual float GetMImgStartDepth(UGUID) = 0;
    virtual float GetDImgTimeScale(UGUID) = 0;
    virtual float GetDImgVolocityScale(UGUID) = 0;
    virtual int GetDImgBaseLinePos(UGUID) = 0;
    virtual void ExitKeenPelvicReset();
    virtual void GetRelativeImgList(UGUID, std::vector<UGUID>&);
    virtual bool IsImgExist(UGUID);
    virtual void GetImgLayout(int&, int&);
    virtual bool TryToFreezeUltraSys();
    virtual bool TryToUnfreezeUltraSys();
    virtual bool TryToStopAutoPlay();
    virtual bool CanEnterMeas();
    virtual UGUID GetCurExamMode();
    virtual int16_t GetImgHOffset(UGUID);
    virtual int16_t GetImgVOffset(UGUID);
    virtual bool GetImgHRevFlag(UGUID);
    virtual bool GetImgVRevFlag(UGUID);
    virtual bool IsImgActive(UGUID);
    virtual bool IsImgRealTime(UGUID);
    virtual bool IsSupportMeas(UGUID);
    virtual bool IsRealTime();
    virtual bool IsImgFrozen();
    virtual bool IsFuncEnableByProbeExamXml(const char*);
    virtual bool IsSupportedFLC(UGUID);
    virtual bool IsSupportedPF(UGUID);
    virtual bool HasSupportedPFImg();
    virtual bool HasSupportedFLCImg();
    virtual std::string GetCurAppImgModeStr();
    virtual int GetCurrentFRMNo(UGUID);
    virtual int GetXCoordinateByTimeStamp(UGUID, int32_t);
    virtual int32_t GetTimeStampByXCoordinate(UGUID, int);
    virtual int32_t GetPageNo(UGUID, int32_t);
    virtual int32_t GetTimeStamp(UGUID, int32_t);
    // The outputs come first here, before the 16-bit screen position, but last in GetBScreenCoord.
    // Both also have a form taking one UImgCoordiMapForMeas; a subclass that overrides only one
    // form hides the other for calls made through its own type, though not for calls through this
    // base.
    virtual void GetBImageCoord(UGUID, double&, double&, int16_t, int16_t);
    virtual void GetBImageCoord(UImgCoordiMapForMeas&);
    virtual void GetBScreenCoord(UGUID, double, double, int16_t&, int16_t&);
    virtual void GetBScreenCoord(UImgCoordiMapForMeas&);
    virtual void GetScreenDislayImgRange(UGUID, int32_t&, int32_t&);
    virtual void GetCurCineTimeStampRange(UGUID, int32_t&, int32_t&);
    virtual bool GetBImgProjectionOfPoint(UGUID, const UPoint*, UPoint*);
    virtual int GetBImgRoatation(UGUID);
    virtual int GetBImgSteerAngel(UGUID);
    virtual float GetBImgDepth(UGUID);
    virtual bool IsPointSetInImgRegion(UGUID, std::vector<UPoint>*);
    // This code, like the image type, the colour mode and the elastography mode, is an alias of
    // int32_t, so the compiler does not notice when one kind of code is compared with another.
    virtual UImgShapeForMeas::ImageShape GetBImgShape(UGUID);
    virtual bool IsSupportIMT(UGUID);
    virtual bool IsBImageMerged();
    virtual bool GetBImgSoundDirectOfLine(UGUID, int&, ULine&);
    virtual float GetBImgSampleDepth(UGUID, const UPoint*);
    virtual bool IsImgInZoomState(UGUID);
    // The double array comes from the caller: its pointer is passed by value, so an override can
    // fill it but cannot hand back another buffer. It has to exist and be large enough before the
    // call.
    virtual bool GetBImgQIMTMeasResult(UGUID, double&, double&, double*, int&, int&, double&);
    virtual bool GetBImgQASLocation(UGUID, bool&);
    virtual bool GetBImgQASDispResult(UGUID, double&, double&, double*, int&);
    virtual bool GetBImgQASDiamResult(UGUID, double&, double&, double*, int&);
    virtual double GetBImgQASROILength(UGUID) = 0;
    // Here the pointer is passed by reference, so the host can point the caller at a buffer of its
    // own. ReleaseImageMatrixAfterDSC takes the pointer by reference too and so is able to clear
    // it. The two sizes are 16-bit, so neither can exceed 65535.
    virtual void GetImageMatrixAfterDSC(UGUID, uint8_t*&, uint16_t&, uint16_t&);
    virtual void ReleaseImageMatrixAfterDSC(UGUID, uint8_t*&);
    virtual const uint8_t* GetBImgGrayTable(UGUID);
    virtual bool IsGrayReverse(UGUID);
    virtual int GetGrayValue(UGUID, int16_t, int16_t);
    virtual float GetBCImgLowSpeed(UGUID);
    virtual float GetBCImgHightSpeed(UGUID);
    // The item match tester accepts modes 1 and 2 as colour, and one B image with either is enough
    // to pass that test.
    virtual UBCImgParaForMeas::ImageMode GetBCImgColorModeType(UGUID);
    virtual void GetColorROIPixelCoordi(UGUID, UPoint&, UPoint&, UPoint&, UPoint&);
    virtual void GetColorROICenterPos(UGUID, int16_t&, int16_t&);
    virtual void GetColorState(UGUID, bool&, bool&, bool&, bool&);
    virtual void GetCPPQualEnum(UGUID, int&);
    virtual bool CalcColorPixelPercentByPoints(UGUID, int16_t*, int, float&);
    virtual float GetDImgLowSpeed(UGUID);
    virtual float GetDImgHighSpeed(UGUID);
    virtual int GetDImgCalibrateAngle(UGUID);
    virtual void GetDImgSpeedEdge(UGUID, int, int, int, int, int16_t*);
    virtual void GetDImgMaxSpeedEdge(UGUID, int, int, int, int, int, int16_t*);
    virtual void GetDImgMeanSpeedEdge(UGUID, int, int, int, int, int, int16_t*);
    virtual bool GetCurrentMeasDImgId(UGUID&);
    virtual MEAS_SR_VEIW_TYPE GetDImgPWCWType(UGUID);
    virtual bool IsInSpectrumRegion(UGUID, UPoint);
    virtual bool IsInECGRegion(UGUID, UPoint);
    virtual bool IsSupportPwAutoTraceMeas();
    virtual bool IsNeedSetPWRulerToRight();
    virtual bool IsAutoCalcON(UGUID);
    virtual char* GetDPeakPair(UGUID, int, int);
    virtual char* GetDPeakPairPV(UGUID);
    virtual void SetDImgSpeedEdge(UGUID, int, int, int, int, const int16_t*);
    // Unlike SetDImgSpeedEdge this takes a non-const array, so the host may change it; a caller
    // that needs its values afterwards must keep a copy.
    virtual void SetKeenVTIDImgSpeedEdge(UGUID, int, int, int16_t*) = 0;
    virtual void SetDPeakPair(UGUID, char*);
    virtual void SetDPeakPairPV(UGUID, char*);
    virtual int GetDPeakPairCycleNum(UGUID);
    virtual int GetDPeakPairPVCycleNum(UGUID);
    virtual int GetDImgTraceAreaType(UGUID);
    virtual void UpdateExamModeInRulerAutoCalc(UGUID, UGUID);
    virtual int GetAutoCalcLoopNum(UGUID);
    virtual UGUID GetMainImgid(UGUID);
    virtual void GetDImgValidCyclePosInfo(UGUID, int16_t, int16_t, int*, int*, int) = 0;
    virtual bool UpdateAutoTraceData(int);
    virtual bool IsKeenVTION(UGUID);
    virtual int GetMaxCycleNum(UGUID);
    virtual void SwitchSampleGateOnOff(bool);
    virtual void SetSampleGateDefValue(float);
    virtual float GetSamepleGateCurValue();
    virtual float GetWideImgDistanceScale(UGUID);
    virtual float GetVolumeImgDistanceScale(UGUID);
    virtual float GetVolumeImgDepth(UGUID);
    virtual bool IsVolumeImgSelected(UGUID);
    virtual bool GetKeenFollicleData(std::vector<UFollicleData>&);
    // This, Is4DImgOn or IsContrastOn answering true makes the tester refuse the Keen caliper and
    // Keen calculation items. The pelvic items use them singly: an IsPelvicBNDCalcOp item is
    // refused while this is true, and an IsPelvicURAOp item needs Is4DImgOn.
    virtual bool IsVolumeImgOn();
    virtual bool Is4DImgOn();
    virtual float GetTVIImgTimeScale(UGUID);
    virtual float GetTVIImgVolocityScale(UGUID);
    virtual int GetTVIImgBaseLinePos(UGUID);
    virtual float GetTVIImgLowSpeed(UGUID);
    virtual float GetTVIImgHighSpeed(UGUID);
    virtual bool HasTVINoContrast();
    virtual bool HasTVIImg();
    virtual bool IsTVIInStrainMode();
    virtual bool HasTCImg();
    virtual int GetECGHR();
    virtual float GetECGImgTimeScale(UGUID);
    virtual bool HasECGImg();
    virtual bool IsElastoOn(UGUID);
    // Strain items ask the form without an id, and false here refuses them all.
    virtual bool IsElastoOn();
    virtual int GetElastoType(UGUID);
    // Strain items are sorted by this number: 2 refuses them all, while 0 and 1 each admit the
    // group that the other refuses.
    virtual int GetElastoType();
    virtual void CalculateEIResult(const UShape*, const UGUID*, const URect*, double&, int&, int*, int, double&, double&, double&, int);
    virtual void CalculateShellEIResult(const UShape*, const UShape*, const UGUID*, const URect*, double&, int&, int*, int, double&, double&, double&, int);
    virtual void CalculateEIRatioResult(const UShape*, const UGUID*, const URect*, int, double&, double&, double&, int&);
    virtual void CalculateSTERLBResult(const UShape*, const UGUID*, const URect*, int, int&, int&);
    virtual bool GetElastoImgParaForColorBar(UGUID, int&, int&, uint32_t*&);
    virtual int GetSWEIElasType(UGUID);
    virtual int GetSWEIElasType();
    virtual void GetSWElastoScale(UGUID, float&, float&);
    virtual const char* GetSWElasTypeName();
    virtual int GetSWElasUnitType();
    virtual void NotifyAutoRimResult(float);
    virtual bool IsSWEIDualImageMode();
    virtual bool IsElastoDualMode();
    virtual bool IsElastoDualModeVertical();
    virtual bool IsElastoDualModeHorizontal();
    virtual bool IsElasHQEOn();
    virtual bool IsSWEIQualityMapImage(UGUID);
    virtual bool HasSTEQualityMapImage();
    virtual bool IsElasSupportGeneralShadow();
    virtual bool IsElasSupportMetric(int);
    virtual bool GetElastoRoiCenterPos(UGUID, int16_t&, int16_t&);
    // The record types passed here and in GetSTQData are only declared at this point. An override
    // needs the definition that completes them before it can touch a member, while a host that
    // keeps the default does not.
    virtual void GetElasLSTData(UGUID, UElasRptTableData&);
    virtual bool GetSTQData(UGUID, std::vector<UElasSpcMeasGroupData>&, bool);
    virtual void NotifySTEQImgEnterMeas();
    virtual ElasModeForMeas::ModeType GetElasMode();
    virtual ElasImgForMeas::ImgType GetElasImgType(UGUID);
    virtual bool IsSTEHREOnOff(const UGUID*);
    virtual bool HasTEImg();
    virtual bool IsContrastOn(UGUID);
    virtual bool IsContrastOn();
    virtual bool IsAMOn(UGUID);
    virtual bool IsAMOn();
    virtual bool IsFromCineFile();
    virtual bool IsFromFile();
    virtual void GetOBLine(int, UGUID, UPoint&, UPoint&, int*, int, float*);
    virtual void GetOBEllipse(int, UGUID, ULine&, ULine&, int*, int, float*);
    virtual void GetEllipseHC(UGUID, ULine&, ULine&, int*, int);
    virtual void GetEllipseAC(UGUID, UPoint, ULine&, ULine&, int*, int);
    virtual void GetNTAuto(UGUID, UPoint, int, int, UPoint&, UPoint&, std::vector<UPoint>*, std::vector<UPoint>*, float&);
    virtual bool GetAutoMeasLine(int, UPoint&, UPoint&);
    virtual bool GetAutoMeasEllipse(int, ULine&, ULine&);
    virtual bool IsKeenPlansMeasItemValid(int);
    virtual bool GetAutoHIPLines(int, UGUID, ULine*, int);
    virtual bool IsSupportAutoHIP(UGUID);
    virtual bool IsAutoHIPUsableInCurProbe();
    virtual bool IsBreastAutoUsable(UGUID);
    virtual bool IsBreastAutoUsable();
    virtual bool IsSupportAutoEF(std::string*);
    virtual void EnterAutoEF();
    virtual void ClearAutoEF();
    virtual void ExitAutoEF();
    virtual bool IsEnterAutoEF();
    virtual bool IsAutoEFFrmFile();
    virtual bool IsAutoEFFromCineFile();
    virtual bool IsAutoEFMasterImg(UGUID);
    virtual bool IsAutoEFSlaveImg(UGUID);
    virtual bool IsCurFrameDiastole(UGUID);
    virtual bool IsCurFrameSystole(UGUID);
    virtual bool AutoEFTrackingSuccess(UGUID);
    virtual void AutoEFAnalyseCinePageRange(UGUID, int&, int&);
    virtual bool IsAutoEFRequirMouseResBackEnd(UGUID);
    virtual bool IsValidAutoEFCine(UGUID);
    virtual bool IsAutoEFVolumeCurveDisplayed(UGUID);
    virtual int GetAutoEFLayout(UGUID);
    virtual int GetAutoEFSliceType(UGUID);
    virtual void ChangeAutoEFSliceType(UGUID, int);
    virtual bool GetAutoEFPhysioHeartRate(int&);
    virtual void PrepareAutoEFData(UGUID);
    virtual int GetAutoEFEndocardPointNumCurFrame(UGUID);
    virtual bool GetAutoEFEndocardBorderCurFrame(UGUID, int16_t*, int16_t*, int);
    virtual void EditAutoEFEndocardiumBorder(UGUID, const UPoint*, int, ULine);
    virtual bool GetAutoEFEndocardiumLongAxisCurFrame(UGUID, ULine&);
    virtual bool GetAutoEFDiastoleSystoleEndocardPointNum(UGUID, int&, int&);
    virtual bool GetAutoEFDiastoleSystoleEndocardBorder(UGUID, int16_t*, int16_t*, int, int16_t*, int16_t*, int);
    virtual bool GetAutoEFDiastoleSystoleEndocardLongAxis(UGUID, ULine&, ULine&);
    virtual bool CanBindImg(UGUID) = 0;
    // The pure operations in this group must be defined even by a host without the feature,
    // whereas the state tests between them can be left to their defaults.
    virtual int GetKeenPFRefCoord(UGUID) = 0;
    virtual bool IsKeenPFRestFrmState(UGUID);
    virtual bool IsKeenPFValsFrmState(UGUID);
    virtual int GetKeenPFRestFrmNo(UGUID) = 0;
    virtual int GetKeenPFValsalvaFrmNo(UGUID) = 0;
    virtual bool IsKeenPFSetValidStateFrm(bool);
    virtual int GetCineCurFrmNumber(UGUID) = 0;
    virtual bool Get3DKeenPFMeasData(volume_interface::UKeenPFMeasureType&);
    virtual bool Get3DKeenPFMeasData(UGUID, volume_interface::UKeenPFMeasureType&);
    virtual bool KeenCaliper(UGUID, UPoint, ULine&, ULine&);
    virtual void AutoLiverDetection(UGUID, UPoint&, float&, UPoint&, float&);
    virtual bool IsAutoLiverUsable();
    virtual bool IsKeenCaliperUsable();
    virtual void GetKeenTraceParams(UGUID, keenTracePodParams*);
    virtual bool IsQuiverMode();
    virtual bool GetQuiverResults(UQuiverRptData&);
    virtual void StartAIForKeenBreast();
    // The map is passed by value: a call copies it along with its vectors unless it is moved in,
    // and what an override changes in it does not reach the caller.
    virtual bool GetKeenBreastMassAnalyisResult(UKeenBreastMassAnalyseResult&, int, int, std::map<int, std::vector<int>>);
    virtual void SendKeenBreastMassAnalyisResult(int, int, UKeenBreastMassAnalyseResult&);
    virtual int GetSBCurSideMassCnts(int);
    virtual void GetSBInfo(int, int, int);
    virtual int GetSBCurMassIndex();
    virtual int GetSBCurBreastSide();
    virtual bool GetKeenBrainData(UKeenBrainData&);
    virtual void StartAIForKeenThyroid();
    virtual bool GetKeenThyroidNodulAnalyisResult(UKeenThyroidNodulAnalyseResult&, std::map<int, std::vector<int>>);
    virtual bool GetAutoFHRData(uint16_t&, uint16_t&, int&, int&);
    virtual void GetAutoFHRSwitchState(bool&);
    virtual bool HasAutoFHRData();
    virtual UGUID GetActiveBImg();
    virtual bool ReleaseAIRes();
    virtual bool ReleaseBreastThyrodAI();
    virtual bool IsProbeChecked();
    virtual bool GetProbeTestItem(UProbeTestItemData*);
    virtual const char* ProbeName();
    virtual const char* BProbeFrqName();
    virtual void GetIVCDmax(std::vector<int>&);
    virtual void GetIVCDmin(std::vector<int>&);
    virtual void GetIVCCI(std::vector<int>&);
    virtual void GetIVCDI(std::vector<int>&);
    virtual void GetIVCV(std::vector<int>&);
    virtual int GetBreathType();
    virtual int GetKeenBLinesPointCount();
    virtual bool GetKeenBLinesResult(std::map<KEEN_B_LINE_INDEX, KEEN_B_LINES>&, std::string&);
    virtual bool GetBladderParam(UGUID, int, std::vector<UPoint>&, UPoint*, int, float&, float&, float&);
    virtual bool IsAutoBladderAvailable();
    // The pointer obtained here goes back through RelFLCImgInterface, which leaves the host to
    // decide what releasing means. Calling into the object needs its full definition, since the
    // type is only declared here.
    virtual UMeasImgInterface_FLC* QueryFLCImgInterface();
    virtual void RelFLCImgInterface(UMeasImgInterface_FLC*);
    virtual bool CalcKeenCalcMeanGray(UGUID, int16_t*, int, float&);
    virtual bool IsSupportAutoTrace();
    virtual float GetMMPerPixel();
    // The points come as a pointer and a 32-bit count that the host has no means to check, so the
    // two must agree; GetVessel results are fetched by separate calls further down.
    virtual bool ProcessForVessleDistance(UGUID, uint32_t, const UPoint*, uint32_t);
    virtual bool ProcessForVessleDistanceSmooth(UGUID, const UPoint*, uint32_t);
    virtual bool ProcessForVessleDensity(UGUID, uint32_t, uint32_t, const UPoint*, uint32_t);
    virtual bool ProcessForVessleDensityRatio(UGUID, uint32_t, uint32_t, uint32_t, const UPoint*, uint32_t, const UPoint*, uint32_t);
    // Each tuple pairs a float pointer with an int. Copying a tuple copies the pointer and not the
    // values, so they stay readable only as long as the buffer behind it.
    virtual bool GetVesselDistanceResult(UGUID, uint32_t, uint32_t&, uint32_t&, int&, uint32_t&, uint32_t&, int&, uint32_t&, std::tuple<float*, int>&, std::vector<std::tuple<float*, int>>&);
    virtual bool GetVesselDensityResult(UGUID, uint32_t, float&, float&);
    virtual bool GetVesselDensityRatioResult(UGUID, uint32_t, float&, float&, float&, float&, float&);
    virtual bool IsFramePosInPlayRange();
    virtual bool IsFinegrainQAImage();
};
