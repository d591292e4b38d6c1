/*
 * Connects the FG page with the stored FG item list and with the page that shows custom tables and
 * formulas. Loading fills m_vecItems from UOBPresetInfoQuery and saving writes that same list
 * back, so edits in between stay in memory.
 */
#include "UFGMeasItemDataInterface.h"

#include "UOBPresetInfoQuery.h"
#include "UPresetModelUtil.h"

void UFGMeasItemDataInterface::PostOperationMessage(UCustomObTable* p_table)
{
    // Only the address travels in the message, so the table must still exist when the page handles
    // it.
    UPresetModelUtil::Post(s_nFormulaPageId, s_nMsgShowTable, 0, UPresetModelUtil::Address(p_table));
}

void UFGMeasItemDataInterface::PostOperationFormulaMessage(UCustomObFormulaInfo* p_formula)
{
    UPresetModelUtil::Post(s_nFormulaPageId, s_nMsgShowFormula, 0, UPresetModelUtil::Address(p_formula));
}

void UFGMeasItemDataInterface::GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id)
{
    // Supplies the FG list's message id and leaves the work to the three-argument overload.
    GetStandardFormulaDesc(vec_desc, n_item_id, s_nMsgFGTableList);
}

void UFGMeasItemDataInterface::InitUIDesc()
{
    using D = UAddFormulaUIDesc;
    m_UIDesc.AddUIDesc(D::ADD_NEW_TABLE, UPresetModelUtil::TranslateKey("Add New OB FG Table"));
    m_UIDesc.AddUIDesc(D::CREATE_EMPTY_TABLE, UPresetModelUtil::TranslateKey("Create an Empty OB FG Table"));
    m_UIDesc.AddUIDesc(D::ADD_FORMULA, UPresetModelUtil::TranslateKey("Add an OB FG Formula"));
    m_UIDesc.AddUIDesc(D::IMPORT_TABLE_OR_FORMULA, UPresetModelUtil::TranslateKey("Import an OB FG Table or Formula"));
    m_UIDesc.AddUIDesc(D::COPY_TABLE_OR_FORMULA,
                       UPresetModelUtil::TranslateKey("Copy an Existing OB FG Table or Formula"));
    m_UIDesc.AddUIDesc(D::TABLE_CAPTION, UPresetModelUtil::TranslateKey("OB FG Table"));
}

void UFGMeasItemDataInterface::LoadMeasItems() { UOBPresetInfoQuery::GetFGMeasItem(m_vecItems); }

void UFGMeasItemDataInterface::SaveDefaultFormulaAndParam() { UOBPresetInfoQuery::SetFGMeasItem(m_vecItems); }
