#pragma once

#include "GA_CALC_PARAM.h"
#include "GaugeworkExport.h"
#include "UObAuthorList.h"
#include "UObject.h"

#include <cstdint>
#include <memory>
#include <set>

class UItemValueQueryParam;
class UOBTableManager;

// The gestational-age calculator object: the rest of the system reaches the
// OB table library through its messages. Only a host that supplies the
// built-in table blocks creates one.
class GAUGEWORK_EXPORT UGACalculator : public UObject
{
public:
    static constexpr int s_nObjectId = 2466;
    // The OB formula preset service answers an item's default growth author.
    static constexpr int s_nFormulaPresetId = 2475;
    static constexpr int s_nMsgGetDefaultFGAuthor = 26418;

    enum Message : int32_t
    {
        MSG_CALC_GA = 26365,
        MSG_GET_ITEM_MEAN = 26366,
        MSG_INIT_PRESVR_TABLE = 26367,
        MSG_REGISTER_CUSTOM_TABLE = 26368,
        MSG_LOGOUT_CUSTOM_TABLE = 26369,
        MSG_MODIFY_CUSTOM_TABLE = 26370,
        MSG_REMOVE_ALL_CUSTOM_TABLES = 26371,
        MSG_GET_GA_FORMULA_LIST = 26372,
        MSG_GET_CUSTOM_FORMULA = 26373,
        MSG_INIT_GA_FORMULA = 26374,
        MSG_REMOVE_ALL_FORMULAS = 26375,
        MSG_GET_GROW_TABLE = 26376,
        MSG_IS_AUTHOR_TABLE_EXIST = 26377,
        MSG_GET_GA_TABLE_LIST = 26378,
        MSG_GET_OB_TABLE = 26379,
        MSG_GET_EFW_LIST = 26380,
        MSG_GET_EFW_FORMULA_LIST = 26381,
        MSG_GET_FG_TABLE_LIST = 26382,
        MSG_GET_FG_FORMULA_LIST = 26383,
        MSG_GET_FORMULAS_BY_TYPE = 26384,
        MSG_IS_CUSTOM_AUTHOR = 26385,
    };

    UGACalculator(UObject* p_parent, int64_t n_single_block, int64_t n_multi_block);
    ~UGACalculator() override;

    UOBTableManager* GetObTableLib();
    void ReLoadSDPresets();
    // 1 for an answer, 0 for none.
    int CalcGa(GA_CALC_PARAM& param, bool b_from_fg);
    void GetObGACustomFormulaList(UObAuthorList& list, bool b_append);
    void GetObGATableList(UObAuthorList& list);
    void GetGAItemsSet(std::set<int32_t>& set_items);
    bool GetValidGARange(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_low, int16_t& n_high);
    bool GetItemMeanValue(UItemValueQueryParam& param);
    void SaveGPMap();

    void HandleSyncMessage(UMessage* p_msg) override;

private:
    void InitObTableLib();

    std::unique_ptr<UOBTableManager> m_pObTableLib;
    int64_t m_nSingleBlock;
    int64_t m_nMultiBlock;
};
