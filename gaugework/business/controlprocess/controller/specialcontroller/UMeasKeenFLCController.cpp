/*
 * Collects the follicle sizes that one ruler pass measured for an ovary, derives further values
 * from them, shows them as a table and stores them. A ruler request runs the chain: the outputs
 * are sorted into the left or right map, CalcResult adds the relative results to each entry, and
 * NotifyFinalResult builds the table from both maps and sends it to the result view. The qualifier
 * string of a record is the link between the steps, as it names ovary and follicle index.
 * SaveResult works on the same maps later, so it stores what the last pass left there.
 */
#include "UMeasKeenFLCController.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UChildMessage.h"
#include "UDBMeasManage.h"
#include "UDataStrategyBase.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasControllerResult.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMeasValue.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{
long long FlcParam(const void* p_pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer));
}

const UBaseMeasItemDefEx* FlcItem(int32_t n_id)
{
    return UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
}

// The follicle number column, then the four size columns.
const int32_t kFlcColumns[] = {UMeasKeenFLCController::s_nNumberItem, 131855, 131853, 131854, 131856};

// The first valid record of the item holding a value; null when none.
const UUnivMeasData* FirstValue(const FLC_Result_Data_Elem& follicle, int32_t n_item)
{
    // The first record with the item id decides: if it is invalid or empty the answer is null and
    // the search stops. SetResult keeps one record per item, so there is no second one to look
    // for.
    for (const UUnivMeasData& data : follicle.results)
    {
        if (data.m_nItemId == n_item)
            return data.m_bValid && !data.m_vecData.empty() ? &data : nullptr;
    }
    return nullptr;
}
} // namespace

UMeasKeenFLCController::UMeasKeenFLCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                               const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                               UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // Replaces the channel given to the base constructor: whatever n_channel says, the controller
    // starts on channel 0.
    SetChannel(0);
}

UMeasKeenFLCController::~UMeasKeenFLCController()
{
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
    SendToResultView(RESULT_VIEW_CLOSE, 0);
}

const char* UMeasKeenFLCController::GetControllerName() const
{
    return "UMeasKeenFLCController";
}

long long UMeasKeenFLCController::SendToResultView(int16_t n_action, long long n_param)
{
    // The message goes out from a temporary object without parent, so it does not depend on this
    // controller's place in the tree and can also be sent from the destructor.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(s_nResultViewId, s_nMsgResultView, n_action, n_param);
}

int UMeasKeenFLCController::GetCurLocType() const
{
    // m_nLocation starts at -1 and is set by Load alone. A new controller therefore asks the
    // measurement parameters on each call and follows a change of side, while a loaded one keeps
    // the ovary it was saved with.
    if (m_nLocation == QUAL_LOC_LEFT || m_nLocation == QUAL_LOC_RIGHT)
        return m_nLocation;
    return UMeasParamMng::GetInstance()->GetMeasSideQualifier();
}

const UMeasKeenFLCController::FollicleMap* UMeasKeenFLCController::GetCurResult(int n_location) const
{
    if (n_location == QUAL_LOC_LEFT)
        return &m_mapLeftResults;
    if (n_location == QUAL_LOC_RIGHT)
        return &m_mapRightResults;
    return nullptr;
}

void UMeasKeenFLCController::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    // WParam is the number of outputs and LParam the address of the first. The answer of
    // DealRulerOutput is not needed: a pass without outputs has emptied both maps, and the table
    // then shrinks to its title and header rows.
    case s_nReqRulerResult:
        DealRulerOutput(p_request->WParam,
                        reinterpret_cast<const UMeasControllerResult*>(static_cast<intptr_t>(p_request->LParam)));
        CalcResult(m_mapLeftResults);
        CalcResult(m_mapRightResults);
        NotifyFinalResult();
        return;
    // Taken here without an action, so the request does not reach the step controller's handler.
    case s_nReqHelpText:
        return;
    case s_nReqRulerVisible:
        RulerVisableChange(p_request->LParam != 0);
        return;
    default:
        UMeasStepController::HandleChildRequest(p_request);
        return;
    }
}

void UMeasKeenFLCController::OnMeasFinished(int16_t n_code)
{
    // The base class finishes first; then the derived values are worked out again from the maps.
    // Running this after a ruler request adds no duplicates, because SetResult overwrites a record
    // of the same item.
    UMeasStepController::OnMeasFinished(n_code);
    CalcResult(m_mapLeftResults);
    CalcResult(m_mapRightResults);
    NotifyFinalResult();
}

void UMeasKeenFLCController::RulerVisableChange(bool b_visible)
{
    SendToResultView(RESULT_VIEW_SHOW, b_visible ? 1 : 0);
    PublishMessage(s_nMsgRulerVisible, 7, b_visible ? 1 : 0);
}

// The outputs arrive as a flat list in which a colour ends each follicle. With size, size, colour,
// size, size, colour, the first two sizes go to follicle 0, the colour moves the counter to 1, and
// the next two go to follicle 1. Reordering the outputs or skipping a colour would file sizes
// under the wrong follicle.
bool UMeasKeenFLCController::DealRulerOutput(int n_count, const UMeasControllerResult* p_results)
{
    // The maps are emptied before the input check, so a pass without outputs also removes the old
    // follicles. The follicle list may then keep old indexes; PrepareResult ends at once on an
    // empty map and does not use them.
    m_mapLeftResults.clear();
    m_mapRightResults.clear();
    if (p_results == nullptr || n_count <= 0)
        return false;
    m_vecFollicleList.clear();
    int n_follicle = 0;
    const int n_location = GetCurLocType();
    for (int i = 0; i < n_count; ++i)
    {
        const UMeasControllerResult& result = p_results[i];
        if (result.m_bHasValue && result.m_pValue == nullptr)
            continue;
        // The counter rises with each colour, so indexes run from 0 to 19. After the twentieth
        // colour it is 20 and the next output ends the loop.
        if (n_follicle >= s_nMaxFollicles)
            break;
        const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(result.m_nOutputItem);
        if (p_item == nullptr)
            continue;
        UUnivMeasData data;
        PrepareMetaData(data, p_item, result.m_nScanMode);
        // The qualifier prepared for the item is parsed, given the ovary and the follicle
        // position, and written back. This must be done before SetResult, which reads the string
        // again to find the map and the index.
        UMeasQualifier qualifier(data.m_strQualifier);
        qualifier.ParseQualifierString();
        qualifier.SetValueByCategory(QUAL_LOC, n_location);
        qualifier.SetPositionPropertyQualifier(
            UMeasQualifier::GetPositionPropertyByIndex(QUAL_POSITION_FOLLICLE, n_follicle));
        data.m_strQualifier = qualifier.CreateQualifierString();
        uint32_t n_colour = 0;
        // The value type alone tells a colour from a measurement: an unsigned integer is taken as
        // the colour, any other type as a size or number.
        if (result.m_pValue != nullptr && result.m_pValue->GetType() == MEAS_VALUE_UNSIGNED_INT &&
            result.m_pValue->GetUnSignedIntValue(n_colour))
        {
            // The colour closes the follicle's outputs.
            SetColResult(qualifier, static_cast<int>(n_colour));
            // The index enters the list only with its colour. Records that follow the last colour
            // are filed in the map but get no table row, since PrepareResult walks this list.
            m_vecFollicleList.push_back(n_follicle);
            ++n_follicle;
            continue;
        }
        if (result.m_pValue == nullptr)
            continue;
        data.m_bValid = true;
        UMeasResultConvertor::GetResultDataFromMeasValue(result.m_pValue, result.m_nUnit, p_item, data.m_vecData);
        HandleCardiacMeasData(data);
        if (GetDataHandler() != nullptr)
            GetDataHandler()->HandleMeasData(data);
        // Filed last, because SetResult copies the record into the map; a change made to data
        // afterwards would not reach it.
        SetResult(data);
    }
    return true;
}

// Callers must test both answers: the map is null when the qualifier names neither ovary, and
// n_index is -1 when it has no position property. Using -1 as a key would create a false follicle.
UMeasKeenFLCController::FollicleMap* UMeasKeenFLCController::MapOf(const UMeasQualifier& qualifier, int& n_index)
{
    const int n_property = qualifier.GetPositionPropertyQualifier();
    n_index = n_property >= 0 ? UMeasQualifier::GetPositionPropertyIndex(QUAL_POSITION_FOLLICLE, n_property) : -1;
    switch (qualifier.GetLocationQualifier())
    {
    case QUAL_LOC_LEFT: return &m_mapLeftResults;
    case QUAL_LOC_RIGHT: return &m_mapRightResults;
    default: return nullptr;
    }
}

void UMeasKeenFLCController::SetColResult(const UMeasQualifier& qualifier, int n_color)
{
    int n_index = -1;
    FollicleMap* p_map = MapOf(qualifier, n_index);
    if (p_map == nullptr || n_index < 0)
        return;
    (*p_map)[n_index].color = n_color;
}

void UMeasKeenFLCController::SetResult(const UUnivMeasData& data)
{
    UMeasQualifier qualifier(data.m_strQualifier);
    qualifier.ParseQualifierString();
    int n_index = -1;
    FollicleMap* p_map = MapOf(qualifier, n_index);
    if (p_map == nullptr || n_index < 0)
        return;
    // The index operator creates the follicle's entry on its first record.
    std::vector<UUnivMeasData>& results = (*p_map)[n_index].results;
    for (UUnivMeasData& own : results)
    {
        // One record per item id is kept, and a newer one replaces it in place. This lets
        // CalcResult run repeatedly on the same map.
        if (own.m_nItemId == data.m_nItemId)
        {
            own = data;
            return;
        }
    }
    results.push_back(data);
}

void UMeasKeenFLCController::CalcResult(FollicleMap& map_follicles)
{
    // The keys are copied first, so the loop runs over a fixed list even if SetResult adds to the
    // map during the calculation.
    std::vector<int> vec_indexes;
    for (const auto& [n_index, follicle] : map_follicles)
        vec_indexes.push_back(n_index);
    for (int n_index : vec_indexes)
    {
        // The base class calculates on one shared result list, so results and relative controllers
        // of the previous follicle must be gone before the next one is loaded. Otherwise values of
        // two follicles would mix in one formula.
        ClearResult();
        ClearRelativeControllers();
        // A copy: the relative results land in the same entry meanwhile.
        GetResult() = map_follicles[n_index].results;
        AddRelativeCalcController(nullptr);
        CalcRelativeResult();
        ClearRelativeControllers();
    }
    // Leaves the shared list empty, so the last follicle does not remain there as the controller's
    // own result.
    ClearResult();
}

void UMeasKeenFLCController::PrepareResult(const FollicleMap& map_follicles, const std::vector<int32_t>& vec_shown,
                                           ResultTable& table) const
{
    std::set<int> set_met;
    int n_ordinal = 0;
    for (int n_index : m_vecFollicleList)
    {
        // Ends once each follicle of this map has been met; an empty map ends before the first
        // index.
        if (set_met.size() == map_follicles.size())
            break;
        const auto it = map_follicles.find(n_index);
        // The list serves both ovaries, so an index absent from this map is passed over, and a
        // repeated index gives one row only.
        if (it == map_follicles.end() || !set_met.insert(n_index).second)
            continue;
        // Counted before the row is known to be complete, so the numbers can have gaps: of three
        // follicles whose second lacks a shown size, the rows are numbered 1 and 3.
        ++n_ordinal;
        const FLC_Result_Data_Elem& follicle = it->second;
        ResultRow row;
        row.nFlags = s_nFollicleRowFlags;
        bool b_key = false;
        for (int32_t n_item : vec_shown)
        {
            const UUnivMeasData* p_data = FirstValue(follicle, n_item);
            // A missing value ends the row early. It then has fewer cells than there are shown
            // columns and is dropped by the check below the loop.
            if (p_data == nullptr)
                break;
            const UResultDataItem& entry = p_data->m_vecData.front();
            ResultCell cell;
            if (n_item == s_nNumberItem)
            {
                // The cell shows the running number within this ovary, while the row key keeps the
                // number stored in the record. The two can differ.
                cell.strText = std::to_string(n_ordinal);
                cell.nColor = follicle.color;
                row.nKey = static_cast<int>(entry.m_value.fValue);
                b_key = true;
            }
            else
            {
                // Sizes are shown in the user's unit and with that unit's number of digits; with
                // one digit, 12.34 becomes 12.3. Without an item definition the record's own unit
                // stays.
                const UBaseMeasItemDefEx* p_item = FlcItem(n_item);
                const UnitType e_user = p_item != nullptr ? p_item->GetUserUnit() : static_cast<UnitType>(entry.m_nUnit);
                const float f_value =
                    UUnitConverter::Convert(static_cast<UnitType>(entry.m_nUnit), entry.m_value.fValue, e_user);
                char sz_text[64];
                std::snprintf(sz_text, sizeof sz_text, "%.*f", UUnitConverter::GetUnitDigits(e_user),
                              static_cast<double>(f_value));
                cell.strText = sz_text;
            }
            row.vecCells.push_back(cell);
        }
        // A row needs a value in each shown column, at least one column besides the first, and the
        // key from the number column. If the settings hide the number column, no follicle row is
        // added.
        if (row.vecCells.size() == vec_shown.size() && vec_shown.size() > 1 && b_key)
            table.push_back(row);
    }
}

void UMeasKeenFLCController::NotifyFinalResult()
{
    const UMeasKeenFLCSettingDataMng* p_setting = UMeasKeenFLCSettingDataMng::GetInst();
    ResultTable table;
    ResultRow title;
    title.vecCells.push_back(
        {NLSTranslate(const_cast<char*>(GetCurLocType() == QUAL_LOC_LEFT ? "Lt Ovary" : "Rt Ovary")), -1});
    table.push_back(title);
    ResultRow header;
    // The empty cell stands above the number column. The size headings follow in the same order as
    // kFlcColumns after its first entry, so the two lists must be changed together.
    header.vecCells.push_back({"", -1});
    for (int32_t n_item : s_aSizeItems)
    {
        if (!p_setting->CheckNeedShow(n_item))
            continue;
        const UBaseMeasItemDefEx* p_item = FlcItem(n_item);
        if (p_item == nullptr)
        {
            UException::Assert("pItem", "", __FILE__, __LINE__);
            continue;
        }
        header.vecCells.push_back({std::string(NLSTranslate(const_cast<char*>(p_item->GetCaptionWithoutPrefix()))) +
                                       "\n" + UUnitConverter::GetUnitName(p_item->GetUserUnit()),
                                   -1});
    }
    table.push_back(header);
    std::vector<int32_t> vec_shown;
    for (int32_t n_item : kFlcColumns)
    {
        if (p_setting->CheckNeedShow(n_item))
            vec_shown.push_back(n_item);
    }
    PrepareResult(m_mapLeftResults, vec_shown, table);
    PrepareResult(m_mapRightResults, vec_shown, table);
    // The view receives an address, so the table is first copied into the member. The local table
    // would be gone after this method, while the member lives on until the next call overwrites
    // it.
    m_lastTable = table;
    SendToResultView(RESULT_VIEW_TABLE, FlcParam(&m_lastTable));
    const bool b_show = UMeasParamMng::GetInstance()->GetResultWinState() && m_lastTable.size() >= 2;
    SendToResultView(RESULT_VIEW_SHOW, b_show ? 1 : 0);
}

bool UMeasKeenFLCController::SaveFrameInfo(UDBMeasManage& store, const char* sz_path)
{
    // No path counts as success, so SaveResult still stores the follicles when there is no
    // picture.
    if (sz_path == nullptr || sz_path[0] == '\0')
        return true;
    const UBaseMeasItemDefEx* p_item = FlcItem(s_nPictureItem);
    if (p_item == nullptr)
        return true;
    UUnivMeasData data;
    data.m_nItemId = s_nPictureItem;
    data.m_nOpId = GetMeasId();
    data.m_bValid = true;
    data.m_nMeasSequence = 0;
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, GetCurLocType());
    data.m_strQualifier = qualifier.CreateQualifierString();
    data.m_nItemParam = p_item->getParameter(1);
    UResultDataItem entry;
    entry.m_nKind = 0;
    entry.m_nUnit = p_item->GetUnit();
    // A text value.
    entry.m_nValueType = 2;
    entry.m_nDataFlag = 2;
    entry.m_strText = sz_path;
    data.m_vecData.push_back(entry);
    if (!store.SaveData(&data, true, nullptr))
        return false;
    store.UpdateItemDisplayState(s_nPictureItem);
    return true;
}

std::string UMeasKeenFLCController::SaveResult(const char* sz_picture_path)
{
    UDataStrategyBase* p_save = GetSaveStrategy();
    auto* p_store = p_save != nullptr ? dynamic_cast<UDBMeasManage*>(p_save->GetDataBase()) : nullptr;
    if (p_store == nullptr)
    {
        UException::Assert("p_database", "", __FILE__, __LINE__);
        return std::string();
    }
    const int n_location = GetCurLocType();
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_location);
    std::string str_previous;
    UMeasDBData previous;
    // The earlier path has to be read before the transaction clears the picture item, or there
    // would be nothing to return.
    if (p_store->GetDataByIndex(previous, s_nPictureItem, &qualifier, 0))
        str_previous = previous.GetValueStr();

    // The old results go only together with the new ones being stored.
    p_store->StartTransaction();
    p_store->clearDataByIdAndLoc(s_nPictureItem, n_location);
    for (int32_t n_item : kFlcColumns)
        p_store->clearDataByIdAndLoc(n_item, n_location);
    bool b_saved = SaveFrameInfo(*p_store, sz_picture_path);
    for (FollicleMap* p_map : {&m_mapLeftResults, &m_mapRightResults})
    {
        for (auto& [n_index, follicle] : *p_map)
        {
            for (UUnivMeasData& data : follicle.results)
            {
                // The break leaves only the innermost loop, but b_saved stays false, so the
                // remaining follicles of both maps are passed over without another store call.
                if (!b_saved)
                    break;
                data.m_nMeasSequence = 0;
                b_saved = SaveOneResult(data, true);
            }
        }
    }
    if (!b_saved)
    {
        // The rollback brings back the records cleared above, and m_strPicturePath keeps its
        // value. Both outcomes return the earlier path, so the return value does not tell whether
        // the save succeeded.
        p_store->RollBack();
        return str_previous;
    }
    for (int32_t n_item : kFlcColumns)
        p_store->UpdateItemDisplayState(n_item);
    p_store->CommitTransaction();
    m_strPicturePath = sz_picture_path != nullptr ? sz_picture_path : "";
    return str_previous;
}

void UMeasKeenFLCController::Save(UFrmControllerData& data)
{
    data.m_strExtendInfo = std::to_string(GetCurLocType());
    UMeasStepController::Save(data);
    SendToResultView(RESULT_VIEW_SAVE_POSITION, FlcParam(&data));
}

void UMeasKeenFLCController::Load(UFrmControllerData& data)
{
    // Reads back the ovary written by Save. An empty or non-numeric text gives 0, which is neither
    // ovary, so GetCurLocType falls back to the measurement parameters.
    m_nLocation = std::atoi(data.m_strExtendInfo.c_str());
    UMeasStepController::Load(data);
    RequestToParent(s_nReqReleaseChannel, 0, GetChannel());
    // Both coordinates at -1 mean that no window position was saved; one real coordinate is enough
    // to restore it.
    if (data.m_nResultWinX != -1 || data.m_nResultWinY != -1)
        SendToResultView(RESULT_VIEW_LOAD_POSITION, FlcParam(&data));
}
