#include "UGACalculator.h"

#include "OB_GROW_TABLE.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UException.h"
#include "UItemValueQueryParam.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UOBTableManager.h"
#include "UQueryOBTableInfo.h"

#include <vector>

UGACalculator::UGACalculator(UObject* p_parent, int64_t n_single_block, int64_t n_multi_block)
    : UObject(p_parent, s_nObjectId), m_nSingleBlock(n_single_block), m_nMultiBlock(n_multi_block)
{
    InitObTableLib();
}

UGACalculator::~UGACalculator() = default;

void UGACalculator::InitObTableLib()
{
    m_pObTableLib = std::make_unique<UOBTableManager>(m_nSingleBlock, m_nMultiBlock);
    ZUF_ASSERT(m_pObTableLib);
}

UOBTableManager* UGACalculator::GetObTableLib()
{
    if (!m_pObTableLib)
        InitObTableLib();
    return m_pObTableLib.get();
}

void UGACalculator::ReLoadSDPresets()
{
    std::map<std::string, USDType> map_ga;
    std::map<std::string, USDType> map_fg;
    if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_accessor->GetObTableSDPresets(map_ga, map_fg);
    GetObTableLib()->SetPresetSDTypes(map_ga, map_fg);
}

int UGACalculator::CalcGa(GA_CALC_PARAM& param, bool b_from_fg)
{
    param.nTableKind = b_from_fg ? 0 : 1;
    return GetObTableLib()->CalcGA(b_from_fg, param.nItemId, param.szAuthorId, param.fValue, param.eUnit, param.nGA,
                                   param.fSD, param.bHasSD)
               ? 1
               : 0;
}

void UGACalculator::GetObGACustomFormulaList(UObAuthorList& list, bool b_append)
{
    GetObTableLib()->GetObCustomFormulaList(UObTableItem::GA_TABLE, list.nMeasId, list.nCount, list.arrAuthors,
                                            b_append);
}

void UGACalculator::GetObGATableList(UObAuthorList& list)
{
    list.nCount = 0;
    GetObTableLib()->GetObGATableList(list.nMeasId, list.nCount, list.arrAuthors);
}

void UGACalculator::GetGAItemsSet(std::set<int32_t>& set_items)
{
    GetObTableLib()->GetGAItemsSet(set_items);
}

bool UGACalculator::GetValidGARange(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_low,
                                    int16_t& n_high)
{
    return GetObTableLib()->GetValidGARange(sz_author_id, f_value, e_unit, n_low, n_high);
}

bool UGACalculator::GetItemMeanValue(UItemValueQueryParam& param)
{
    return GetObTableLib()->GetItemMeanValue(param);
}

void UGACalculator::SaveGPMap()
{
    for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
    {
        UObject sender;
        const long long n_answer = sender.SendSyncMessage(s_nFormulaPresetId, s_nMsgGetDefaultFGAuthor, 0, entry.nMeasId);
        const auto* sz_author = reinterpret_cast<const char*>(static_cast<intptr_t>(n_answer));
        entry.strAuthorId = sz_author != nullptr ? sz_author : "";
    }
}

void UGACalculator::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    UOBTableManager* p_lib = GetObTableLib();
    void* p_record = reinterpret_cast<void*>(static_cast<intptr_t>(p_msg->LParam));
    const int16_t n_w = p_msg->WParam;
    auto* p_author_list = static_cast<UObAuthorList*>(p_record);
    auto* p_custom_table = static_cast<UCustomObTable*>(p_record);
    switch (p_msg->Message)
    {
    case MSG_CALC_GA:
        p_msg->Result = p_record != nullptr ? CalcGa(*static_cast<GA_CALC_PARAM*>(p_record), n_w != 0) : 0;
        break;
    case MSG_GET_ITEM_MEAN:
        p_msg->Result = p_record != nullptr && GetItemMeanValue(*static_cast<UItemValueQueryParam*>(p_record)) ? 1 : 0;
        break;
    case MSG_INIT_PRESVR_TABLE:
        if (p_record != nullptr)
            p_lib->InitPresvrOBTable(*static_cast<std::vector<Ob_Formula_Item>*>(p_record), n_w);
        break;
    case MSG_REGISTER_CUSTOM_TABLE:
        p_lib->RegisterCustomTable(p_custom_table);
        break;
    case MSG_LOGOUT_CUSTOM_TABLE:
        if (p_record != nullptr)
        {
            const auto* p_param = static_cast<const UItemValueQueryParam*>(p_record);
            p_lib->LogoutCustomTable(p_param->strAuthorId.c_str(), p_param->nGA);
        }
        break;
    case MSG_MODIFY_CUSTOM_TABLE:
        p_msg->Result = p_lib->ModifyCustomTable(p_custom_table) ? 1 : 0;
        break;
    case MSG_REMOVE_ALL_CUSTOM_TABLES:
        p_lib->RemoveAllCustomTable();
        break;
    case MSG_GET_GA_FORMULA_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            GetObGACustomFormulaList(*p_author_list, n_w != 0);
        break;
    case MSG_GET_CUSTOM_FORMULA:
        if (p_record != nullptr)
            p_lib->GetOBCustomFormula(*static_cast<UCustomObFormulaInfo*>(p_record));
        break;
    case MSG_INIT_GA_FORMULA:
        p_lib->InitGAFormula();
        break;
    case MSG_REMOVE_ALL_FORMULAS:
        p_lib->RemoveAllCustomFormula();
        break;
    case MSG_GET_GROW_TABLE:
        p_msg->Result = p_record != nullptr && p_lib->GetGrowTable(*static_cast<OB_GROW_TABLE*>(p_record)) ? 1 : 0;
        break;
    case MSG_IS_AUTHOR_TABLE_EXIST:
        p_msg->Result = p_lib->IsAuthorTableExist(static_cast<const char*>(p_record), n_w) ? 1 : 0;
        break;
    case MSG_GET_GA_TABLE_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            GetObGATableList(*p_author_list);
        break;
    case MSG_GET_OB_TABLE:
        if (p_record != nullptr)
            p_lib->GetOBTable(*static_cast<UQueryOBTableInfo*>(p_record));
        break;
    case MSG_GET_EFW_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            p_lib->GetObEFWFormulaList(p_author_list->nMeasId, p_author_list->nCount, p_author_list->arrAuthors);
        break;
    case MSG_GET_EFW_FORMULA_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            p_lib->GetObCustomFormulaList(UObTableItem::UNDEF_TABLE, p_author_list->nMeasId, p_author_list->nCount,
                                          p_author_list->arrAuthors, n_w != 0);
        break;
    case MSG_GET_FG_TABLE_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            p_lib->GetObFGTableList(p_author_list->nMeasId, p_author_list->nCount, p_author_list->arrAuthors);
        break;
    case MSG_GET_FG_FORMULA_LIST:
        ZUF_ASSERT(p_author_list);
        if (p_author_list != nullptr)
            p_lib->GetObCustomFormulaList(UObTableItem::FG_TABLE, p_author_list->nMeasId, p_author_list->nCount,
                                          p_author_list->arrAuthors, n_w != 0);
        break;
    case MSG_GET_FORMULAS_BY_TYPE:
        if (p_record != nullptr)
            p_lib->GetOBCustomFormulaByType(n_w, *static_cast<std::vector<UCustomObFormulaInfo*>*>(p_record));
        break;
    case MSG_IS_CUSTOM_AUTHOR:
        p_msg->Result = p_record != nullptr && p_lib->IsCustomAuthorId(static_cast<const char*>(p_record)) ? 1 : 0;
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}
