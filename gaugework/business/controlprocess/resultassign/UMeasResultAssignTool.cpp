#include "UMeasResultAssignTool.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasPackageQuery.h"
#include "UObject.h"
#include "UPerThread.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr int kManagerObject = 2471;
constexpr int kMsgCurrentPackage = 26307;
constexpr int kViewTypesCompared = 8;

struct ToolTypeGroup
{
    const char* szName;
    std::initializer_list<int> rulers;
};

std::array<UMeasTooTypeMapData, UMeasResultAssignTool::s_nToolTypeRows> BuildToolTypeMap()
{
    // Joined names are the two names one after the other: a ruler that
    // measures both ways meets either tool.
    const ToolTypeGroup groups[] = {
        {"dummy", {0, 37, 81}},
        {"b_length", {1, 31, 46, 63, 64, 67, 68, 75, 76, 130, 125, 92, 93, 94, 95, 96, 110, 111, 116, 112}},
        {"angle", {2, 100, 101, 102, 141, 145}},
        {"dist_ratio", {3, 4}},
        {"area", {5, 6, 30, 44, 109, 78, 79, 90, 91, 106, 107}},
        {"m_length", {8, 126}},
        {"time", {9}},
        {"slope", {10}},
        {"hr", {11, 127, 84, 85, 86, 87, 88, 166}},
        {"b_parallel", {12}},
        {"m_parallel", {13}},
        {"b_joint", {14, 151, 98}},
        {"cross", {15}},
        {"areacross_a", {16}},
        {"velopwtrace", {18, 123, 132, 131, 134, 135}},
        {"accelpw", {19}},
        {"c_velo", {20}},
        {"depth", {21}},
        {"lmp", {22}},
        {"bbt", {23}},
        {"trace", {24, 32, 33, 34, 43, 48, 136, 118, 119, 120, 121, 122, 65, 108, 66, 97}},
        {"hrdlg", {25}},
        {"heightweight", {26}},
        {"psa", {27}},
        {"rap", {28}},
        {"clr_profile", {29}},
        {"mr_integral", {35}},
        {"b_lengthm_length", {38}},
        {"cubage", {39, 40, 49}},
        {"key_in", {41}},
        {"b_parallelm_parallel", {42}},
        {"area_ratio", {45, 54, 55, 56, 57}},
        {"histogram", {47, 58, 59, 60, 61, 62}},
        {"volume", {50, 51, 52, 53}},
        {"roiimt", {82}},
        {"fold_line", {83}},
        {"velopw_ratio", {113}},
        {"m_lengthtime", {117}},
        {"strain", {103, 104, 143, 128, 144}},
        {"hri", {155, 165}},
    };
    std::array<UMeasTooTypeMapData, UMeasResultAssignTool::s_nToolTypeRows> rows;
    size_t n_row = 0;
    for (const ToolTypeGroup& group : groups)
    {
        for (int n_ruler : group.rulers)
        {
            ZUF_ASSERT(n_row < rows.size());
            if (n_row < rows.size())
                rows[n_row] = UMeasTooTypeMapData{n_ruler, group.szName};
            ++n_row;
        }
    }
    ZUF_ASSERT(n_row == rows.size());
    return rows;
}

// Categories 6 and 18 hold the same kind of unit.
int UnitCategory(int32_t n_unit)
{
    const int n_category = n_unit / 1000;
    return n_category == 18 ? 6 : n_category;
}

bool IsItemNode(const UPersistDAGData* p_node)
{
    return p_node != nullptr && p_node->GetNodeType() >= 20 && p_node->GetNodeType() <= 27;
}

// The unique name the definition manager gives an op (its context op's for
// a pseudo op), without copying it: listing checks run once per candidate
// and listed op.
const char* OpUniqueName(UBaseMeasOpDef* p_op)
{
    if (p_op->IsPseudoOp())
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_op);
        if (UBaseMeasOpDef* p_context = p_pseudo == nullptr ? nullptr : p_pseudo->GetContext())
            return p_context->GetUniqueName();
    }
    return p_op->GetUniqueName();
}

std::vector<UBaseMeasItemDefEx*> ChildItems(UBaseMeasOpDef* p_op)
{
    std::vector<UBaseMeasItemDefEx*> vec_items;
    for (int32_t i = 0; p_op != nullptr && i < p_op->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_op->GetChildData(i);
        if (IsItemNode(p_child))
            vec_items.push_back(static_cast<UBaseMeasItemDefEx*>(p_child));
    }
    return vec_items;
}

struct ResultRef
{
    UBaseMeasItemDefEx* pItem = nullptr;
    int32_t nMeaning = 0;
    // The op shows the item and the options allow it.
    bool bInDispSet = false;
};

// The op's results in stored order, each with its display-set state, read
// in one walk of the op's result edges.
std::vector<ResultRef> ResultsOf(UBaseMeasOpDef* p_op)
{
    std::vector<ResultRef> vec_results;
    std::vector<bool> vec_shown;
    UMeasOpDef::OpResult it(p_op, false);
    while (it.Next())
    {
        vec_results.push_back(ResultRef{it.CurrTarget(), it.CurrentType(), false});
        vec_shown.push_back(it.CurrentIsDispaly());
    }
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    for (ResultRef& result : vec_results)
    {
        if (result.pItem == nullptr)
            continue;
        // The first shown result of the item decides, as for a lookup by id.
        for (size_t i = 0; i < vec_results.size(); ++i)
        {
            if (vec_shown[i] && vec_results[i].pItem != nullptr &&
                vec_results[i].pItem->GetNodeId() == result.pItem->GetNodeId())
            {
                result.bInDispSet = p_options->IsItemUsable(vec_results[i].pItem);
                break;
            }
        }
    }
    return vec_results;
}

int32_t NodeId(const UPersistDAGData* p_node) { return p_node == nullptr ? -1 : p_node->GetNodeId(); }

// Whether a source result may be handed on at all: shown, no temporary
// output, and behind meaning 255 only a volume-flow item.
bool SourceResultCounts(UBaseMeasOpDef* p_src, const ResultRef& src)
{
    if (!src.bInDispSet || UMeasResultAssignTool::IsTempOutputType(p_src, src.nMeaning))
        return false;
    return src.nMeaning != 255 || UMeasDefFacade::IsVolFlowItem(src.pItem);
}

// A set of unique names in one open-addressed table: a match inserts a name
// per listed op and looks one up per candidate, and the node per name that
// a hashed set allocates cost it more than the lookups themselves. The
// names stay owned by their ops, which outlive the match.
struct NameTable
{
    struct Slot
    {
        const char* szName = nullptr; // null: a free slot
        size_t nLength = 0;
        size_t nHash = 0;
    };
    std::vector<Slot> vecSlots; // a power of two in size, at most half used
    size_t nUsed = 0;

    static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The index of the name's slot, else of the free slot where it belongs.
    size_t SlotOf(std::string_view name, size_t n_hash) const
    {
        const size_t n_mask = vecSlots.size() - 1;
        for (size_t i = n_hash & n_mask;; i = (i + 1) & n_mask)
        {
            const Slot& slot = vecSlots[i];
            if (slot.szName == nullptr ||
                (slot.nHash == n_hash && std::string_view(slot.szName, slot.nLength) == name))
                return i;
        }
    }

    bool Contains(std::string_view name, size_t n_hash) const
    {
        return !vecSlots.empty() && vecSlots[SlotOf(name, n_hash)].szName != nullptr;
    }

    void Insert(std::string_view name, size_t n_hash)
    {
        if ((nUsed + 1) * 2 > vecSlots.size())
            Grow();
        Slot& slot = vecSlots[SlotOf(name, n_hash)];
        if (slot.szName != nullptr)
            return;
        slot = Slot{name.data(), name.size(), n_hash};
        ++nUsed;
    }

    void Grow()
    {
        const std::vector<Slot> vec_old = std::move(vecSlots);
        vecSlots.assign(vec_old.empty() ? 32 : vec_old.size() * 2, Slot{});
        for (const Slot& old : vec_old)
        {
            if (old.szName != nullptr)
                vecSlots[SlotOf(std::string_view(old.szName, old.nLength), old.nHash)] = old;
        }
    }

    void Clear()
    {
        vecSlots.clear();
        nUsed = 0;
    }
};

// The counting source results of the op a match is running for.
struct SourceResults
{
    UBaseMeasOpDef* pOp = nullptr;
    std::vector<ResultRef> vecResults;
    // The unique names of the list a match appends to, so that the listing
    // test does not compare with every listed op. A match only appends.
    const std::vector<UBaseMeasOpDef*>* pList = nullptr;
    size_t nListed = 0;
    NameTable names;
    // The op last looked up, with its name and hash: the op a match lists
    // next is most often the one it has just looked up.
    UBaseMeasOpDef* pLookedUp = nullptr;
    std::string_view lookedUpName;
    size_t nLookedUpHash = 0;
};
ZUF_STATIC_TLS thread_local SourceResults* t_pSourceResults = nullptr;

std::vector<ResultRef> CountingSourceResults(UBaseMeasOpDef* p_src)
{
    std::vector<ResultRef> vec_src = ResultsOf(p_src);
    std::erase_if(vec_src, [p_src](const ResultRef& src) { return !SourceResultCounts(p_src, src); });
    return vec_src;
}

bool ResultsCorrespond(const ResultRef& src, bool b_dst_lv, const ResultRef& dst)
{
    if (src.nMeaning == dst.nMeaning)
        return true;
    if (b_dst_lv && src.nMeaning == 15 && dst.nMeaning == 0)
        return true;
    if ((src.nMeaning == 4 && dst.nMeaning == 143) || (src.nMeaning == 143 && dst.nMeaning == 4))
        return true;
    return src.pItem != nullptr && dst.pItem != nullptr && src.pItem->IsCalcItem() && dst.pItem->IsCalcItem() &&
           UMeasResultAssignTool::IsSameUnitType(src.pItem->GetUnit(), dst.pItem->GetUnit());
}
} // namespace

const std::array<UMeasTooTypeMapData, UMeasResultAssignTool::s_nToolTypeRows>
    UMeasResultAssignTool::m_sMeasureToolTypeMap = BuildToolTypeMap();

const std::array<UMeasTooTypeMapData, UMeasResultAssignTool::s_nToolTypeRows>& UMeasResultAssignTool::GetToolTypeMap()
{
    return m_sMeasureToolTypeMap;
}

UMeasResultAssignTool::ScopedSourceResults::ScopedSourceResults(UBaseMeasOpDef* p_src) : m_pPrevious(t_pSourceResults)
{
    auto* p_results = new SourceResults();
    p_results->pOp = p_src;
    if (p_src != nullptr)
        p_results->vecResults = CountingSourceResults(p_src);
    t_pSourceResults = p_results;
}

UMeasResultAssignTool::ScopedSourceResults::~ScopedSourceResults()
{
    delete t_pSourceResults;
    t_pSourceResults = static_cast<SourceResults*>(m_pPrevious);
}

UMeasPackDefEx* UMeasResultAssignTool::GetDefaultMeasPackDef()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return nullptr;
    const UMeasPackageQuery query(p_img->GetCurExamMode());
    return GetMeasPackDef(query.GetDefaultMeasPack(true));
}

UMeasPackDefEx* UMeasResultAssignTool::GetCurrentMeasPackDef()
{
    UObject sender(nullptr, 0);
    const long long n_pack = sender.SendSyncMessage(kManagerObject, kMsgCurrentPackage, 0, 0);
    return GetMeasPackDef(static_cast<int32_t>(n_pack));
}

UMeasPackDefEx* UMeasResultAssignTool::GetMeasPackDef(int32_t n_pack_id)
{
    return UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id);
}

bool UMeasResultAssignTool::IsExist(const std::vector<UBaseMeasOpDef*>& vec_ops, UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return false;
    const char* sz_name = OpUniqueName(p_op);
    if (SourceResults* p_match = t_pSourceResults)
    {
        if (p_match->pList != &vec_ops || vec_ops.size() < p_match->nListed)
        {
            p_match->pList = &vec_ops;
            p_match->nListed = 0;
            p_match->names.Clear();
        }
        for (; p_match->nListed < vec_ops.size(); ++p_match->nListed)
        {
            UBaseMeasOpDef* p_listed = vec_ops[p_match->nListed];
            if (p_listed == nullptr)
                continue;
            if (p_listed == p_match->pLookedUp)
            {
                p_match->names.Insert(p_match->lookedUpName, p_match->nLookedUpHash);
                continue;
            }
            const std::string_view listed_name(OpUniqueName(p_listed));
            p_match->names.Insert(listed_name, NameTable::Hash(listed_name));
        }
        const std::string_view name(sz_name);
        const size_t n_hash = NameTable::Hash(name);
        p_match->pLookedUp = p_op;
        p_match->lookedUpName = name;
        p_match->nLookedUpHash = n_hash;
        return p_match->names.Contains(name, n_hash);
    }
    for (UBaseMeasOpDef* p_listed : vec_ops)
    {
        if (p_listed == p_op || (p_listed != nullptr && std::strcmp(OpUniqueName(p_listed), sz_name) == 0))
            return true;
    }
    return false;
}

bool UMeasResultAssignTool::IsOutPutTypeMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_src == nullptr || p_dst == nullptr)
        return false;
    std::vector<ResultRef> vec_own;
    const bool b_cached = t_pSourceResults != nullptr && t_pSourceResults->pOp == p_src;
    if (!b_cached)
        vec_own = CountingSourceResults(p_src);
    const std::vector<ResultRef>& vec_src = b_cached ? t_pSourceResults->vecResults : vec_own;
    if (vec_src.empty())
        return false;
    // Any corresponding pair answers true, so the candidate's results are
    // read one by one and the walk stops at the first pair.
    const bool b_dst_lv = UMeasDefFacade::IsLVOp(p_dst->GetNodeId());
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    UMeasOpDef::OpResult it(p_dst, false);
    while (it.Next())
    {
        ResultRef dst{it.CurrTarget(), it.CurrentType(), false};
        if (dst.pItem == nullptr)
            continue;
        // A shown result is in the display set when its item is usable; a
        // hidden one only when the item is shown elsewhere in the op.
        dst.bInDispSet = it.CurrentIsDispaly() ? p_options->IsItemUsable(dst.pItem)
                                               : UMeasOpResultTools::IsInDispSet(p_dst->GetNodeId(),
                                                                                 dst.pItem->GetNodeId());
        if (!dst.bInDispSet || IsTempOutputType(p_dst, dst.nMeaning))
            continue;
        for (const ResultRef& src : vec_src)
        {
            if (ResultsCorrespond(src, b_dst_lv, dst))
                return true;
        }
    }
    return false;
}

bool UMeasResultAssignTool::IsWithSameUnitType(UMeasCompositeOpDef* p_a, UMeasCompositeOpDef* p_b)
{
    if (p_a == nullptr || p_b == nullptr || !p_a->IsCalcOp() || !p_b->IsCalcOp())
        return true;
    const std::vector<UBaseMeasItemDefEx*> vec_a = ChildItems(p_a);
    const std::vector<UBaseMeasItemDefEx*> vec_b = ChildItems(p_b);
    for (size_t i = 0; i < vec_a.size() && i < vec_b.size(); ++i)
    {
        if (!IsWithSameUnitTypeImp(vec_a[i], vec_b[i]))
            return false;
    }
    return true;
}

bool UMeasResultAssignTool::IsWithSameUnitTypeImp(UBaseMeasItemDefEx* p_a, UBaseMeasItemDefEx* p_b)
{
    const int32_t n_a = p_a == nullptr ? -1 : p_a->GetUnit();
    const int32_t n_b = p_b == nullptr ? -1002 : p_b->GetUnit();
    return IsSameUnitType(n_a, n_b);
}

bool UMeasResultAssignTool::IsSameUnitType(int32_t n_unit_a, int32_t n_unit_b)
{
    return UnitCategory(n_unit_a) == UnitCategory(n_unit_b);
}

int32_t UMeasResultAssignTool::GetUnitType(int32_t n_item_id)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return p_item == nullptr ? 0 : p_item->GetUnit();
}

bool UMeasResultAssignTool::IsImgTypeMatch(int n_ruler_a, int n_ruler_b)
{
    const URulerProperty* p_a = URulerLib::GetRulerProperty(n_ruler_a);
    const URulerProperty* p_b = URulerLib::GetRulerProperty(n_ruler_b);
    if (p_a == nullptr || p_b == nullptr)
        return false;
    const uint32_t n_views = (1u << kViewTypesCompared) - 1;
    return (p_a->GetViewMask() & p_b->GetViewMask() & n_views) != 0;
}

bool UMeasResultAssignTool::IsMeasToolTypeMatch(UMeasOpDef* p_a, UMeasOpDef* p_b)
{
    if (p_a == nullptr || p_b == nullptr)
        return false;
    const std::string* p_name_a = ToolTypeOf(p_a->GetRulerType());
    const std::string* p_name_b = ToolTypeOf(p_b->GetRulerType());
    if (p_name_b == nullptr || p_name_b->empty())
        return false;
    // A ruler outside the table has the empty name, which every name holds.
    if (p_name_a == nullptr)
        return true;
    return *p_name_a == *p_name_b || p_name_a->find(*p_name_b) != std::string::npos ||
           p_name_b->find(*p_name_a) != std::string::npos;
}

const std::string* UMeasResultAssignTool::ToolTypeOf(int n_ruler_type)
{
    for (const UMeasTooTypeMapData& row : m_sMeasureToolTypeMap)
    {
        if (row.m_nRulerType == n_ruler_type)
            return &row.m_strToolType;
    }
    return nullptr;
}

void UMeasResultAssignTool::GetMeasToolType(int n_ruler_type, std::string& str_tool_type)
{
    if (const std::string* p_name = ToolTypeOf(n_ruler_type))
        str_tool_type = *p_name;
}

bool UMeasResultAssignTool::IsTempOutputType(UBaseMeasOpDef* p_op, int32_t n_meaning)
{
    switch (n_meaning)
    {
    case 141:
    case 164:
    case 165:
    case 166:
        return true;
    case 32:
        return p_op != nullptr && UMeasDefFacade::IsSpectrumOp(p_op);
    default:
        return false;
    }
}

bool UMeasResultAssignTool::IsResultListEqual(UBaseMeasOpDef* p_a, UBaseMeasOpDef* p_b)
{
    if (p_a == nullptr || p_b == nullptr)
        return false;
    std::vector<int32_t> vec_a;
    std::vector<int32_t> vec_b;
    if (p_a->IsMeasOp() && p_b->IsMeasOp())
    {
        for (const ResultRef& r : ResultsOf(p_a))
            vec_a.push_back(NodeId(r.pItem));
        for (const ResultRef& r : ResultsOf(p_b))
            vec_b.push_back(NodeId(r.pItem));
    }
    else if (p_a->IsCalcOp() && p_b->IsCalcOp())
    {
        for (UBaseMeasItemDefEx* p_item : ChildItems(p_a))
        {
            if (p_item->IsCalcItem())
                vec_a.push_back(p_item->GetNodeId());
        }
        for (UBaseMeasItemDefEx* p_item : ChildItems(p_b))
        {
            if (p_item->IsCalcItem())
                vec_b.push_back(p_item->GetNodeId());
        }
    }
    else
    {
        return false;
    }
    return vec_a == vec_b;
}
