#include "UOBTableManager.h"

#include "OB_GROW_TABLE.h"
#include "UCalculator.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UException.h"
#include "UExpressionParser.h"
#include "UFixedObSdTableHandler.h"
#include "UItemValueQueryParam.h"
#include "UMeasDefManagerEx.h"
#include "UObCombinedSd.h"
#include "UObExamSDTypeSource.h"
#include "UObTable.h"
#include "UQueryOBTableInfo.h"
#include "UVarTable.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace
{
constexpr UnitType kDays = 21000;
constexpr const char* kNoConversionFormula = "DOG.OB.Dog.HD.BD";

bool SameTextIgnoringCase(const std::string& a, const char* b)
{
    return b != nullptr && strcasecmp(a.c_str(), b) == 0;
}

const uint8_t* BlockAt(int64_t n_address)
{
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(n_address));
}
} // namespace

const UGAFormulaItem UOBTableManager::s_arrVetFormulas[s_nVetFormulaNum] = {
    {"DOG.OB.Dog.CRL", 0, 64, 3001, "3*M+27"},
    {"DOG.OB.Dog.GS", 0, 64, 3001, "6*M+20"},
    {"DOG.OB.Dog.BD", 0, 64, 3001, "7*M+29"},
    {"DOG.OB.Dog.HD", 0, 64, 3001, "15*M+20"},
    {"DOG.OB.Dog.HD.BD", 0, 64, 3001, "M"},
    {"CAT.OB.Cat.BD", 0, 58, 3001, "11*M+21"},
    {"CAT.OB.Cat.HD", 0, 58, 3001, "25*M+3"},
    {"EQUINE.OB.Equine.GS.H", 0, 330, 3001, "(M+0.55)/0.15"},
    {"EQUINE.OB.Equine.GS.V", 0, 330, 3001, "(M+0.1)/0.14"},
    {"BOVINE.OB.Bovine.CRL", 0, 285, 3001, "LN(M)*16.73+27.5"},
    {"BOVINE.OB.Bovine.TD", 0, 285, 3001, "LN(M)*37.21+39.7"},
    {"BOVINE.OB.Bovine.HD", 0, 285, 3001, "LN(M)*45.23+37.7"},
    {"OVINE.OB.Ovine.CRL", 0, 145, 3001, "14.05+1.16*M-0.012*M*M"},
    {"OVINE.OB.Ovine.BPD", 0, 145, 3002, "21.4+1.85*M"},
};

UOBTableManager::GPMapEntry UOBTableManager::m_obGpMap[MAX_NUM_OF_GP_MAP] = {
    {110514, ""}, {110516, ""}, {110515, ""}, {110517, ""}, {110530, ""}, {110529, ""}, {110526, ""},
    {110527, ""}, {110528, ""}, {110518, ""}, {110520, ""}, {110559, ""}, {114884, ""}, {110532, ""},
};

const double UOBTableManager::m_szarrEFWStandardDeviation[s_nNormalTableSize] = {
    0.0000, 0.0040, 0.0080, 0.0120, 0.0160, 0.0199, 0.0239, 0.0279, 0.0319, 0.0359,
    0.0398, 0.0438, 0.0478, 0.0517, 0.0557, 0.0596, 0.0636, 0.0675, 0.0714, 0.0753,
    0.0793, 0.0832, 0.0871, 0.0910, 0.0948, 0.0987, 0.1026, 0.1064, 0.1103, 0.1141,
    0.1179, 0.1217, 0.1255, 0.1293, 0.1331, 0.1368, 0.1406, 0.1443, 0.1480, 0.1517,
    0.1554, 0.1591, 0.1628, 0.1664, 0.1700, 0.1736, 0.1772, 0.1808, 0.1844, 0.1879,
    0.1915, 0.1950, 0.1985, 0.2019, 0.2054, 0.2088, 0.2123, 0.2157, 0.2190, 0.2224,
    0.2257, 0.2291, 0.2324, 0.2357, 0.2389, 0.2422, 0.2454, 0.2486, 0.2517, 0.2549,
    0.2580, 0.2611, 0.2642, 0.2673, 0.2704, 0.2734, 0.2764, 0.2794, 0.2823, 0.2852,
    0.2881, 0.2910, 0.2939, 0.2967, 0.2995, 0.3023, 0.3051, 0.3078, 0.3106, 0.3133,
    0.3159, 0.3186, 0.3212, 0.3238, 0.3264, 0.3289, 0.3315, 0.3340, 0.3365, 0.3389,
    0.3413, 0.3438, 0.3461, 0.3485, 0.3508, 0.3531, 0.3554, 0.3577, 0.3599, 0.3621,
    0.3643, 0.3665, 0.3686, 0.3708, 0.3729, 0.3749, 0.3770, 0.3790, 0.3810, 0.3830,
    0.3849, 0.3869, 0.3888, 0.3907, 0.3925, 0.3944, 0.3962, 0.3980, 0.3997, 0.4015,
    0.4032, 0.4049, 0.4066, 0.4082, 0.4099, 0.4115, 0.4131, 0.4147, 0.4162, 0.4177,
    0.4192, 0.4207, 0.4222, 0.4236, 0.4251, 0.4265, 0.4279, 0.4292, 0.4306, 0.4319,
    0.4332, 0.4345, 0.4357, 0.4370, 0.4382, 0.4394, 0.4406, 0.4418, 0.4429, 0.4441,
    0.4452, 0.4463, 0.4474, 0.4484, 0.4495, 0.4505, 0.4515, 0.4525, 0.4535, 0.4545,
    0.4554, 0.4564, 0.4573, 0.4582, 0.4591, 0.4599, 0.4608, 0.4616, 0.4625, 0.4633,
    0.4641, 0.4649, 0.4656, 0.4664, 0.4671, 0.4678, 0.4686, 0.4693, 0.4699, 0.4706,
    0.4713, 0.4719, 0.4726, 0.4732, 0.4738, 0.4744, 0.4750, 0.4756, 0.4761, 0.4767,
    0.4772, 0.4778, 0.4783, 0.4788, 0.4793, 0.4798, 0.4803, 0.4808, 0.4812, 0.4817,
    0.4821, 0.4826, 0.4830, 0.4834, 0.4838, 0.4842, 0.4846, 0.4850, 0.4854, 0.4857,
    0.4861, 0.4864, 0.4868, 0.4871, 0.4875, 0.4878, 0.4881, 0.4884, 0.4887, 0.4890,
    0.4893, 0.4896, 0.4898, 0.4901, 0.4904, 0.4906, 0.4909, 0.4911, 0.4913, 0.4916,
    0.4918, 0.4920, 0.4922, 0.4925, 0.4927, 0.4929, 0.4931, 0.4932, 0.4934, 0.4936,
    0.4938, 0.4940, 0.4941, 0.4943, 0.4945, 0.4946, 0.4948, 0.4949, 0.4951, 0.4952,
    0.4953, 0.4955, 0.4956, 0.4957, 0.4959, 0.4960, 0.4961, 0.4962, 0.4963, 0.4964,
    0.4965, 0.4966, 0.4967, 0.4968, 0.4969, 0.4970, 0.4971, 0.4972, 0.4973, 0.4974,
    0.4974, 0.4975, 0.4976, 0.4977, 0.4977, 0.4978, 0.4979, 0.4979, 0.4980, 0.4981,
    0.4981, 0.4982, 0.4982, 0.4983, 0.4984, 0.4984, 0.4985, 0.4985, 0.4986, 0.4986,
    0.4987, 0.4987, 0.4987, 0.4988, 0.4988, 0.4989, 0.4989, 0.4989, 0.4990, 0.4990,
};

UOBTableManager::UOBTableManager(int64_t n_single_block, int64_t n_multi_block)
{
    m_pSingleHandler = std::make_unique<UFixedObTableHandler>();
    const uint8_t* p_single = BlockAt(n_single_block);
    m_bFixedLoaded = m_pSingleHandler->CheckData(p_single) && m_pSingleHandler->InitTable(p_single, m_vFixedTables);
    m_pMultiHandler = std::make_unique<UFixedObSdTableHandler>();
    const uint8_t* p_multi = BlockAt(n_multi_block);
    // A null block is no data; a damaged one keeps the bundles checked
    // before the damage, as the single-SD block does.
    if (m_pMultiHandler->CheckData(p_multi))
        m_pMultiHandler->InitTable(p_multi, m_vFixedSdTables);
    InitGAFormula();
}

UOBTableManager::~UOBTableManager()
{
    RemoveAllCustomTable();
    RemoveAllCustomFormula();
}

void UOBTableManager::InitGAFormula()
{
    m_vVetFormulas.insert(m_vVetFormulas.end(), std::begin(s_arrVetFormulas), std::end(s_arrVetFormulas));
}

void UOBTableManager::SetPresetSDTypes(const std::map<std::string, USDType>& map_ga,
                                       const std::map<std::string, USDType>& map_fg)
{
    m_mapGASDPresets = map_ga;
    m_mapFGSDPresets = map_fg;
}

const UFixedObTable* UOBTableManager::FindFixed(const std::vector<UFixedObTable>& vec_bundles,
                                                const char* sz_author_id) const
{
    for (const UFixedObTable& bundle : vec_bundles)
    {
        if (SameTextIgnoringCase(bundle.GetAuthorId(), sz_author_id))
            return &bundle;
    }
    return nullptr;
}

UCustomObTable* UOBTableManager::FindCustom(const std::vector<UCustomObTable*>& vec_tables,
                                            const char* sz_author_id) const
{
    for (UCustomObTable* p_table : vec_tables)
    {
        if (SameTextIgnoringCase(p_table->GetAuthorId(), sz_author_id))
            return p_table;
    }
    return nullptr;
}

const UCustomObFormulaInfo* UOBTableManager::FindFormula(const char* sz_author_id, int32_t n_item_id) const
{
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->strAuthorId == sz_author_id && p_formula->nMeasItemId == n_item_id)
            return p_formula;
    }
    return nullptr;
}

int32_t UOBTableManager::GetGASDType(const char* sz_author_id) const
{
    if (m_mapGASDPresets.empty())
        return -1;
    auto it = m_mapGASDPresets.find(sz_author_id != nullptr ? sz_author_id : "");
    return it != m_mapGASDPresets.end() && IsValidSDType(it->second) ? it->second : -1;
}

int32_t UOBTableManager::GetFGSDType(const char* sz_author_id, int32_t n_default) const
{
    if (sz_author_id == nullptr)
        return n_default;
    const std::string str_author(sz_author_id);
    const std::string str_item = str_author.substr(0, str_author.find('_'));
    const int32_t n_item_id = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_item);
    UObExamSDTypeSource* p_source = UObExamSDTypeSourceMng::Instance()->GetAccessor();
    if (n_item_id > 0 && p_source != nullptr)
    {
        int32_t n_stored = -1;
        if (p_source->GetObTableSDType(m_pSDDataSource, n_stored, n_item_id, sz_author_id) &&
            IsValidSDType(n_stored) && n_stored != n_default)
            return n_stored;
    }
    auto it = m_mapFGSDPresets.find(str_author);
    if (it != m_mapFGSDPresets.end() && IsValidSDType(it->second))
        return it->second;
    return n_default;
}

bool UOBTableManager::CalcGA(bool b_from_fg, int32_t n_item_id, const char* sz_author_id, float f_value,
                             UnitType e_unit, int16_t& n_ga, float& f_sd, bool& b_has_sd)
{
    n_ga = -1;
    f_sd = 0.0f;
    if (sz_author_id == nullptr || sz_author_id[0] == '\0')
        return false;
    const int32_t n_sd_type = GetGASDType(sz_author_id);
    // A failed built-in load skips the built-in tables only: the user's
    // tables and formulas answer as before.
    if (m_bFixedLoaded && CalcGAFromFixed(b_from_fg, sz_author_id, n_sd_type, f_value, e_unit, n_ga, f_sd, b_has_sd))
        return true;
    if (UCustomObTable* p_custom = FindCustom(m_vGACustomTables, sz_author_id))
    {
        const auto e_type = b_from_fg ? UObTableItem::FG_TABLE : UObTableItem::GA_TABLE;
        if (UObTable* p_table = p_custom->GetTable(e_type, n_sd_type))
            p_table->QueryTable(f_value, e_unit, n_ga, f_sd, b_has_sd);
        return true;
    }
    if (CalcVetGA(sz_author_id, f_value, e_unit, n_ga))
        return true;
    if (const UCustomObFormulaInfo* p_formula = FindFormula(sz_author_id, n_item_id))
    {
        CalcFormulaGA(*p_formula, f_value, e_unit, n_ga, f_sd, b_has_sd);
        return true;
    }
    return false;
}

const UObTable* UOBTableManager::DecodedTable(const UFixedObTable& bundle, UObTableItem::UObTableType e_type,
                                              int32_t n_sd_type) const
{
    if (!IsValidSDType(n_sd_type))
        n_sd_type = bundle.GetDefaultSDType(e_type);
    if (!bundle.HasTable(e_type, n_sd_type))
        return nullptr;
    const uint8_t* p_record = bundle.GetSlot(e_type, n_sd_type).record.data();
    auto it = m_mapDecoded.find(p_record);
    if (it == m_mapDecoded.end())
        it = m_mapDecoded.emplace(p_record, std::unique_ptr<UObTable>(bundle.GetTable(e_type, n_sd_type))).first;
    return it->second.get();
}

bool UOBTableManager::CalcGAFromFixed(bool b_from_fg, const char* sz_author_id, int32_t n_sd_type, float f_value,
                                      UnitType e_unit, int16_t& n_ga, float& f_sd, bool& b_has_sd) const
{
    const auto e_type = b_from_fg ? UObTableItem::FG_TABLE : UObTableItem::GA_TABLE;
    const UFixedObTable* p_bundle = FindFixed(m_vFixedTables, sz_author_id);
    const UObTable* p_table = p_bundle != nullptr ? DecodedTable(*p_bundle, e_type, n_sd_type) : nullptr;
    if (p_table == nullptr && IsValidSDType(n_sd_type))
    {
        // Multi-SD bundles have no default: they answer an explicit SD type.
        p_bundle = FindFixed(m_vFixedSdTables, sz_author_id);
        p_table = p_bundle != nullptr ? DecodedTable(*p_bundle, e_type, n_sd_type) : nullptr;
    }
    if (p_table == nullptr)
        return false;
    return p_table->QueryTable(f_value, e_unit, n_ga, f_sd, b_has_sd);
}

bool UOBTableManager::CalcVetGA(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_ga) const
{
    for (const UGAFormulaItem& item : m_vVetFormulas)
    {
        if (std::strcmp(item.szUniqueName, sz_author_id) != 0)
            continue;
        float f_m = f_value;
        if (std::strcmp(item.szUniqueName, kNoConversionFormula) != 0)
            f_m = UUnitConverter::Convert(e_unit, f_value, item.eUnit);
        UVarTable vars;
        vars.SetVarValue("M", f_m);
        UCalculator calculator;
        n_ga = UObTable::RoundToDays(calculator.Calc(item.szExpression, vars));
        return true;
    }
    n_ga = 0;
    return false;
}

float UOBTableManager::EvalFormula(const UCustomObFormula& formula, float f_value, UnitType e_unit)
{
    ZUF_ASSERT(formula.m_nVariableNum <= 1);
    if (UCalculator::IsEmptyExpress(formula.strExpression.c_str()))
        return 0.0f;
    UVarTable vars;
    if (formula.m_nVariableNum == 1)
    {
        std::vector<std::string> vec_names;
        UExpressionParser parser;
        parser.GetVarTable(formula.strExpression.c_str(), vec_names);
        if (!vec_names.empty())
            vars.SetVarValue(vec_names[0].c_str(), UUnitConverter::Convert(e_unit, f_value, formula.eUnit1));
    }
    UCalculator calculator;
    return calculator.Calc(formula.strExpression.c_str(), vars);
}

float UOBTableManager::EvalFormula(const UCustomObFormula& formula, int32_t n_ga, float f_value, UnitType e_unit)
{
    ZUF_ASSERT(formula.m_nVariableNum <= 2);
    if (UCalculator::IsEmptyExpress(formula.strExpression.c_str()))
        return 0.0f;
    std::vector<std::string> vec_names;
    UExpressionParser parser;
    parser.GetVarTable(formula.strExpression.c_str(), vec_names);
    UVarTable vars;
    if (formula.m_nVariableNum == 1 && !vec_names.empty())
    {
        const bool b_ga = formula.nItemId1 == UCustomObFormula::s_nGAItemId;
        vars.SetVarValue(vec_names[0].c_str(), b_ga ? static_cast<float>(n_ga)
                                                    : UUnitConverter::Convert(e_unit, f_value, formula.eUnit1));
    }
    else if (formula.m_nVariableNum == 2 && vec_names.size() >= 2)
    {
        const bool b_first_ga = formula.nItemId1 == UCustomObFormula::s_nGAItemId;
        const UnitType e_ga_unit = b_first_ga ? formula.eUnit1 : formula.eUnit2;
        const UnitType e_value_unit = b_first_ga ? formula.eUnit2 : formula.eUnit1;
        const float f_ga = std::round(UUnitConverter::Convert(kDays, static_cast<float>(n_ga), e_ga_unit));
        const float f_measured = UUnitConverter::Convert(e_unit, f_value, e_value_unit);
        vars.SetVarValue(vec_names[b_first_ga ? 0 : 1].c_str(), f_ga);
        vars.SetVarValue(vec_names[b_first_ga ? 1 : 0].c_str(), f_measured);
    }
    UCalculator calculator;
    return calculator.Calc(formula.strExpression.c_str(), vars);
}

void UOBTableManager::CalcFormulaGA(const UCustomObFormulaInfo& formula, float f_value, UnitType e_unit,
                                    int16_t& n_ga, float& f_sd, bool& b_has_sd) const
{
    const float f_mean = EvalFormula(formula.calcFormula, f_value, e_unit);
    const float f_upper = EvalFormula(formula.upperFormula, f_value, e_unit);
    const float f_lower = EvalFormula(formula.lowerFormula, f_value, e_unit);
    n_ga = UObTable::RoundToDays(UUnitConverter::Convert(formula.eCalcUnitType, f_mean, kDays));
    // Each spread is converted into days before it is rounded and packed:
    // 1.5 weeks are 11 days, not the 7 of a whole week.
    const double d_below = std::round(UUnitConverter::Convert(formula.eSDUnitType, f_lower, kDays));
    const double d_above = std::round(UUnitConverter::Convert(formula.eSDUnitType, f_upper, kDays));
    f_sd = UObCombinedSd::Pack(d_below, d_above);
    b_has_sd = formula.eSDType != SD_TYPE_NONE;
}

bool UOBTableManager::GetValidGARange(const char* sz_author_id, float f_value, UnitType e_unit, int16_t& n_low,
                                      int16_t& n_high)
{
    int16_t n_ga = 0;
    float f_sd = 0.0f;
    bool b_has_sd = false;
    CalcGA(false, 0, sz_author_id, f_value, e_unit, n_ga, f_sd, b_has_sd);
    if (!b_has_sd)
        return false;
    int32_t n_from = n_ga - UObCombinedSd::Below(f_sd);
    if (n_from < 0)
        n_from = 0;
    n_low = static_cast<int16_t>(n_from);
    n_high = static_cast<int16_t>(n_ga + UObCombinedSd::Above(f_sd));
    return true;
}

void UOBTableManager::GetGAItemsSet(std::set<int32_t>& set_items)
{
    if (m_bFixedLoaded)
        m_pSingleHandler->GetGAItemsSet(set_items);
    for (const UCustomObTable* p_table : m_vGACustomTables)
        set_items.insert(p_table->GetMeasId());
    for (const UGAFormulaItem& item : s_arrVetFormulas)
    {
        const int32_t n_id = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(item.szUniqueName);
        if (n_id > 0)
            set_items.insert(n_id);
    }
}

bool UOBTableManager::GetGrowTable(OB_GROW_TABLE& grow_table)
{
    int32_t n_sd_type = grow_table.GetSDType();
    const char* sz_author = grow_table.strAuthorId.c_str();
    if (n_sd_type == -1)
    {
        const int32_t n_resolved = GetFGSDType(sz_author, -1);
        if (n_resolved != -1)
        {
            ZUF_ASSERT(IsValidSDType(n_sd_type = n_resolved));
            grow_table.SetSDType(n_sd_type);
        }
    }
    if (m_bFixedLoaded)
    {
        for (const std::vector<UFixedObTable>* p_bundles : {&m_vFixedTables, &m_vFixedSdTables})
        {
            const UFixedObTable* p_bundle = FindFixed(*p_bundles, sz_author);
            if (p_bundle == nullptr || (p_bundles == &m_vFixedSdTables && !IsValidSDType(n_sd_type)))
                continue;
            std::unique_ptr<UObTable> p_table(p_bundle->GetTable(UObTableItem::FG_TABLE, n_sd_type));
            if (p_table)
            {
                p_table->GetGrowTableItem(grow_table);
                return true;
            }
        }
    }
    if (const UCustomObTable* p_custom = FindCustom(m_vFGCustomTables, sz_author))
    {
        if (const UObTable* p_table = p_custom->GetTable(UObTableItem::FG_TABLE, n_sd_type))
            p_table->GetGrowTableItem(grow_table);
        return true;
    }
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->strAuthorId == grow_table.strAuthorId)
        {
            FormulaGrowTable(*p_formula, grow_table);
            return true;
        }
    }
    return false;
}

void UOBTableManager::FormulaGrowTable(const UCustomObFormulaInfo& formula, OB_GROW_TABLE& grow_table) const
{
    constexpr int32_t kFirstDay = 1;
    constexpr int32_t kLastDay = 315;
    constexpr int32_t kStep = 3;
    grow_table.eUnit = formula.eCalcUnitType;
    grow_table.ClearLists();
    grow_table.SetSDType(formula.eSDType);
    std::vector<float> vec_means;
    for (int32_t n_ga = kFirstDay; n_ga < kLastDay; n_ga += kStep)
    {
        grow_table.vGA.push_back(static_cast<uint16_t>(n_ga));
        const float f_mean = EvalFormula(formula.calcFormula, static_cast<float>(n_ga), kDays);
        vec_means.push_back(f_mean);
        grow_table.vValues.push_back(f_mean >= 0.0f ? f_mean : 0.0f); // NaN fails the test too
    }
    if (formula.eSDType == SD_TYPE_NONE)
        return;
    auto clamp = [](float f) { return f >= 0.0f ? f : 0.0f; };
    for (size_t i = 0; i < grow_table.vGA.size(); ++i)
    {
        const int32_t n_ga = grow_table.vGA[i];
        const float f_upper = EvalFormula(formula.upperFormula, n_ga, vec_means[i], formula.eCalcUnitType);
        const float f_lower = EvalFormula(formula.lowerFormula, n_ga, vec_means[i], formula.eCalcUnitType);
        grow_table.vHigh.push_back(
            clamp(UUnitConverter::Convert(formula.eSDUnitType, f_upper, formula.eCalcUnitType)));
        grow_table.vLow.push_back(
            clamp(UUnitConverter::Convert(formula.eSDUnitType, f_lower, formula.eCalcUnitType)));
    }
}

bool UOBTableManager::GetItemMeanValue(UItemValueQueryParam& param)
{
    param.fMean = -1.0f;
    param.fSD = -1.0f;
    param.eUnit = 13000;
    if (param.strAuthorId.empty())
        return false;
    const char* sz_author = param.strAuthorId.c_str();
    const int32_t n_sd_type = GetFGSDType(sz_author, -1);
    if (m_bFixedLoaded)
    {
        for (const std::vector<UFixedObTable>* p_bundles : {&m_vFixedTables, &m_vFixedSdTables})
        {
            const UFixedObTable* p_bundle = FindFixed(*p_bundles, sz_author);
            if (p_bundle == nullptr || (p_bundles == &m_vFixedSdTables && !IsValidSDType(n_sd_type)))
                continue;
            std::unique_ptr<UObTable> p_table(p_bundle->GetTable(UObTableItem::FG_TABLE, n_sd_type));
            if (p_table)
                return p_table->QueryItemMeanValue(param.nGA, param);
        }
    }
    bool b_author_found = false;
    for (const UCustomObTable* p_custom : m_vFGCustomTables)
    {
        if (!SameTextIgnoringCase(p_custom->GetAuthorId(), sz_author))
            continue;
        b_author_found = true;
        if (const UObTable* p_table = p_custom->GetTable(UObTableItem::FG_TABLE, n_sd_type))
            return p_table->QueryItemMeanValue(param.nGA, param);
    }
    return b_author_found;
}

float UOBTableManager::GetEFWSD(float f_z)
{
    if (f_z > 3.09f)
        return 0.499f;
    if (!(f_z >= -0.005f))
        return 0.0f;
    int32_t n_index = static_cast<int32_t>(f_z * 100.0f + 0.5f);
    if (n_index < 0)
        n_index = 0;
    if (n_index >= s_nNormalTableSize)
        n_index = s_nNormalTableSize - 1;
    return static_cast<float>(m_szarrEFWStandardDeviation[n_index]);
}

void UOBTableManager::GetOBTable(UQueryOBTableInfo& query)
{
    query.ClearTables();
    if (m_bFixedLoaded && SearchFixedTables(query))
        return;
    if (!query.HasValidTable())
        SearchCustomTables(query, UObTableItem::GA_TABLE);
    if (!query.HasValidTable())
        SearchCustomTables(query, UObTableItem::FG_TABLE);
}

bool UOBTableManager::SearchFixedTables(UQueryOBTableInfo& query) const
{
    const char* sz_author = query.strAuthorId.c_str();
    const int32_t n_item_id = UObTableHandler::RevertEFWItem(query.nMeasId);
    const UFixedObTable* p_bundle = FindFixed(m_vFixedTables, sz_author);
    if (p_bundle == nullptr)
        return false;
    // A bundle of this author for another item ends the search unanswered.
    if (p_bundle->GetMeasId() != n_item_id)
        return true;
    const auto e_type = query.eTableType == UObTableItem::GA_TABLE ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    std::vector<UObTable*> vec_tables;
    for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT && vec_tables.empty(); ++n_sd)
    {
        if (p_bundle->HasTable(e_type, n_sd))
            vec_tables.push_back(p_bundle->GetTable(e_type, n_sd));
    }
    for (const UFixedObTable& multi : m_vFixedSdTables)
    {
        if (!SameTextIgnoringCase(multi.GetAuthorId(), sz_author))
            continue;
        if (multi.GetMeasId() != n_item_id)
        {
            for (UObTable* p_table : vec_tables)
                delete p_table;
            return true;
        }
        if (query.eTableType != UObTableItem::GA_TABLE && query.eTableType != UObTableItem::FG_TABLE)
            continue;
        for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
        {
            if (multi.HasTable(e_type, n_sd))
                vec_tables.push_back(multi.GetTable(e_type, n_sd));
        }
    }
    if (vec_tables.empty())
        return false;
    UObTable* p_current = vec_tables.front();
    const int32_t n_preset = e_type == UObTableItem::GA_TABLE ? GetGASDType(sz_author) : GetFGSDType(sz_author, -1);
    for (UObTable* p_table : vec_tables)
    {
        if (p_table->GetSdType() == n_preset)
        {
            p_current = p_table;
            break;
        }
    }
    query.InitTables(p_current, vec_tables);
    return true;
}

void UOBTableManager::SearchCustomTables(UQueryOBTableInfo& query, UObTableItem::UObTableType e_type) const
{
    if (query.eTableType != e_type)
        return;
    const char* sz_author = query.strAuthorId.c_str();
    const UCustomObTable* p_custom =
        FindCustom(e_type == UObTableItem::GA_TABLE ? m_vGACustomTables : m_vFGCustomTables, sz_author);
    if (p_custom == nullptr)
        return;
    std::vector<UObTable*> vec_tables;
    for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
    {
        if (const UObTable* p_table = p_custom->GetTable(e_type, n_sd))
            vec_tables.push_back(UCustomObTable::CloneTable(*p_table));
    }
    if (vec_tables.empty())
        return;
    const int32_t n_preset = e_type == UObTableItem::GA_TABLE ? GetGASDType(sz_author) : GetFGSDType(sz_author, -1);
    UObTable* p_current = vec_tables.front();
    for (UObTable* p_table : vec_tables)
    {
        if (p_table->GetSdType() == n_preset)
        {
            p_current = p_table;
            break;
        }
    }
    query.InitTables(p_current, vec_tables);
}

bool UOBTableManager::IsAuthorTableExist(const char* sz_author_id, int32_t e_type)
{
    if (sz_author_id == nullptr)
        return false;
    const bool b_ga = e_type == OB_TABLE_GA;
    const bool b_fg = e_type == OB_TABLE_FG;
    const auto e_table = b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    const UFixedObTable* p_bundle = m_bFixedLoaded ? FindFixed(m_vFixedTables, sz_author_id) : nullptr;
    if (p_bundle != nullptr)
    {
        for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT && (b_ga || b_fg); ++n_sd)
        {
            if (p_bundle->HasTable(e_table, n_sd))
                return true;
        }
    }
    else if (const UCustomObTable* p_custom = FindCustom(m_vGACustomTables, sz_author_id))
    {
        if ((b_ga || b_fg) && p_custom->HasAnyTable(e_table))
            return true;
    }
    if (const UCustomObTable* p_custom = FindCustom(m_vFGCustomTables, sz_author_id))
    {
        if ((b_ga || b_fg) && p_custom->HasAnyTable(e_table))
            return true;
    }
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->strAuthorId == sz_author_id)
            return true;
    }
    for (const UGAFormulaItem& item : m_vVetFormulas)
    {
        if (std::strcmp(item.szUniqueName, sz_author_id) == 0)
            return true;
    }
    return false;
}

bool UOBTableManager::IsCustomAuthorId(const char* sz_author_id) const
{
    for (const UFixedObTable& bundle : m_vFixedTables)
    {
        if (sz_author_id != nullptr && bundle.GetAuthorId() == sz_author_id)
            return false;
    }
    return true;
}

void UOBTableManager::AppendDesc(int32_t& n_count, UObAuthorDesc* p_list, const std::string& str_id,
                                 const std::string& str_name)
{
    UObAuthorList::Append(n_count, p_list, str_id.c_str(), str_name.c_str());
}

bool UOBTableManager::CanAppend(int32_t n_count, const UObAuthorDesc* p_list)
{
    if (p_list == nullptr)
        return false;
    if (n_count < 0 || n_count > UObAuthorList::s_nMaxAuthors)
    {
        ZUF_ASSERT(false);
        return false;
    }
    return true;
}

void UOBTableManager::GetObGATableList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list)
{
    n_count = 0;
    GetVetAuthor(n_item_id, n_count, p_list);
    GetAuthorListFromGACustomTable(n_item_id, n_count, p_list);
}

void UOBTableManager::GetVetAuthor(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list)
{
    if (!CanAppend(n_count, p_list) || n_count >= UObAuthorList::s_nMaxAuthors)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (p_defs->GetItemById(n_item_id) != nullptr)
        AppendDesc(n_count, p_list, p_defs->GetUniqueNameById(n_item_id), "");
}

void UOBTableManager::GetAuthorListFromGACustomTable(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list)
{
    if (!CanAppend(n_count, p_list))
        return;
    for (const UCustomObTable* p_table : m_vGACustomTables)
    {
        if (p_table->GetMeasId() == n_item_id && n_count < UObAuthorList::s_nMaxAuthors)
            AppendDesc(n_count, p_list, p_table->GetAuthorId(), p_table->GetAuthorName());
    }
}

void UOBTableManager::GetObFGTableList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list)
{
    n_count = 0;
    if (p_list == nullptr)
        return;
    if (m_bFixedLoaded)
        m_pSingleHandler->GetFGAuthorListOfMeasId(n_item_id, n_count, p_list);
    for (const UCustomObTable* p_table : m_vFGCustomTables)
    {
        if (p_table->GetMeasId() == n_item_id && n_count < UObAuthorList::s_nMaxAuthors)
            AppendDesc(n_count, p_list, p_table->GetAuthorId(), p_table->GetAuthorName());
    }
}

void UOBTableManager::GetObEFWFormulaList(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list)
{
    n_count = 0;
    if (p_list != nullptr)
        m_pSingleHandler->GetEFWAuthorListOfMeasId(n_item_id, n_count, p_list);
}

void UOBTableManager::GetObCustomFormulaList(int32_t e_table_type, int32_t n_item_id, int32_t& n_count,
                                             UObAuthorDesc* p_list, bool b_append)
{
    if (!b_append)
        n_count = 0;
    if (!CanAppend(n_count, p_list))
        return;
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->eTableType == e_table_type && p_formula->nMeasItemId == n_item_id &&
            n_count < UObAuthorList::s_nMaxAuthors)
            AppendDesc(n_count, p_list, p_formula->strAuthorId, p_formula->strAuthorName);
    }
}

void UOBTableManager::RegisterCustomTable(const UCustomObTable* p_table)
{
    if (p_table == nullptr)
        return;
    if (p_table->IsGATable())
        RegisterGACustomTable(p_table);
    else if (p_table->IsFGTable())
        RegisterFGCustomTable(p_table);
}

void UOBTableManager::RegisterGACustomTable(const UCustomObTable* p_table)
{
    if (p_table == nullptr)
        return;
    auto* p_copy = new UCustomObTable(*p_table);
    p_copy->RemoveTables(UObTableItem::FG_TABLE);
    m_vGACustomTables.push_back(p_copy);
}

void UOBTableManager::RegisterFGCustomTable(const UCustomObTable* p_table)
{
    if (p_table == nullptr)
        return;
    auto* p_copy = new UCustomObTable(*p_table);
    p_copy->RemoveTables(UObTableItem::GA_TABLE);
    m_vFGCustomTables.push_back(p_copy);
}

bool UOBTableManager::ModifyCustomTable(const UCustomObTable* p_custom_table)
{
    ZUF_ASSERT(p_custom_table);
    if (p_custom_table == nullptr)
        return false;
    std::vector<UCustomObTable*>* p_list = nullptr;
    if (p_custom_table->IsGATable())
        p_list = &m_vGACustomTables;
    else if (p_custom_table->IsFGTable())
        p_list = &m_vFGCustomTables;
    else
        return false;
    UCustomObTable* p_stored = FindCustom(*p_list, p_custom_table->GetAuthorId().c_str());
    if (p_stored == nullptr || p_stored->GetMeasId() != p_custom_table->GetMeasId())
        return false;
    *p_stored = *p_custom_table;
    return true;
}

void UOBTableManager::LogoutCustomTable(const char* sz_author_id, int32_t e_table_type)
{
    std::vector<UCustomObTable*>* p_list = nullptr;
    if (e_table_type == UObTableItem::GA_TABLE)
        p_list = &m_vGACustomTables;
    else if (e_table_type == UObTableItem::FG_TABLE)
        p_list = &m_vFGCustomTables;
    if (p_list == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    for (auto it = p_list->begin(); it != p_list->end();)
    {
        if (sz_author_id != nullptr && (*it)->GetAuthorId() == sz_author_id)
        {
            delete *it;
            it = p_list->erase(it);
        }
        else
            ++it;
    }
}

void UOBTableManager::RemoveAllCustomTable()
{
    RemoveAllGACustomTable();
    RemoveAllFGCustomTable();
}

void UOBTableManager::RemoveAllGACustomTable()
{
    for (UCustomObTable* p_table : m_vGACustomTables)
        delete p_table;
    m_vGACustomTables.clear();
}

void UOBTableManager::RemoveAllFGCustomTable()
{
    for (UCustomObTable* p_table : m_vFGCustomTables)
        delete p_table;
    m_vFGCustomTables.clear();
}

void UOBTableManager::RegisterCustomFormula(const UCustomObFormulaInfo* p_formula)
{
    if (p_formula != nullptr)
        m_vCustomFormulas.push_back(new UCustomObFormulaInfo(*p_formula));
}

void UOBTableManager::RemoveAllCustomFormula()
{
    for (UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
        delete p_formula;
    m_vCustomFormulas.clear();
}

void UOBTableManager::GetOBCustomFormulaByType(int32_t e_table_type,
                                               std::vector<UCustomObFormulaInfo*>& vec_formulas) const
{
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->eTableType == e_table_type)
            vec_formulas.push_back(new UCustomObFormulaInfo(*p_formula));
    }
}

bool UOBTableManager::GetOBCustomFormula(UCustomObFormulaInfo& formula) const
{
    for (const UCustomObFormulaInfo* p_formula : m_vCustomFormulas)
    {
        if (p_formula->eTableType == formula.eTableType && p_formula->nMeasItemId == formula.nMeasItemId &&
            p_formula->strAuthorId == formula.strAuthorId)
        {
            formula = *p_formula;
            return true;
        }
    }
    return false;
}

void UOBTableManager::InitPresvrOBTable(std::vector<Ob_Formula_Item>& vec_items, int16_t n_type) const
{
    m_pSingleHandler->InitPresvrOBTable(vec_items, n_type);
}
