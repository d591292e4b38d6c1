/*
 * Answers questions about operations by joining their definitions with live state: the views on
 * screen, the user's last ruler choice, the follicle volume method and the running controller.
 * Live state is fetched by synchronous messages or from singletons at each call, so the same id
 * can give another answer later. The ruler lookup feeds the result window type, and the ruler list
 * feeds the caption list. The follicle rules rest on the unique names of operations rather than on
 * their ids.
 */
#include "UMeasUtility.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UFindUnFinishedControllerFunctor.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudyDBService.h"
#include "UMeasViewParser.h"
#include "UObject.h"
#include "UOpItem2RulerPersist.h"
#include "URulerInfo.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UStepController.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// Parameter of an operation that names its preferred ruler in a family.
constexpr int32_t PREFERRED_RULER_PARAM = 10;
constexpr int THREE_POINT_ANGLE_RULER = 141;
// Ask the measurement layer for the view mask of the shown images.
constexpr int MSG_LAYER_VIEW_MASK = 26132;
constexpr int MEAS_LAYER_ID = 2469;
// The measurement manager walks the whole control tree with a visitor.
constexpr int MEAS_MANAGER_ID = 2471;
constexpr int MSG_TRAVEL_ALL = 26157;

struct FuncKey
{
    int nMeasId;
    int nFuncId;
};

// Searched from the front by measurement id, so the order of the entries does not matter as long
// as each id occurs once.
constexpr FuncKey kFuncKeys[] = {
    {110552, 1000838}, {110554, 1000839}, {110556, 1000840}, {110561, 1000841}, {110560, 1000842},
    {110555, 1000843}, {110566, 1000844}, {110564, 1000845}, {100040, 1000846}, {100210, 1001279},
    {100035, 1000847}, {112422, 1000848}, {100010, 1000796}, {113993, 1000797}, {113994, 1000798},
    {100001, 1000808}, {100064, 1000810}, {100066, 1000811}, {100011, 1000812}, {100067, 1000809},
};

// Follicle volume items, whose calculation the method may make needless.
bool IsFollicleVolItem(int n_item_id)
{
    // Two blocks of 16 ids, both ends included: 112752 belongs to the first, 112753 does not.
    return (n_item_id >= 112737 && n_item_id <= 112752) || (n_item_id >= 113416 && n_item_id <= 113431);
}

// Without an accessor the method is 0, which neither follicle rule below handles, so nothing is
// left out.
int FollicleVolMethod()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetFollicleVolMethod() : 0;
}

// The first ruler of the family that the views support, or the given one.
RULER_TYPE FirstSupported(const std::vector<RULER_TYPE>& vec_rulers, int n_views, RULER_TYPE e_default)
{
    auto it = std::find_if(vec_rulers.begin(), vec_rulers.end(), [n_views](RULER_TYPE e_ruler) {
        return UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_views);
    });
    return it != vec_rulers.end() ? *it : e_default;
}
} // namespace

int UMeasUtility::CurrentViewMask()
{
    UObject sender;
    return static_cast<int>(sender.SendSyncMessage(MEAS_LAYER_ID, MSG_LAYER_VIEW_MASK, 0, 0));
}

// Picks a ruler in stages: a concrete type is final, an abstract one starts from the preferred
// ruler, then the user's choice may replace it, then family membership and the current views may
// correct it.
RULER_TYPE UMeasUtility::GetRulerTypeFromOp(int n_op_id)
{
    const RULER_TYPE e_none = static_cast<RULER_TYPE>(s_nNoRuler);
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
        return e_none;
    const int n_type = p_op->GetRulerType();
    // A concrete ruler is returned as defined, without asking whether the current views support
    // it.
    if (!URulerLib::IsAbstractRulerType(n_type))
        return static_cast<RULER_TYPE>(n_type);

    int n_ruler = UMeasDefFacade::IsPelvicRvaOrAraOp(n_op_id) ? THREE_POINT_ANGLE_RULER
                                                              : p_op->getParameter(PREFERRED_RULER_PARAM);
    const bool b_can_select = p_op->GetCanSelectMeasMethod();
    // In families 128 and 144 the user's choice is not asked for, so the preferred ruler stands,
    // except for the directional ratio operations.
    const bool b_fixed_family = n_type == 128 || n_type == 144;
    if (b_can_select && (!b_fixed_family || UMeasDefFacade::IsSWEIDirectionalRatioOp(n_op_id)))
    {
        // The ruler the user chose last for this operation, if any.
        UOpItem2RulerPersist chosen(p_op->IsPseudoOp() ? p_op->GetContextId() : p_op->GetNodeId(), -1);
        UObject sender;
        // The address of the local record travels in the message and the answer is written into
        // it. This relies on the send being synchronous, as the record ends with this block. If
        // nobody answers, the ruler stays -1 and the preferred one is kept.
        sender.SendSyncMessage(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_ASK_OP_RULER, 0,
                               static_cast<long long>(reinterpret_cast<std::intptr_t>(&chosen)));
        if (chosen.m_Data.nRuler != -1)
            n_ruler = chosen.m_Data.nRuler;
    }
    // Without a choice of method the ruler goes out as it is, with neither the family nor the view
    // check below.
    if (!b_can_select)
        return static_cast<RULER_TYPE>(n_ruler);

    const std::vector<RULER_TYPE> ruler_list = URulerLib::GetConerectListOfAbstract(n_type);
    // A preferred or chosen ruler outside the family, -1 included, gives way to the first family
    // member. With an empty family it stays as it was.
    if (!URulerLib::IsSubRulerOfAbstractRuler(n_ruler, n_type))
    {
        ZUF_ASSERT(ruler_list.size() > 0);
        if (!ruler_list.empty())
            n_ruler = ruler_list.front();
    }
    // Only a ruler the views do not support is exchanged, for the first family member they do
    // support. If there is none, the unsupported ruler is kept, so the caller still gets a ruler.
    if (n_ruler != -1)
    {
        const int n_views = CurrentViewMask();
        if (!UMeasViewParser::IsRulerSupportedByViews(static_cast<RULER_TYPE>(n_ruler), n_views))
            n_ruler = FirstSupported(ruler_list, n_views, static_cast<RULER_TYPE>(n_ruler));
    }
    return static_cast<RULER_TYPE>(n_ruler);
}

int UMeasUtility::GetResultWindowType(int n_op_id)
{
    // This test precedes the ruler lookup, so 12 wins whatever ruler the operation has.
    if (UMeasDefFacade::IsElasSupportExportOp(n_op_id))
        return 12;
    return GetResultWindowTypeByRuler(GetRulerTypeFromOp(n_op_id));
}

// Ruler 60 gives 9, ruler 143 gives 11, and all rulers not named here give 16, among them the 255
// that stands for no ruler.
int UMeasUtility::GetResultWindowTypeByRuler(RULER_TYPE e_ruler)
{
    const int n_ruler = e_ruler;
    if (n_ruler >= 58 && n_ruler <= 61)
        return 9;
    if (n_ruler == 62)
        return 10;
    if (n_ruler == 103 || n_ruler == 104 || n_ruler == 143 || n_ruler == 149)
        return 11;
    return 16;
}

int UMeasUtility::GetFuncIdFromMeasId(int n_meas_id)
{
    auto it = std::find_if(std::begin(kFuncKeys), std::end(kFuncKeys),
                           [n_meas_id](const FuncKey& key) { return key.nMeasId == n_meas_id; });
    return it != std::end(kFuncKeys) ? it->nFuncId : -1;
}

std::string UMeasUtility::GetMeasOpUniqueName(int n_op_id)
{
    if (n_op_id < 0)
        return std::string();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_manager->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return std::string();
    std::string str_name;
    // A pseudo operation is named by its context id, so it shares the unique name of the operation
    // it stands for there.
    p_manager->GetUniqueNameById(str_name, p_op->IsPseudoOp() ? p_op->GetContextId() : n_op_id);
    return str_name;
}

// Kinds 1, 2 and 3 select the suffixes .L, .W and .H. An unknown operation has an empty name and
// fails the prefix test.
bool UMeasUtility::IsFollicle3Dist(int n_op_id, int n_kind)
{
    static const char* const s_aSuffix[] = {".L", ".W", ".H"};
    if (n_kind < 1 || n_kind > 3)
        return false;
    const std::string str_name = GetMeasOpUniqueName(n_op_id);
    static const std::string s_strPrefix = "MOPID.GYN.Follicle";
    if (str_name.compare(0, s_strPrefix.size(), s_strPrefix) != 0)
        return false;
    // The first occurrence of the suffix must end the name.
    const std::string str_suffix = s_aSuffix[n_kind - 1];
    // For kind 3, MOPID.GYN.Follicle1.H has .H at 19, and 19 + 2 equals its length of 21, so it
    // matches. MOPID.GYN.Follicle.H1.H is refused, because its first .H is at 18 and 20 is not 23.
    const size_t n_pos = str_name.find(str_suffix);
    return n_pos != std::string::npos && n_pos + str_suffix.size() == str_name.size();
}

// Under method 1 only the .L distance is measured, under method 2 everything but .H, and under
// other methods all sub operations. Operations other than follicle calculations are not
// restricted.
bool UMeasUtility::CanDoSubController(int n_op_id, int n_sub_op_id)
{
    if (!UMeasDefFacade::IsFollicleCalcOp(n_op_id))
        return true;
    const int n_method = FollicleVolMethod();
    if (n_method == 1 && !IsFollicle3Dist(n_sub_op_id, 1))
        return false;
    if (n_method == 2 && IsFollicle3Dist(n_sub_op_id, 3))
        return false;
    return true;
}

bool UMeasUtility::IsNotNeedCalc(int n_op_id, int n_item_id)
{
    if (!IsFollicleVolItem(n_item_id) || n_op_id <= 0 || UMeasDefFacade::IsFollicleCalcOp(n_op_id))
        return false;
    // Mirrors CanDoSubController: what a method does not measure needs no calculation. The two
    // must change together. Under method 1 an operation whose name is not found also counts as
    // needless, since it is not an .L distance.
    switch (FollicleVolMethod())
    {
    case 2: return IsFollicle3Dist(n_op_id, 3);
    case 1: return !IsFollicle3Dist(n_op_id, 1);
    default: return false;
    }
}

bool UMeasUtility::HaveToCreateShadowController()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr && p_img->IsContrastOn();
}

int UMeasUtility::GetDefaultItem(const UMeasCompositeOpDef* p_op)
{
    if (p_op == nullptr || !p_op->HasDefault())
        return -1;
    // Reading the default does not change the composite.
    UBaseMeasOpDef* p_default = const_cast<UMeasCompositeOpDef*>(p_op)->GetDefault();
    return p_default != nullptr ? p_default->GetNodeId() : -1;
}

std::vector<RULER_TYPE> UMeasUtility::GetRulerList(const UBaseMeasOpDef* p_op)
{
    std::vector<RULER_TYPE> vec_rulers;
    if (p_op == nullptr)
        return vec_rulers;
    const int n_type = p_op->GetRulerType();
    // A list of one holds the declared type, which may still be abstract when the user has no
    // choice. GetRulerTypeFromOp is what resolves it to a concrete ruler.
    if (!URulerLib::IsAbstractRulerType(n_type) || !p_op->GetCanSelectMeasMethod())
    {
        vec_rulers.push_back(static_cast<RULER_TYPE>(n_type));
        return vec_rulers;
    }
    const int n_views = CurrentViewMask();
    for (RULER_TYPE e_ruler : URulerLib::GetConerectListOfAbstract(n_type))
    {
        if (UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_views))
            vec_rulers.push_back(e_ruler);
    }
    // Empty when the views support no ruler of the family; there is no fallback as in
    // GetRulerTypeFromOp.
    return vec_rulers;
}

UStepController* UMeasUtility::GetCurrUnFinishedController()
{
    UFindUnFinishedControllerFunctor functor;
    UObject sender(nullptr, 0);
    // The visitor is converted to its base before its address becomes a number, because the
    // address of the base part can differ from that of the whole object. The functor is local, so
    // the walk has to finish within this call.
    sender.SendSyncMessage(MEAS_MANAGER_ID, MSG_TRAVEL_ALL, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(static_cast<UTravelFunctor*>(&functor))));
    UStepController* p_controller = functor.GetCurrStepController();
    // A controller that has completed its measurement counts as none.
    if (p_controller == nullptr || p_controller->IsCompleted())
        return nullptr;
    return p_controller;
}

UBaseMeasOpDef* UMeasUtility::GetCurrUnFinishedOp()
{
    const UStepController* p_controller = GetCurrUnFinishedController();
    if (p_controller == nullptr)
        return nullptr;
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(p_controller->GetMeasId());
}

bool UMeasUtility::GetStepControllerRulerList(UStepController* p_controller, std::vector<std::string>& captions,
                                              int& n_index)
{
    if (p_controller == nullptr)
        return false;
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(p_controller->GetMeasId());
    if (p_op == nullptr)
        return false;
    const std::vector<RULER_TYPE> vec_rulers = GetRulerList(p_op);
    const std::vector<URulerProperty>& properties = URulerLib::GetAllRulerProperties();
    // Each ruler adds exactly one caption, an empty one if need be, so that captions and rulers
    // keep the same order.
    for (RULER_TYPE e_ruler : vec_rulers)
    {
        // A ruler the library does not list has no caption.
        auto it = std::find_if(properties.begin(), properties.end(),
                               [e_ruler](const URulerProperty& p) { return p.GetRulerType() == e_ruler; });
        const char* sz_caption = it != properties.end() ? it->GetCaption() : nullptr;
        const char* sz_text = sz_caption != nullptr ? NLSTranslate(const_cast<char*>(sz_caption)) : nullptr;
        captions.emplace_back(sz_text != nullptr ? sz_text : "");
    }
    URulerInfo info;
    p_controller->GetRulerInfo(info);
    // The position counts within the ruler list, not within captions, which is appended to and not
    // cleared. If captions already held two entries, ruler 1 would have its caption at 3, so
    // callers that use n_index should pass an empty vector.
    for (std::size_t i = 0; i < vec_rulers.size(); ++i)
    {
        if (vec_rulers[i] == info.m_eRulerType)
            n_index = static_cast<int>(i);
    }
    return true;
}

bool UMeasUtility::GetCurrUnFinishedControllerRulerList(std::vector<std::string>& captions)
{
    UStepController* p_controller = GetCurrUnFinishedController();
    if (p_controller == nullptr)
        return false;
    // The position is needed only for the call and is dropped.
    int n_index = 0;
    return GetStepControllerRulerList(p_controller, captions, n_index);
}
