#include "UMeasStartMsgProcessor.h"

#include "CustomizedStreamixMassMeas.h"
#include "UBaseMeasController.h"
#include "UBaseMeasOpDef.h"
#include "UCustomCreateItemData.h"
#include "UCustomNewItemProcessor.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UKeenFHRFindFunctor.h"
#include "UMeasAutoTestTable.h"
#include "UMeasConfig.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasFunc2Meas.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultAssignControl.h"
#include "UMeasShortkeyPair.h"
#include "UMeasStartInfo.h"
#include "UMeasCodes.h"
#include "UMeasManager.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPoint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
enum : int
{
    START_ID_LAYER = 2469,
    START_ID_MANAGER = 2471,
    START_ID_MENU_MANAGER = 2474,
    START_ID_STUDY_SERVICE = 2478,

    START_MSG_CUSTOM_ITEM_MADE = 5477,
    START_MSG_TRACE = 26113,
    START_MSG_DEFAULT_ITEM = 26122,
    START_MSG_PACKAGE = 26129,
    START_MSG_VIEW_TYPE = 26130,
    START_MSG_VIEW_MASK = 26132,
    START_MSG_VIEW_TYPES = 26133,
    START_MSG_START_ITEM = 26135,
    START_MSG_SOFT_KEY = 26136,
    START_MSG_SHORT_KEY = 26137,
    START_MSG_AUTO_TEST = 26138,
    START_MSG_START_INFO = 26139,
    START_MSG_START_STUDY = 26141,
    START_MSG_TRAVEL = 26157,
    START_MSG_FINISH_ALL = 26161,
    START_MSG_ITEM_START_FLAG = 26176,
    START_MSG_EMPTY_PACKAGE_TRACE = 26238,
    START_MSG_START_CLONED = 26239,
    START_MSG_IS_STARTABLE = 26240,
    START_MSG_SAVE_AUTO_CALC = 26241,
    START_MSG_CAN_AUTO_CALC = 26242,
    START_MSG_CLONE_GENERIC = 26243,
    START_MSG_MENU_FLAG = 26244,
    // The KeenFlow panel's inserted-measurement request: the same record as
    // the Streamix one, so it is cloned and started alike.
    START_MSG_CLONE_KEEN_FLOW = 26674,
    START_MSG_CLEAR_SCREEN = 26264,
    START_MSG_PREPARE_VIEWS = 26301,
    START_MSG_CLEAR_PACKAGE = 26333,
    START_MSG_LAYER_CLEAR_VIEW = 26346,
    START_MSG_AUTO_FHR = 26354,
    START_MSG_AUTO_FHR_CLEAR = 26355,
    START_MSG_SHORTKEY_ROWS = 26413,
    START_MSG_AUTO_FHR_STARTED = 26511,
};

constexpr int32_t s_nEmptyPackage = 1000004;
constexpr int32_t s_nAutoFHRItem = 129781;
// The automatic test whose ruler is the one of type 34, without a point check.
constexpr int32_t s_nTraceAutoTest = 6;
constexpr int16_t s_nTraceRulerType = 34;
// Operations with sub operations.
constexpr int32_t s_nOpHasSubOps = 8;
constexpr int32_t s_nLastViewType = 10;

long long Param(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

UMeasImgInterface* ImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

// Id 101 stands for the root of the definition graph and is accepted
// wherever an operation is looked up.
UBaseMeasOpDef* LookUpOp(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (n_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        p_defs->CheckAutoCalcOp();
    return p_defs->GetOpItemById(n_id);
}

bool PointInside(const URect& rect, const UPoint& point)
{
    return point.GetX() >= rect.Left() && point.GetX() < rect.Right() && point.GetY() >= rect.Top() &&
           point.GetY() < rect.Bottom();
}
} // namespace

const std::vector<UMeasStartMsgProcessor::UKeyIndexRange>& UMeasStartMsgProcessor::KeyIndexTable()
{
    static const std::vector<UKeyIndexRange> s_vecTable = {
        {1, 15, 1001573},
        {16, 30, 1001594},
        {51, 62, 1002925},
    };
    return s_vecTable;
}

int32_t UMeasStartMsgProcessor::GetFuncIdByIndex(int32_t n_index)
{
    for (const UKeyIndexRange& range : KeyIndexTable())
    {
        if (n_index >= range.nFirstIndex && n_index <= range.nLastIndex)
            return range.nFirstFuncId + (n_index - range.nFirstIndex);
    }
    ZUF_ASSERT(false);
    return -1;
}

bool UMeasStartMsgProcessor::OnMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case START_MSG_SOFT_KEY:
        StartMeasBySoftKey(p_msg);
        return true;
    case START_MSG_SHORT_KEY:
        if (CanShortkeyStart())
        {
            const int32_t n_func = GetFuncIdByIndex(p_msg->WParam);
            if (n_func >= 0)
            {
                std::vector<UMeasShortkeyPair> vec_rows;
                QueryMeasOpByFuncId(n_func, vec_rows);
                StartMeasByShortKeyNew(vec_rows);
            }
        }
        return true;
    case START_MSG_AUTO_TEST:
        if (UMeasConfig::Instance()->IsEngineerUser())
            RunAutoTest(p_msg);
        return true;
    case START_MSG_EMPTY_PACKAGE_TRACE:
        TraceFromEmptyPackage();
        return true;
    case START_MSG_IS_STARTABLE:
        p_msg->Result = CheckStartedOp(static_cast<int32_t>(p_msg->LParam)) ? 1 : 0;
        return true;
    case START_MSG_SAVE_AUTO_CALC:
        UMeasResultAssignControl::SaveAutoCalcResult(static_cast<int32_t>(p_msg->LParam));
        return true;
    case START_MSG_CAN_AUTO_CALC:
        p_msg->Result = UMeasResultAssignControl::CanAssignToAutoCalc(static_cast<int32_t>(p_msg->LParam)) ? 1 : 0;
        return true;
    case START_MSG_CLONE_GENERIC:
    case START_MSG_CLONE_KEEN_FLOW:
        CloneAndStart(p_msg);
        return true;
    case START_MSG_AUTO_FHR:
        OnAutoFetalHeartRate(true);
        return true;
    case START_MSG_AUTO_FHR_CLEAR:
        OnAutoFetalHeartRate(false);
        return true;
    default:
        return false;
    }
}

bool UMeasStartMsgProcessor::CanShortkeyStart()
{
    UFuncLibrary* p_library = UFuncLibrary::GetInstance();
    if (p_library->IsDisabled(1000803) || p_library->IsDisabled(1000802))
        return false;
    if (UMeasImgInterface* p_img = ImgInterface())
    {
        if (p_img->HasTCImg() || p_img->HasTVIImg())
            return false;
    }
    return true;
}

int32_t UMeasStartMsgProcessor::QueryMeasOpByFuncId(int32_t n_func_id, std::vector<UMeasShortkeyPair>& vec_rows)
{
    if (n_func_id != -1)
    {
        UMeasShortkeyPair row;
        row.m_Data.nFuncId = n_func_id;
        row.m_Data.nLevel = -1;
        vec_rows.push_back(row);
        UObject sender;
        sender.SendSyncMessage(START_ID_STUDY_SERVICE, START_MSG_SHORTKEY_ROWS, 0, Param(&vec_rows));
    }
    return static_cast<int32_t>(vec_rows.size());
}

void UMeasStartMsgProcessor::StartMeasByShortKeyNew(const std::vector<UMeasShortkeyPair>& vec_rows)
{
    UObject sender;
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_PREPARE_VIEWS, 0, 0);
    int32_t n_pack_id = -1;
    int32_t n_view_type = -1;
    std::vector<int32_t> vec_items;
    if (!ParseAndCheckItems(vec_rows, n_pack_id, n_view_type, vec_items))
        return;
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_FINISH_ALL, 0, 0);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRACE, 1, 0);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_PACKAGE, 0, n_pack_id);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_VIEW_TYPE, 0, n_view_type);
    // From the item to start back up to the node right below the top study.
    std::reverse(vec_items.begin(), vec_items.end());
    UBaseMeasOpDef* p_item = LookUpOp(vec_items.front());
    if (p_item != nullptr && (p_item->GetOpType() & s_nOpHasSubOps) != 0)
    {
        sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_STUDY, 0, Param(&vec_items));
        return;
    }
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_ITEM_START_FLAG, 0, 1);
    UMeasStartInfo info(true);
    info.m_lstItemChain.assign(vec_items.begin(), vec_items.end());
    info.SetRulerSwitched(false);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_INFO, 0, Param(&info));
}

bool UMeasStartMsgProcessor::ParseAndCheckItems(const std::vector<UMeasShortkeyPair>& vec_rows, int32_t& n_pack_id,
                                                int32_t& n_view_type, std::vector<int32_t>& vec_items)
{
    if (vec_rows.size() < 3)
        return false;
    if (!CheckPackage(vec_rows[0].m_Data.nMeasId))
        return false;
    n_pack_id = vec_rows[0].m_Data.nMeasId;
    if (!CheckTopStudy(n_pack_id, vec_rows[1].m_Data.nMeasId))
        return false;
    n_view_type = GetViewType(n_pack_id, vec_rows[1].m_Data.nMeasId);
    for (size_t i = 2; i < vec_rows.size(); ++i)
    {
        if (!CheckOpItem(vec_rows[i - 1].m_Data.nMeasId, vec_rows[i].m_Data.nMeasId))
            return false;
        vec_items.push_back(vec_rows[i].m_Data.nMeasId);
    }
    return CheckStartedOp(vec_items.back());
}

bool UMeasStartMsgProcessor::CheckPackage(int32_t n_pack_id)
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return false;
    UMeasPackIterator it(p_img->GetCurExamMode(),
                         UMeasPackIterator::FILTER_NOT_GENERAL | UMeasPackIterator::FILTER_CUSTOM, false);
    while (it.Next())
    {
        if (it.Current() != nullptr && it.Current()->GetNodeId() == n_pack_id)
            return true;
    }
    return false;
}

int32_t UMeasStartMsgProcessor::GetViewType(int32_t n_pack_id, int32_t n_study_id)
{
    UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id);
    if (p_pack == nullptr)
        return -1;
    for (int32_t n_view = 0; n_view <= s_nLastViewType; ++n_view)
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study != nullptr && p_study->GetNodeId() == n_study_id)
            return n_view;
    }
    return -1;
}

bool UMeasStartMsgProcessor::CheckTopStudy(int32_t n_pack_id, int32_t n_study_id)
{
    return CheckViewType(GetViewType(n_pack_id, n_study_id));
}

bool UMeasStartMsgProcessor::CheckViewType(int32_t n_view_type)
{
    if (n_view_type < 0 || n_view_type > s_nLastViewType)
        return false;
    std::vector<MEAS_VIEW_TYPE> vec_views;
    UObject sender;
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_VIEW_TYPES, 1, Param(&vec_views));
    return std::find(vec_views.begin(), vec_views.end(), static_cast<MEAS_VIEW_TYPE>(n_view_type)) != vec_views.end();
}

bool UMeasStartMsgProcessor::CheckOpItem(int32_t n_parent_id, int32_t n_id)
{
    // Id 101 names the root of the definition graph; its op is made on
    // first use.
    if (n_parent_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp();
    return UMeasFunc2Meas::CheckOpItem(n_parent_id, n_id);
}

bool UMeasStartMsgProcessor::CheckStartedOp(int32_t n_id)
{
    UBaseMeasOpDef* p_op = LookUpOp(n_id);
    if (p_op == nullptr)
        return false;
    UObject sender;
    const auto n_mask = static_cast<int>(sender.SendSyncMessage(START_ID_LAYER, START_MSG_VIEW_MASK, 0, 0));
    if (!UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, n_mask, false))
        return false;
    UMeasImgInterface* p_img = ImgInterface();
    if (UMeasDefFacade::IsKeenHRIOp(n_id) && (p_img == nullptr || !p_img->IsAutoLiverUsable()))
        return false;
    if (UMeasDefFacade::IsKeenCaliperOp(n_id))
        return p_img != nullptr && p_img->IsKeenCaliperUsable();
    return true;
}

void UMeasStartMsgProcessor::StartMeasBySoftKey(UMessage* p_msg)
{
    UObject sender;
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_ITEM_START_FLAG, 0, 1);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_ITEM, p_msg->WParam, p_msg->LParam);
}

void UMeasStartMsgProcessor::RunAutoTest(UMessage* p_msg)
{
    const int32_t n_type = p_msg->WParam;
    const auto* p_points = reinterpret_cast<const std::vector<UPoint>*>(static_cast<intptr_t>(p_msg->LParam));
    UMeasImgInterface* p_img = ImgInterface();
    if (n_type != s_nTraceAutoTest && p_points != nullptr && !p_points->empty())
    {
        std::vector<UGUID> vec_images;
        if (p_img != nullptr)
            p_img->GetGlobalImgList(vec_images);
        for (const UPoint& point : *p_points)
        {
            const bool b_inside = std::any_of(vec_images.begin(), vec_images.end(), [&](const UGUID& image) {
                return p_img->IsSupportMeas(image) && PointInside(p_img->GetImgBoundRect(image), point);
            });
            if (!b_inside)
            {
                p_msg->Result = 1;
                return;
            }
        }
    }
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    const int32_t n_item = p_table->GetItemIdByAutoTestId(n_type);
    if (n_item == -1 || n_item == 0)
        return;
    if (p_points != nullptr)
        p_table->SetItemPoints(n_item, *p_points);
    UObject sender;
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRACE, 1, 0);
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_ITEM_START_FLAG, 0, 1);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_ITEM,
                           n_type == s_nTraceAutoTest ? s_nTraceRulerType : static_cast<int16_t>(-1), n_item);
    // The layer finishes once the posted message is delivered.
    m_pMeasManager->PostMessage(START_ID_LAYER, START_MSG_FINISH_ALL, static_cast<short>(0), 0LL);
}

void UMeasStartMsgProcessor::TraceFromEmptyPackage()
{
    UObject sender;
    sender.SendSyncMessage(START_ID_MENU_MANAGER, START_MSG_MENU_FLAG, 4, 0);
    const bool b_default = sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 9, 0) > 0;
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 4, 0);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRACE, 1, 0);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 4, b_default ? 1 : 0);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_PACKAGE, 1, s_nEmptyPackage);
}

UObjectData* UMeasStartMsgProcessor::FindFHRController()
{
    UKeenFHRFindFunctor finder;
    UObject sender;
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRAVEL, 0, Param(static_cast<UTravelFunctor*>(&finder)));
    return finder.m_pFound;
}

void UMeasStartMsgProcessor::OnAutoFetalHeartRate(bool b_refresh)
{
    UObject sender;
    if (b_refresh)
    {
        bool b_switched_on = false;
        bool b_has_data = false;
        if (UMeasImgInterface* p_img = ImgInterface())
        {
            p_img->GetAutoFHRSwitchState(b_switched_on);
            b_has_data = p_img->HasAutoFHRData();
        }
        if (b_switched_on && b_has_data)
        {
            if (UObjectData* p_found = FindFHRController())
            {
                const auto* p_controller = dynamic_cast<const UBaseMeasController*>(p_found);
                const int32_t n_group = p_controller != nullptr ? p_controller->GetGroupId() : 0;
                sender.SendSyncMessage(START_ID_LAYER, START_MSG_AUTO_FHR, static_cast<int16_t>(n_group & 0xFFFF), 0);
                return;
            }
            sender.SendSyncMessage(START_ID_MENU_MANAGER, START_MSG_MENU_FLAG, 4, 0);
            const bool b_default = sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 9, 0) > 0;
            sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 4, 0);
            sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRACE, 1, 0);
            sender.SendSyncMessage(START_ID_LAYER, START_MSG_ITEM_START_FLAG, 0, 1);
            sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_ITEM, -1, s_nAutoFHRItem);
            sender.SendSyncMessage(START_ID_MANAGER, START_MSG_TRACE, 0, 0);
            sender.SendSyncMessage(START_ID_MANAGER, START_MSG_DEFAULT_ITEM, 4, b_default ? 1 : 0);
            sender.SendSyncMessage(START_ID_LAYER, START_MSG_AUTO_FHR_STARTED, 1, s_nAutoFHRItem);
            return;
        }
    }
    if (FindFHRController() != nullptr)
    {
        sender.SendSyncMessage(START_ID_MANAGER, START_MSG_CLEAR_SCREEN, 0, 0);
        sender.SendSyncMessage(START_ID_MANAGER, START_MSG_CLEAR_PACKAGE, 0, 0);
        sender.SendSyncMessage(START_ID_LAYER, START_MSG_LAYER_CLEAR_VIEW, 0, 0);
    }
}

int32_t UMeasStartMsgProcessor::CloneGenOp(const CustomizedStreamixMassMeas* p_record)
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const int32_t n_region = p_preset != nullptr ? p_preset->GetAppRegion(p_record->m_ExamMode) : 1;
    UCustomCreateItemData data;
    data.m_nSrcOpId = p_record->m_nOpId;
    int32_t n_id = UCustomNewItemProcessor::GetExsitingMeasItem(p_record->m_strName.c_str(), n_region, data);
    UCustomNewItemProcessor processor;
    if (n_id == -1)
    {
        UMeasQualifier qualifier = p_record->m_Qualifier;
        n_id = processor.GenerateCustomItem(p_record->m_strName.c_str(), n_region, data, &qualifier);
    }
    else
    {
        processor.AppendToReportTemplate(n_id, p_record->m_nOpId, false);
    }
    return n_id;
}

void UMeasStartMsgProcessor::CloneAndStart(UMessage* p_msg)
{
    const auto* p_record = reinterpret_cast<const CustomizedStreamixMassMeas*>(static_cast<intptr_t>(p_msg->LParam));
    ZUF_ASSERT(p_record);
    if (p_record == nullptr)
        return;
    const int32_t n_id = CloneGenOp(p_record);
    p_msg->LParam = n_id;
    // Nothing was made: no item to announce or start.
    if (n_id == -1)
        return;
    UObject sender;
    sender.PublishMessage(START_MSG_CUSTOM_ITEM_MADE, 0, n_id);
    sender.SendSyncMessage(START_ID_LAYER, START_MSG_ITEM_START_FLAG, 0, 1);
    sender.SendSyncMessage(START_ID_MANAGER, START_MSG_START_CLONED, p_msg->WParam, n_id);
}
