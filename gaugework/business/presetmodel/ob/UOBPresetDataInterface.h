#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UAddFormulaUIDesc.h"
#include "UObAuthorList.h"
#include "UObTableItem.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UCustomObFormulaInfo;
class UCustomObTable;
class UQueryOBTableInfo;

// The editing model behind an OB preset page: a working copy of the page's
// OB items with their default formulas, the custom tables and formulas made
// for them and the author ids of the custom tables deleted since loading.
// Nothing reaches the preset services before SaveData; dropping the model
// drops the edits. The subclasses give the three kinds of OB item.
//
// Custom tables are owned by UCustomObTableAllocator (the model refers to
// them); custom formulas are owned by the model. Main task only.
class GAUGEWORK_EXPORT UOBPresetDataInterface
{
public:
    enum DataInterfaceType : int32_t
    {
        GADataInterface = 0,
        FGDataInterface = 1,
        FWDataInterface = 2,
    };
    using ItemList = std::vector<Ob_Formula_Item>;
    using AuthorDescList = std::vector<UObAuthorDesc>;
    using TableList = std::vector<UCustomObTable*>;
    using FormulaList = std::vector<UCustomObFormulaInfo*>;

    // The calculator's author lists and table query used here.
    static constexpr int s_nMsgGATableList = 26378;
    static constexpr int s_nMsgFGTableList = 26382;
    static constexpr int s_nMsgEFWList = 26380;
    // The OB formula page of the preset pages and what is posted to it.
    static constexpr int s_nFormulaPageId = 2464;

    explicit UOBPresetDataInterface(UObTableItem::UObTableType e_table_type);
    virtual ~UOBPresetDataInterface();
    UOBPresetDataInterface(const UOBPresetDataInterface&) = delete;
    UOBPresetDataInterface& operator=(const UOBPresetDataInterface&) = delete;

    virtual DataInterfaceType GetDataType() const = 0;
    // A new table or formula for the page; the base posts nothing.
    virtual void PostOperationMessage(UCustomObTable* p_table);
    virtual void PostOperationFormulaMessage(UCustomObFormulaInfo* p_formula);
    // The column layout of the page's item list: one column of the whole
    // width (the captions untouched).
    virtual void GetHeadWidthArray(short n_width, short* p_widths, short& n_count, char** p_captions);
    // The built-in tables of an item whose kind is the model's, from the
    // calculator's author list of the message.
    virtual void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id, int n_msg);
    virtual void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id) = 0;
    virtual void InitUIDesc() = 0;
    virtual void LoadMeasItems() = 0;
    virtual void LoadParam() = 0;
    virtual void SaveDefaultFormulaAndParam() = 0;

    // Items, then (but for fetal weight) custom formulas and tables, then
    // the page's own values, then the add-choice texts.
    void LoadData();
    void LoadCustomData();
    void LoadCustomFormula();
    void LoadCustomTable();

    void GetMeasItemsInfo(ItemList& vec_out) const;
    // Appends the OB items that could still be added.
    void GetRemainedMeasItemsInfo(ItemList& vec_out) const;
    bool AddNewMeasItemById(int n_item_id);
    bool DeleteMeasItemById(int n_item_id);
    Ob_Formula_Item* GetMeasItemById(int n_item_id);
    const char* GetDefaultFormulaId(int n_item_id);
    const char* GetMeasItemCaption(int n_item_id) const;
    std::string GetMeasItemUniqueName(int n_item_id) const;
    void GetRegionList(int n_item_id, std::set<int>& set_regions) const;

    // The standard entries, then one per custom table and formula of the item.
    void GetFormulaDesc(AuthorDescList& vec_desc, int n_item_id);
    bool IsStandardFormula(int n_item_id, const char* sz_id);
    bool IsCustomFormula(const char* sz_formula_id) const;
    UCustomObTable* GetOneCustomObTable(int n_item_id, const char* sz_author_id) const;
    UCustomObFormulaInfo* GetOneCustomObFormula(int n_item_id, const char* sz_formula_id) const;
    void AddOneTable(UCustomObTable* p_table);
    void ReplaceSameNameTable(UCustomObTable* p_table);
    // Takes the formula over (a duplicate is freed).
    void AddOneFormula(UCustomObFormulaInfo* p_formula);
    void RemoveOneCustomObTable(const char* sz_author_id);
    void RemoveOneCustomObFormula(const char* sz_formula_id);
    void AddOneCustomObTable(int n_item_id, const char* sz_author_id, const char* sz_author_name,
                             UObTableItem::UObTableType e_type);
    void AddOneCustomObFormula(int n_item_id, const char* sz_formula_id, const char* sz_unused,
                               UObTableItem::UObTableType e_type);
    void SetDefaultFormulaId(int n_item_id, const char* sz_id, bool b_first);
    // Goes to the formula preset object at once.
    void SetDefaultSDPreset(int n_item_id, std::string str_formula_id, int n_table_type, int n_sd_type);
    // The imported table's author id, or null.
    const char* ImportTable(int n_item_id, const char* sz_path);
    bool ExportTable(int n_item_id, const char* sz_author_id, const char* sz_path);
    // Copies of the unsaved sub-tables a query names, for a page to show.
    void GetOBUnSavedCustomTableInfo(UQueryOBTableInfo* p_info) const;

    void SetDefaultChangeFlag(bool b_changed);
    void SetCustomTableChangeFlag(bool b_changed);
    void SetOBDataChangeFlag(bool b_changed) { m_bDataChanged = b_changed; }
    void SetNeedEndExamFlag(bool b_need) { m_bNeedEndExam = b_need; }
    bool IsDefaultChanged() const { return m_bDefaultChanged; }
    bool IsCustomTableChanged() const { return m_bCustomChanged; }
    bool IsOBDataChanged() const { return m_bDataChanged; }
    bool IsNeedEndExam() const { return m_bNeedEndExam; }

    void SaveData();

    UObTableItem::UObTableType GetTableType() const { return m_eTableType; }
    const UAddFormulaUIDesc& GetUIDesc() const { return m_UIDesc; }
    const TableList& GetCustomTables() const { return m_vecCustomTables; }
    const FormulaList& GetCustomFormulas() const { return m_vecCustomFormulas; }
    const std::vector<std::string>& GetDeletedTableAuthorIds() const { return m_vecDeletedAuthorIds; }

protected:
    // A registered table of the author, filled from the calculator's table
    // of that author when it has one.
    UCustomObTable* GenerateOneOBTable(int n_item_id, const char* sz_author_id, const char* sz_author_name,
                                       UObTableItem::UObTableType e_type);
    // Whether the calculator has a table of the model's kind for the author.
    bool IsMatchTableType(int n_item_id, const char* sz_author_id) const;
    bool IsExistStandardTableByName(int n_item_id, const char* sz_name) const;
    // The calculator's author list of an item.
    static void AskAuthorList(int n_msg, int n_item_id, UObAuthorList& list);
    static void AppendDesc(AuthorDescList& vec_desc, const char* sz_id, const char* sz_name);
    void ClearCustomFormulas();

    UObTableItem::UObTableType m_eTableType;
    UAddFormulaUIDesc m_UIDesc;
    ItemList m_vecItems;
    TableList m_vecCustomTables;     // owned by the allocator
    FormulaList m_vecCustomFormulas; // owned
    std::vector<std::string> m_vecDeletedAuthorIds;
    bool m_bDefaultChanged = false;
    bool m_bCustomChanged = false;
    bool m_bDataChanged = false;
    bool m_bNeedEndExam = false;
};
