#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"
#include "UReportSingleItem.h"

#include <cstdint>
#include <vector>

using URptDataType = int32_t;

// A group of report lines; an entry may itself be a group. The group owns
// its items: it deletes them with itself, and hands one back to the caller
// only through RemoveItem.
class GAUGEWORK_EXPORT UReportGrpItems : public UReportSingleItem
{
public:
    static constexpr int32_t s_nGroupItemType = 4;

    UReportGrpItems(int32_t n_group_type, int32_t n_id);
    ~UReportGrpItems() override;
    // A group owns what it holds; copies would share it.
    UReportGrpItems(const UReportGrpItems&) = delete;
    UReportGrpItems& operator=(const UReportGrpItems&) = delete;

    int32_t GetRptDataType() override { return m_nRptDataType; }
    // The number of items. The inherited non-constant form keeps answering 0.
    using UReportSingleItem::GetCountOfItem;
    virtual int32_t GetCountOfItem() const { return static_cast<int32_t>(m_vecItems.size()); }

    void SetItemType(int32_t n_type) { SetItemTypeValue(n_type); }
    void SetGroupId(int32_t n_id) { SetId(n_id); }

    std::vector<UMeasQualifier>& GetGrpQualifierList() { return m_lstQualifiers; }
    void ClearQualifierList() { m_lstQualifiers.clear(); }
    // Appends a copy of each given qualifier whose text the list lacks.
    void SetGrpQualiferList(std::vector<UMeasQualifier>& lst_qualifiers);

    std::vector<UReportSingleItem*>& GetRptItems() { return m_vecItems; }
    // Both take ownership of the item; a null item is not kept.
    void AddItem(UReportSingleItem* p_item);
    // Before the item at the index; an index at or past the end, or a
    // negative one, appends.
    void InsertItem(UReportSingleItem* p_item, int32_t n_index);
    // Null and no change for an index outside the items; otherwise the
    // caller owns the item returned.
    UReportSingleItem* RemoveItem(int32_t n_index);
    // Null (after the reported check) for an index outside the items.
    UReportSingleItem* GetItemByIndex(int32_t n_index) const;
    // Whether any line below the group, at any depth, is not a group.
    bool HasData();

    void SetColumnNum(int32_t n) { m_nColumnNum = n; }
    int32_t GetColumnNum() const { return m_nColumnNum; }
    void SetGroupType(int32_t n) { m_nGroupType = n; }
    int32_t GetGroupType() const { return m_nGroupType; }
    void SetRptDataType(URptDataType n) { m_nRptDataType = n; }
    void SetExpandFlag(bool b) { m_bExpand = b; }
    bool GetExpandFlag() const { return m_bExpand; }
    void SetInseparableFlag(bool b) { m_bInseparable = b; }
    bool GetInseparableFlag() const { return m_bInseparable; }
    void SetTopStudyFlag(bool b) { m_bTopStudy = b; }
    bool GetTopStudyFlag() const { return m_bTopStudy; }
    void SetOverviewImgFlag(bool b) { m_bOverviewImg = b; }
    bool GetOverviewImgFlag() const { return m_bOverviewImg; }
    void SetHasSpecialLetter(bool b) { m_bSpecialLetter = b; }
    bool GetHasSpecialLetter() const { return m_bSpecialLetter; }

private:
    void Clear();

    std::vector<UMeasQualifier> m_lstQualifiers;
    std::vector<UReportSingleItem*> m_vecItems;
    int32_t m_nColumnNum = 1;
    int32_t m_nGroupType;
    URptDataType m_nRptDataType = 1;
    bool m_bExpand = false;
    bool m_bInseparable = false;
    bool m_bTopStudy = false;
    bool m_bOverviewImg = false;
    bool m_bSpecialLetter = false;
};
