/*
 * Holds the state behind one study's menu: a vector of entries and several integer positions that
 * refer to places in it. Code that builds the menu adds the entries, then UMeasStudyDescTool
 * changes their flags and rulers in place through the list pointer. The positions are plain
 * numbers, not pointers, so they are resolved against the vector when an item is asked for.
 * Changing the order or number of entries therefore changes what a stored position refers to.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UDefaultMeasStrategy.h"
#include "UMeasCodes.h"
#include "UMeasItemInfo.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <vector>

class UItemRouter;

// The menu of one study: its entries in menu order, the current, next,
// default and remembered entries, the qualifier kinds and position types of
// its ops, and the strategy that proposes what to measure next.
class GAUGEWORK_EXPORT UMeasStudyDesc
{
public:
    explicit UMeasStudyDesc(UDefaultMeasStrategy::UDefaultStrategy e_strategy);
    // A copy keeps the entries and gets its own strategy, but starts its
    // indexes and view type afresh.
    UMeasStudyDesc(const UMeasStudyDesc& other);
    UMeasStudyDesc& operator=(const UMeasStudyDesc& other);
    virtual ~UMeasStudyDesc();

    void AddMenuItems(const std::vector<UMeasItemInfo>& vec_items);
    void AddMenuItem(const UMeasItemInfo& item);
    void SetDispItemNum(int32_t n_num) { m_nDispItemNum = n_num; }
    void SetViewType(MEAS_VIEW_TYPE e_view) { m_eViewType = e_view; }
    void SetQualifier(const std::vector<int32_t>& vec_qualifier) { m_vecQualifier = vec_qualifier; }
    void SetPositions(const std::vector<int32_t>& vec_positions) { m_vecPositions = vec_positions; }
    void SetPWMeas(bool b_pw) { m_bPwMeas = b_pw; }
    void Reset();

    // Hands out the live vector, not a copy, so writes through the pointer change the menu itself.
    // Adding entries may reallocate the vector, after which references to its elements no longer
    // hold.
    std::vector<UMeasItemInfo>* GetMenuItemList() { return &m_vecItems; }
    MEAS_VIEW_TYPE GetMenuViewType() const { return m_eViewType; }
    bool Empty() const { return m_vecItems.empty(); }
    bool IsItemInMenuList(int32_t n_id) const;
    const UMeasItemInfo* GetItemById(int32_t n_id) const;
    UMeasItemInfo* GetItemById(int32_t n_id);
    // Kind 4 (fetus) only with more than one fetus.
    std::vector<int32_t> GetQualifier() const;
    std::vector<int32_t> GetPositions() const { return m_vecPositions; }
    void GetOtherViewMenuInfo(std::vector<MEAS_VIEW_TYPE>& vec_views) const;
    bool IsNextStrategy() const;
    // The const covers only the pointer: a caller can still change the strategy object through it.
    UDefaultMeasStrategy* GetStrategy() const { return m_pDefaultStrategy; }
    // Reads the stored flag, which is only as fresh as the last SetPWMeas call; enabling or
    // disabling entries does not update it.
    bool IsPWMeas() const { return m_bPwMeas; }
    int32_t GetDispItemNum() const { return m_nDispItemNum; }

    int32_t GetCurrentIndex() const { return m_nCurrentIndex; }
    void SetCurrentIndex(int32_t n_index) { m_nCurrentIndex = n_index; }
    void ResetCurrentIndex() { m_nCurrentIndex = -1; }
    int32_t GetNextIndex() const { return m_nNextIndex; }
    void SetNextItemIndex(int32_t n_index) { m_nNextIndex = n_index; }
    const UMeasItemInfo* GetNextItem() const { return GetItemByIndex(m_nNextIndex); }
    void ResetMenuState();
    // UMeasStudyDescTool::SetDefaultItem takes a negative result to mean that the id is not in the
    // menu.
    int32_t SetDefaultItem(int32_t n_id);
    void ResetDefaultItem();
    int32_t GetDefaultIndex() const { return m_nDefaultIndex; }
    void SetDefaultIndex(int32_t n_index) { m_nDefaultIndex = n_index; }
    const UMeasItemInfo* GetDefalutItem() const { return GetItemByIndex(m_nDefaultIndex); }
    const UMeasItemInfo* GetDefalutItemByCurImg() const;
    void RememberItem(int32_t n_id);
    const UMeasItemInfo* GetRememberItem() const { return GetItemByIndex(m_nRememberIndex); }
    int32_t GetRememberIndex() const { return m_nRememberIndex; }
    // Goes back to position 0, the value a new menu starts with, whereas ClearRememberItem stores
    // -1, which is no position in the vector.
    void ResetRememberItem() { m_nRememberIndex = 0; }
    void ClearRememberItem() { m_nRememberIndex = -1; }

    void SelectItem(int32_t n_item_id, RULER_TYPE e_ruler, bool b_keep);
    void CorrectNextItem(int32_t n_op_id, std::vector<int32_t>* p_finished);

    bool ModifyRuler(UItemRouter& router, RULER_TYPE e_ruler);
    bool ModifyAngle(UItemRouter& router, int32_t n_angle);
    bool ModifyRulerType(int32_t n_id, RULER_TYPE e_ruler);
    bool GetRulerType(int32_t n_id, RULER_TYPE& e_ruler) const;
    bool ModifyPosition(int32_t n_id, QUAL_POSITION_PROPERTY_ENUM e_position);
    bool ModifyAngle(int32_t n_id, int32_t n_angle);
    bool GetAngle(int32_t n_id, int32_t& n_angle) const;
    void RefreshRuler(int32_t n_op_id, RULER_TYPE e_ruler);
    void RefreshPosition(int32_t n_op_id, QUAL_POSITION_PROPERTY_ENUM e_position);
    void RefreshAngle(int32_t n_op_id, int32_t n_angle);

    bool HasPwMeas() const;
    bool HasStrainMeas() const;
    bool HasElasExportMeas() const;
    bool HasCPPExportMeas() const;
    bool HasSubStudy() const;
    bool HasPositionMeas() const;
    bool HasSelMethodMeas() const;
    bool HasIMTMeas() const;
    bool HasMassOp() const;
    bool HasRulerShadowOp() const;

private:
    using OpTest = bool (*)(int32_t);
    // The test is a plain function pointer taking an op id, so it carries no state: a capturing
    // lambda does not convert to it.
    static bool HasOpOf(int32_t n_id, OpTest p_test);
    bool AnyEntryHasOpOf(OpTest p_test) const;
    int32_t GetItemIndexById(int32_t n_id) const;
    const UMeasItemInfo* GetItemByIndex(int32_t n_index) const;

    int32_t m_nDispItemNum = 0;
    std::vector<UMeasItemInfo> m_vecItems;
    int32_t m_nCurrentIndex = -1;
    int32_t m_nNextIndex = -1;
    int32_t m_nDefaultIndex = -1;
    int32_t m_nRememberIndex = 0;
    bool m_bPwMeas = false;
    // A raw pointer, so member-wise copying would leave two menus sharing one strategy object.
    UDefaultMeasStrategy* m_pDefaultStrategy = nullptr;
    MEAS_VIEW_TYPE m_eViewType = UNDEF_MEAS_VIEW;
    std::vector<int32_t> m_vecQualifier;
    std::vector<int32_t> m_vecPositions;
};
