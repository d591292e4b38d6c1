#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UFixedObTable.h"
#include "UGAFormulaItem.h"
#include "UObAuthorList.h"
#include "UObTableItem.h"
#include "USDType.h"
#include "UObTable.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class OB_GROW_TABLE;
class UCustomObFormulaInfo;
class UCustomObTable;
class UDataBase;
class UFixedObSdTableHandler;
class UFixedObTableHandler;
class UItemValueQueryParam;
class UQueryOBTableInfo;
struct UCustomObFormula;

// Which tables IsAuthorTableExist asks for.
enum OB_TABLE_TYPE : int32_t
{
    OB_TABLE_GA = 0,
    OB_TABLE_FG = 1,
};

// The OB table library: built-in tables from the host's blocks, the user's
// tables and formulas, the veterinary GA formulas and the SD presets, and
// every question about gestational age, growth curves and expected values.
// Main task only.
class GAUGEWORK_EXPORT UOBTableManager
{
public:
    static constexpr int32_t s_nVetFormulaNum = 14;
    static const UGAFormulaItem s_arrVetFormulas[s_nVetFormulaNum];
    static constexpr int32_t MAX_NUM_OF_GP_MAP = 14;
    struct GPMapEntry
    {
        int32_t nMeasId;
        std::string strAuthorId;
    };
    // The growth-percentile authors per item, filled by the GA calculator.
    static GPMapEntry m_obGpMap[MAX_NUM_OF_GP_MAP];
    static constexpr int32_t s_nNormalTableSize = 310;
    // The area under the standard normal density between 0 and k/100, to
    // four decimals.
    static const double m_szarrEFWStandardDeviation[s_nNormalTableSize];

    // Block addresses of the host's single-SD and multi-SD blocks (0: none);
    // the tables are read from them here, so the addresses are not kept.
    UOBTableManager(int64_t n_single_block, int64_t n_multi_block);
    ~UOBTableManager();
    UOBTableManager(const UOBTableManager&) = delete;
    UOBTableManager& operator=(const UOBTableManager&) = delete;

    bool IsFixedTableLoaded() const { return m_bFixedLoaded; }
    void InitGAFormula();
    void InitCustomFormula() { InitGAFormula(); }
    void SetPresetSDTypes(const std::map<std::string, USDType>& map_ga, const std::map<std::string, USDType>& map_fg);
    void SetSDDataSourceDB(UDataBase* p_db) { m_pSDDataSource = p_db; }

    // GA of a measured value from the built-in tables, the custom GA tables,
    // the veterinary formulas and the custom formulas, in this order.
    bool CalcGA(bool b_from_fg, int32_t n_item_id, const char* sz_author_id, float f_value, UnitType e_unit,
                int16_t& n_ga, float& f_sd, bool& b_has_sd);
    bool GetValidGARange(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_low, int16_t& n_high);
    void GetGAItemsSet(std::set<int32_t>& set_items);

    bool GetGrowTable(OB_GROW_TABLE& grow_table);
    bool GetItemMeanValue(UItemValueQueryParam& param);
    // 0 below -0.005, 0.499 above 3.09, else the table entry of round(z*100).
    static float GetEFWSD(float f_z);

    void GetOBTable(UQueryOBTableInfo& query);
    bool IsAuthorTableExist(const char* sz_author_id, int32_t e_type);
    bool IsCustomAuthorId(const char* sz_author_id) const;

    // The veterinary author and then the custom GA tables of an item, the
    // list started afresh.
    void GetObGATableList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list);
    // Each appends behind the n_count entries a list holds, up to 32 in all,
    // and raises the count; a count outside 0..32 is reported and adds
    // nothing. The veterinary author of an item is its own unique name,
    // without a display name, when the item is a measurement item.
    void GetVetAuthor(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list);
    // The custom GA tables of the item in registration order (author id,
    // author name).
    void GetAuthorListFromGACustomTable(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list);
    void GetObFGTableList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list);
    void GetObEFWFormulaList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list);
    void GetObCustomFormulaList(int32_t e_table_type, int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list,
                                bool b_append);

    void RegisterCustomTable(const UCustomObTable* p_table);
    void RegisterGACustomTable(const UCustomObTable* p_table);
    void RegisterFGCustomTable(const UCustomObTable* p_table);
    bool ModifyCustomTable(const UCustomObTable* p_table);
    void LogoutCustomTable(const char* sz_author_id, int32_t e_table_type);
    void RemoveAllCustomTable();
    void RemoveAllGACustomTable();
    void RemoveAllFGCustomTable();
    size_t GetGACustomTableCount() const { return m_vGACustomTables.size(); }
    size_t GetFGCustomTableCount() const { return m_vFGCustomTables.size(); }

    void RegisterCustomFormula(const UCustomObFormulaInfo* p_formula);
    void RemoveAllCustomFormula();
    // Appends copies the caller owns.
    void GetOBCustomFormulaByType(int32_t e_table_type, std::vector<UCustomObFormulaInfo*>& vec_formulas) const;
    // Fills the record from the registered formula of its type, item and
    // author id; false when there is none.
    bool GetOBCustomFormula(UCustomObFormulaInfo& formula) const;

    void InitPresvrOBTable(std::vector<Ob_Formula_Item>& vec_items, int16_t n_type) const;
    const UFixedObTableHandler* GetSingleHandler() const { return m_pSingleHandler.get(); }

    // A one-variable formula at a value given in a unit; 0 for an empty one.
    static float EvalFormula(const UCustomObFormula& formula, float f_value, UnitType e_unit);
    // A formula over the GA in days and a measured value in a unit.
    static float EvalFormula(const UCustomObFormula& formula, int32_t n_ga, float f_value, UnitType e_unit);

private:
    const UFixedObTable* FindFixed(const std::vector<UFixedObTable>& vec_bundles, const char* sz_author_id) const;
    UCustomObTable* FindCustom(const std::vector<UCustomObTable*>& vec_tables, const char* sz_author_id) const;
    const UCustomObFormulaInfo* FindFormula(const char* sz_author_id, int32_t n_item_id) const;
    int32_t GetGASDType(const char* sz_author_id) const;
    int32_t GetFGSDType(const char* sz_author_id, int32_t n_default) const;
    bool CalcGAFromFixed(bool b_from_fg, const char* sz_author_id, int32_t n_sd_type, float f_value, UnitType e_unit,
                         int16_t& n_ga, float& f_sd, bool& b_has_sd) const;
    bool CalcVetGA(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_ga) const;
    void CalcFormulaGA(const UCustomObFormulaInfo& formula, float f_value, UnitType e_unit, int16_t& n_ga,
                       float& f_sd, bool& b_has_sd) const;
    void FormulaGrowTable(const UCustomObFormulaInfo& formula, OB_GROW_TABLE& grow_table) const;
    bool SearchFixedTables(UQueryOBTableInfo& query) const;
    void SearchCustomTables(UQueryOBTableInfo& query, UObTableItem::UObTableType e_type) const;
    static void AppendDesc(int32_t& n_count, UObAuthorDesc* p_list, const std::string& str_id,
                           const std::string& str_name);
    // Whether a list of n_count entries may be appended to (reported when
    // the count is outside 0..32).
    static bool CanAppend(int32_t n_count, const UObAuthorDesc* p_list);

    bool m_bFixedLoaded = false;
    std::unique_ptr<UFixedObTableHandler> m_pSingleHandler;
    std::vector<UFixedObTable> m_vFixedTables;
    std::unique_ptr<UFixedObSdTableHandler> m_pMultiHandler;
    std::vector<UFixedObTable> m_vFixedSdTables;
    std::vector<UCustomObTable*> m_vGACustomTables;
    std::vector<UCustomObTable*> m_vFGCustomTables;
    std::vector<UCustomObFormulaInfo*> m_vCustomFormulas;
    std::vector<UGAFormulaItem> m_vVetFormulas;
    // Built-in tables decoded once per record: the blocks never change, and
    // a lookup must not decode hundreds of rows each time.
    const UObTable* DecodedTable(const UFixedObTable& bundle, UObTableItem::UObTableType e_type,
                                 int32_t n_sd_type) const;
    mutable std::map<const uint8_t*, std::unique_ptr<UObTable>> m_mapDecoded;
    std::map<std::string, USDType> m_mapGASDPresets;
    std::map<std::string, USDType> m_mapFGSDPresets;
    UDataBase* m_pSDDataSource = nullptr;
};
