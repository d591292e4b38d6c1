#pragma once

#include "UMeasPresetPanelCotrollerBase.h"

class UBaseMeasItemDefEx;
class UDBSession;

// The panel of the application preset page: a custom package's study of
// one view, the standard study beside it, and the deletion of custom items
// and operations with every reference to them, in memory and (for the
// items' methods and custom values) in the preset database.
class GAUGEWORK_EXPORT UMeasPresetAppPanelController : public UMeasPresetPanelCotrollerBase
{
public:
    // The measurement preset service and its answer with its database
    // session.
    static constexpr int s_nPresetServiceId = 2478;
    static constexpr int s_nMsgGetSession = 26362;

    UMeasPresetAppPanelController() = default;
    ~UMeasPresetAppPanelController() override = default;
    UMeasPresetAppPanelController(const UMeasPresetAppPanelController&) = default;
    UMeasPresetAppPanelController& operator=(const UMeasPresetAppPanelController&) = default;

    // Binds the panel to the package's study of its view, made when the
    // package has none.
    void InitialStudy(int32_t n_pack_id) override;
    void InitialStdStudy(int32_t n_std_pack_id);
    int32_t GetStdPackId() const { return m_nStdPackId; }
    int32_t GetStdStudyId() const { return m_nStdStudyId; }
    int32_t GetCurCustomPackId() const { return m_nPackage; }

    bool IsItemDeletable(int32_t n_id);
    bool IsItemSeletable(int32_t n_id);
    // Drops every id that names an item of the graph.
    void FilterResultItems(std::vector<int32_t>& vec_ids);
    void DeleteItem(int32_t n_item_id);
    void DeleteOp(int32_t n_op_id);
    void GetNeedRefreshedType(std::vector<MEAS_VIEW_TYPE>& vec_out) const { vec_out = m_vecRefreshView; }
    const std::vector<int32_t>& GetDeletedItems() const { return m_vecDeletedItem; }
    // Deletes the stored methods and custom values of the deleted items.
    void DeletedMeasItemMethod();

private:
    static UDBSession* PresetSession();
    // The node's parents: the stored rows first, then those in memory.
    static std::vector<int32_t> ParentIds(int32_t n_id, UDBSession* p_session);
    static int32_t NodeTypeOf(int32_t n_id);
    void GetCalcItemSetByOpId(std::set<int32_t>& set_calc, int32_t n_op_id);
    void GetItemsbyOpId(std::vector<UBaseMeasItemDefEx*>& vec_items, int32_t n_op_id);
    void RemoveReportRefToItems(const std::vector<UBaseMeasItemDefEx*>& vec_items, UDBSession* p_session);
    void RemoveRefToOP(int32_t n_op_id, UDBSession* p_session);
    // Takes the item out of a report study's children, leaving the study
    // as stored.
    static void RemoveFromReportStudy(int32_t n_parent_id, int32_t n_item_id);

    int32_t m_nStdPackId = -1;
    int32_t m_nStdStudyId = -1;
    std::vector<MEAS_VIEW_TYPE> m_vecRefreshView;
    std::vector<int32_t> m_vecDeletedItem;
};
