/*
 * Turns each operation on the custom tables and formulas into one message to the object that owns
 * them. The three table operations share MSG_TABLE_OP; the wParam code tells the receiver which
 * type to cast the payload to, a table for add and change and a request record for delete. The
 * getters turn the numeric answer back into a pointer to the owner's list.
 */
#include "UObCustomTableFormulaQuery.h"

#include "UObCustomTablePreSvr.h"
#include "UPresetModelUtil.h"

namespace
{
using Svr = UObCustomTablePreSvr;

long long SendToCustom(int n_msg, short n_wparam, const void* p_payload)
{
    return UPresetModelUtil::Send(Svr::s_nObjectId, n_msg, n_wparam, p_payload);
}
} // namespace

void UObCustomTableFormulaQuery::AddCustomObTable(const UCustomObTable* p_table)
{
    SendToCustom(Svr::MSG_TABLE_OP, Svr::OP_ADD, p_table);
}

void UObCustomTableFormulaQuery::MdfCustomObTable(const UCustomObTable* p_table)
{
    SendToCustom(Svr::MSG_TABLE_OP, Svr::OP_CHANGE, p_table);
}

void UObCustomTableFormulaQuery::DelCustomObTable(const UDelCustomInfoDataDef* p_request)
{
    SendToCustom(Svr::MSG_TABLE_OP, Svr::OP_DELETE, p_request);
}

void UObCustomTableFormulaQuery::SaveCustomFormula(const std::vector<UCustomObFormulaInfo*>& vec_formulas)
{
    // The address of the caller's vector is enough, because the receiver copies the formulas
    // before the call returns.
    SendToCustom(Svr::MSG_SET_FORMULAS, 0, &vec_formulas);
}

const std::vector<UCustomObTable*>* UObCustomTableFormulaQuery::GetCustomObTable()
{
    return UPresetModelUtil::Pointer<const std::vector<UCustomObTable*>>(SendToCustom(Svr::MSG_GET_TABLES, 0, nullptr));
}

const std::vector<UCustomObFormulaInfo*>* UObCustomTableFormulaQuery::GetCustomObFormula()
{
    return UPresetModelUtil::Pointer<const std::vector<UCustomObFormulaInfo*>>(
        SendToCustom(Svr::MSG_GET_FORMULAS, 0, nullptr));
}
