/*
 * Moves the GA item list and three display flags between UOBPresetInfoQuery and the members the
 * page edits, and posts custom tables and formulas to the formula page. Items and flags are loaded
 * by separate calls but saved by one, so both loads belong before a save.
 */
#include "UGAMeasItemDataInterface.h"

#include "UOBPresetInfoQuery.h"
#include "UPresetModelUtil.h"

void UGAMeasItemDataInterface::PostOperationMessage(UCustomObTable* p_table)
{
    // The message carries an address and not a copy, so the table has to outlive its handling.
    UPresetModelUtil::Post(s_nFormulaPageId, s_nMsgShowTable, 0, UPresetModelUtil::Address(p_table));
}

void UGAMeasItemDataInterface::PostOperationFormulaMessage(UCustomObFormulaInfo* p_formula)
{
    UPresetModelUtil::Post(s_nFormulaPageId, s_nMsgShowFormula, 1, UPresetModelUtil::Address(p_formula));
}

void UGAMeasItemDataInterface::GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id)
{
    // Fixes the message id to the GA table list; the three-argument overload collects the entries.
    GetStandardFormulaDesc(vec_desc, n_item_id, s_nMsgGATableList);
}

void UGAMeasItemDataInterface::InitUIDesc()
{
    using D = UAddFormulaUIDesc;
    m_UIDesc.AddUIDesc(D::ADD_NEW_TABLE, UPresetModelUtil::TranslateKey("Add New OB GA Table"));
    m_UIDesc.AddUIDesc(D::CREATE_EMPTY_TABLE, UPresetModelUtil::TranslateKey("Create an Empty OB GA Table"));
    m_UIDesc.AddUIDesc(D::ADD_FORMULA, UPresetModelUtil::TranslateKey("Add an OB GA Formula"));
    m_UIDesc.AddUIDesc(D::IMPORT_TABLE_OR_FORMULA, UPresetModelUtil::TranslateKey("Import an OB GA Table or Formula"));
    m_UIDesc.AddUIDesc(D::COPY_TABLE_OR_FORMULA,
                       UPresetModelUtil::TranslateKey("Copy an Existing OB GA Table or Formula"));
    m_UIDesc.AddUIDesc(D::TABLE_CAPTION, UPresetModelUtil::TranslateKey("OB GA Table"));
}

void UGAMeasItemDataInterface::LoadMeasItems() { UOBPresetInfoQuery::GetGAMeasItem(m_vecItems); }

void UGAMeasItemDataInterface::LoadParam()
{
    m_bEddDisplay = UOBPresetInfoQuery::IsEddDisplay();
    m_bSdDisplay = UOBPresetInfoQuery::IsSdDisplay();
    m_bFwGaDisplay = UOBPresetInfoQuery::IsFWGADisplay();
}

void UGAMeasItemDataInterface::SaveDefaultFormulaAndParam()
{
    // The list is handed over whole, so an item missing from m_vecItems is missing from what is
    // passed on as well.
    UOBPresetInfoQuery::SetGAMeasItem(m_vecItems);
    UOBPresetInfoQuery::SetEddDisplay(m_bEddDisplay);
    UOBPresetInfoQuery::SetSdDisplay(m_bSdDisplay);
    UOBPresetInfoQuery::SetFWGADisplay(m_bFwGaDisplay);
}
