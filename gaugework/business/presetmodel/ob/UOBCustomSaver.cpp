/*
 * Replaces the stored custom OB data with the contents of the two lists it refers to. Save first
 * empties the five tables, then lets the base class save, and then writes the custom tables and
 * the formulas. A custom table becomes one header followed by its rows, and a formula becomes one
 * record followed by its variables, all tied together by the author id. Each step returns false on
 * the first failed write, and that result travels straight up to the caller, who has to undo what
 * was already done.
 */
#include "UOBCustomSaver.h"

#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UDBSession.h"
#include "UOBFormulaInfoPersist.h"
#include "UOBFormulaVariablePersist.h"
#include "UOBTableFGItemPersist.h"
#include "UOBTableGAItemPersist.h"
#include "UOBTableInfoPersist.h"
#include "UObTable.h"

namespace
{
bool SaveTable(UDBSession* p_session, const UCustomObTable& bundle, const UObTable& table)
{
    // Every type other than GA is handled as FG, both in the header and in the choice of row
    // record.
    const bool b_ga = table.GetTableType() == UObTableItem::GA_TABLE;
    const UOBTableInfo& info = table.GetOBTableInfo();
    UOBTableInfoPersist header;
    header.m_Data.nMeasId = info.nMeasId;
    header.m_Data.strAuthorId = info.strAuthorId;
    // The author name belongs to the bundle, while the id and the limits come from the single
    // table.
    header.m_Data.strAuthorName = bundle.GetAuthorName();
    header.m_Data.fLowLimit = info.fLowLimit;
    header.m_Data.fHighLimit = info.fHighLimit;
    header.m_Data.nUnitType = info.eValueUnit;
    header.m_Data.nSdType = info.eSDType;
    header.m_Data.nNumOfItem = info.nItemNum;
    header.m_Data.nGAUnitType = info.eGAUnit;
    header.m_Data.nSDUnitType = info.eSDUnit;
    header.m_Data.nTableType = b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    if (!p_session->Save(&header))
        return false;
    for (int32_t n_row = 0; n_row < table.GetNumofTableItem(); ++n_row)
    {
        bool b_saved = false;
        if (b_ga)
        {
            UOBTableGAItemPersist row;
            row.m_Data.strAuthorId = info.strAuthorId;
            row.m_Data.fMeasValue = table.GetMeasValue(n_row);
            // GA rows store ages as 16-bit integers, so the cast drops any fraction: 12.7 would be
            // stored as 12.
            row.m_Data.nGaSdMinus = static_cast<int16_t>(table.GetSdMinus(n_row));
            row.m_Data.nGaMean = static_cast<int16_t>(table.GetGA(n_row));
            row.m_Data.nGaSdPlus = static_cast<int16_t>(table.GetSdPlus(n_row));
            b_saved = p_session->Save(&row);
        }
        else
        {
            UOBTableFGItemPersist row;
            row.m_Data.strAuthorId = info.strAuthorId;
            // The roles are swapped against a GA row: here the age is what a row is looked up by
            // and the measured value is the mean, with the deviations in the measurement's unit.
            row.m_Data.nGa = static_cast<int16_t>(table.GetGA(n_row));
            row.m_Data.fSdMinus = table.GetSdMinus(n_row);
            row.m_Data.fMean = table.GetMeasValue(n_row);
            row.m_Data.fSdPlus = table.GetSdPlus(n_row);
            b_saved = p_session->Save(&row);
        }
        if (!b_saved)
            return false;
    }
    return true;
}

bool SaveVariables(UDBSession* p_session, const std::string& str_author, const UCustomObFormula& formula,
                   int32_t n_formula_type)
{
    const int32_t ids[2] = {formula.nItemId1, formula.nItemId2};
    const UnitType units[2] = {formula.eUnit1, formula.eUnit2};
    // At most two variables are written, since a formula has only two id and unit slots. A count
    // of 1 writes the first slot, a count of 3 still writes two, and zero or less writes none and
    // succeeds.
    for (int32_t i = 0; i < formula.m_nVariableNum && i < 2; ++i)
    {
        UOBFormulaVariablePersist row;
        row.m_Data.strAuthorId = str_author;
        row.m_Data.nId = ids[i];
        row.m_Data.nUnitType = units[i];
        row.m_Data.nFormulaType = n_formula_type;
        if (!p_session->Save(&row))
            return false;
    }
    return true;
}
} // namespace

UOBCustomSaver::~UOBCustomSaver() = default;

bool UOBCustomSaver::Save(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    // A null condition clears the whole table. All deletions come before the first write, because
    // rows left from an earlier save would otherwise remain beside the new ones.
    for (const char* sz_table : {"OB_OBTableInfo", "OB_GATableItem", "OB_FGTableItem", "OB_FormulaInfo", "OB_FormulaVariable"})
        if (!p_session->Delete(sz_table, nullptr))
            return false;
    // The && chain keeps the order and skips the remaining steps after a failure.
    return UPresetDataSaver::Save(p_session) && SaveCustomTableData(p_session) && SaveCustomFormulaData(p_session);
}

bool UOBCustomSaver::SaveCustomTableData(UDBSession* p_session)
{
    for (const UCustomObTable* p_bundle : m_vecTables)
    {
        // Null entries are skipped and do not fail the save.
        if (p_bundle == nullptr)
            continue;
        // A bundle can hold one table per kind and SD type, and each one found is saved with its
        // own header. With GA tables for two SD types and no FG table, two headers are written.
        for (UObTableItem::UObTableType e_kind : {UObTableItem::GA_TABLE, UObTableItem::FG_TABLE})
            for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
            {
                const UObTable* p_table = p_bundle->GetTable(e_kind, n_sd);
                if (p_table != nullptr && !SaveTable(p_session, *p_bundle, *p_table))
                    return false;
            }
    }
    return true;
}

bool UOBCustomSaver::SaveCustomFormulaData(UDBSession* p_session)
{
    for (const UCustomObFormulaInfo* p_formula : m_vecFormulas)
    {
        if (p_formula == nullptr)
            continue;
        UOBFormulaInfoPersist row;
        row.m_Data.nTableType = p_formula->eTableType;
        row.m_Data.nMeasItemId = p_formula->nMeasItemId;
        row.m_Data.strAuthorId = p_formula->strAuthorId;
        row.m_Data.strAuthorName = p_formula->strAuthorName;
        row.m_Data.nCalcUnitType = p_formula->eCalcUnitType;
        row.m_Data.nSDType = p_formula->eSDType;
        row.m_Data.nSDUnitType = p_formula->eSDUnitType;
        row.m_Data.nIsNewAdded = p_formula->bNewAdded ? 1 : 0;
        row.m_Data.nIsImported = p_formula->bImported ? 1 : 0;
        row.m_Data.strCalcName = p_formula->calcFormula.strExpression;
        row.m_Data.strDPName = p_formula->upperFormula.strExpression;
        row.m_Data.strDNName = p_formula->lowerFormula.strExpression;
        // The last argument marks which expression a variable belongs to: 1 for the calculation, 2
        // for the upper and 3 for the lower deviation. All three share the author id, so without
        // it their variables could not be told apart.
        if (!p_session->Save(&row) || !SaveVariables(p_session, p_formula->strAuthorId, p_formula->calcFormula, 1) ||
            !SaveVariables(p_session, p_formula->strAuthorId, p_formula->upperFormula, 2) ||
            !SaveVariables(p_session, p_formula->strAuthorId, p_formula->lowerFormula, 3))
            return false;
    }
    return true;
}
