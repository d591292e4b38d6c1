#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UOBFormulaSDPreset.h"
#include "UObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The OB presets that are not tables (object 2475, a child of the OB table
// database service): the default formula and display or print flag of every
// GA, FG and FW item, five single settings and the SD presets. Loaded from
// the OB table database when made, changed by messages, written back on
// 26390. Main task only; 5448 and 5463 from other threads come as published
// messages through the pipe to the main task, and their senders wait on an
// event this object sets.
class GAUGEWORK_EXPORT UObFormulaPreSvr : public UObject
{
public:
    static constexpr int s_nObjectId = 2475;
    static constexpr int32_t s_nDefaultGACycle = 280;

    enum Message : int32_t
    {
        MSG_COLLECT_SR_DATA = 5448,
        MSG_ASK_GA_DEFAULT_FORMULA = 5463,
        MSG_RELOAD = 23326,
        MSG_SAVE = 26390,
        MSG_ASK_FG_DEFAULT_FORMULA = 26418,
        MSG_ASK_FW_DEFAULT_FORMULA = 26419,
        MSG_ASK_FW_GP_FORMULA = 26421,
        MSG_SET_FW_GP_FORMULA = 26422,
        MSG_ASK_FW_GA_DISPLAY = 26423,
        MSG_SET_FW_GA_DISPLAY = 26424,
        MSG_ASK_FW_UNIT = 26425,
        MSG_SET_FW_UNIT = 26426,
        MSG_ASK_FW_ITEM_DISPLAY = 26427,
        MSG_ASK_HCCACC_ITEM_DISPLAY = 26428,
        MSG_ASK_FG_ITEM_PRINT = 26429,
        MSG_SET_FG_ITEM_PRINT = 26430,
        MSG_ASK_GA_ITEMS = 26494,
        MSG_SET_GA_ITEMS = 26495,
        MSG_ASK_FG_ITEMS = 26496,
        MSG_SET_FG_ITEMS = 26497,
        MSG_ASK_FW_ITEMS = 26498,
        MSG_SET_FW_ITEMS = 26499,
        MSG_ASK_FORMULA_SD = 26502,
        MSG_SET_FORMULA_SD = 26503,
        MSG_ASK_ALL_FORMULAS_SD = 26504,
    };
    using ItemList = std::vector<Ob_Formula_Item>;
    using SDMap = std::map<std::string, int32_t>;

    UObFormulaPreSvr(UObject* p_parent, int n_id);
    ~UObFormulaPreSvr() override;
    UObFormulaPreSvr(const UObFormulaPreSvr&) = delete;
    UObFormulaPreSvr& operator=(const UObFormulaPreSvr&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;

    // Merges the stored rows into what the object holds (nothing removed).
    void ReadData();
    void SaveData();
    void SetDefaultData();
    void SetFWHCCACCDefaultData();
    void InitOBTable();
    void InitGPMap();
    void CorrectAllItem();

    const char* OnMsgAskGADefaultFormula(int32_t n_item_id);
    const char* OnMsgAskFGDefaultFormula(int32_t n_item_id);
    const char* OnMsgAskFWDefaultFormula(int32_t n_item_id) const;
    int OnMsgAskFWMeasItemDisplay(int32_t n_item_id) const;
    int OnMsgAskHCCACCMeasItemDisplay(int32_t n_item_id) const { return OnMsgAskFWMeasItemDisplay(n_item_id); }
    int OnMsgAskFGMeasItemPrint(int32_t n_item_id);
    void OnMsgSetFGMeasItemPrint(int32_t n_item_id, bool b_print);
    int32_t OnMsgAskGAMeasItem(ItemList& vec_out);
    int32_t OnMsgAskFGMeasItem(ItemList& vec_out);
    int32_t OnMsgAskFWMeasItem(ItemList& vec_out);
    void OnSetFormulaTable(ItemList& vec_list, const ItemList& vec_given);
    int32_t OnMsgAskFWUnit();
    void OnMsgSetFWUnit(int32_t n_mode) { m_nFWUnit = n_mode; }
    int OnMsgAskFormulaDefaultSD(UOBFormulaSDPreset* p_sd) const;
    void OnMsgSetFormulaDefaultSD(const UOBFormulaSDPreset& sd);
    void OnMsgAskAllFormulasDefaultSD(int32_t n_table_type, SDMap& map_out) const;

    // Whether an object of this class is there to answer 5463 records that
    // another thread writes into the pipe to the main task; safe to ask from
    // any thread. A sender that found none would wait for ever.
    static bool IsAnsweringFromPipe() { return s_nPipeAnswerers.load() > 0; }

    const ItemList& GetGAItems() const { return m_vecGA; }
    const ItemList& GetFGItems() const { return m_vecFG; }
    const ItemList& GetFWItems() const { return m_vecFW; }
    const std::vector<UOBFormulaSDPreset>& GetSDPresets() const { return m_vecSD; }
    int32_t GetGAUnit() const { return m_nGAUnit; }
    int32_t GetGACycle() const { return m_nGACycle; }

private:
    // Replaces an item's default formula text that names neither a table
    // nor a custom formula of the item that the calculator offers.
    void CorrectOneItem(int32_t n_item_id, std::string& str_formula, int n_table_msg, int n_formula_msg);
    // The first entry of the item, or null.
    static Ob_Formula_Item* FindFirst(ItemList& vec_list, int32_t n_item_id);
    static const Ob_Formula_Item* FindFirst(const ItemList& vec_list, int32_t n_item_id);
    int32_t AskItems(ItemList& vec_list, ItemList& vec_out, bool b_skip_hcc_acc, int n_table_msg, int n_formula_msg);
    const char* AskDefaultFormula(ItemList& vec_list, int32_t n_item_id, int n_table_msg, int n_formula_msg);
    // 5448 and 5463 with a waiting sender: answer, then set its event.
    void OnCollectSRData(long long l_param);
    void OnAskGADefaultFormulaFromThread(long long l_param);

    static std::atomic<int> s_nPipeAnswerers;

    int32_t m_nFWGPFormula = 0;
    int32_t m_nFWGADisplay = 0;
    int32_t m_nGAUnit = -1;
    int32_t m_nGACycle = s_nDefaultGACycle;
    int32_t m_nFWUnit = 0;
    ItemList m_vecGA;
    ItemList m_vecFG;
    ItemList m_vecFW;
    std::vector<UOBFormulaSDPreset> m_vecSD;
    bool m_bOBTableInited = false;
};
