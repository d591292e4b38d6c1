#include "UMeasPresetDataSaver.h"

#include "UBaseMeasItemDefEx.h"
#include "UDAGNodeIterator.h"
#include "UDBSession.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasRecords.h"
#include "UMeasStudyDBService.h"
#include "UPresetModelUtil.h"
#include "UQueryExpression.h"

#include <map>

namespace
{
bool IsItemNode(int32_t n_type) { return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD; }

// Reads the first row the condition selects into the record (which keeps its
// defaults and stays new when there is none), lets the caller fill it and
// saves it: an existing row is updated, a missing one inserted.
template <class Record, class Fill>
bool UpsertFirst(UDBSession* p_session, UQueryExpression& exp, Fill fill)
{
    Record rec;
    if (!p_session->Get(&exp, rec))
        rec.SetRowData(0);
    p_session->Finalize();
    fill(rec.m_Data);
    return p_session->Save(&rec);
}

bool WriteItemMethod(UDBSession* p_session, UBaseMeasItemDefEx* p_item)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("MeasId", p_item->GetNodeId()));
    return UpsertFirst<UMeasItemMethod>(p_session, exp, [p_item](UMeasItemMethod::Data& d) {
        d.nMeasId = p_item->GetNodeId();
        d.nMethod = p_item->IsCalcItem() ? static_cast<UCalcItemDefEx*>(p_item)->GetCalcMethod() : p_item->GetMeasMethod();
        d.nUnitType = p_item->GetUserUnit();
    });
}

bool WriteCustomValue(UDBSession* p_session, int32_t n_item, int32_t n_type, int32_t n_value)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("MeasId", n_item));
    exp.And(UQueryExpression::EqualExp("Type", n_type));
    return UpsertFirst<UCustomMeasInfo>(p_session, exp, [=](UCustomMeasInfo::Data& d) {
        d.nMeasId = n_item;
        d.nType = n_type;
        d.nValue = n_value;
    });
}
} // namespace

UMeasPresetDataSaver::~UMeasPresetDataSaver() = default;

bool UMeasPresetDataSaver::Save(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    for (const char* sz_table : {"Pack2Exam", "Exam2ReportTemplate", "RptTemplate2AnatomyImage"})
        if (!p_session->Delete(sz_table, nullptr))
            return false;
    return UPresetDataSaver::Save(p_session) && SaveGraphRows(p_session);
}

bool UMeasPresetDataSaver::SaveDefinitions()
{
    if (UDBSession* p_copy = UMeasDefManagerEx::GetInstance()->GetUserCopySession())
        return SaveToDefinitionFile(p_copy);
    return UPresetModelUtil::Send(UMeasDefManagerEx::s_nPresetServiceId, UMeasStudyDBService::MSG_SAVE_PRESETS, 0,
                                  0LL) != 0;
}

bool UMeasPresetDataSaver::SaveToDefinitionFile(UDBSession* p_session)
{
    if (p_session == nullptr || !p_session->StartImmediateTransaction())
        return false;
    if (p_session->Delete("Pack2Exam", nullptr) && SaveGraphRows(p_session) && p_session->CommitTransaction())
        return true;
    p_session->RollBack();
    return false;
}

bool UMeasPresetDataSaver::SaveGraphRows(UDBSession* p_session)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (p_manager == nullptr)
    {
        ZUF_ASSERT_MSG(p_manager, "p_managerEx");
        return false;
    }
    for (const UMeasPackToExam& link : p_manager->GetPackToExamList())
    {
        UMeasPackDefEx* p_pack = p_manager->GetPackDef(link.nPackId);
        if (p_pack == nullptr || !p_pack->IsCustom())
            continue;
        UMeasPack2ExamData row;
        row.m_Data.nPackId = link.nPackId;
        row.m_Data.bIsDefault = link.bDefault;
        row.m_Data.nType = p_pack->GetAppRegion() == 1 ? 0 : 1;
        row.m_Data.guidExamMode = link.examMode;
        if (!p_session->Save(&row))
            return false;
    }
    if (p_manager->GetDAG() == nullptr || !p_session->SaveDAG(p_manager->GetDAG()))
        return false;

    // The items are collected first: the node iterator holds the graph's
    // lock, and the reads below may load nodes.
    std::vector<UBaseMeasItemDefEx*> vec_items;
    {
        UDAGNodeIterator it(p_manager->GetDAG());
        for (bool b_more = it.Next(); b_more; b_more = it.Next())
        {
            UPersistDAGData* p_node = it.Current();
            if (p_node != nullptr && IsItemNode(p_node->GetNodeType()))
                vec_items.push_back(static_cast<UBaseMeasItemDefEx*>(p_node));
        }
    }
    for (UBaseMeasItemDefEx* p_item : vec_items)
    {
        if ((p_item->IsMethodChange() || p_item->IsUserUnitChange()) && !WriteItemMethod(p_session, p_item))
            return false;
        if (!p_item->IsCustomDataChange())
            continue;
        std::map<int32_t, int32_t> map_custom;
        p_item->GetCustomData(map_custom);
        for (const auto& [n_type, n_value] : map_custom)
            if (n_value > 0 && !WriteCustomValue(p_session, p_item->GetNodeId(), n_type, n_value))
                return false;
    }
    return true;
}

bool UMeasPresetDataSaver::UpdatePresetDataMeasItem(UDBSession* p_session, int32_t n_item_id)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UPersistDAGData* p_node = p_manager != nullptr ? p_manager->SearchNode(n_item_id) : nullptr;
    if (p_session == nullptr || p_node == nullptr || !IsItemNode(p_node->GetNodeType()))
        return false;
    auto* p_item = static_cast<UBaseMeasItemDefEx*>(p_node);
    if (!p_item->IsMethodChange() && !p_item->IsUserUnitChange())
        return false;
    return WriteItemMethod(p_session, p_item);
}
