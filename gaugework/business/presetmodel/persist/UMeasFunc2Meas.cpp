#include "UMeasFunc2Meas.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"

namespace
{
constexpr int32_t kHasSubItems = 8;
constexpr int32_t kViewNum = 11;
} // namespace

bool UMeasFunc2Meas::Bind(int32_t n_func_id, const Chain& chain)
{
    m_mapChain[n_func_id] = chain;
    return true;
}

bool UMeasFunc2Meas::Get(int32_t n_func_id, Chain& chain) const
{
    auto it = m_mapChain.find(n_func_id);
    if (it == m_mapChain.end())
        return false;
    chain = it->second;
    return true;
}

void UMeasFunc2Meas::GetFuncId(std::vector<int32_t>& vec_ids) const
{
    for (const auto& entry : m_mapChain)
        vec_ids.push_back(entry.first);
}

void UMeasFunc2Meas::GetFuncIdAndName(std::map<int32_t, std::string>& map_names) const
{
    for (const auto& [n_func, chain] : m_mapChain)
    {
        const std::string str_name = GetMeasName(chain);
        if (!str_name.empty())
            map_names.emplace(n_func, str_name);
    }
}

const char* UMeasFunc2Meas::GetItemName(int32_t n_func_id) const
{
    auto it = m_mapChain.find(n_func_id);
    if (it == m_mapChain.end())
        return nullptr;
    std::string& str_name = m_mapNameCache[n_func_id];
    str_name = GetMeasName(it->second);
    return str_name.empty() ? nullptr : str_name.c_str();
}

void UMeasFunc2Meas::GetPairForSave(Chain& vec_out) const
{
    for (const auto& entry : m_mapChain)
        vec_out.insert(vec_out.end(), entry.second.begin(), entry.second.end());
}

void UMeasFunc2Meas::Retrive(const Chain& vec_rows)
{
    std::map<int32_t, std::map<int32_t, UMeasShortkeyPair>> map_rows;
    for (const UMeasShortkeyPair& row : vec_rows)
        map_rows[row.m_Data.nFuncId][row.m_Data.nLevel] = row;
    Clear();
    for (const auto& [n_func, map_level] : map_rows)
    {
        Chain chain;
        for (const auto& entry : map_level)
            chain.push_back(entry.second);
        if (CheckItemsChain(chain))
            Bind(n_func, chain);
    }
}

bool UMeasFunc2Meas::CheckItemsChain(const Chain& chain)
{
    if (chain.size() < 3)
        return false;
    if (!CheckPackage(chain[0].m_Data.nMeasId) || !CheckTopStudy(chain[0].m_Data.nMeasId, chain[1].m_Data.nMeasId))
        return false;
    for (std::size_t i = 2; i < chain.size(); ++i)
        if (!CheckOpItem(chain[i - 1].m_Data.nMeasId, chain[i].m_Data.nMeasId))
            return false;
    return true;
}

bool UMeasFunc2Meas::CheckPackage(int32_t n_pack_id)
{
    return UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id) != nullptr;
}

bool UMeasFunc2Meas::CheckTopStudy(int32_t n_pack_id, int32_t n_study_id)
{
    UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id);
    if (p_pack == nullptr)
        return false;
    for (int32_t n_view = 0; n_view < kViewNum; ++n_view)
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study != nullptr && p_study->GetNodeId() == n_study_id)
            return true;
    }
    return false;
}

bool UMeasFunc2Meas::CheckOpItem(int32_t n_parent_id, int32_t n_child_id)
{
    UBaseMeasOpDef* p_parent = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_parent_id);
    if (p_parent == nullptr || (p_parent->GetOpType() & kHasSubItems) == 0)
        return false;
    auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_parent);
    if (p_composite == nullptr)
        return false;
    UMeasCompositeOpDef::SubOpIterator it(p_composite, 47, true);
    while (it.Next())
        if (it.Current() != nullptr && it.Current()->GetNodeId() == n_child_id)
            return true;
    return false;
}

std::string UMeasFunc2Meas::GetMeasName(const Chain& chain)
{
    if (chain.empty())
        return {};
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(chain.back().m_Data.nMeasId);
    return p_op != nullptr ? p_op->GetFullName() : std::string();
}
