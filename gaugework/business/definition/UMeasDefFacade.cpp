/*
 * Answers yes-or-no questions about definitions from one constexpr table of rules, and translates
 * between related ids. Matches resolves an id to its node, FacadeMatches tries the answer kept in
 * that node, and RuleMatches otherwise tests ids, names, node types and rulers and then the
 * further rules a row refers to. Compile-time checks tie the table to the rule enumeration and
 * exclude cycles. A prepared form with hashed names and sorted ids is built on first use, and
 * answers that follow from the unique name alone are kept in the node until its name changes.
 */
#include "UMeasDefFacade.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefStructApp.h"
#include "UMeasOpResultTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_set>

namespace
{
using Rule = UMeasDefFacade::Rule;

// A pointer and a count, so that rows with lists of different lengths fit one constexpr struct. It
// owns nothing: the array behind it needs static storage. The default is an empty range, so loops
// over an unused list simply do nothing.
template <class T>
struct List
{
    const T* p = nullptr;
    size_t n = 0;
    constexpr const T* begin() const { return p; }
    constexpr const T* end() const { return p + n; }
};

// Takes the length from the array type, so adding a name to a list needs no second edit.
template <class T, size_t N>
constexpr List<T> L(const T (&a)[N])
{
    return {a, N};
}

// Names made from a pattern: every number from nFrom to nTo (once, when
// the pattern has no "%d") with every word (once when there are none).
struct Pattern
{
    // Expand replaces the marks as plain text, one of each at most; the string is not passed to a
    // printf function.
    const char* szFormat; // "%d" then "%s", either may be absent
    int32_t nFrom;
    int32_t nTo;
    List<const char*> words;
};

// The flags act on different steps of RuleMatches: F_CONTEXT repeats the name, type and ruler
// tests on the context op, while F_OP_TO_ITEM changes which id is looked up in the id list.
enum Flags : uint32_t
{
    // A pseudo op also matches through the op it measures for.
    F_CONTEXT = 1,
    // An op with results is first replaced by its first result item.
    F_OP_TO_ITEM = 2
};

// One row of the rule table. A definition matches when any part matches.
struct RuleDef
{
    // Has to equal the row's index in kRules, because rows are fetched by rule value; RowsInOrder
    // enforces this at compile time.
    Rule eRule;
    uint32_t nFlags = 0;
    List<const char*> names;    // exact unique names
    List<Pattern> patterns;     // exact names built from patterns
    List<const char*> prefixes; // unique names starting with one of these
    List<const char*> parts;    // unique names holding one of these
    List<int32_t> ids;          // fixed ids
    List<int32_t> rulers;       // ruler types of measure ops (context's for pseudo ops)
    List<int32_t> types;        // node types
    // Asked with the same id and node once the row's own tests have failed. These rules may refer
    // to further ones, but no chain may lead back to its start.
    List<Rule> also;            // other rules
};

// R(IsLVOp) becomes UMeasDefFacade::RULE_IsLVOp.
#define R(name) UMeasDefFacade::RULE_##name

// ---- name lists -----------------------------------------------------------

constexpr const char* kStrainRatioSub[] = {
    "B.MOPID.GEN.StrainRatioEllipse.A", "B.MOPID.GEN.StrainRatioEllipse.B", "B.MOPID.GEN.StrainRatioTrace.A",
    "B.MOPID.GEN.StrainRatioTrace.B",   "B.MOPID.GEN.StrainRatio.A",        "B.MOPID.GEN.StrainRatio.B"};
// Repeats the six names of kStrainRatioSub, since the IsStrainOp row refers to no other rule. A
// new ratio sub-op has to be added to both lists.
constexpr const char* kStrainOp[] = {"B.MOPID.GEN.Strain",
                                     "B.MOPID.GEN.Strain.Hist",
                                     "B.MOPID.GEN.StrainRatioEllipse.A",
                                     "B.MOPID.GEN.StrainRatioEllipse.B",
                                     "B.MOPID.GEN.StrainRatioTrace.A",
                                     "B.MOPID.GEN.StrainRatioTrace.B",
                                     "B.MOPID.GEN.StrainRatio.A",
                                     "B.MOPID.GEN.StrainRatio.B",
                                     "B.COPID.GEN.StrainRatioEllipse",
                                     "B.COPID.GEN.StrainRatioTrace",
                                     "B.COPID.GEN.StrainRatio"};
constexpr const char* kStrainStudy[] = {"SOPID.GEN.StrainRatio", "SOPID.GEN.Strain.Rt"};
constexpr const char* kStrainHist[] = {"B.MOPID.GEN.Strain.Hist"};
// Widens the rule beyond the strain names: IsStrainRatioSubOp also accepts
// "B.MOPID.GEN.ElasRatio.A" and names holding ".Elas.Ratio.".
constexpr Rule kStrainRatioSubAlso[] = {R(IsECompareRatioOp), R(IsElasAppSTERatioOp)};
constexpr const char* kECompareRatio[] = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B"};
constexpr const char* kElasOp[] = {"B.MOPID.GEN.Elas",
                                   "B.MOPID.GEN.TSM.Elas",
                                   "MOPID.ABD.LSM.Elas",
                                   "B.MOPID.GEN.Elas.Hist",
                                   "B.MOPID.GEN.Elas.AutoRim",
                                   "B.MOPID.GEN.Elas.Axial.VMean",
                                   "B.MOPID.GEN.Elas.Sagittal.VMean",
                                   "B.MOPID.GEN.Elas.Profile",
                                   "B.MOPID.GEN.Elas.Shadow"};
constexpr Rule kElasOpAlso[] = {R(IsECompareRatioOp), R(IsSWEIDirectionalRatioOp), R(IsSWEIRACOp)};
constexpr const char* kElasLSM[] = {"MOPID.ABD.LSM.Elas"};
// Found anywhere in the name, dots included. The dots matter: "B.MOPID.GEN.ElasRatio.A" does not
// hold ".Elas.Ratio." and is covered by kECompareRatio instead.
constexpr const char* kElasSTEParts[] = {".Elas.Ratio.", ".Elas.Text.OP"};
constexpr const char* kElasStrainParts[] = {".Strain.Ratio.", ".Strain.Text.OP"};
constexpr const char* kElasTextParts[] = {".Elas.Text.OP", ".Strain.Text.OP"};
constexpr const char* kElasSTERatioParts[] = {".Elas.Ratio."};
constexpr const char* kElasSTERatio[] = {"MOPID.ABD.LSM.Elas", "B.MOPID.GEN.TSM.Elas"};
constexpr const char* kElasRatioBParts[] = {".Elas.Ratio.B", ".Strain.Ratio.B"};
constexpr int32_t kElasCalcItemType[] = {MEAS_NODE_ELAS_CALC_ITEM_STD};
// The export rule has no tests of its own; it is the union of these six rules and follows when one
// of them gains a name.
constexpr Rule kElasExportAlso[] = {R(IsElasOp),    R(IsStrainOp),        R(IsSWEIDirectionalRatioOp),
                                    R(IsSWEIRACOp), R(IsElasAppSTEOp), R(IsElasAppStrainOp)};
constexpr const char* kElasShadow[] = {"B.MOPID.GEN.Elas.Shadow"};

// The elastography and strain ratio report studies, and the studies the
// elastography export recognises besides them.
constexpr int32_t kElasRptIds[] = {
    116322, 116323, 116324, 117203, 117204, 117205, 117209, 117210, 117211, 117215, 117216, 117217,
    117366, 117880, 117882, 117884, 117886, 117888, 117890, 117892, 120076, 120077, 120078, 120082,
    120083, 120084, 120205, 120206, 120207,
    // strain ratio studies
    116325, 116326, 116327, 116438, 116439, 116440, 116540, 116541, 116542, 117200, 117201, 117202,
    117206, 117207, 117208, 117212, 117213, 117214, 117367, 117879, 117881, 117883, 117885, 117887,
    117889, 117891, 120079, 120080, 120081,
    // old elastography, recognised only, directional ratio, RAC
    114915, 115343, 115354, 115436};
constexpr Rule kElasRptAlso[] = {R(IsElasAppSTEOp), R(IsElasAppStrainOp)};
// The elastography ratio studies and the strain ratio studies, each 29 ids
// at the head of kElasRptIds.
constexpr int32_t kRatioRptStudyCount = 29;
// Both ratio lists are windows into kElasRptIds, entries 0 to 28 and 29 to 57, so a study id is
// written once. An id inserted into either block shifts the windows and requires a new count.
constexpr const int32_t* kElasRatioRptIds = kElasRptIds;
constexpr const int32_t* kStrainRatioRptIds = kElasRptIds + kRatioRptStudyCount;
// Pins the seams at indexes 28, 29 and 57. The order inside a block is free, because both windows
// are searched linearly.
static_assert(kElasRptIds[kRatioRptStudyCount - 1] == 120207 && kElasRptIds[kRatioRptStudyCount] == 116325 &&
                  kElasRptIds[2 * kRatioRptStudyCount - 1] == 120081,
              "the two ratio lists head the recognised report studies");
// The 29 ids that open kElasRptIds plus 114915. The two lists are separate copies, so an
// elastography study added to one belongs in the other as well.
constexpr int32_t kSTERptIds[] = {116322, 116323, 116324, 117203, 117204, 117205, 117209, 117210,
                                  117211, 117215, 117216, 117217, 117366, 117880, 117882, 117884,
                                  117886, 117888, 117890, 117892, 120076, 120077, 120078, 120082,
                                  120083, 120084, 120205, 120206, 120207, 114915};
constexpr Rule kSTERptAlso[] = {R(IsElasAppSTEOp)};
constexpr int32_t kOldElasRptIds[] = {114915};
constexpr const char* kSWEIRAC[] = {"SOPID.GEN.ElasRatio.RAC", "B.MOPID.GEN.Elas.RAC.Sag", "B.MOPID.GEN.Elas.RAC.Xs"};
constexpr const char* kSWEIDirectional[] = {"B.MOPID.GEN.DirectionalRatio.D1", "B.MOPID.GEN.DirectionalRatio.D2"};

// Directional ratio items: E, Cs and G of each row.
constexpr int32_t kSWEIItem[12][3] = {
    {115355, 115737, 115739}, {115356, 115738, 115740}, {115361, 115741, 115743}, {115362, 115742, 115744},
    {115344, 115745, 115746}, {115347, 115747, 115748}, {115348, 115749, 115750}, {115349, 115751, 115752},
    {115350, 115753, 115754}, {115351, 115755, 115756}, {115352, 115757, 115758}, {115353, 115759, 115760}};
// Compared as whole names: the last entry does not stand for every name that begins with
// "GEN.Elas.RAC", which is why the two longer ones are listed.
constexpr const char* kSWEIRACItem[] = {"GEN.Elas.RAC.Sag.Cs", "GEN.Elas.RAC.Xs.Cs", "GEN.Elas.RAC"};
constexpr const char* kSWElasRatioItem[] = {"GEN.ElasRatio.A", "GEN.ElasRatio.B"};
constexpr const char* kSWEIRatioCalc[] = {"GEN.ElasRatio.Ratio"};
constexpr const char* kSWEIDirectCalc[] = {"GEN.DirectionalRatio.D1D2", "GEN.DirectionalRatio.D2D1"};

constexpr const char* kHist[] = {"B.MOPID.GEN.B.HistEllipse", "B.MOPID.GEN.B.HistRectangle",
                                 "B.MOPID.GEN.B.HistTrace",   "B.MOPID.GEN.B.HistSpline",
                                 "B.MOPID.GEN.Elas.Hist",     "B.MOPID.GEN.Strain.Hist"};
constexpr const char* kProfile[] = {"B.MOPID.GEN.B.Profile", "B.MOPID.GEN.Elas.Profile"};
constexpr const char* kShadow[] = {"B.MOPID.GEN.Shadow"};
// Makes IsRulerShadowOp true for the elastography shadow op too, while IsElasGeneralShadowOp
// remains the narrower question.
constexpr Rule kShadowAlso[] = {R(IsElasGeneralShadowOp)};

constexpr const char* kVFDiam[] = {"B.MOPID.GEN.Volume.Flow.Diam"};
constexpr const char* kVasArea[] = {"B.MOPID.GEN.Vas.Area"};
constexpr const char* kCODiam[] = {"MOPID.CAR.LVOT.Diam"};
constexpr const char* kVolFlowSub[] = {"D.MOPID.GEN.D.Trace.TAMEAN", "D.MOPID.GEN.D.Trace.TAMAX"};
constexpr Rule kVolFlowSubAlso[] = {R(IsVFDiamOp), R(IsVasAreaOp)};
constexpr const char* kIcaCca[] = {"MOPID.VAS.ICACCA.ICA", "MOPID.VAS.ICACCA.CCA"};

// Vascular instance ops: the op, its velocity result and its reference
// method in the older numbering (0 peak systolic velocity).
struct VasInstance
{
    const char* szOp;
    const char* szVelItem;
    int32_t nOldMethod;
};
constexpr VasInstance kVasInstance[] = {{"MOPID.VAS.CCA", "VAS.CCA.PS", 0},
                                        {"MOPID.VAS.ICA", "VAS.ICA.PS", 0},
                                        {"MOPID.VAS.ECA", "VAS.ECA.PS", 0},
                                        {"MOPID.VAS.VA", "VAS.VA.PS", 0}};
// The op names of kVasInstance again, as a plain array, because a rule row takes a list of names.
// An op added there has to be added here for IsVasInstanceMeasOp to know it.
constexpr const char* kVasInstanceOp[] = {"MOPID.VAS.CCA", "MOPID.VAS.ICA", "MOPID.VAS.ECA", "MOPID.VAS.VA"};

constexpr const char* kIMT[] = {"B.MOPID.GEN.IMT", "SOPID.VAS.IMT"};
constexpr const char* kRIMTPrefix[] = {"VAS.RIMT."};
constexpr const char* kRIMTMax[] = {"VAS.RIMT.Max.Array"};
constexpr const char* kRIMTROI[] = {"VAS.RIMT.ROI.Length"};

// The LV dimension ops in their two groups of five, measured in this order.
constexpr const char* kLVGroup[2][5] = {
    {"MOPID.CAR.RVAWd", "MOPID.CAR.RVIDd", "MOPID.CAR.IVSTd", "MOPID.CAR.LVIDd", "MOPID.CAR.LVPWd"},
    {"MOPID.CAR.RVAWs", "MOPID.CAR.RVIDs", "MOPID.CAR.IVSTs", "MOPID.CAR.LVIDs", "MOPID.CAR.LVPWs"}};
// Built from kLVGroup, so the names and their order are written in one place. GetLVSuccessiveId
// walks the groups, while the rule needs this flat list.
constexpr const char* kLV[] = {kLVGroup[0][0], kLVGroup[0][1], kLVGroup[0][2], kLVGroup[0][3], kLVGroup[0][4],
                               kLVGroup[1][0], kLVGroup[1][1], kLVGroup[1][2], kLVGroup[1][3], kLVGroup[1][4]};
// The fifth op of each group, which ends the measuring sequence.
constexpr const char* kLVLast[] = {kLVGroup[0][4], kLVGroup[1][4]};
constexpr Rule kLVAlso[] = {R(IsLVOp)};
constexpr const char* kLVAutoEF[] = {"MOPID.CAR.LV.AutoEF"};
constexpr const char* kLVAutoEFA2C[] = {"CAR.LV.AutoEF.A2C.EF"};
constexpr const char* kLVAutoEFA4C[] = {"CAR.LV.AutoEF.A4C.EF"};
constexpr int32_t kPsEdRuler[] = {24};
constexpr const char* kDTraceAuto[] = {"D.MOPID.GEN.D.Trace.Auto"};
constexpr const char* kSimpsonFake[] = {"CAR.Simpson.BP.rd2i", "CAR.Simpson.BP.rs2i", "CAR.Simpson.BP.rd4i",
                                        "CAR.Simpson.BP.rs4i"};
constexpr const char* kSimpsonInterim[] = {"CAR.Simpson.A2C.EDV", "CAR.Simpson.A2C.ESV", "CAR.Simpson.A4C.EDV",
                                           "CAR.Simpson.A4C.ESV"};

constexpr const char* kHC[] = {"MOPID.OB.HC", "MOPID.OB.HC_Hadlock"};
constexpr const char* kAC[] = {"MOPID.OB.AC", "MOPID.OB.AC_Hadlock"};
constexpr const char* kAutoOB[] = {"MOPID.OB.BPD",        "MOPID.OB.BPD_Hadlock", "MOPID.OB.HC_Hadlock",
                                   "MOPID.OB.AC_Hadlock", "MOPID.OB.FL_Hadlock",  "MOPID.OB.CRL_Hadlock"};
constexpr const char* kAutoLine[] = {"B.MOPID.GEN.Auto.Line"};
constexpr const char* k4DAutoLine[] = {"GEN.4D.Auto.Line"};
constexpr const char* kAutoFHR[] = {"OB.FHR.Auto"};
constexpr const char* kFHR[] = {"OB.FHR"};
constexpr Rule kFHRAlso[] = {R(IsAutoFHRItem)};
constexpr const char* kAutoHIP[] = {"MOPID.PED.HIP.GRAF.Auto"};
constexpr const char* kAutoBladder[] = {"SOPID.URO.Auto.Bladder"};
constexpr const char* kXsBladder[] = {"MOPID.URO.Xs.Bladder"};
constexpr const char* kSagBladder[] = {"MOPID.URO.Sag.Bladder"};
constexpr const char* kBrightness1[] = {"B.MOPID.GEN.Brightness1"};
constexpr const char* kBrightness2[] = {"B.MOPID.GEN.Brightness2"};
constexpr const char* kBrightnessCalc[] = {"B.COPID.GEN.Brightness.Ratio"};
constexpr const char* kHRILiver[] = {"MOPID.ABD.HRI.Liver"};
constexpr const char* kHRIRenal[] = {"MOPID.ABD.HRI.RT.Renal.Cortex"};
constexpr const char* kHRICalc[] = {"COPID.ABD.HRI"};
constexpr const char* kKeenHRI[] = {"MOPID.ABD.Keen.HRI"};
constexpr const char* kCppEllipse[] = {"B.MOPID.GEN.CPP.Ellipse"};
constexpr const char* kCppTrace[] = {"B.MOPID.GEN.CPP.Trace"};
constexpr const char* kCppRectangle[] = {"B.MOPID.GEN.CPP.Rectangle"};
constexpr const char* kCppCopy[] = {"B.MOPID.GEN.CPP.Copy"};
constexpr Rule kCppAlso[] = {R(IsCppEllipseOp), R(IsCppTraceOp), R(IsCppRectangleOp), R(IsCppCopyOp)};

constexpr const char* kBreastDim[] = {"L", "W", "H"};
constexpr const char* kNoduleDim[] = {"L", "AP", "T"};
constexpr const char* kKeenBreastDim[] = {"L", "W", "H", "Vol"};
constexpr const char* kKeenNoduleDim[] = {"L", "AP", "T", "Vol"};
constexpr const char* kNipDist[] = {"NipDist"};
// Expands to 40 exact names, ten numbers times four words, such as
// "MOPID.SML.Keen.Breast.Mass.3.Vol".
constexpr Pattern kKeenBreast[] = {{"MOPID.SML.Keen.Breast.Mass.%d.%s", 1, 10, L(kKeenBreastDim)}};
constexpr Pattern kKeenThyroid[] = {{"MOPID.SML.Keen.Thyroid.Nodule.%d.%s", 1, 10, L(kKeenNoduleDim)}};
constexpr Pattern kNipDistOp[] = {{"MOPID.SML.Breast.Mass.%d.%s", 1, 10, L(kNipDist)}};
// Sixty names: ten numbers times three dimensions for each of the two organs. The nipple distance
// op shares the breast prefix but is no dimension, so it has its own pattern and does not match
// IsMassOp.
constexpr Pattern kMassOp[] = {{"MOPID.SML.Breast.Mass.%d.%s", 1, 10, L(kBreastDim)},
                               {"MOPID.SML.Thyroid.Nodule.%d.%s", 1, 10, L(kNoduleDim)}};
constexpr Rule kMassOpAlso[] = {R(IsKeenBreastOp), R(IsKeenThyroidOp)};

constexpr const char* kKeenCaliper[] = {"B.MOPID.GEN.Keen.Caliper"};
constexpr const char* kKeenCalc[] = {"B.COPID.GEN.Keen.Calc"};
constexpr const char* kKeenFLCOp[] = {"MOPID.GYN.Keen.FLC.2D", "MOPID.GYN.Keen.FLC.3D"};
constexpr const char* kKeenFLCDiam[] = {"GYN.Keen.FLC.Diam"};
constexpr const char* kKeenFLCVol[] = {"GYN.Keen.FLC.Vol"};
constexpr const char* kKeenFLCRpt[] = {"RPT.GYN.Keen.FLC"};
constexpr Rule kKeenFollicleVolAlso[] = {R(IsKeenFLCVol)};
// The prefix takes in the diameter and volume items, which also have rules of their own.
// "RPT.GYN.Keen.FLC" stays out because it starts differently.
constexpr const char* kKeenFLCItemPrefix[] = {"GYN.Keen.FLC."};
constexpr const char* kFollicleCalc[] = {"COPID.GYN.Follicle"};

// Covers the rest op as well, so IsKeenPFOp and IsKeenPFRestOp are both true for
// "MOPID.GYN.Keen.PF.Rest".
constexpr const char* kKeenPFPrefix[] = {"MOPID.GYN.Keen.PF."};
constexpr const char* kKeenPFRest[] = {"MOPID.GYN.Keen.PF.Rest"};
constexpr const char* kKeenPFBSD[] = {"GYN.Keen.PF.BSD"};
constexpr const char* kKeenPFBND[] = {"GYN.Keen.PF.BND"};
constexpr const char* kKeenPFPVD[] = {"GYN.Keen.PF.PVD"};
constexpr const char* kKeenPFPUA[] = {"GYN.Keen.PF.PUA"};
constexpr const char* kKeenPFPVA[] = {"GYN.Keen.PF.PVA"};
constexpr const char* kKeenPFRVA[] = {"GYN.Keen.PF.RVA"};
// UTA results and the wall each is measured from (0 anterior, 1 posterior).
constexpr const char* kKeenPFUTA[] = {"GYN.Keen.PF.UTA.Ant", "GYN.Keen.PF.UTA.Post"};
constexpr const char* kKeenPFUTASign[] = {"GYN.Keen.PF.UTA.Sign"};
constexpr const char* kKeenPFCSD[] = {"GYN.Keen.PF.CSD"};
constexpr const char* kKeenPFRSD[] = {"GYN.Keen.PF.RSD"};
constexpr const char* kPelvicURAOp[] = {"MOPID.GYN.Pelvic.URA"};
constexpr const char* kPelvicURAItem[] = {"GYN.Pelvic.URA"};
constexpr Rule kPelvicURAItemAlso[] = {R(IsManualPelvicURAItem)};
constexpr int32_t kManualPelvicURA[] = {115911};
constexpr const char* kPelvicBSD[] = {"GYN.Pelvic.BSD"};
constexpr Rule kPelvicBSDAlso[] = {R(IsKeenPFBSDResult)};
constexpr const char* kPelvicBNDOp[] = {"COPID.GYN.Pelvic.BND"};
constexpr const char* kPelvicBNDItem[] = {"GYN.Pelvic.BND"};
constexpr Rule kPelvicBNDItemAlso[] = {R(IsKeenPFBNDCalcItem)};
constexpr const char* kPelvicRvaAra[] = {"MOPID.GYN.Pelvic.RVA", "MOPID.GYN.Pelvic.ARA"};
constexpr const char* kKeenCMPRTPrefix[] = {"GYN.Keen.PF.CMPRT."};
constexpr const char* kCMPRRpt[] = {"RPT.GYN.Keen.PF.CMPR"};

// Also covers the heart rate item "CAR.KeenVTI.LVOT.HR", which kKeenVTIHR singles out.
constexpr const char* kKeenVTIPrefix[] = {"CAR.KeenVTI."};
constexpr const char* kKeenVTIHR[] = {"CAR.KeenVTI.LVOT.HR"};
constexpr const char* kKeenVTIRpt[] = {"RPT.CAR.KeenVTI"};
constexpr const char* kKeenIVCPrefix[] = {"CAR.KeenIVC."};
constexpr const char* kKeenIVCRpt[] = {"RPT.CAR.KeenIVC"};
constexpr const char* kKeenVolume[] = {"GEN.Keen.Volume"};
constexpr const char* kKeenAntrumPrefix[] = {"ABD.Keen.Antrum."};

// Lung zones of the automatic B-line study.
constexpr const char* kBLineZone[] = {"1R", "2R", "3R", "4R", "5R", "6R", "1L", "2L", "3L", "4L", "5L", "6L"};
constexpr const char* kBLineRpt[] = {"RPT.CAR.KeenBLine"};
constexpr const char* kBLineDiagSum[] = {"CAR.KeenBLine.Diagnosis.Sum"};
constexpr const char* kBLineImgPrefix[] = {"CAR.KeenBLine.Img."};
// The format has no number, so the range is ignored and each of the twelve zones gives one name.
// Exact names are used rather than a prefix because "CAR.KeenBLine.Diagnosis.Sum" would share that
// prefix and has its own rule.
constexpr Pattern kBLineDiag[] = {{"CAR.KeenBLine.Diagnosis.%s", 0, 0, L(kBLineZone)}};
constexpr const char* kBLinesPrefix[] = {"CAR.KeenBLine.Lines."};
constexpr const char* kBLinePercentPrefix[] = {"CAR.KeenBLine.Percent."};
constexpr const char* kBLine1R[] = {"RPT.CAR.KeenBLine.1R"};
constexpr const char* kBLine2R[] = {"RPT.CAR.KeenBLine.2R"};
constexpr const char* kBLine3R[] = {"RPT.CAR.KeenBLine.3R"};
constexpr const char* kBLine4R[] = {"RPT.CAR.KeenBLine.4R"};
constexpr const char* kBLine5R[] = {"RPT.CAR.KeenBLine.5R"};
constexpr const char* kBLine6R[] = {"RPT.CAR.KeenBLine.6R"};
constexpr const char* kBLine1L[] = {"RPT.CAR.KeenBLine.1L"};
constexpr const char* kBLine2L[] = {"RPT.CAR.KeenBLine.2L"};
constexpr const char* kBLine3L[] = {"RPT.CAR.KeenBLine.3L"};
constexpr const char* kBLine4L[] = {"RPT.CAR.KeenBLine.4L"};
constexpr const char* kBLine5L[] = {"RPT.CAR.KeenBLine.5L"};
constexpr const char* kBLine6L[] = {"RPT.CAR.KeenBLine.6L"};

constexpr int32_t kQAItems[] = {132921, 132922, 132923, 132924, 132925, 132926, 132927};
constexpr const char* kAFItem[] = {"OB.AF.Q1", "OB.AF.Q2", "OB.AF.Q3", "OB.AF.Q4", "OB.MVP"};
// IsAFItem therefore accepts "OB.AFI" in addition to the four quadrants and "OB.MVP";
// IsAFICalcItem accepts "OB.AFI" alone.
constexpr Rule kAFItemAlso[] = {R(IsAFICalcItem)};
constexpr const char* kAFI[] = {"OB.AFI"};
constexpr const char* kHCCPrefix[] = {"OB.HCc"};
constexpr const char* kACCPrefix[] = {"OB.ACc"};
constexpr const char* kNT[] = {"OB.NT"};
constexpr const char* kIT[] = {"OB.IT"};
// The fetal heart items with z-score coefficients.
constexpr const char* kZScore[] = {"OB.Ao.Diam.Z",    "OB.PV.Diam",   "OB.Ao.Asc.Diam", "OB.MPA.Diam.Z", "OB.TV.Diam",
                                   "OB.MV.Diam",      "OB.RVIDd.Z",   "OB.LVIDd.Z",     "OB.RV.Diam.Z",  "OB.LV.Diam.Z",
                                   "OB.RV.Area.Z",    "OB.LV.Area.Z", "OB.Ao.Desc.Diam", "OB.IVC.Diam",  "OB.RPA.Diam",
                                   "OB.LPA.Diam",     "OB.Duct.Art.Diam"};
constexpr const char* kQualifiedOB[] = {"OB.GS", "OB.CRL", "OB.BPD", "OB.HC", "OB.AC", "OB.FL", "OB.OFD"};
constexpr int32_t kSpecialItem[] = {113310};
constexpr const char* kGenOpPrefix[] = {"B.MOPID.GEN.", "D.MOPID.GEN.", "M.MOPID.GEN."};
constexpr int32_t kChecklistRuler[] = {160, 161, 162};

// ---- the rule table ---------------------------------------------------------

// Rows name only the parts they use; the others keep their empty defaults
// (this compiler warns about designated rows that leave members out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr RuleDef kRules[] = {
    {.eRule = R(IsStrainOp), .names = L(kStrainOp)},
    {.eRule = R(IsStrainStudyOp), .names = L(kStrainStudy)},
    {.eRule = R(IsStrainHistOp), .names = L(kStrainHist)},
    {.eRule = R(IsStrainRatioSubOp), .names = L(kStrainRatioSub), .also = L(kStrainRatioSubAlso)},
    {.eRule = R(IsECompareRatioOp), .names = L(kECompareRatio)},
    {.eRule = R(IsElasOp), .names = L(kElasOp), .also = L(kElasOpAlso)},
    {.eRule = R(IsElasLSMOp), .names = L(kElasLSM)},
    {.eRule = R(IsElasAppSTEOp), .parts = L(kElasSTEParts)},
    {.eRule = R(IsElasAppStrainOp), .parts = L(kElasStrainParts)},
    {.eRule = R(IsElasAppTextOp), .parts = L(kElasTextParts)},
    {.eRule = R(IsElasAppSTERatioOp), .names = L(kElasSTERatio), .parts = L(kElasSTERatioParts)},
    {.eRule = R(IsElasAppRatioBOp), .parts = L(kElasRatioBParts)},
    {.eRule = R(IsElasAppCalcItem), .types = L(kElasCalcItemType)},
    {.eRule = R(IsElasSupportExportOp), .also = L(kElasExportAlso)},
    {.eRule = R(IsElasGeneralShadowOp), .names = L(kElasShadow)},
    {.eRule = R(IsElasRptStdStudyOrOp), .ids = L(kElasRptIds), .also = L(kElasRptAlso)},
    {.eRule = R(IsSTERptStdStudyOrOp), .ids = L(kSTERptIds), .also = L(kSTERptAlso)},
    {.eRule = R(IsOldElasRptStdStudyId), .ids = L(kOldElasRptIds)},
    {.eRule = R(IsSWEIRACOp), .names = L(kSWEIRAC)},
    {.eRule = R(IsSWEIDirectionalRatioOp), .names = L(kSWEIDirectional)},
    {.eRule = R(IsSWElasItem), .ids = {&kSWEIItem[0][0], 36}},
    {.eRule = R(IsSWEIRACElasItem), .names = L(kSWEIRACItem)},
    {.eRule = R(IsSWElasRatioMeasItem), .names = L(kSWElasRatioItem)},
    {.eRule = R(IsSWEIRatioCalcItem), .names = L(kSWEIRatioCalc)},
    {.eRule = R(IsSWEIDirectCalcItem), .names = L(kSWEIDirectCalc)},
    {.eRule = R(IsHistOp), .names = L(kHist)},
    {.eRule = R(IsProfileOp), .names = L(kProfile)},
    {.eRule = R(IsRulerShadowOp), .names = L(kShadow), .also = L(kShadowAlso)},
    {.eRule = R(IsVFDiamOp), .names = L(kVFDiam)},
    {.eRule = R(IsVasAreaOp), .names = L(kVasArea)},
    {.eRule = R(IsCODiamOp), .names = L(kCODiam)},
    {.eRule = R(IsVolFlowSubOp), .names = L(kVolFlowSub), .also = L(kVolFlowSubAlso)},
    {.eRule = R(IsVasInstanceMeasOp), .names = L(kVasInstanceOp)},
    {.eRule = R(IsIcaCcaOp), .names = L(kIcaCca)},
    {.eRule = R(IsIMTOp), .nFlags = F_CONTEXT, .names = L(kIMT)},
    {.eRule = R(IsRIMTItem), .prefixes = L(kRIMTPrefix)},
    {.eRule = R(IsRIMTMaxArrayItem), .names = L(kRIMTMax)},
    {.eRule = R(IsRIMTROILengthItem), .names = L(kRIMTROI)},
    {.eRule = R(IsLVOp), .names = L(kLV)},
    {.eRule = R(IsLVLastOp), .names = L(kLVLast)},
    {.eRule = R(HasLVSpecialOrder), .also = L(kLVAlso)},
    {.eRule = R(IsLVAutoEFOp), .names = L(kLVAutoEF)},
    {.eRule = R(IsLVAutoEFCalcItemA2C), .names = L(kLVAutoEFA2C)},
    {.eRule = R(IsLVAutoEFCalcItemA4C), .names = L(kLVAutoEFA4C)},
    {.eRule = R(IsPsEdOp), .rulers = L(kPsEdRuler)},
    {.eRule = R(IsDTraceAutoOp), .nFlags = F_CONTEXT, .names = L(kDTraceAuto)},
    {.eRule = R(IsSimpsionFakeCalcRst), .names = L(kSimpsonFake)},
    {.eRule = R(IsSimpsionInterimRst), .names = L(kSimpsonInterim)},
    {.eRule = R(IsHCOp), .names = L(kHC)},
    {.eRule = R(IsACOp), .names = L(kAC)},
    {.eRule = R(IsAutoOBMeasurement), .names = L(kAutoOB)},
    {.eRule = R(IsAutoLineMeas), .names = L(kAutoLine)},
    {.eRule = R(Is4DAutoMeasLineItem), .names = L(k4DAutoLine)},
    {.eRule = R(IsAutoFHRItem), .names = L(kAutoFHR)},
    {.eRule = R(IsFHRItem), .names = L(kFHR), .also = L(kFHRAlso)},
    {.eRule = R(IsAutoHIPOp), .names = L(kAutoHIP)},
    {.eRule = R(IsAutoBladderStudy), .names = L(kAutoBladder)},
    {.eRule = R(IsAutoXsBladder), .names = L(kXsBladder)},
    {.eRule = R(IsAutoSagBladder), .names = L(kSagBladder)},
    {.eRule = R(IsBrightness1Op), .names = L(kBrightness1)},
    {.eRule = R(IsBrightness2Op), .names = L(kBrightness2)},
    {.eRule = R(IsBrightnessCalcOp), .names = L(kBrightnessCalc)},
    {.eRule = R(IsHRILiverOp), .names = L(kHRILiver)},
    {.eRule = R(IsHRIRenalOp), .names = L(kHRIRenal)},
    {.eRule = R(IsHRICalcOp), .names = L(kHRICalc)},
    {.eRule = R(IsKeenHRIOp), .names = L(kKeenHRI)},
    {.eRule = R(IsCPPOp), .also = L(kCppAlso)},
    {.eRule = R(IsCppEllipseOp), .nFlags = F_CONTEXT, .names = L(kCppEllipse)},
    {.eRule = R(IsCppTraceOp), .nFlags = F_CONTEXT, .names = L(kCppTrace)},
    {.eRule = R(IsCppRectangleOp), .nFlags = F_CONTEXT, .names = L(kCppRectangle)},
    {.eRule = R(IsCppCopyOp), .nFlags = F_CONTEXT, .names = L(kCppCopy)},
    {.eRule = R(IsKeenBreastOp), .patterns = L(kKeenBreast)},
    {.eRule = R(IsKeenThyroidOp), .patterns = L(kKeenThyroid)},
    {.eRule = R(IsBreastMassNipDistOp), .patterns = L(kNipDistOp)},
    {.eRule = R(IsMassOp), .patterns = L(kMassOp), .also = L(kMassOpAlso)},
    {.eRule = R(IsKeenCaliperOp), .names = L(kKeenCaliper)},
    {.eRule = R(IsKeenCalcOp), .names = L(kKeenCalc)},
    {.eRule = R(IsKeenFLCMeasOp), .names = L(kKeenFLCOp)},
    {.eRule = R(IsKeenFLCDiam), .names = L(kKeenFLCDiam)},
    {.eRule = R(IsKeenFLCVol), .names = L(kKeenFLCVol)},
    {.eRule = R(IsKeenFLCReportStudy), .names = L(kKeenFLCRpt)},
    {.eRule = R(IsKeenFollicleVol), .also = L(kKeenFollicleVolAlso)},
    {.eRule = R(IsIVFKeenFollicleItem), .prefixes = L(kKeenFLCItemPrefix)},
    {.eRule = R(IsFollicleCalcOp), .names = L(kFollicleCalc)},
    {.eRule = R(IsKeenPFOp), .prefixes = L(kKeenPFPrefix)},
    {.eRule = R(IsKeenPFRestOp), .names = L(kKeenPFRest)},
    {.eRule = R(IsKeenPFBSDResult), .names = L(kKeenPFBSD)},
    {.eRule = R(IsKeenPFBNDCalcItem), .names = L(kKeenPFBND)},
    {.eRule = R(IsKeenPFPVDResult), .names = L(kKeenPFPVD)},
    {.eRule = R(IsKeenPFPUAResult), .names = L(kKeenPFPUA)},
    {.eRule = R(IsKeenPFPVAResult), .names = L(kKeenPFPVA)},
    {.eRule = R(IsKeenPFRVAResult), .names = L(kKeenPFRVA)},
    {.eRule = R(IsKeenPFUTAResult), .names = L(kKeenPFUTA)},
    {.eRule = R(IsKeenPFUTASignResult), .names = L(kKeenPFUTASign)},
    {.eRule = R(IsKeenPFCSDResult), .names = L(kKeenPFCSD)},
    {.eRule = R(IsKeenPFRSDResult), .names = L(kKeenPFRSD)},
    {.eRule = R(IsPelvicURAOp), .names = L(kPelvicURAOp)},
    {.eRule = R(IsPelvicURAItem), .names = L(kPelvicURAItem), .also = L(kPelvicURAItemAlso)},
    {.eRule = R(IsManualPelvicURAItem), .ids = L(kManualPelvicURA)},
    {.eRule = R(IsPelvicBSDResult), .names = L(kPelvicBSD), .also = L(kPelvicBSDAlso)},
    {.eRule = R(IsPelvicBNDCalcOp), .names = L(kPelvicBNDOp)},
    {.eRule = R(IsPelvicBNDCalcItem), .names = L(kPelvicBNDItem), .also = L(kPelvicBNDItemAlso)},
    {.eRule = R(IsPelvicRvaOrAraOp), .names = L(kPelvicRvaAra)},
    {.eRule = R(IsKeenPevlicCMPRTItem), .prefixes = L(kKeenCMPRTPrefix)},
    {.eRule = R(IsCMPRReportStudy), .names = L(kCMPRRpt)},
    {.eRule = R(IsKeenVTIItem), .prefixes = L(kKeenVTIPrefix)},
    {.eRule = R(IsKeenVTIHR), .names = L(kKeenVTIHR)},
    {.eRule = R(IsKeenVTIReportStudy), .names = L(kKeenVTIRpt)},
    {.eRule = R(IsKeenIVCItem), .prefixes = L(kKeenIVCPrefix)},
    {.eRule = R(IsKeenIVCReportStudy), .names = L(kKeenIVCRpt)},
    {.eRule = R(IsKeenVolumeItem), .names = L(kKeenVolume)},
    {.eRule = R(IsKeenAntrumItem), .prefixes = L(kKeenAntrumPrefix)},
    {.eRule = R(IsKeenBLineReportStudy), .names = L(kBLineRpt)},
    {.eRule = R(IsKeenBLineDiagnosisSum), .names = L(kBLineDiagSum)},
    {.eRule = R(IsKeenBLineImgSum), .prefixes = L(kBLineImgPrefix)},
    {.eRule = R(IsKeenBLineDiag), .patterns = L(kBLineDiag)},
    {.eRule = R(IsKeenBLines), .prefixes = L(kBLinesPrefix)},
    {.eRule = R(IsKeenBLinePercent), .prefixes = L(kBLinePercentPrefix)},
    {.eRule = R(IsKeenBLine1R), .names = L(kBLine1R)},
    {.eRule = R(IsKeenBLine2R), .names = L(kBLine2R)},
    {.eRule = R(IsKeenBLine3R), .names = L(kBLine3R)},
    {.eRule = R(IsKeenBLine4R), .names = L(kBLine4R)},
    {.eRule = R(IsKeenBLine5R), .names = L(kBLine5R)},
    {.eRule = R(IsKeenBLine6R), .names = L(kBLine6R)},
    {.eRule = R(IsKeenBLine1L), .names = L(kBLine1L)},
    {.eRule = R(IsKeenBLine2L), .names = L(kBLine2L)},
    {.eRule = R(IsKeenBLine3L), .names = L(kBLine3L)},
    {.eRule = R(IsKeenBLine4L), .names = L(kBLine4L)},
    {.eRule = R(IsKeenBLine5L), .names = L(kBLine5L)},
    {.eRule = R(IsKeenBLine6L), .names = L(kBLine6L)},
    {.eRule = R(IsAurelMSCQAMeasOp), .nFlags = F_OP_TO_ITEM, .ids = L(kQAItems)},
    {.eRule = R(IsAFItem), .names = L(kAFItem), .also = L(kAFItemAlso)},
    {.eRule = R(IsAFICalcItem), .names = L(kAFI)},
    {.eRule = R(IsHCCCalcItem), .prefixes = L(kHCCPrefix)},
    {.eRule = R(IsACCCalcItem), .prefixes = L(kACCPrefix)},
    {.eRule = R(IsNTItem), .names = L(kNT)},
    {.eRule = R(IsObITItem), .names = L(kIT)},
    {.eRule = R(IsZScoreMeasItem), .names = L(kZScore)},
    {.eRule = R(IsQualifiedOBMeasItem), .names = L(kQualifiedOB)},
    {.eRule = R(IsSpecialMeasItem), .ids = L(kSpecialItem)},
    {.eRule = R(IsGenOpItem), .prefixes = L(kGenOpPrefix)},
    {.eRule = R(IsChecklistOp), .rulers = L(kChecklistRuler)},
};
#pragma GCC diagnostic pop

// One string per rule, made by stringizing the entries of the rule list macro. GetRuleName indexes
// this array by rule value, so its order has to be that of the enumeration.
constexpr const char* kRuleNames[] = {
#define UMEAS_FACADE_NAME(name) #name,
    UMEAS_FACADE_RULES(UMEAS_FACADE_NAME)
#undef UMEAS_FACADE_NAME
};

// Whether e_target can be reached from e_from through the other-rule lists
// (a rule table longer than its rule count would mean a cycle).
constexpr bool Reaches(Rule e_from, Rule e_target, int32_t n_depth)
{
    // A path without repeats cannot have more steps than there are rules, so a deeper one must
    // contain a cycle. Answering true makes RowsInOrder fail, and the limit also ends the
    // compile-time recursion.
    if (n_depth > UMeasDefFacade::RULE_COUNT)
        return true;
    for (Rule e_also : kRules[e_from].also)
    {
        if (e_also == e_target || Reaches(e_also, e_target, n_depth + 1))
            return true;
    }
    return false;
}

// Every rule has its row, at its own index, and no rule leads back to
// itself through its other rules (the table is walked by index, and the
// walk of other rules must end).
constexpr bool RowsInOrder()
{
    // The length is checked first, because the loop and Reaches index kRules by rule value.
    if (std::size(kRules) != UMeasDefFacade::RULE_COUNT)
        return false;
    for (size_t i = 0; i < std::size(kRules); ++i)
    {
        // Starting at IsMassOp, for instance, the walk visits IsKeenBreastOp and IsKeenThyroidOp,
        // which refer to nothing further, so the rule does not reach itself.
        if (kRules[i].eRule != static_cast<Rule>(i) || Reaches(kRules[i].eRule, kRules[i].eRule, 0))
            return false;
    }
    return true;
}
static_assert(RowsInOrder(), "the rule table lists every rule once, in the order of the enumeration, without cycles");

// A rule decided by the unique name alone: no ids, rulers, types or
// context, and its other rules likewise.
constexpr bool DecidedByName(Rule e_rule)
{
    const RuleDef& def = kRules[e_rule];
    // F_OP_TO_ITEM need not be tested: it affects the id look-up alone, and a row with ids is
    // already refused here.
    if (def.ids.n != 0 || def.rulers.n != 0 || def.types.n != 0 || (def.nFlags & F_CONTEXT) != 0)
        return false;
    // One id-based rule further down is enough to spoil it. IsFHRItem qualifies because
    // IsAutoFHRItem is a name rule too; IsPelvicURAItem does not, since it refers to
    // IsManualPelvicURAItem, which has an id.
    for (Rule e_also : def.also)
    {
        if (!DecidedByName(e_also))
            return false;
    }
    return true;
}

// DecidedByName of every rule, by index.
constexpr auto kDecidedByName = [] {
    // Computed at compile time, so FacadeMatches can consult it without touching the prepared
    // rules.
    std::array<bool, UMeasDefFacade::RULE_COUNT> a_decided{};
    for (size_t i = 0; i < a_decided.size(); ++i)
        a_decided[i] = DecidedByName(static_cast<Rule>(i));
    return a_decided;
}();

// The prepared form of a row: its exact names (patterns expanded) in a hash
// set, its ids sorted.
struct PreparedRule
{
    // The views own no text. They point at string literals of the table or at strings in
    // Prepared::expanded, and both live as long as the set is used.
    std::unordered_set<std::string_view> setNames;
    // Kept sorted because RuleMatches looks ids up with a binary search.
    std::vector<int32_t> vecIds;
    // Lets a rule without any name test skip the name and the node's answer slot altogether.
    bool bNamed = false; // any names, prefixes or parts to match
    bool bDecidedByName = false;
};

struct Prepared
{
    // A deque, because appending to it leaves earlier strings in place. In a growing vector short
    // strings would move together with their characters, and the views in the sets would dangle.
    std::deque<std::string> expanded; // owns the names made from patterns
    PreparedRule rules[UMeasDefFacade::RULE_COUNT];

    Prepared()
    {
        for (const RuleDef& def : kRules)
        {
            // Indexed by rule value, the same index that RuleMatches uses for kRules, so a row and
            // its prepared form are read side by side.
            PreparedRule& rule = rules[def.eRule];
            for (const char* sz : def.names)
                rule.setNames.insert(sz);
            for (const Pattern& pattern : def.patterns)
                Expand(pattern, rule.setNames);
            // Set after the patterns are expanded, since a row may have patterns and nothing else
            // to compare names with.
            rule.bNamed = !rule.setNames.empty() || def.prefixes.n != 0 || def.parts.n != 0;
            rule.bDecidedByName = DecidedByName(def.eRule);
            rule.vecIds.assign(def.ids.begin(), def.ids.end());
            std::sort(rule.vecIds.begin(), rule.vecIds.end());
        }
    }

    void Expand(const Pattern& pattern, std::unordered_set<std::string_view>& set_names)
    {
        const bool b_number = std::strstr(pattern.szFormat, "%d") != nullptr;
        // Without a number mark the loop runs exactly once, whatever nTo says.
        const int32_t n_to = b_number ? pattern.nTo : pattern.nFrom;
        for (int32_t n = pattern.nFrom; n <= n_to; ++n)
        {
            std::string str_base = pattern.szFormat;
            if (b_number)
                str_base.replace(str_base.find("%d"), 2, std::to_string(n));
            const size_t n_word = str_base.find("%s");
            // With nothing to fill in, the text itself is the name, and the word loop is skipped.
            if (n_word == std::string::npos || pattern.words.n == 0)
            {
                set_names.insert(expanded.emplace_back(str_base));
                continue;
            }
            for (const char* sz_word : pattern.words)
            {
                // Each word starts from a fresh copy of the base, so the mark is still at n_word
                // for the next one.
                std::string str_name = str_base;
                str_name.replace(n_word, 2, sz_word);
                // The string is stored first and the view taken from the stored element. A view of
                // the local str_name would dangle as soon as the round ends.
                set_names.insert(expanded.emplace_back(std::move(str_name)));
            }
        }
    }
};

const Prepared& GetPrepared()
{
    // Built on the first call; the language guarantees that threads arriving at the same time wait
    // for one construction. Afterwards the object is const and can be read without a lock.
    static const Prepared s_prepared;
    return s_prepared;
}

// The definition of an id: any node of the graph, or op 101.
UMeasDAGNode* NodeOf(int32_t n_id)
{
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    // Answered by the manager's op look-up instead of the graph search, and therefore not subject
    // to the type check below.
    if (n_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        return p_mgr->GetOpItemById(n_id);
    // The graph holds definitions only (the loader makes no node for a type
    // it does not know); the range check is the cheap guard of the cast.
    UPersistDAGData* p_node = p_mgr->SearchNode(n_id);
    if (p_node == nullptr || p_node->GetNodeType() < MEAS_NODE_PACK_STD ||
        p_node->GetNodeType() > MEAS_NODE_RPT_STUDY_CUSTOM)
        return nullptr;
    return static_cast<UMeasDAGNode*>(p_node);
}

bool IsPseudoType(int32_t n_type)
{
    return n_type == MEAS_NODE_PSEUDO_OP_STD || n_type == MEAS_NODE_PSEUDO_OP_CUSTOM;
}

// Studies, measure ops and calculation ops (place holders are no ops here).
bool IsOpType(int32_t n_type)
{
    // Works on the numeric ranges 10 to 12, 30 to 33 and 40 to 42. A node type later numbered
    // inside one of them would count as an op without any change here; items (20 to 27) and report
    // studies (60 to 62) fall outside.
    return (n_type >= MEAS_NODE_STUDY_STD && n_type <= MEAS_NODE_STUDY_CUSTOM) ||
           (n_type >= MEAS_NODE_MEAS_OP_STD && n_type <= MEAS_NODE_MEAS_OP_CUSTOM) ||
           (n_type >= MEAS_NODE_CALC_OP_STD && n_type <= MEAS_NODE_EFW_CALC_OP_STD);
}

// The op a pseudo op measures for, null for anything else.
UMeasDAGNode* ContextOf(const UMeasDAGNode* p_node)
{
    if (p_node == nullptr || !IsPseudoType(p_node->GetNodeType()))
        return nullptr;
    // The cast relies on nodes of the two pseudo types being UBaseMeasOpDef objects, which is why
    // the type is checked first.
    const int32_t n_context = static_cast<const UBaseMeasOpDef*>(p_node)->GetContextId();
    // An op naming itself as context counts as having none, so callers do not test the same node
    // twice. Callers follow one step: the context of a context is not looked up.
    return n_context > 0 && n_context != p_node->GetNodeId() ? NodeOf(n_context) : nullptr;
}

// The ruler of a measure op; a pseudo op's is its context op's.
int32_t RulerOf(const UMeasDAGNode* p_node)
{
    // -1 stands for no ruler. It appears in none of the ruler lists, so such a node fails every
    // ruler test without further checks.
    if (p_node == nullptr || !IsOpType(p_node->GetNodeType()))
        return -1;
    const auto* p_op = static_cast<const UBaseMeasOpDef*>(p_node);
    if (!p_op->IsMeasOp())
        return -1;
    if (const UMeasDAGNode* p_context = ContextOf(p_node))
    {
        // When the context turns out not to be an op, the pseudo op's own ruler is used.
        if (IsOpType(p_context->GetNodeType()))
            return static_cast<const UBaseMeasOpDef*>(p_context)->GetRulerType();
    }
    return p_op->GetRulerType();
}

bool NameMatches(const RuleDef& def, const PreparedRule& rule, const char* sz_name)
{
    // A node without a unique name matches no name rule.
    if (sz_name == nullptr || sz_name[0] == '\0')
        return false;
    const std::string_view name(sz_name);
    // The hash look-up settles exact names first; prefixes and parts need a pass over their lists.
    // "VAS.RIMT.Max.Array" is found here for IsRIMTMaxArrayItem, but through the prefix
    // "VAS.RIMT." for IsRIMTItem.
    if (!rule.setNames.empty() && rule.setNames.count(name) != 0)
        return true;
    for (const char* sz_prefix : def.prefixes)
    {
        if (name.starts_with(sz_prefix))
            return true;
    }
    for (const char* sz_part : def.parts)
    {
        if (name.find(sz_part) != std::string_view::npos)
            return true;
    }
    return false;
}

// KeepNameAnswer ignores slots beyond the limit, so a rule past it would still answer correctly
// but be worked out on every call. Three 64-bit words give the 192 slots.
static_assert(UMeasDefFacade::RULE_COUNT <= UMeasDAGNode::s_nNameAnswerSlots,
              "every rule has a slot for its name answer in the node");

// A rule's name part asked of a node: worked out once per node and name
// (menus ask the same few rules of every entry each time they are built).
bool NodeNameMatches(const RuleDef& def, const PreparedRule& rule, const UMeasDAGNode* p_node)
{
    // A rule without name tests leaves its slot unknown.
    if (!rule.bNamed)
        return false;
    const auto n_slot = static_cast<size_t>(def.eRule);
    const int32_t n_known = p_node->GetNameAnswer(n_slot);
    // -1 means not worked out yet, so a kept "no" (0) must return here as well as a kept "yes".
    if (n_known >= 0)
        return n_known != 0;
    const bool b_match = NameMatches(def, rule, p_node->GetUniqueName());
    p_node->KeepNameAnswer(n_slot, b_match);
    return b_match;
}

bool NodeMatches(const RuleDef& def, const PreparedRule& rule, const UMeasDAGNode* p_node)
{
    // Tests run from cheap to costly: the name answer may already be kept, the type is a field,
    // and the ruler may need a graph search for the context op.
    if (NodeNameMatches(def, rule, p_node))
        return true;
    if (def.types.n != 0 && std::find(def.types.begin(), def.types.end(), p_node->GetNodeType()) != def.types.end())
        return true;
    // Guarded so that the context look-up inside RulerOf is paid just by rows that list rulers.
    if (def.rulers.n != 0)
    {
        const int32_t n_ruler = RulerOf(p_node);
        // A node without a ruler gives -1 here and is not found.
        if (std::find(def.rulers.begin(), def.rulers.end(), n_ruler) != def.rulers.end())
            return true;
    }
    return false;
}

// The first result item of an op with results, else the id itself.
int32_t OpToItem(int32_t n_id, UMeasDAGNode* p_node)
{
    if (p_node == nullptr || !IsOpType(p_node->GetNodeType()))
        return n_id;
    UMeasOpDef::OpResult it(p_node);
    // One step of the iterator is enough, as the first result alone represents the op. An op whose
    // first result is item 132923 is thus looked up as 132923 and matches IsAurelMSCQAMeasOp;
    // without a result or its target, the op's own id is used.
    if (it.Next() && it.CurrTarget() != nullptr)
        return it.CurrTarget()->GetNodeId();
    return n_id;
}

// Declared ahead because NameRuleMatches and RuleMatches call each other.
bool RuleMatches(Rule e_rule, int32_t n_id, UMeasDAGNode* p_node);

// Such a rule's whole answer is kept in its slot of the node (for the other
// rules the slot holds the answer of their names only).
bool NameRuleMatches(const RuleDef& def, const PreparedRule& rule, int32_t n_id, UMeasDAGNode* p_node)
{
    // Without a node there is no name to judge by, so the answer is no. Rules with ids differ:
    // they can match an id for which no node is found.
    if (p_node == nullptr)
        return false;
    const auto n_slot = static_cast<size_t>(def.eRule);
    const int32_t n_known = p_node->GetNameAnswer(n_slot);
    if (n_known >= 0)
        return n_known != 0;
    // Calls NameMatches directly and not NodeNameMatches, which would store the answer of the
    // row's own names in the slot that here has to hold the answer of the whole rule.
    bool b_match = rule.bNamed && NameMatches(def, rule, p_node->GetUniqueName());
    // Once one test has succeeded, the remaining rules are no longer asked. Each rule that is
    // asked keeps its own answer in its own slot.
    for (Rule e_also : def.also)
        b_match = b_match || RuleMatches(e_also, n_id, p_node);
    // Stays valid until the name is set, assigned or loaded again, which clears the slots. Nothing
    // but the name may therefore influence b_match.
    p_node->KeepNameAnswer(n_slot, b_match);
    return b_match;
}

bool RuleMatches(Rule e_rule, int32_t n_id, UMeasDAGNode* p_node)
{
    const RuleDef& def = kRules[e_rule];
    const PreparedRule& rule = GetPrepared().rules[e_rule];
    // Rules decided by name take this shortcut whole; everything below serves rules with ids,
    // types, rulers or a context, directly or through the rules they refer to.
    if (rule.bDecidedByName)
        return NameRuleMatches(def, rule, n_id, p_node);
    // Done before the node is looked at, so a listed id matches even when p_node is null.
    if (!rule.vecIds.empty())
    {
        const int32_t n_key = (def.nFlags & F_OP_TO_ITEM) != 0 ? OpToItem(n_id, p_node) : n_id;
        if (std::binary_search(rule.vecIds.begin(), rule.vecIds.end(), n_key))
            return true;
        // An op listed under its own id counts as well as one standing for a
        // listed item through its first result.
        if (n_key != n_id && std::binary_search(rule.vecIds.begin(), rule.vecIds.end(), n_id))
            return true;
    }
    if (p_node != nullptr)
    {
        if (NodeMatches(def, rule, p_node))
            return true;
        if ((def.nFlags & F_CONTEXT) != 0)
        {
            // Reached when the pseudo op itself did not match. A pseudo op whose context is named
            // "B.MOPID.GEN.IMT" satisfies IsIMTOp this way. The id list is not tried again for the
            // context.
            const UMeasDAGNode* p_context = ContextOf(p_node);
            if (p_context != nullptr && NodeMatches(def, rule, p_context))
                return true;
        }
    }
    // The recursion ends because the table is checked to be free of cycles.
    for (Rule e_also : def.also)
    {
        if (RuleMatches(e_also, n_id, p_node))
            return true;
    }
    return false;
}

// The ops whose names make up the mass and nodule dimension items.
struct MassKind
{
    const char* szOpPrefix;   // op names: prefix, number, ".", dimension
    const char* szItemPrefix; // item names: prefix, number, ".", dimension or "Position"
    List<const char*> dims;
};
// The order is used by index: IsMassMeasItem takes entry 0 and IsNoduleMeasItem entry 1.
constexpr MassKind kMassKinds[] = {{"MOPID.SML.Breast.Mass.", "SML.Breast.Mass.", L(kBreastDim)},
                                   {"MOPID.SML.Thyroid.Nodule.", "SML.Thyroid.Nodule.", L(kNoduleDim)}};
// Put before an item prefix and number it gives a report study's name, such as
// "RPT.SML.Breast.Mass.3".
constexpr const char* kMassRptPrefix = "RPT.";

// Splits "<prefix><n>.<rest>" into n (1 to 10) and rest.
bool SplitNumbered(std::string_view name, std::string_view prefix, int32_t& n_number, std::string_view& rest)
{
    if (!name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    int32_t n = 0;
    size_t i = 0;
    // Reads two digits at most, enough for 10. In "100" the third digit is then neither the end
    // nor a dot, so the name is refused below.
    while (i < name.size() && i < 2 && name[i] >= '0' && name[i] <= '9')
        n = n * 10 + (name[i++] - '0');
    // Refuses a missing number, 0, and 11 to 99.
    if (i == 0 || n < 1 || n > 10)
        return false;
    if (i == name.size())
        rest = {};
    else if (name[i] == '.')
        rest = name.substr(i + 1);
    else
        return false;
    // For "SML.Breast.Mass.10.W" this gives 10 with rest "W"; for "SML.Breast.Mass.3" it gives 3
    // with an empty rest. The rest is a view into the caller's text, which has to outlive it.
    n_number = n;
    return true;
}

int32_t IdOfName(const std::string& str_name)
{
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    const int32_t n_id = p_mgr->GetIdByUniqueName(str_name);
    // An id counts when the graph also finds its node, so callers can pass it on as an existing
    // definition; otherwise the answer is -1.
    return n_id > 0 && p_mgr->SearchNode(n_id) != nullptr ? n_id : -1;
}

bool PositionItemOf(const MassKind& kind, int32_t n_number, int32_t& n_item)
{
    // Written in either case: on failure the caller's variable holds -1, unlike most outputs here,
    // which keep their old value.
    n_item = IdOfName(std::string(kind.szItemPrefix) + std::to_string(n_number) + ".Position");
    return n_item > 0;
}

bool MassItemOf(int32_t n_item_id, const MassKind& kind, std::vector<int32_t>& vec_sub_items)
{
    UMeasDAGNode* p_node = NodeOf(n_item_id);
    // Looks for items, so ops are turned away before their names are compared.
    if (p_node == nullptr || IsOpType(p_node->GetNodeType()))
        return false;
    int32_t n_number = 0;
    std::string_view rest;
    if (!SplitNumbered(p_node->GetUniqueName(), kind.szItemPrefix, n_number, rest))
        return false;
    // An empty rest names the mass as a whole and is accepted like one of its dimensions; any
    // other word, such as "Position", is refused.
    bool b_dim = rest.empty();
    for (const char* sz_dim : kind.dims)
        b_dim = b_dim || rest == sz_dim;
    if (!b_dim)
        return false;
    // Cleared after the item has been accepted, so a false answer leaves the caller's list as it
    // was.
    vec_sub_items.clear();
    for (const char* sz_dim : kind.dims)
    {
        // Follows the order of kind.dims: "SML.Breast.Mass.2.W" yields the ids of 2.L, 2.W and
        // 2.H. A dimension without a node is left out, so the list can be shorter than three and a
        // position does not identify a dimension.
        const int32_t n_sub = IdOfName(std::string(kind.szItemPrefix) + std::to_string(n_number) + "." + sz_dim);
        if (n_sub > 0)
            vec_sub_items.push_back(n_sub);
    }
    return true;
}
} // namespace

namespace
{
// Matches for the id and the node it names (null when none).
bool FacadeMatches(Rule e_rule, int32_t n_id, UMeasDAGNode* p_node)
{
    // Protects the table indexing below from a value outside the enumeration.
    if (e_rule < 0 || e_rule >= UMeasDefFacade::RULE_COUNT)
        return false;
    // The whole answer of a rule decided by the name, once the node keeps
    // it, is read here: menus ask a few such rules of every entry.
    const int32_t n_known =
        p_node != nullptr && kDecidedByName[e_rule] ? p_node->GetNameAnswer(static_cast<size_t>(e_rule)) : -1;
    // A kept answer replaces the call to RuleMatches, but a "no" must not return yet:
    // HasLVSpecialOrder is decided by name and still has to look into studies below.
    if (n_known >= 0 ? n_known != 0 : RuleMatches(e_rule, n_id, p_node))
        return true;
    // Studies are asked for their order too: a study measures in the LV
    // order when it holds one of the LV ops.
    if (e_rule == UMeasDefFacade::RULE_HasLVSpecialOrder)
    {
        // The cast gives null for a null node and for one that is not a composite op, so both end
        // in the check that follows.
        auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_node);
        if (p_study == nullptr || !p_study->IsStudyOp())
            return false;
        UMeasCompositeOpDef::SubOpIterator it(p_study);
        while (it.Next())
        {
            // The outcome is not kept in the node's slot, since it depends on the study's sub-ops
            // and not on its name.
            if (it.Current() != nullptr && UMeasDefFacade::IsLVOp(it.Current()->GetNodeId()))
                return true;
        }
    }
    return false;
}
} // namespace

bool UMeasDefFacade::Matches(Rule e_rule, int32_t n_id)
{
    // NodeOf may answer null here; rules with id lists can still match in that case.
    return FacadeMatches(e_rule, n_id, NodeOf(n_id));
}

bool UMeasDefFacade::Matches(Rule e_rule, UMeasDAGNode* p_node)
{
    // Here a null node means no, because there is no id to fall back on.
    return p_node != nullptr && FacadeMatches(e_rule, p_node->GetNodeId(), p_node);
}

const char* UMeasDefFacade::GetRuleName(Rule e_rule)
{
    return e_rule >= 0 && e_rule < RULE_COUNT ? kRuleNames[e_rule] : nullptr;
}

std::string UMeasDefFacade::GetUniqueName(int32_t n_id)
{
    const UMeasDAGNode* p_node = NodeOf(n_id);
    // An unknown id and a node without a name both give empty text, so callers test for empty
    // before comparing.
    return p_node != nullptr ? p_node->GetUniqueName() : std::string();
}

bool UMeasDefFacade::IsUniqueNameMatched(int32_t n_id, const char* const* names, int32_t n_count)
{
    if (names == nullptr || n_count <= 0)
        return false;
    const UMeasDAGNode* p_node = NodeOf(n_id);
    if (p_node == nullptr)
        return false;
    const char* sz_name = p_node->GetUniqueName();
    // An unnamed node equals nothing, not even an empty entry in the list.
    if (sz_name[0] == '\0')
        return false;
    // The first characters tell most names apart without a call.
    for (int32_t i = 0; i < n_count; ++i)
    {
        const char* sz = names[i];
        // Null entries are skipped, so the list may have gaps.
        if (sz != nullptr && sz[0] == sz_name[0] && std::strcmp(sz, sz_name) == 0)
            return true;
    }
    return false;
}

// Treats the single name as a list of one; a null name is passed over by the loop and gives false.
bool UMeasDefFacade::IsUniqueNameMatched(int32_t n_id, const char* sz_name) { return IsUniqueNameMatched(n_id, &sz_name, 1); }

int32_t UMeasDefFacade::GetPackageIdFromOp(int32_t n_op_id)
{
    const UMeasDAGNode* p_node = NodeOf(n_op_id);
    if (p_node == nullptr || !IsOpType(p_node->GetNodeType()))
        return -1;
    // Also -1 when the op has no parameter 1, so the caller cannot tell that from an unknown id or
    // a node that is not an op.
    return p_node->getParameter(1);
}

bool UMeasDefFacade::IsSpectrumOp(const UBaseMeasOpDef* p_op)
{
    static constexpr int32_t kSpectrum[] = {48, 65, 66, 108, 118, 136};
    // A pseudo op is judged by the ruler of the op it measures for, and a null op gives -1, which
    // is not in the list.
    const int32_t n_ruler = RulerOf(p_op);
    return std::find(std::begin(kSpectrum), std::end(kSpectrum), n_ruler) != std::end(kSpectrum);
}

// The cast turns a node that is no op into null, for which the overload answers false.
bool UMeasDefFacade::IsSpectrumOp(int32_t n_op_id) { return IsSpectrumOp(dynamic_cast<UBaseMeasOpDef*>(NodeOf(n_op_id))); }

bool UMeasDefFacade::IsPwMeas(int32_t n_op_id)
{
    // The rulers of IsSpectrumOp and 34 besides. The lists are separate, so a ruler added to the
    // spectrum list has to be added here too if it should count for both.
    static constexpr int32_t kPw[] = {34, 48, 65, 66, 108, 118, 136};
    const int32_t n_ruler = RulerOf(NodeOf(n_op_id));
    return std::find(std::begin(kPw), std::end(kPw), n_ruler) != std::end(kPw);
}

bool UMeasDefFacade::IsNotExtendedStudy(int32_t n_id)
{
    const UMeasDAGNode* p_node = NodeOf(n_id);
    if (p_node == nullptr || (p_node->GetNodeType() != MEAS_NODE_STUDY_STD &&
                              p_node->GetNodeType() != MEAS_NODE_STUDY_CUSTOM))
        return false;
    // Needs an explicit 0: an absent parameter reads -1 and gives false, so false does not prove
    // that the study is extended.
    return p_node->HasParameter(6) && p_node->getParameter(6) == 0;
}

bool UMeasDefFacade::IsVolFlowStudy(const UBaseMeasOpDef* p_op)
{
    // Matches anywhere in the study's name. Ops spell it "Volume.Flow", while the item check below
    // looks for "VolFlow", so the two texts are not interchangeable.
    return p_op != nullptr && p_op->IsStudyOp() && std::strstr(p_op->GetUniqueName(), "Volume.Flow") != nullptr;
}

bool UMeasDefFacade::IsVolFlowItem(const UBaseMeasItemDefEx* p_item)
{
    return p_item != nullptr && std::strstr(p_item->GetUniqueName(), "VolFlow") != nullptr;
}

bool UMeasDefFacade::IsVolFlowItem(int32_t n_id)
{
    return IsVolFlowItem(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
}

bool UMeasDefFacade::CalcItemHasPatientInfo(int32_t n_id)
{
    UMeasDAGNode* p_node = NodeOf(n_id);
    if (p_node == nullptr || (p_node->GetNodeType() != MEAS_NODE_CALC_ITEM_STD &&
                              p_node->GetNodeType() != MEAS_NODE_CALC_ITEM_CUSTOM &&
                              p_node->GetNodeType() != MEAS_NODE_EFW_CALC_ITEM_STD &&
                              p_node->GetNodeType() != MEAS_NODE_ELAS_CALC_ITEM_STD))
        return false;
    // Looks at direct children alone: patient information used by a nested calculation item does
    // not count for this one.
    for (int32_t i = 0; i < p_node->GetChildsNum(); ++i)
    {
        const UPersistDAGData* p_child = p_node->GetChildData(i);
        if (p_child != nullptr && p_child->GetNodeType() == MEAS_NODE_PAT_INFO_ITEM_STD)
            return true;
    }
    return false;
}

bool UMeasDefFacade::GetLVSuccessiveId(int32_t n_op_id, const std::vector<int32_t>& vec_study_ops,
                                       std::vector<int32_t>& vec_ops, std::vector<int32_t>& vec_results)
{
    const std::string str_name = GetUniqueName(n_op_id);
    for (const auto& group : kLVGroup)
    {
        // Searching with a string_view compares characters; searching with a plain pointer would
        // compare addresses and miss equal names.
        const auto* it = std::find(std::begin(group), std::end(group), std::string_view(str_name));
        if (str_name.empty() || it == std::end(group))
            continue;
        // Continues from the asked op to the end of its group. For "MOPID.CAR.IVSTd" the names
        // tried are IVSTd, LVIDd and LVPWd, in that order, whatever the order in vec_study_ops.
        for (; it != std::end(group); ++it)
        {
            for (int32_t n_study_op : vec_study_ops)
            {
                // A group op that the study does not contain adds nothing, so the sequence closes
                // up around it.
                if (!IsUniqueNameMatched(n_study_op, *it))
                    continue;
                vec_ops.push_back(n_study_op);
                // The last op of a group is asked for another output type (15) than the ones
                // before it (0).
                const bool b_last = it + 1 == std::end(group);
                const int32_t n_result = UMeasOpResultTools::GetResultByOutputType(
                    UMeasDefManagerEx::GetInstance()->GetOpItemById(n_study_op), b_last ? 15 : 0);
                // A missing result is stored as 0 instead of being skipped, which keeps
                // vec_results parallel to vec_ops. Both vectors are appended to, not cleared.
                vec_results.push_back(n_result > 0 ? n_result : 0);
                break;
            }
        }
        // True says that the op belongs to a group, even when the study held none of the names and
        // nothing was added.
        return true;
    }
    return false;
}

bool UMeasDefFacade::IsElasRatioRptStudy(int32_t n_id)
{
    // Searches the first window of kElasRptIds alone, so strain ratio studies give false although
    // they share the array.
    return std::find(kElasRatioRptIds, kElasRatioRptIds + kRatioRptStudyCount, n_id) !=
           kElasRatioRptIds + kRatioRptStudyCount;
}

bool UMeasDefFacade::IsStrainRatioRptStudy(int32_t n_id)
{
    // Starts 29 entries into the same array and stops after another 29, before the ids that belong
    // to neither ratio list.
    return std::find(kStrainRatioRptIds, kStrainRatioRptIds + kRatioRptStudyCount, n_id) !=
           kStrainRatioRptIds + kRatioRptStudyCount;
}

bool UMeasDefFacade::GetSWEIMeasItemType(int32_t n_item_id, SWEIMeasItemType& e_type)
{
    for (const auto& row : kSWEIItem)
    {
        for (int32_t k = 0; k < 3; ++k)
        {
            if (row[k] == n_item_id)
            {
                // The column number is the enumeration value, so SWEIMeasItemType has to number
                // its kinds in the order E, Cs, G. Item 115737 is in column 1 of the first row and
                // so is a Cs item.
                e_type = static_cast<SWEIMeasItemType>(k);
                return true;
            }
        }
    }
    return false;
}

bool UMeasDefFacade::GetSWEILinkedItemId(int32_t n_modulus_id, SWEIMeasItemType e_kind, int32_t& n_linked_id)
{
    for (const auto& row : kSWEIItem)
    {
        // Compares with the E column alone; the id of a Cs or G item finds nothing.
        if (row[SWEI_E] == n_modulus_id)
        {
            // Uses e_kind directly as the column, so it has to be one of the three kinds. Item
            // 115356 with column 2 gives 115740.
            n_linked_id = row[e_kind];
            return true;
        }
    }
    return false;
}

bool UMeasDefFacade::GetSWEIMeasItemType(int32_t n_item_id, int32_t& n_type)
{
    // A local of the enumeration type, so n_type is written on success and left alone otherwise.
    SWEIMeasItemType e_type = SWEI_E;
    if (!GetSWEIMeasItemType(n_item_id, e_type))
        return false;
    n_type = e_type;
    return true;
}

bool UMeasDefFacade::GetVelResult2InstanceOpId(int32_t n_item_id, int32_t& n_op_id)
{
    const std::string str_name = GetUniqueName(n_item_id);
    for (const VasInstance& inst : kVasInstance)
    {
        // Only the velocity result listed for an op leads back to it; its other results give
        // false.
        if (str_name.empty() || str_name != inst.szVelItem)
            continue;
        // The table holds names, so the id is looked up each time. When the op has no node the
        // answer is false and n_op_id keeps its value.
        const int32_t n_op = IdOfName(inst.szOp);
        if (n_op <= 0)
            return false;
        n_op_id = n_op;
        return true;
    }
    return false;
}

bool UMeasDefFacade::GetVasInstanceOp2RefMethod(int32_t n_op_id, int32_t& n_ref_item, int32_t& n_old_method)
{
    const std::string str_name = GetUniqueName(n_op_id);
    for (const VasInstance& inst : kVasInstance)
    {
        if (str_name.empty() || str_name != inst.szOp)
            continue;
        // The reverse direction of the function above: "MOPID.VAS.ICA" leads to the id of
        // "VAS.ICA.PS" with old method 0. Both outputs are written together, or neither is.
        const int32_t n_item = IdOfName(inst.szVelItem);
        if (n_item <= 0)
            return false;
        n_ref_item = n_item;
        n_old_method = inst.nOldMethod;
        return true;
    }
    return false;
}

bool UMeasDefFacade::GetMassPositionId(int32_t n_rpt_study_id, int32_t& n_item_id)
{
    const UMeasDAGNode* p_node = NodeOf(n_rpt_study_id);
    // The lower bound is enough to select report studies, because NodeOf refuses graph nodes with
    // types above the last of them.
    if (p_node == nullptr || p_node->GetNodeType() < MEAS_NODE_RPT_STUDY_STD)
        return false;
    const std::string_view name(p_node->GetUniqueName());
    for (const MassKind& kind : kMassKinds)
    {
        int32_t n_number = 0;
        std::string_view rest;
        // The number has to end the name: "RPT.SML.Thyroid.Nodule.4" leads to
        // "SML.Thyroid.Nodule.4.Position", while a name with a further part after the number is
        // refused.
        if (name.starts_with(kMassRptPrefix) &&
            SplitNumbered(name.substr(std::strlen(kMassRptPrefix)), kind.szItemPrefix, n_number, rest) && rest.empty())
            return PositionItemOf(kind, n_number, n_item_id);
    }
    return false;
}

bool UMeasDefFacade::GetBreastOrThyroidMassPositionId(int32_t n_op_id, int32_t& n_item_id)
{
    const UMeasDAGNode* p_node = NodeOf(n_op_id);
    if (p_node == nullptr || !IsOpType(p_node->GetNodeType()))
        return false;
    for (const MassKind& kind : kMassKinds)
    {
        int32_t n_number = 0;
        std::string_view rest;
        // What follows the number is not checked, so every op of a mass,
        // "MOPID.SML.Breast.Mass.3.NipDist" included, leads to the position item of mass 3.
        if (SplitNumbered(p_node->GetUniqueName(), kind.szOpPrefix, n_number, rest))
            return PositionItemOf(kind, n_number, n_item_id);
    }
    return false;
}

bool UMeasDefFacade::IsMassMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_sub_items)
{
    return MassItemOf(n_item_id, kMassKinds[0], vec_sub_items);
}

bool UMeasDefFacade::IsNoduleMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_sub_items)
{
    return MassItemOf(n_item_id, kMassKinds[1], vec_sub_items);
}

bool UMeasDefFacade::GetKeenPFUTASourceWall(int32_t n_id, int32_t& n_wall)
{
    const std::string str_name = GetUniqueName(n_id);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kKeenPFUTA)); ++i)
    {
        if (!str_name.empty() && str_name == kKeenPFUTA[i])
        {
            // The index in kKeenPFUTA is the wall number, so the order of the two names there must
            // not change.
            n_wall = i;
            return true;
        }
    }
    return false;
}

bool UMeasDefFacade::GetKeenPFUTASourceItem(int32_t n_result_id, int32_t& n_source_id)
{
    struct SourceRow
    {
        int32_t nResult;
        int32_t nSource;
    };
    // Fixed pairs of ids, used without checking that either one exists in the graph.
    static constexpr SourceRow kSources[] = {
        {115788, 118174}, {115794, 118175}, {115800, 117989}, {115806, 117990}, {115812, 117991}, {115818, 117992},
    };
    for (const SourceRow& row : kSources)
    {
        if (row.nResult == n_result_id)
        {
            n_source_id = row.nSource;
            return true;
        }
    }
    return false;
}

bool UMeasDefFacade::GetROIWidth(int32_t n_op_id, float& f_width)
{
    // Parameter 9 of a volume-flow diameter op: the sample width in tenths
    // of a millimetre.
    constexpr int32_t kRoiWidthParam = 9;
    if (!IsVFDiamOp(n_op_id))
        return false;
    const UMeasDAGNode* p_node = NodeOf(n_op_id);
    // A width of 0 or less counts as not given, and f_width then keeps the caller's value.
    if (p_node == nullptr || !p_node->HasParameter(kRoiWidthParam) || p_node->getParameter(kRoiWidthParam) <= 0)
        return false;
    // A stored 25 becomes 2.5 mm; the conversion to float comes before the division so that the
    // fraction is not lost.
    f_width = static_cast<float>(p_node->getParameter(kRoiWidthParam)) / 10.0f;
    return true;
}
