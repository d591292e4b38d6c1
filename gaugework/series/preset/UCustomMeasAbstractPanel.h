#pragma once

#include "GaugeworkExport.h"
#include "UPanelCtrl.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <string>

class UComboBox;
class UCustomMeasDataInterface;
class UListView;
class UObjectData;

// The kinds of item the custom measurement wizard makes and its pages.
enum Custom_Meas_Page : int32_t
{
    Select_Page = 0,
    Add_Meas_Page = 1,
    Add_Calc_Page = 2,
    Add_Study_Page = 3,
};
enum Custom_Meas_Type : int32_t
{
    None_type = 0,
    Meas_type = 1,
    Calc_type = 2,
    Study_type = 3,
};

// Requests of the wizard's pages to the wizard dialog.
constexpr int MSG_CUSTOM_MEAS_SET_NAME = 26469;
constexpr int MSG_CUSTOM_MEAS_GET_NAME = 26470;
constexpr int MSG_CUSTOM_MEAS_SET_TYPE = 26490;

// A page of the custom measurement wizard: checks what the user entered
// before the page may be left or completed, stores it through the wizard
// data, and names the item it made. Also what the pages share: their
// named widgets, the region combo, the result rows of their lists and the
// warnings they show.
class GAUGEWORK_EXPORT UCustomMeasAbstractPanel : public UPanelCtrl
{
public:
    static constexpr int kMailQueueSize = 32;
    static constexpr short kPanelX = 10;
    static constexpr short kPanelY = 45;
    static constexpr short kPanelWidth = 820;

    UCustomMeasAbstractPanel(UObject* p_parent, short n_height);
    ~UCustomMeasAbstractPanel() override;
    UCustomMeasAbstractPanel(const UCustomMeasAbstractPanel&) = delete;
    UCustomMeasAbstractPanel& operator=(const UCustomMeasAbstractPanel&) = delete;

    virtual bool Prepare() { return true; }
    virtual bool CheckInput() = 0;
    virtual bool ApplyInput() { return true; }
    virtual int GetNewItemId() = 0;

    // The widget below the object whose form name is the name, depth first;
    // null when none is.
    static UObjectData* FindNamed(UObjectData* p_root, const char* sz_name);
    // A modal warning with the translated text and the title "Warning".
    static void Warn(const char* sz_key);

protected:
    template <class T>
    T* Named(const char* sz_name)
    {
        return dynamic_cast<T*>(FindNamed(this, sz_name));
    }
    // The usable regions of the option list but "General", translated, the
    // region as item data; the region's entry selected, else the first.
    static void FillRegionCombo(UComboBox* p_combo, int32_t n_current_region);
    static int32_t SelectedData(UComboBox* p_combo, int32_t n_none);
    // The wizard's item name.
    std::string AskItemName();
    // The three columns "Result", "Item Name" and "Unit".
    static void CreateResultHeader(UListView* p_list, short n_name_width, short n_unit_width);
    // A result row: check box, the name in an editor of 32 bytes and the
    // unit among the offered units of its category.
    static void AddResultRow(UListView* p_list, int64_t n_key, bool b_checked, const std::string& str_name,
                             UnitType e_unit);
    // A row's unit cell: the unit among the offered units of its category.
    static void AddUnitCell(class UListItem* p_row, UnitType e_unit);
    // Whether some row's check box is checked.
    static bool AnyRowChecked(UListView* p_list);
    // The row checks shared by the measurement and study pages: a name
    // given twice, blank, with a refused character or taken by another
    // custom item. The failing row is made the active one.
    static bool CheckRowNames(UListView* p_list, int32_t n_excluded_id, bool b_key_is_item);
    static void FocusAtEnd(class UEditText* p_edit);
    // Shows or hides a widget of the page for good (a null one is skipped).
    static void SetShown(UWidget* p_widget, bool b_shown);
    // A new item's name editor: the wizard's name, not to be changed here.
    void ShowAskedName(class UEditText* p_edit);
    // The advanced DICOM attributes dialog, modal over the page, opened on
    // the attributes given: true, with the attributes as the user left
    // them, when it is closed with OK; else they stay as they were.
    bool EditDicomAttributes(std::map<int32_t, int32_t>& map_attributes);
};
