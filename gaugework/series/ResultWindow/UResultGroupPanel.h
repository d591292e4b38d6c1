#pragma once

// The panel of one result group inside a result window: a marker on the
// left that names the ruler (a ruler-mark picture or the channel number)
// and the group's rows to its right, stacked from the bottom edge up.

#include "GaugeworkExport.h"
#include "UDockWidget.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UBaseMeasItemDefEx;
class UCalcItemDefEx;
class UButtonWithPtn;
class UColorChangableWidget;
class UMeasResultGroup;
class UMeasResultItem;
class UResultRow;
class UResultWindow;

class GAUGEWORK_EXPORT UResultGroupPanel : public UDockWidget
{
public:
    // An item shows in at most this many rows.
    static constexpr int MAX_ROWS_PER_ITEM = 5;
    using RowSlots = std::array<UResultRow*, MAX_ROWS_PER_ITEM>;

    UResultGroupPanel(UObject* p_parent, int n_group_id);
    ~UResultGroupPanel() override;

    const char* GetClassName() const override { return "UResultGroupPanel"; }
    int GetType() const override;
    // Stacks the rows from the bottom edge upwards, right of the marker.
    void UpdateWidget() override;
    // Places the marker; its width + the widest row.
    short GetMaxWidth() override;
    // The rows that can be visible + 2; 0 without such rows.
    short GetMaxHeight() override;
    void Active() override;
    void Restory() override;

    // Takes the group's channel, rows and order.
    virtual void ApplyGroup(const UMeasResultGroup& group);
    // A stable order of the rows by the item id list (empty: unchanged).
    virtual void SortRows(const std::vector<int32_t>& vec_order);
    virtual void CreateRow(RowSlots& slots, const UMeasResultItem& item);
    // Writes the item into its rows: the name from its text and qualifiers
    // and the value text by value type, with the status and range suffixes;
    // an obstetric item also fills its SD, GA and EDD rows.
    virtual void FillRow(RowSlots& slots, const UMeasResultItem& item);
    // The name: side, qualifier terms, the item's text and the fetus letter.
    virtual void SetRowCaption(UResultRow* p_row, const UMeasResultItem& item);
    // A float value in the unit it is shown in, with the unit name after
    // it; values of 1e15 and beyond in magnitude give only the unit name.
    virtual void FormatFloatValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id);
    // One bound of a valid range, with its unit name.
    virtual void FormatRangeValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id);
    // One blank and the unit's name, when it has one.
    static void AppendUnitName(std::string& str_text, int32_t n_unit);
    // Sets the row's value caption when it is missing or differs ignoring
    // case; a null text is reported.
    static void SetValueText(UResultRow* p_row, const char* sz_text);

    // The heights the result window lays its panels out by.
    static int16_t GetGroupHeight(const UMeasResultGroup* p_group_data);
    static int16_t GetItemRowsHeight(const UMeasResultGroup* p_group_data);

    int GetGroupId() const { return m_nGroupId; }
    int GetChannel() const { return m_nChannel; }
    bool IsRefillMarked() const { return m_bRefill; }
    void SetRefillMark(bool b_mark) { m_bRefill = b_mark; }
    bool IsMarkerActive() const { return m_bMarkerActive; }
    bool GetMouseThroughState() const { return m_bMouseThrough; }
    void SetOthersPresent(bool b_present) { m_bOthersPresent = b_present; }
    UButtonWithPtn* GetMarker() const { return m_pMarker; }
    // The rows in dock order.
    std::vector<UResultRow*> Rows() const;
    // The ruler-mark shape the marker shows (-1 for none or numbers).
    int GetMarkShape() const { return m_nMarkShape; }

protected:
    // Names are kept below this many characters (the end mark counted).
    static constexpr size_t NAME_LEN = 1024;

    // The rows made for one item.
    virtual UResultRow* AddItemRow(const char* sz_key);
    // Sets a label's caption only when it is missing or differs ignoring
    // case.
    static void SetLabelText(UColorChangableWidget* p_label, const char* sz_text);
    // The qualifier caption of (category, value), cut at 31 characters
    // (reported), with one blank after it.
    static std::string QualifierPart(int32_t n_category, int32_t n_value);
    // Any such text, cut and followed by a blank the same way.
    static std::string QualifierText(const std::string& str_text);
    // Appends to a name, cut below NAME_LEN - 1 characters; a cut is
    // reported with the condition text given.
    static void JoinName(std::string& str_name, const std::string& str_part, const char* sz_condition);
    // The definition of a measurement item (node types 20 to 27), or null.
    static UBaseMeasItemDefEx* ItemDefinition(int32_t n_item_id);
    static std::string Translate(const char* sz_key);
    void UpdateMarker(int n_channel, int n_meas_id);
    void RefreshMarker();
    void SetMarkerColour(uint32_t n_colour);

    UButtonWithPtn* m_pMarker = nullptr;

private:
    // What formatting asks of an item's definition, kept per item id for
    // as long as the definitions stay the ones it was read from: the rows
    // are filled again for every new value of the same items.
    struct ItemTraits
    {
        int32_t nItemId = 0;
        UBaseMeasItemDefEx* pDef = nullptr;
        // The definition as a calculation item, when it is one.
        UCalcItemDefEx* pCalc = nullptr;
        // A ruler item by its node kind (nuchal or intracranial translucency).
        bool bNamedRuler = false;
        bool bSWElas = false;
    };
    const ItemTraits& TraitsOf(int32_t n_item_id);
    bool IsIMTOperation(int32_t n_op_id);
    // Forgets what was kept once definitions were freed or reloaded.
    void CheckTraitsStamp();

    void FillObRows(RowSlots& slots, const UMeasResultItem& item, std::string& str_text);
    void UpdateRows(const std::vector<UMeasResultItem>& vec_items);
    void ShowMarkShape(int n_shape, bool b_centre);

    int m_nGroupId;
    // The window the panel was made in, whose title bar the first row that
    // takes the pointer makes reachable; null in any other parent.
    UResultWindow* m_pResultWindow = nullptr;
    int m_nChannel = -1;
    bool m_bRefill = false;
    bool m_bMarkerActive = false;
    bool m_bMouseThrough = true;
    bool m_bOthersPresent = true;
    int m_nMarkShape = -1;
    std::vector<ItemTraits> m_vecTraits;
    std::vector<std::pair<int32_t, bool>> m_vecIMTOps;
    const void* m_pTraitsOwner = nullptr;
    uint64_t m_nTraitsStamp = 0;
    // The item FillRow works on and its ids, so that the caption need not
    // read them from the key again.
    const UMeasResultItem* m_pFillItem = nullptr;
    int32_t m_nFillOpId = 0;
    int32_t m_nFillItemId = 0;
};

// The panel of an assigning result window: it answers its rows' hover
// requests (may the group be assigned, light it, recolour its ruler).
class GAUGEWORK_EXPORT UAssignedResultGroupPanel : public UResultGroupPanel
{
public:
    using UResultGroupPanel::UResultGroupPanel;

    const char* GetClassName() const override { return "UAssignedResultGroupPanel"; }
    void HandleChildRequest(UChildMessage* p_request) override;
};
