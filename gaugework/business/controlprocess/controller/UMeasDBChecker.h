#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDBMeasManage;
class UMeasPatientInfoDataDef;

// Brings the working database in line with the definitions chosen in the
// presets rather than in the measurement definitions: the obstetric GA,
// fetal-weight, HC/AC and growth-percentile formulas, the reference
// conditions of the vascular ratios and the default anatomy pictures of the
// report templates. The database keeps its own copy per exam, so a stored
// exam is computed again with the formulas it was measured with. Made on the
// stack for each use; it owns nothing.
class GAUGEWORK_EXPORT UMeasDBChecker
{
public:
    // Formula kinds stored in the database.
    enum FormulaKind : int32_t
    {
        FORMULA_GA = 1,
        FORMULA_EFW = 2,
        FORMULA_EFW_GP = 3,
        FORMULA_HCCACC = 4,
    };
    static constexpr int32_t s_nFormulaPresetId = 2475;
    static constexpr int32_t s_nMsgAskGADefaultFormula = 5463;
    static constexpr int32_t s_nMsgAskFWDefaultFormula = 26419;
    static constexpr int32_t s_nMsgAskFWGPFormula = 26421;
    static constexpr int32_t s_nMsgAskFWItemDisplay = 26427;
    static constexpr int32_t s_nStudyServiceId = 2478;
    static constexpr int32_t s_nMsgGetAnatomyInfo = 26401;
    static constexpr int32_t s_nEFWGPItemId = 112435;

    explicit UMeasDBChecker(UDBMeasManage* p_db) : m_pDataBase(p_db) {}

    // The preset GA, fetal-weight and HC/AC formulas into the database and
    // the formula managers; with recalc the items whose formula changed are
    // computed again.
    void SetOBGAFormula(bool b_recalc);
    // The preset growth-percentile formula of the fetal weight.
    void SetEFWGPFormula(bool b_recalc);
    void SetObFormulasAccordingtoPreset(bool b_recalc);
    // The formulas stored in the database back into the formula managers.
    void SetEFWManagerAccordingtoDB();
    void SetHCCACCManagerAccordingtoDB();
    // The default anatomy pictures of every report template that has none
    // stored yet.
    void SetDefaultAnatomyImgs();
    // The preset reference conditions of the vascular ratios where the
    // database has none.
    void SetVasRatioRefItemCondtoDB(bool b_flag);

private:
    using FormulaMap = std::map<int32_t, std::string>;

    void GetEFWFormulasFromDB(UDBMeasManage* p_db, FormulaMap& map_formulas);
    void GetHCCACCFormulasFromDB(UDBMeasManage* p_db, FormulaMap& map_formulas);
    void GetFormulasFromDB(const int32_t* p_items, int32_t n_count, int32_t n_kind, FormulaMap& map_formulas);
    void SetEFWManager(const FormulaMap& map_formulas);
    void SetHCCACCManager(const FormulaMap& map_formulas);
    // False only when the database holds exactly this text for the item,
    // the first fetus and the kind.
    bool IsFormulaChanged(const std::string& str_formula, int32_t n_item_id, int32_t n_fetus, int32_t n_kind);
    // The obstetric table types the GA formulas are set for: the one of the
    // patient's species.
    static std::vector<int32_t> GetOBType(const UMeasPatientInfoDataDef& info);
    // Saves the text as the kind for fetus 1 to 4.
    void SaveForEveryFetus(const std::string& str_formula, int32_t n_item_id, int32_t n_kind);

    UDBMeasManage* m_pDataBase;
};
