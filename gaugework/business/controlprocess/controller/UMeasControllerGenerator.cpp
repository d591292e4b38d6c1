/*
 * Turns an operation definition into a tree of controllers: calculating steps for composites, with
 * measuring steps that hold a ruler, or typed-in inputs, below them. CreateMeasController starts
 * the tree, CreateControllerForRootOp chooses the branch, and CreateControllerForCompOp recurses
 * over sub operations with one shared visited set. An ordered table picks the class of a step; its
 * registered rows are filled by RegisterCreateFunction, which must therefore run before a tree
 * that needs them is built. Null means that nothing was built, and a controller rejected midway is
 * deleted.
 */
#include "UMeasControllerGenerator.h"

#include "CStringFunctions.h"
#include "UAlsVelInputController.h"
#include "UAutoStartRulerController.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UDataCalcHandlerGenerator.h"
#include "UECGHRController.h"
#include "UElasTextMeasController.h"
#include "UException.h"
#include "UFrmController.h"
#include "UFrmControllerData.h"
#include "UHIPMeasControllerDataHandler.h"
#include "UHRInputController.h"
#include "UHistProfileController.h"
#include "UHistStrainController.h"
#include "UKeenFLCRulerController.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasStepController.h"
#include "UMeasUtility.h"
#include "UOBMeasControllerDataHandler.h"
#include "UPwChecklistAneurysmInputController.h"
#include "UPwChecklistFluidInputController.h"
#include "UPwChecklistVeinInputController.h"
#include "URAPInputController.h"
#include "URulerController.h"
#include "USPInputController.h"
#include "UStrainController.h"
#include "UVolFlowSubController.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// Meanings of which a spectrum ruler lists only one; PrepareOutputItems decides which.
const UMeasResult::VALUE_MEANING UMeasControllerGenerator::mutex[4] = {
    static_cast<UMeasResult::VALUE_MEANING>(70), static_cast<UMeasResult::VALUE_MEANING>(41),
    static_cast<UMeasResult::VALUE_MEANING>(42), static_cast<UMeasResult::VALUE_MEANING>(43)};

namespace
{
using Meaning = UMeasResult::VALUE_MEANING;

constexpr int32_t kGenOpTypeMeasuringItem = 0x01;
constexpr int32_t kGenOpTypeMeasure = 0x02;
// Either bit makes an operation composite. Bit 0x08 has a second effect, tested on its own below:
// sub controllers without children are kept.
constexpr int32_t kGenOpTypeComposite = 0x04 | 0x08;
constexpr int32_t kGenOpTypeKeepsEmptySubs = 0x08;
constexpr int32_t kGenOpTypePseudo = 0x10;

// Requested ruler types that stand for a family: the op's own ruler is used.
constexpr int16_t kGenFamilyRulerTypes[] = {44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,  84,
                                            85,  86,  90,  92,  94,  96,  106, 108, 109, 110, 111, 118, 128,
                                            136, 144, 145, 150, 152, 163, 193, 194, 195};
// Ruler types whose value is typed in rather than measured.
constexpr int32_t kGenMenuInputRulerTypes[] = {22, 23, 25, 26, 27, 28, 88, 89, 99, 160, 161, 162};

// Both 255 and -1 in a request mean that the operation's own ruler type is looked up.
constexpr int16_t kGenRulerNone = 255;
constexpr int16_t kGenRulerUnset = -1;
constexpr int16_t kGenRulerVolumeRequest = 151;
constexpr int16_t kGenRulerVolume = 14;
constexpr int16_t kGenRulerSpectrum = 18;
constexpr int16_t kGenRulerKeenFLC = 182;
constexpr int16_t kGenRulerVolFlow = 97;
constexpr int16_t kGenRulerLVFirst = 125;
constexpr int16_t kGenRulerLVSecond = 126;

constexpr int32_t kGenMeaningTaken41 = 41;
constexpr int32_t kGenMeaningDeferred = 45;
constexpr int32_t kGenMeaningAngle = 69;
constexpr int32_t kGenMeaningVMean = 54;
constexpr int32_t kGenMeaningTAMax = 44;
constexpr int32_t kGenParamAngle = 13;
constexpr int32_t kGenVolFlowMethodMean = 2;
// What several successive left-ventricle items measure, in order.
constexpr int32_t kGenLVMeanings[] = {0, 1, 2, 3, 87};

constexpr const char* kGenStudyClass = "MeasStudy";
// Must stay equal to the definition manager's id for automatic calculation; a static_assert in
// CreateMeasController checks it.
constexpr int kGenRootStudyId = 101;

constexpr const char* kGenNonRtNames[] = {"MOPID.VAS.ICA", "MOPID.VAS.CCA", "MOPID.ABD.Aorta", "MOPID.ABD.Renal.A"};
constexpr const char* kGenStrainNames[] = {"MOPID.ABD.LSM.Elas", "B.MOPID.GEN.TSM.Elas"};

template <class T, size_t N> bool GenContains(const T (&values)[N], int32_t n_value)
{
    return std::find(std::begin(values), std::end(values), n_value) != std::end(values);
}

UMeasImgInterface* GenImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

UMeasPresetInfoAccessor* GenPreset() { return UMeasPresetInfoAccessorMng::Instance()->GetAccessor(); }

long long GenAsk(int n_object, int n_message)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_object, n_message, 0, 0);
}

// The output list being filled, with the item id of each entry; an entry
// beyond the list's size is refused and remembered.
class GenOutputs
{
public:
    GenOutputs(Meaning* p_meanings, int32_t n_size) : m_pMeanings(p_meanings), m_nSize(n_size)
    {
        // The whole list is cleared first, so entries beyond the final count read as meaning 0.
        // The caller must pass an array of at least n_size entries.
        std::fill(p_meanings, p_meanings + n_size, static_cast<Meaning>(0));
        m_vecIds.assign(static_cast<size_t>(n_size), 0);
    }
    void Append(int32_t n_meaning, int32_t n_item_id)
    {
        if (m_nCount >= m_nSize)
        {
            // The flag stays set, and the count stays at the limit, so the caller can tell a full
            // list from one that lost entries.
            m_bOverflow = true;
            return;
        }
        m_pMeanings[m_nCount] = static_cast<Meaning>(n_meaning);
        m_vecIds[static_cast<size_t>(m_nCount)] = n_item_id;
        ++m_nCount;
    }
    // Gives an entry of the item the meaning, or finds the meaning already
    // listed; false when neither.
    bool Merge(int32_t n_meaning, int32_t n_item_id)
    {
        // The first entry that matches by item or by meaning decides. With entries of meaning 15
        // for item 500 and meaning 0 for item 501, merging meaning 19 for item 501 passes the
        // first and turns the second into 19.
        for (int32_t k = 0; k < m_nCount; ++k)
        {
            if (m_vecIds[static_cast<size_t>(k)] == n_item_id)
            {
                m_pMeanings[k] = static_cast<Meaning>(n_meaning);
                return true;
            }
            if (m_pMeanings[k] == n_meaning)
                return true;
        }
        return false;
    }
    int32_t Count() const { return m_nCount; }
    bool Overflow() const { return m_bOverflow; }

private:
    Meaning* m_pMeanings;
    int32_t m_nSize;
    int32_t m_nCount = 0;
    std::vector<int32_t> m_vecIds;
    bool m_bOverflow = false;
};

// The registered creation functions and the tests they replace.
struct GenCreator
{
    // Null means that nothing is registered for the kind, and its table row is then passed over.
    UMeasControllerGenerator::CreateFunction create = nullptr;
    // Null means that GenBuiltInTest decides for the kind.
    UMeasControllerGenerator::TestFunction test = nullptr;
};

std::array<GenCreator, UMeasControllerGenerator::CREATE_KIND_COUNT>& GenCreators()
{
    // A local static is built on first use, so a registration made during static initialisation of
    // another unit already finds the table.
    static std::array<GenCreator, UMeasControllerGenerator::CREATE_KIND_COUNT> s_creators;
    return s_creators;
}

bool GenContrastOn()
{
    UMeasImgInterface* p_img = GenImgInterface();
    // No image interface counts as contrast off.
    return p_img != nullptr && p_img->IsContrastOn();
}

bool GenElasGeneralShadowOn()
{
    UMeasImgInterface* p_img = GenImgInterface();
    return p_img != nullptr && p_img->IsElasSupportGeneralShadow();
}

// The built-in test of each kind, in table order; null where the test
// belongs to the part that registers the kind.
bool GenBuiltInTest(UMeasControllerGenerator::CreatorKind e_kind, int32_t n_id)
{
    using G = UMeasControllerGenerator;
    using F = UMeasDefFacade;
    switch (e_kind)
    {
    case G::CREATE_KEEN_FLC:
        return F::IsKeenFLCMeasOp(n_id);
    case G::CREATE_NON_RT_CALC:
        return F::IsUniqueNameMatched(n_id, kGenNonRtNames, static_cast<int32_t>(std::size(kGenNonRtNames)));
    case G::CREATE_AUTO_TRACE:
        // The built-in answer is no, so a creation function registered for this kind is chosen
        // only if it brings its own test.
        return false;
    case G::CREATE_CONTRAST_SHADOW:
        // Both the operation and the current image state must agree; with contrast off the
        // operation falls through to a later row of the table.
        return F::IsRulerShadowOp(n_id) && GenContrastOn();
    case G::CREATE_ELAS_SHADOW:
        return F::IsElasGeneralShadowOp(n_id) && GenElasGeneralShadowOn();
    case G::CREATE_FOLLICLE:
        return F::IsFollicleCalcOp(n_id);
    case G::CREATE_ICA_CCA:
        return F::IsIcaCcaOp(n_id);
    case G::CREATE_HC:
        return F::IsHCOp(n_id);
    case G::CREATE_AUTO_ELLIPSE:
        return F::IsACOp(n_id);
    case G::CREATE_AUTO_LINE:
        // The 4D object is asked only when the first test fails, so an ordinary auto-line
        // operation sends no message.
        return F::IsAutoLineMeas(n_id) ||
               (GenAsk(G::s_n4DAutoObjectId, G::s_nMsg4DAutoLine) != 0 && F::Is4DAutoMeasLineItem(n_id));
    case G::CREATE_LV:
        return F::IsLVOp(n_id);
    case G::CREATE_AUTO_EF:
        return F::IsLVAutoEFOp(n_id);
    case G::CREATE_KEEN_PF:
        return F::IsKeenPFOp(n_id);
    case G::CREATE_AUTO_HIP:
        return F::IsAutoHIPOp(n_id);
    case G::CREATE_HRI:
        return F::IsHRIRenalOp(n_id) || F::IsHRILiverOp(n_id);
    case G::CREATE_KEEN_HRI:
        return F::IsKeenHRIOp(n_id);
    case G::CREATE_BRIGHTNESS_RATIO:
        return F::IsBrightness1Op(n_id) || F::IsBrightness2Op(n_id);
    case G::CREATE_BRIGHTNESS_CALC:
        return F::IsHRICalcOp(n_id) || F::IsBrightnessCalcOp(n_id);
    case G::CREATE_CPP:
        return F::IsCppEllipseOp(n_id) || F::IsCppTraceOp(n_id) || F::IsCppRectangleOp(n_id) ||
               F::IsCppCopyOp(n_id);
    case G::CREATE_KEEN_FHR:
        return F::IsAutoFHRItem(n_id);
    case G::CREATE_KEEN_BREAST:
        return F::IsKeenBreastOp(n_id);
    case G::CREATE_KEEN_THYROID:
        return F::IsKeenThyroidOp(n_id);
    case G::CREATE_AUTO_XS_BLADDER:
        return F::IsAutoXsBladder(n_id);
    case G::CREATE_AUTO_SAG_BLADDER:
        return F::IsAutoSagBladder(n_id);
    case G::CREATE_AUREL_MSC_QA:
        return F::IsAurelMSCQAMeasOp(n_id);
    case G::CREATE_KIND_COUNT:
        break;
    }
    return false;
}

// One row of the table of step controller classes: a registered kind, or
// a class built here, chosen by its test.
struct GenRow
{
    // Decides which fields count: a registered row uses eKind alone, any other row uses test and
    // create.
    bool bRegistered;
    UMeasControllerGenerator::CreatorKind eKind;
    bool (*test)(int32_t n_id);
    UStepController* (*create)(const UStepControllerCreateArgs& a);
};

template <class T> UStepController* GenMake(const UStepControllerCreateArgs& a)
{
    // The new controller belongs to the caller, which either hands it on or deletes it.
    return new T(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy, a.pSaveStrategy,
                 a.bRoot, a.eMethod);
}

// The strain family knows only one way of measuring.
template <class T> UStepController* GenMakeStrain(const UStepControllerCreateArgs& a)
{
    return new T(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy, a.pSaveStrategy,
                 a.bRoot);
}

// Its row claims the operation and yields null, so the search stops there and the general rows at
// the end of the table do not get it.
UStepController* GenNotExtended(const UStepControllerCreateArgs&)
{
    ZUF_ASSERT(false);
    return nullptr;
}

bool GenIsHistOrProfile(int32_t n_id) { return UMeasDefFacade::IsHistOp(n_id) || UMeasDefFacade::IsProfileOp(n_id); }

bool GenIsStrain(int32_t n_id)
{
    return UMeasDefFacade::IsStrainRatioSubOp(n_id) ||
           UMeasDefFacade::IsUniqueNameMatched(n_id, kGenStrainNames, static_cast<int32_t>(std::size(kGenStrainNames)));
}

// An unknown id gives 0, which has neither the composite nor the measure bit, so both general rows
// refuse it.
int32_t GenOpType(int32_t n_id)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    return p_op != nullptr ? p_op->GetOpType() : 0;
}

bool GenIsComposite(int32_t n_id) { return (GenOpType(n_id) & kGenOpTypeComposite) != 0; }
bool GenIsMeasure(int32_t n_id) { return (GenOpType(n_id) & kGenOpTypeMeasure) != 0; }

// Reached when no row of the table claims the operation.
UStepController* GenUnknown(const UStepControllerCreateArgs&)
{
    ZUF_ASSERT(false);
    return nullptr;
}

// Test and create are null here because CreateRegisteredController finds both through the kind.
#define GEN_REG(kind) {true, UMeasControllerGenerator::kind, nullptr, nullptr}
// The order is the priority, since the first row that claims an operation wins. The two general
// rows must stay last: they look only at type bits and would take operations meant for the special
// rows above them.
const GenRow kGenRows[] = {
    GEN_REG(CREATE_KEEN_FLC),
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, GenIsHistOrProfile, GenMake<UHistProfileController>},
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, UMeasDefFacade::IsNotExtendedStudy, GenNotExtended},
    GEN_REG(CREATE_NON_RT_CALC),
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, UMeasDefFacade::IsVolFlowSubOp,
     GenMake<UVolFlowSubController>},
    GEN_REG(CREATE_AUTO_TRACE),
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, GenIsStrain, GenMakeStrain<UStrainController>},
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, UMeasDefFacade::IsElasSupportExportOp,
     GenMakeStrain<UElasTextMeasController>},
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, UMeasDefFacade::IsStrainHistOp,
     GenMakeStrain<UHistStrainController>},
    GEN_REG(CREATE_CONTRAST_SHADOW),
    GEN_REG(CREATE_ELAS_SHADOW),
    GEN_REG(CREATE_FOLLICLE),
    GEN_REG(CREATE_ICA_CCA),
    GEN_REG(CREATE_HC),
    GEN_REG(CREATE_AUTO_ELLIPSE),
    GEN_REG(CREATE_AUTO_LINE),
    GEN_REG(CREATE_LV),
    GEN_REG(CREATE_AUTO_EF),
    GEN_REG(CREATE_KEEN_PF),
    GEN_REG(CREATE_AUTO_HIP),
    GEN_REG(CREATE_HRI),
    GEN_REG(CREATE_KEEN_HRI),
    GEN_REG(CREATE_BRIGHTNESS_RATIO),
    GEN_REG(CREATE_BRIGHTNESS_CALC),
    GEN_REG(CREATE_CPP),
    GEN_REG(CREATE_KEEN_FHR),
    GEN_REG(CREATE_KEEN_BREAST),
    GEN_REG(CREATE_KEEN_THYROID),
    GEN_REG(CREATE_AUTO_XS_BLADDER),
    GEN_REG(CREATE_AUTO_SAG_BLADDER),
    GEN_REG(CREATE_AUREL_MSC_QA),
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, GenIsComposite, GenMake<UCalcStepController>},
    {false, UMeasControllerGenerator::CREATE_KIND_COUNT, GenIsMeasure, GenMake<UMeasStepController>},
};
#undef GEN_REG
} // namespace

void UMeasControllerGenerator::RegisterCreateFunction(CreatorKind e_kind, CreateFunction fn, TestFunction test)
{
    // The count itself is refused too, as it is one past the last slot of the array.
    if (e_kind < 0 || e_kind >= CREATE_KIND_COUNT)
    {
        ZUF_ASSERT(e_kind >= 0 && e_kind < CREATE_KIND_COUNT);
        return;
    }
    // A second registration replaces the first. Passing a null function clears the slot and drops
    // the test with it, so no test is left without a creator.
    GenCreators()[static_cast<size_t>(e_kind)] = GenCreator{fn, fn != nullptr ? test : nullptr};
}

UMeasControllerGenerator::CreateFunction UMeasControllerGenerator::GetCreateFunction(CreatorKind e_kind)
{
    if (e_kind < 0 || e_kind >= CREATE_KIND_COUNT)
        return nullptr;
    return GenCreators()[static_cast<size_t>(e_kind)].create;
}

// The view mask is asked for once and kept, so a generator filters operations by the view that was
// current when it was constructed.
UMeasControllerGenerator::UMeasControllerGenerator() : m_nImgTypeMask(GenAsk(s_nLayerId, s_nMsgViewMask)) {}

UStepController* UMeasControllerGenerator::CreateMeasController(UObject* p_parent, int32_t n_item_id,
                                                                int16_t n_ruler_type, int32_t n_channel, bool b_root,
                                                                CALCITEMMEASMETHOD e_method,
                                                                UDataStrategyBase* p_strategy)
{
    // A fresh set for each tree: the same operation can be built again by the next call, but not
    // twice through Visit within this one.
    VisitedSet visited;
    // The definition manager keeps the automatic-calculation op apart from
    // the graph and answers it by the same lookup.
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    static_assert(kGenRootStudyId == UMeasDefManagerEx::s_nAutoCalcOpId);
    if (p_op == nullptr)
        return nullptr;
    return CreateControllerForRootOp(visited, p_parent, -1, p_op, n_channel, b_root, n_ruler_type, e_method,
                                     p_strategy);
}

UStepController* UMeasControllerGenerator::CreateControllerForRootOp(VisitedSet& visited, UObject* p_parent,
                                                                     int32_t n_pass_on, UBaseMeasOpDef* p_op,
                                                                     int32_t n_channel, bool b_root,
                                                                     int16_t n_ruler_type,
                                                                     CALCITEMMEASMETHOD e_method,
                                                                     UDataStrategyBase* p_strategy)
{
    // Taken before it is known whether anything gets built, so the group ids may have gaps. The
    // whole tree below shares this one id.
    const int32_t n_group_id = UMeasSequenceIdGenerator::mNextId++;
    const int32_t n_op_type = p_op->GetOpType();
    // The measure bit is tested first: an operation with that bit goes the ruler way, and one with
    // neither measure nor composite bits gives null.
    if ((n_op_type & kGenOpTypeMeasure) == 0)
    {
        if ((n_op_type & kGenOpTypeComposite) == 0)
            return nullptr;
        return CreateControllerForCompOp(visited, p_parent, n_pass_on, static_cast<UMeasCompositeOpDef*>(p_op),
                                         n_channel, b_root, e_method, n_group_id, p_strategy);
    }
    int16_t n_resolved = n_ruler_type;
    // A request for type 44 stands for a family and is replaced by the operation's own type, while
    // a request for type 15 is in no list and is kept as it is.
    if (n_ruler_type == kGenRulerNone || n_ruler_type == kGenRulerUnset ||
        GenContains(kGenFamilyRulerTypes, n_ruler_type))
    {
        n_resolved = static_cast<int16_t>(UMeasUtility::GetRulerTypeFromOp(p_op->GetNodeId()));
    }
    // With a volume image on, a request for 151 becomes ruler 14 at once. Without one, 151 is not
    // a family type, so it goes on unchanged to the calls below.
    if (n_ruler_type == kGenRulerVolumeRequest)
    {
        UMeasImgInterface* p_img = GenImgInterface();
        if (p_img != nullptr && p_img->IsVolumeImgOn())
        {
            return CreateControllerForMeas(visited, p_parent, p_op, n_channel, b_root, kGenRulerVolume, e_method,
                                           n_group_id, p_strategy);
        }
    }
    if (GenContains(kGenMenuInputRulerTypes, n_resolved))
    {
        // The cast gives null for an operation of another class, and the callee answers that with
        // null.
        return CreateMeasMenuInputController(p_parent, n_group_id, dynamic_cast<UMeasOpDef*>(p_op), n_resolved,
                                             static_cast<int16_t>(n_channel), nullptr, p_strategy, b_root, e_method);
    }
    return CreateControllerForMeas(visited, p_parent, p_op, n_channel, b_root, n_resolved, e_method, n_group_id,
                                   p_strategy);
}

bool UMeasControllerGenerator::Visit(VisitedSet& visited, int32_t n_op_id)
{
    // False has two causes, an operation met before and a tree that has reached the size limit;
    // callers treat them alike and leave the operation out. This is what ends the recursion when
    // definitions refer back to each other.
    if (static_cast<int32_t>(visited.size()) >= s_nMaxOps || visited.count(n_op_id) != 0)
        return false;
    visited.insert(n_op_id);
    return true;
}

UStepController* UMeasControllerGenerator::CreateControllerForMeas(VisitedSet& visited, UObject* p_parent,
                                                                   UBaseMeasOpDef* p_op, int32_t n_channel,
                                                                   bool b_root, int16_t n_ruler_type,
                                                                   CALCITEMMEASMETHOD e_method, int32_t n_group_id,
                                                                   UDataStrategyBase* p_strategy)
{
    // A null operation or one that does not fit the image types of the view mask is turned away
    // before it is marked as visited.
    if (p_op == nullptr ||
        !UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, static_cast<int>(m_nImgTypeMask), true))
    {
        return nullptr;
    }
    const int32_t n_op_id = p_op->GetNodeId();
    // Marked before anything is created, so an operation whose creation fails below is not tried
    // again in this tree.
    if (!Visit(visited, n_op_id))
        return nullptr;
    const char* sz_help = GetMeasOpHelpInfo(p_op);
    UStepController* p_cur_controller = CreateStepController(p_parent, n_group_id, n_op_id, sz_help,
                                                             static_cast<int16_t>(n_channel), nullptr, p_strategy,
                                                             b_root, e_method);
    if (p_cur_controller == nullptr)
        return nullptr;
    // Both the class and the controller's own answer must say that it measures, because
    // SetRulerController is called through this pointer.
    auto* p_meas = dynamic_cast<UMeasStepController*>(p_cur_controller);
    if (!p_cur_controller->IsMeasController() || p_meas == nullptr)
    {
        // A ruler has nowhere to go in another kind of controller.
        ZUF_ASSERT(p_cur_controller && p_cur_controller->IsMeasController());
        // Nothing else has been given the controller as a sub step yet, so this function frees it.
        delete p_cur_controller;
        return nullptr;
    }

    const int32_t n_ruler_id = UMeasSequenceIdGenerator::mNextId++;
    OutputList outputs;
    // Only a root step hands over its parent. A sub step passes null, which makes the callee list
    // the operation's own meanings instead of a run of successive items.
    const int32_t n_count = PrepareOutputItemsByMenu(b_root ? p_parent : nullptr, p_op, n_ruler_type, outputs);
    // A negative count means that the meanings did not fit the list; the step is given up before a
    // ruler exists, so only the step has to be freed.
    if (n_count < 0)
    {
        delete p_cur_controller;
        return nullptr;
    }
    const int32_t n_type = p_op->GetOpType();
    // A pseudo measuring item takes its heart-rate cycle from the operation it stands for, so the
    // context's id is used for the lookup in place of its own.
    const bool b_pseudo_item = (n_type & kGenOpTypePseudo) != 0 && (n_type & kGenOpTypeMeasuringItem) != 0;
    const int32_t n_hr_cycle = UMeasParamMng::GetInstance()->GetHRCycle(b_pseudo_item ? p_op->GetContextId()
                                                                                       : n_op_id);
    const auto n_short_channel = static_cast<int16_t>(n_channel);
    const auto e_ruler = static_cast<RULER_TYPE>(n_ruler_type);
    URulerController* p_ruler = nullptr;
    // Tested before the automatic start, so this ruler type gets its own class in either case; its
    // constructor takes no heart-rate cycle.
    if (n_ruler_type == kGenRulerKeenFLC)
    {
        p_ruler = new UKeenFLCRulerController(p_cur_controller, n_ruler_id, n_short_channel, e_ruler, n_count,
                                              outputs);
    }
    else if (IsAutoStart(p_cur_controller))
    {
        p_ruler = new UAutoStartRulerController(p_cur_controller, n_ruler_id, n_short_channel, e_ruler, n_count,
                                                outputs, n_hr_cycle);
    }
    else
    {
        p_ruler = new URulerController(p_cur_controller, n_ruler_id, n_short_channel, e_ruler, n_count, outputs,
                                       n_hr_cycle);
    }
    // The ruler was created with the step as its parent, and this call makes it the ruler the step
    // works with.
    p_meas->SetRulerController(p_ruler);
    return p_cur_controller;
}

UStepController* UMeasControllerGenerator::CreateControllerForCompOp(VisitedSet& visited, UObject* p_parent,
                                                                     int32_t n_pass_on, UMeasCompositeOpDef* p_op,
                                                                     int32_t n_channel, bool b_root,
                                                                     CALCITEMMEASMETHOD e_method, int32_t n_group_id,
                                                                     UDataStrategyBase* p_strategy)
{
    if (p_op == nullptr)
        return nullptr;
    const int32_t n_op_id = p_op->GetNodeId();
    // Marking the composite before its sub operations are walked keeps one that contains itself,
    // directly or further down, from recursing without end.
    if (!Visit(visited, n_op_id))
        return nullptr;
    UStepController* p_made = CreateStepController(p_parent, n_group_id, n_op_id, p_op->GetCaption(),
                                                   static_cast<int16_t>(n_channel), nullptr, p_strategy, b_root,
                                                   e_method);
    if (p_made == nullptr)
        return nullptr;
    // The cast result may be null, which is why the failure branch deletes through p_made.
    auto* p_controller = dynamic_cast<UCalcStepController*>(p_made);
    if (p_controller == nullptr || !p_controller->IsCalcController())
    {
        // Sub controllers have nowhere to go in another kind of controller.
        ZUF_ASSERT(p_controller && p_controller->IsCalcController());
        delete p_made;
        return nullptr;
    }

    const bool b_keep_empty = (p_op->GetOpType() & kGenOpTypeKeepsEmptySubs) != 0;
    const auto n_short_channel = static_cast<int16_t>(n_channel);

    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        UBaseMeasOpDef* p_sub = it.Current();
        // A sub operation that does not fit the current view is left out, and the rest of the
        // composite is still built.
        if (p_sub == nullptr ||
            !UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_sub, static_cast<int>(m_nImgTypeMask), false))
        {
            continue;
        }
        const int32_t n_sub_id = p_sub->GetNodeId();
        // The preset's follicle-volume method leaves out the distances a
        // follicle calculation does not use.
        if (!UMeasUtility::CanDoSubController(n_op_id, n_sub_id))
            continue;
        const int32_t n_sub_type = p_sub->GetOpType();
        UStepController* p_sub_controller = nullptr;
        // As for the root operation, the measure bit goes before the composite bits.
        if ((n_sub_type & kGenOpTypeMeasure) != 0)
        {
            // Sub operations use the ruler type of their definition; the type requested for the
            // root does not reach them.
            const auto n_ruler = static_cast<int16_t>(UMeasUtility::GetRulerTypeFromOp(n_sub_id));
            if (GenContains(kGenMenuInputRulerTypes, n_ruler))
            {
                // Typed-in values do not pass through Visit, so they neither use up the limit on
                // operations nor are dropped as repeats.
                p_sub_controller =
                    CreateMeasMenuInputController(p_controller, n_group_id, dynamic_cast<UMeasOpDef*>(p_sub), n_ruler,
                                                  n_short_channel, nullptr, p_strategy, false, e_method);
            }
            else
            {
                p_sub_controller = CreateControllerForMeas(visited, p_controller, p_sub, n_channel, false, n_ruler,
                                                           e_method, n_group_id, p_strategy);
            }
        }
        else if ((n_sub_type & kGenOpTypeComposite) != 0)
        {
            // The recursion keeps the group id and the visited set, and passes false for the root
            // flag.
            p_sub_controller =
                CreateControllerForCompOp(visited, p_controller, n_pass_on, static_cast<UMeasCompositeOpDef*>(p_sub),
                                          n_channel, false, e_method, n_group_id, p_strategy);
        }
        // One sub operation that cannot be built does not stop the others.
        if (p_sub_controller == nullptr)
            continue;
        // A sub controller without children is freed here, unless the composite's 0x08 bit asks
        // for it to be kept.
        if (p_sub_controller->HasChildren() || b_keep_empty)
            p_controller->AddSubMeasController(p_sub_controller);
        else
            delete p_sub_controller;
    }
    // Checked once the subs are in: a composite left empty removes itself and answers null, so a
    // parent composite in turn sees nothing to add. Emptiness thus travels up from the leaves.
    if (!p_controller->HasChildren())
    {
        delete p_controller;
        return nullptr;
    }
    return p_controller;
}

UStepController* UMeasControllerGenerator::CreateRegisteredController(CreatorKind e_kind,
                                                                      const UStepControllerCreateArgs& args,
                                                                      bool& b_decided)
{
    // Reset on each call. The caller stops its search on this flag and not on the returned
    // pointer.
    b_decided = false;
    const GenCreator& creator = GenCreators()[static_cast<size_t>(e_kind)];
    if (creator.create == nullptr)
        return nullptr;
    // A registered test fully replaces the built-in one; the two are not combined.
    const bool b_holds = creator.test != nullptr ? creator.test(args.nMeasId) : GenBuiltInTest(e_kind, args.nMeasId);
    if (!b_holds)
        return nullptr;
    // Set before the creator runs, so a creator that answers null still ends the search and no
    // later row steps in.
    b_decided = true;
    return creator.create(args);
}

UStepController* UMeasControllerGenerator::CreateStepController(UObject* p_parent, int32_t n_group_id,
                                                                int32_t n_item_id, const char* sz_help,
                                                                int16_t n_channel, UDataStrategyBase* p_candidate,
                                                                UDataStrategyBase* p_save, bool b_root,
                                                                CALCITEMMEASMETHOD e_method)
{
    UStepControllerCreateArgs args;
    args.pParent = p_parent;
    args.nGroupId = n_group_id;
    args.nMeasId = n_item_id;
    args.szHelpText = sz_help;
    args.nChannel = n_channel;
    args.pCandidateStrategy = p_candidate;
    args.pSaveStrategy = p_save;
    args.bRoot = b_root;
    args.eMethod = e_method;

    UStepController* p_controller = nullptr;
    bool b_decided = false;
    // Walks the table until a row claims the operation. A registered row with no creator or a
    // failed test leaves b_decided false, and the walk goes on.
    for (const GenRow& row : kGenRows)
    {
        if (row.bRegistered)
        {
            p_controller = CreateRegisteredController(row.eKind, args, b_decided);
        }
        else if (row.test(n_item_id))
        {
            b_decided = true;
            p_controller = row.create(args);
        }
        if (b_decided)
            break;
    }
    if (!b_decided)
        p_controller = GenUnknown(args);
    // Whichever row made the controller, its data handler is set here, so a creator need not do
    // it; null is passed on as it is.
    if (p_controller != nullptr)
        SetDataHandler(p_controller);
    return p_controller;
}

UStepController* UMeasControllerGenerator::CreateMeasMenuInputController(UObject* p_parent, int32_t n_group_id,
                                                                         UMeasOpDef* p_op, int32_t n_ruler_type,
                                                                         int16_t n_channel,
                                                                         UDataStrategyBase* p_candidate,
                                                                         UDataStrategyBase* p_save, bool b_root,
                                                                         CALCITEMMEASMETHOD e_method)
{
    // Callers pass the result of a dynamic_cast, so null here stands for an operation of another
    // class.
    if (p_op == nullptr)
        return nullptr;
    UStepControllerCreateArgs args;
    args.pParent = p_parent;
    args.nGroupId = n_group_id;
    args.nMeasId = p_op->GetNodeId();
    args.szHelpText = p_op->GetCaption();
    args.nChannel = n_channel;
    // The candidate strategy is not handed on: the values are typed in.
    args.pCandidateStrategy = nullptr;
    args.pSaveStrategy = p_save;
    args.bRoot = b_root;
    args.eMethod = e_method;
    static_cast<void>(p_candidate);

    UStepController* p_controller = nullptr;
    switch (n_ruler_type)
    {
    case 25:
        p_controller = GenMake<UHRInputController>(args);
        break;
    case 88:
        p_controller = GenMake<UECGHRController>(args);
        break;
    case 28:
        // The pressure is typed in for the whole exam, not for one image.
        args.nChannel = 0;
        p_controller = GenMake<URAPInputController>(args);
        break;
    case 89:
        p_controller = GenMake<USPInputController>(args);
        break;
    case 99:
        p_controller = GenMake<UAlsVelInputController>(args);
        break;
    case 160:
        p_controller = GenMake<UPwChecklistVeinInputController>(args);
        break;
    case 161:
        p_controller = GenMake<UPwChecklistAneurysmInputController>(args);
        break;
    case 162:
        p_controller = GenMake<UPwChecklistFluidInputController>(args);
        break;
    default:
        // Types 22, 23, 26 and 27 are listed as typed in and are sent here too, but they have no
        // case of their own and give no controller.
        return nullptr;
    }
    // This function does not go through CreateStepController, so it has to set the handler itself.
    SetDataHandler(p_controller);
    return p_controller;
}

UStepController* UMeasControllerGenerator::CreateFrmController(UObject* p_parent, UFrmControllerData* p_data)
{
    // The id is drawn before the null test, so a refused call uses one up as well.
    const int32_t n_group_id = UMeasSequenceIdGenerator::mNextId++;
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data != nullptr);
        return nullptr;
    }
    auto* p_controller = new UFrmController(p_parent, n_group_id, *p_data);
    UMeasControllerDataHandler* p_handler = nullptr;
    // The handler follows the type stored in the data, whereas SetDataHandler derives it from the
    // measurement id.
    switch (p_data->m_nDataHandleType)
    {
    case MEAS_DATA_HANDLER_HIP:
        p_handler = new UHIPMeasControllerDataHandler();
        break;
    case MEAS_DATA_HANDLER_OB:
        p_handler = new UOBMeasControllerDataHandler();
        break;
    default:
        p_handler = new UMeasControllerDataHandler();
        break;
    }
    p_controller->SetDataHandler(p_handler);
    return p_controller;
}

void UMeasControllerGenerator::SetDataHandler(UBaseMeasController* p_controller)
{
    // The controller reports a handler it holds already and frees the old.
    p_controller->SetDataHandler(UDataCalcHandlerGenerator().CreateDataHandler(p_controller->GetMeasId()));
}

bool UMeasControllerGenerator::IsAutoStart(UStepController* p_controller)
{
    // When the layer answers 0, each ruler that reaches this test starts by itself, whatever its
    // place in the tree.
    if (GenAsk(s_nLayerId, s_nMsgStartFlag) == 0)
        return true;
    UObjectData* p_cur = p_controller;
    // Climbs from the step towards the study and answers yes as soon as something follows on the
    // way. If a study holds A, and A holds B and C, then B has a later sibling and starts
    // automatically. C is the last, and A stands directly below the study, so C does not.
    while (p_cur != nullptr)
    {
        UObjectData* p_parent = p_cur->Parent();
        if (p_parent == nullptr)
            return false;
        const char* sz_class = p_parent->GetClassName();
        // The study ends the climb before the siblings of its direct child are looked at, so
        // further operations of the study do not count as followers.
        if (sz_class != nullptr && Strcmpi(sz_class, kGenStudyClass) == 0)
            return false;
        if (!p_cur->IsLastSibling())
            return true;
        p_cur = p_parent;
    }
    return false;
}

bool UMeasControllerGenerator::ItemInMutex(UMeasResult::VALUE_MEANING e_meaning)
{
    return std::find(std::begin(mutex), std::end(mutex), e_meaning) != std::end(mutex);
}

const char* UMeasControllerGenerator::GetMeasOpHelpInfo(UBaseMeasOpDef* p_op)
{
    const char* sz_caption = p_op->GetCaption();
    const int32_t n_id = p_op->GetNodeId();
    // Only a measuring item with ruler 97 can get another text; for the rest the caption is the
    // help.
    if ((p_op->GetOpType() & kGenOpTypeMeasuringItem) == 0 || p_op->GetRulerType() != kGenRulerVolFlow)
        return sz_caption;
    const UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator();
    if (p_ids == nullptr)
        return sz_caption;
    // User-defined measure ops share one id range with the other custom
    // definitions, and the generator answers the lowest name space of it.
    const UMeasIdGenerator::IdNameSpace e_space = p_ids->GetNameSpaceFromId(n_id);
    // Either custom name space is accepted because of the shared range; an operation from any
    // other space keeps its caption.
    if (e_space != UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP && e_space != UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM)
        return sz_caption;
    UMeasPresetInfoAccessor* p_preset = GenPreset();
    const int32_t n_method = p_preset != nullptr ? p_preset->GetVolFlowMethod() : 0;
    // Method 2 looks for meaning 54 and any other value for 44, including the 0 that stands in
    // when there is no preset accessor.
    const int32_t n_wanted = n_method == kGenVolFlowMethodMean ? kGenMeaningVMean : kGenMeaningTAMax;
    UMeasOpDef::OpResult result(p_op, true);
    while (result.Next())
    {
        // A result of the wanted meaning but without a target is passed over, and if none remains
        // the caption below is used.
        if (result.CurrentType() == n_wanted && result.CurrTarget() != nullptr)
            return result.CurrTarget()->GetCaption();
    }
    return sz_caption;
}

// Fills the list in definition order, with exceptions for a spectrum ruler. If the definition
// holds 42 and 43, both displayed, and 45, such a ruler gets 42, skips 43, adds 69 and leaves out
// 45, so the count is 2. The result is the count, or -1 when the meanings do not fit.
int32_t UMeasControllerGenerator::PrepareOutputItems(UBaseMeasOpDef* p_op, int16_t n_ruler_type, OutputList& outputs)
{
    GenOutputs list(outputs, s_nMaxOutputs);
    const bool b_spectrum = n_ruler_type == kGenRulerSpectrum;
    bool b_mutex_taken = false;
    bool b_taken41 = false;
    bool b_seen69 = false;
    bool b_has45 = false;
    int32_t n_id45 = 0;

    UMeasOpDef::OpResult result(p_op, false);
    while (result.Next())
    {
        const int32_t n_meaning = result.CurrentType();
        const int32_t n_item = result.CurrTarget() != nullptr ? result.CurrTarget()->GetNodeId() : 0;
        // For other rulers these four meanings are ordinary ones and are all listed.
        if (b_spectrum && ItemInMutex(static_cast<Meaning>(n_meaning)))
        {
            // A result that is not displayed does not use up the choice, so the first displayed
            // one of the group wins.
            if (b_mutex_taken || !result.CurrentIsDispaly())
                continue;
            list.Append(n_meaning, n_item);
            b_mutex_taken = true;
            b_taken41 = n_meaning == kGenMeaningTaken41;
        }
        else if (n_meaning == kGenMeaningDeferred)
        {
            // Held back because its place depends on whether 41 was chosen, which is certain only
            // after the loop.
            b_has45 = true;
            n_id45 = n_item;
        }
        else
        {
            list.Append(n_meaning, n_item);
        }
        if (n_meaning == kGenMeaningAngle)
            b_seen69 = true;
    }

    if (b_spectrum)
    {
        if (!b_mutex_taken)
        {
            // With no displayed member of the group a spectrum ruler falls back to 41, listed with
            // item id 0, and this also lets the deferred 45 in.
            list.Append(kGenMeaningTaken41, 0);
            b_taken41 = true;
        }
        // A spectrum ruler needs the angle in its list in any case, so it is added unless the
        // definition named it.
        if (!b_seen69)
            list.Append(kGenMeaningAngle, 0);
    }
    else if (p_op->HasParameter(kGenParamAngle) && p_op->getParameter(kGenParamAngle) != 0 && !b_seen69)
    {
        // Other rulers get the angle only when parameter 13 exists, is not zero and the definition
        // has not listed it already.
        list.Append(kGenMeaningAngle, 0);
    }
    // A spectrum ruler lists 45 only along with 41; other rulers list it whenever the definition
    // has it, behind the rest.
    if (b_has45 && !(b_spectrum && !b_taken41))
        list.Append(kGenMeaningDeferred, n_id45);

    // A pseudo operation also takes over the meanings of its context: an entry for the same item
    // gets the context's meaning, and a meaning not yet listed is appended. This runs last because
    // it needs the finished list to compare with.
    if ((p_op->GetOpType() & kGenOpTypePseudo) != 0 && !b_spectrum)
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_op);
        UBaseMeasOpDef* p_context = p_pseudo != nullptr ? p_pseudo->GetContext() : nullptr;
        if (p_context != nullptr)
        {
            UMeasOpDef::OpResult context_result(p_context, false);
            while (context_result.Next())
            {
                const int32_t n_meaning = context_result.CurrentType();
                const int32_t n_item =
                    context_result.CurrTarget() != nullptr ? context_result.CurrTarget()->GetNodeId() : 0;
                // Appended with item id 0, so the entry stands for a meaning and not for the
                // context's item.
                if (!list.Merge(n_meaning, n_item))
                    list.Append(n_meaning, 0);
            }
        }
    }
    if (list.Overflow())
    {
        // The ruler could not be told every meaning; no controller is
        // better than one that silently drops results.
        ZUF_ASSERT_MSG(!list.Overflow(), "more result meanings than a ruler takes");
        return -1;
    }
    return list.Count();
}

int32_t UMeasControllerGenerator::PrepareOutputItemsByMenu(UObject* p_parent, UBaseMeasOpDef* p_op,
                                                           int16_t n_ruler_type, OutputList& outputs)
{
    // A null parent, as passed for sub steps, casts to null and leads to the general list below.
    const auto* p_study = dynamic_cast<const UMeasControlBaseElement*>(p_parent);
    const int32_t n_op_id = p_op->GetNodeId();
    // The successive list applies only below a study with a valid id, for a left-ventricle
    // operation and with ruler 125 or 126. Unlike the climb in IsAutoStart, the class name is
    // compared with regard to case.
    if (p_study == nullptr || p_study->GetClassName() == nullptr ||
        std::strcmp(p_study->GetClassName(), kGenStudyClass) != 0 || p_study->GetMeasId() <= 0 ||
        !UMeasDefFacade::IsLVOp(n_op_id) || (n_ruler_type != kGenRulerLVFirst && n_ruler_type != kGenRulerLVSecond))
    {
        return PrepareOutputItems(p_op, n_ruler_type, outputs);
    }
    // The study's sub operations are those of its definition.
    std::vector<int32_t> vec_study_ops;
    // If the definition is not found or not composite, the list of study operations stays empty
    // and the search below works with that.
    if (auto* p_def = dynamic_cast<UMeasCompositeOpDef*>(
            UMeasDefManagerEx::GetInstance()->GetOpItemById(p_study->GetMeasId())))
    {
        UMeasCompositeOpDef::SubOpIterator it(p_def);
        while (it.Next())
        {
            if (it.Current() != nullptr)
                vec_study_ops.push_back(it.Current()->GetNodeId());
        }
    }
    std::vector<int32_t> vec_ops;
    std::vector<int32_t> vec_results;
    UMeasDefFacade::GetLVSuccessiveId(n_op_id, vec_study_ops, vec_ops, vec_results);
    GenOutputs list(outputs, s_nMaxOutputs);
    const auto n_found = static_cast<int32_t>(vec_ops.size());
    if (n_found > 1)
    {
        // The list names five successive items; a longer run gets five.
        const int32_t n_take = std::min<int32_t>(n_found, static_cast<int32_t>(std::size(kGenLVMeanings)));
        // A run of three items gives the meanings 0, 1, 2 and the count 3; a run of five gives 0,
        // 1, 2, 3, 87. One ruler can so deliver the values of several items in turn.
        for (int32_t k = 0; k < n_take; ++k)
            list.Append(kGenLVMeanings[k], 0);
        return list.Count();
    }
    // With one item or none in the run, the ruler measures just the first meaning, 0.
    list.Append(kGenLVMeanings[0], 0);
    return list.Count();
}
