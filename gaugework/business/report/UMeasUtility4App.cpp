#include "UMeasUtility4App.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UExamModeProvider.h"
#include "UFindNonCurrentControllerFunctor.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UObject.h"
#include "UReportTemplate.h"
#include "UStepController.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
std::string Translated(const char* sz_key)
{
    // The translation only reads its key.
    return NLSTranslate(const_cast<char*>(sz_key));
}

constexpr int32_t kLastMethod = 10;
constexpr int32_t kMinPrintable = -99999999;
constexpr int32_t kMaxPrintable = 999999999;

constexpr int32_t kPresetServiceId = 2478;
constexpr int32_t kMsgTemplateById = 26398;
constexpr int32_t kMsgFuncKeyNames = 26411;
constexpr int32_t kMeasManagerId = 2471;
constexpr int32_t kMsgWalkTree = 26157;

// The regions of the application fields ABD, CARD, GYN, OB, URO, SMP, VAS,
// PED, EM and NERV, by table index.
constexpr int32_t kAppRegions[] = {9, 2, 5, 7, 6, 3, 8, 4, 16, 17};

// The obstetric report headers: human, and the veterinary species.
bool IsOBHeaderType(int32_t n_type) { return n_type == 7 || (n_type >= 10 && n_type <= 14); }

long long Param(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

std::string KeyText(UQualifierCategory e_category, int32_t n_value)
{
    const char* sz_key = n_value == -1 ? nullptr : UMeasQualInfoWrapper::GetQualValueKey(e_category, n_value);
    return sz_key != nullptr ? sz_key : std::string();
}

// The context and ruler type of an operation of one of the listed kinds;
// false for the others (place holders).
bool ContextOf(const UBaseMeasOpDef& op, int32_t& n_context, int32_t& n_ruler)
{
    const int32_t n_type = op.GetOpType();
    n_ruler = -1;
    if ((n_type & (UBaseMeasOpDef::OP_PSEUDO | UBaseMeasOpDef::OP_MEAS)) != 0)
        n_ruler = op.GetRulerType();
    else if ((n_type & (UBaseMeasOpDef::OP_CALC | UBaseMeasOpDef::OP_STUDY)) == 0)
        return false;
    n_context = op.GetContextId();
    return true;
}

// Keys 3 to 6 from the first of the controller's results that the
// operation displays; false when there is none.
bool AddResultKeys(UStepController& controller, int32_t n_op_id, UMeasUtility4App::MeasInfo& entry)
{
    const std::vector<UUnivMeasData>& vec_results = controller.GetResultList();
    const auto it = std::find_if(vec_results.begin(), vec_results.end(), [n_op_id](const UUnivMeasData& result) {
        return UMeasOpResultTools::IsInDispSet(n_op_id, result.m_nItemId);
    });
    if (it == vec_results.end())
        return false;
    UMeasQualifier qualifier(it->m_strQualifier);
    qualifier.ParseQualifierString();
    entry[MEAS_INFO_FETUS] = std::to_string(qualifier.GetValueByCategory(QUAL_FETUS));
    int32_t n_position_item = 0;
    if (UMeasDefFacade::GetBreastOrThyroidMassPositionId(n_op_id, n_position_item) && n_position_item > 0)
    {
        // No store: the query reports it, and the key stays unset.
        UDBInterface store(UMeasDataManager::Instance()->GetCurMeasDB());
        UDBFloatData position;
        store.GetMeasValueByIndex(position, n_position_item, 0, &qualifier);
        const int32_t n_position = static_cast<int32_t>(position.GetValue());
        if (position.HasInRangeValue() && n_position != 0)
            entry[MEAS_INFO_ANGLE_OR_MASS_POSITION] = std::to_string(n_position);
    }
    else
    {
        entry[MEAS_INFO_ANGLE_OR_MASS_POSITION] = std::to_string(qualifier.GetValueByCategory(QUAL_ANGLE));
    }
    entry[MEAS_INFO_POSITION_PROPERTY] =
        KeyText(QUAL_POSITION_PROPERTY, qualifier.GetValueByCategory(QUAL_POSITION_PROPERTY));
    entry[MEAS_INFO_LOC] = KeyText(QUAL_LOC, qualifier.GetValueByCategory(QUAL_LOC));
    return true;
}
} // namespace

int32_t UMeasUtility4App::m_nCurPanelPageAppRegionId = -1;
int32_t UMeasUtility4App::m_nCurExamModeAppRegionId = -1;

UGUID UMeasUtility4App::GetCurExamMode()
{
    UMeasImgInterface* p_images = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_images != nullptr ? p_images->GetCurExamMode() : UGUID(0);
}

bool UMeasUtility4App::IsExamModeExist(const UGUID& exam_mode) { return UExamModeProvider().IsExamModeExist(exam_mode); }

void UMeasUtility4App::Int2String(int32_t n_value, std::string& str_out)
{
    if (n_value < kMinPrintable || n_value > kMaxPrintable)
        str_out.clear();
    else
        str_out = std::to_string(n_value);
}

std::string UMeasUtility4App::GetStringByMethod(int32_t n_method)
{
    static const char* const s_names[] = {"Last", "Avg", "Max", "Min"};
    if (n_method < 0 || n_method > kLastMethod)
        return std::string();
    if (n_method < 4)
        return Translated(s_names[n_method]);
    return Translated("*");
}

std::string UMeasUtility4App::GetStringByCalcMethod(int32_t n_method)
{
    if (n_method == 0)
        return "Calc after Mean";
    if (n_method == 1)
        return "Mean after Calc";
    return Translated("*");
}

bool UMeasUtility4App::IsOBPackageAvailable() { return UMeasConfig::Instance()->IsPackAvailable("Obstetrical Package"); }

void UMeasUtility4App::GetAllMeasFuncIdInfo(UObject* p_sender, std::map<int32_t, std::string>& map_func_ids)
{
    if (p_sender == nullptr)
        return;
    p_sender->SendSyncMessage(kPresetServiceId, kMsgFuncKeyNames, 0, Param(&map_func_ids));
}

bool UMeasUtility4App::IsOBReportTempalte(std::string& str_template_id)
{
    UObject sender;
    const long long n_answer = sender.SendSyncMessage(kPresetServiceId, kMsgTemplateById, 0, Param(str_template_id.c_str()));
    const std::unique_ptr<UReportTemplate> p_template(
        reinterpret_cast<UReportTemplate*>(static_cast<std::intptr_t>(n_answer)));
    return p_template != nullptr && IsOBHeaderType(static_cast<int32_t>(p_template->GetPatInfoHeaderType()));
}

void UMeasUtility4App::GetCurExistMeasItems(std::vector<MeasInfo>& vec_entries)
{
    UFindNonCurrentControllerFunctor finder;
    {
        UObject sender;
        sender.SendSyncMessage(kMeasManagerId, kMsgWalkTree, 0, Param(&finder));
    }
    for (UObjectData* p_found : finder.m_vecFound)
    {
        auto* p_controller = dynamic_cast<UStepController*>(p_found);
        if (p_controller == nullptr)
            continue;
        std::vector<int32_t> vec_ops;
        p_controller->GetFinishedOp(vec_ops);
        const int32_t n_own = p_controller->GetMeasId();
        if (std::find(vec_ops.begin(), vec_ops.end(), n_own) == vec_ops.end())
            vec_ops.push_back(n_own);
        for (int32_t n_op_id : vec_ops)
        {
            UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
            int32_t n_context = -1;
            int32_t n_ruler = -1;
            if (p_op == nullptr || !ContextOf(*p_op, n_context, n_ruler) || n_context == -1)
                continue;
            MeasInfo entry;
            entry[MEAS_INFO_ID] = std::to_string(n_op_id);
            entry[MEAS_INFO_UNIQUE_NAME] = UMeasDefFacade::GetUniqueNameById(n_context);
            entry[MEAS_INFO_RULER_TYPE] = std::to_string(n_ruler);
            AddResultKeys(*p_controller, n_op_id, entry);
            vec_entries.push_back(entry);
        }
    }
}

int32_t UMeasUtility4App::GetCurTopPanelPageAppRegionId(bool b_exam_mode)
{
    return b_exam_mode ? m_nCurExamModeAppRegionId : m_nCurPanelPageAppRegionId;
}

void UMeasUtility4App::SetCurTopPanelPageAppRegionId(int32_t n_index, bool b_exam_mode)
{
    m_nCurPanelPageAppRegionId = n_index;
    if (b_exam_mode)
        m_nCurExamModeAppRegionId = n_index;
}

bool UMeasUtility4App::IsFuncIdMatchedCurTopPanelPageAppRegion(int32_t n_coded, int32_t n_plain,
                                                                int32_t n_region_index, bool b_coding)
{
    if (!b_coding)
        return n_plain == n_coded + s_nFuncIdBase;
    const uint32_t n_bits = static_cast<uint32_t>(n_coded);
    return static_cast<int32_t>(n_bits >> 16) == GetAppRegionByIndex(n_region_index) &&
           static_cast<int32_t>(n_bits & 0xFFFFu) + s_nFuncIdBase == n_plain;
}

int32_t UMeasUtility4App::CodeFuncId(int32_t n_plain, bool b_exam_mode, bool b_encode)
{
    if (!b_encode)
        return n_plain - s_nFuncIdBase;
    const uint32_t n_low = static_cast<uint32_t>(n_plain - s_nFuncIdBase) & 0xFFFFu;
    int32_t n_region = 0;
    if (b_exam_mode)
    {
        if (m_nCurExamModeAppRegionId == -1)
        {
            if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
                n_region = p_accessor->GetAppRegion(GetCurExamMode());
        }
        else
        {
            n_region = GetAppRegionByIndex(m_nCurExamModeAppRegionId);
        }
    }
    else
    {
        if (m_nCurPanelPageAppRegionId == -1)
            UException::Assert("m_nCurPanelPageAppRegionId!=-1", "", "UMeasUtility4App", 305);
        n_region = GetAppRegionByIndex(m_nCurPanelPageAppRegionId);
    }
    return static_cast<int32_t>((static_cast<uint32_t>(n_region) << 16) | n_low);
}

int32_t UMeasUtility4App::GetAppRegionByIndex(int32_t n_index)
{
    constexpr int32_t n_count = static_cast<int32_t>(sizeof(kAppRegions) / sizeof(kAppRegions[0]));
    return n_index >= 0 && n_index < n_count ? kAppRegions[n_index] : 0;
}
