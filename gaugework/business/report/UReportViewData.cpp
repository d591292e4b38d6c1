/*
 * Holds the groups, tables and history lists of one report and maps value types to table indexes.
 * Groups and tables come in as raw pointers that the view data deletes in its destructor. Groups
 * sit in a pre-sized array whose used part is marked by a count, while tables go into a plain
 * growing list. History lists are copied in by assignment and copied out by appending.
 */
#include "UReportViewData.h"

#include "UException.h"
#include "UReportGrpItems.h"
#include "UReportIMTData.h"

namespace
{
constexpr int32_t kFirstValueType = 1;
constexpr int32_t kLastValueType = 15;

void Append(std::vector<UIVFMeasInfo>& to, const std::vector<UIVFMeasInfo>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

void Append(UReportViewData::IVFListList& to, const UReportViewData::IVFListList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}
} // namespace

int32_t ReportValueTypeToIndex(int32_t n_value_type)
{
    // Type 1 gives 0 and type 15 gives 14; the fallback 0 is also the index of type 1.
    if (n_value_type >= kFirstValueType && n_value_type <= kLastValueType)
        return n_value_type - kFirstValueType;
    UException::Assert("false", "", __FILE__, __LINE__);
    return 0;
}

// Slots start null, and the array size must match m_nCapacity.
UReportViewData::UReportViewData() : m_vecGroups(static_cast<size_t>(s_nInitialCapacity), nullptr) {}

UReportViewData::~UReportViewData()
{
    // This walks the unused slots too; they are null, and deleting null does nothing.
    for (UReportGrpItems* p_group : m_vecGroups)
        delete p_group;
    for (UReportIMTData* p_table : m_vecIMTData)
        delete p_table;
}

void UReportViewData::AddMeasGroup(UReportGrpItems* p_group)
{
    if (p_group == nullptr)
        return;
    // Growing one slot early keeps a null slot behind the last group: with 49 groups held and a
    // capacity of 50, the next call doubles to 100.
    if (m_nCountOfGrp >= m_nCapacity - 1)
    {
        m_nCapacity *= 2;
        m_vecGroups.resize(static_cast<size_t>(m_nCapacity), nullptr);
    }
    // The constant reference selects the constant GetCountOfItem, the form that counts a group's
    // items.
    const UReportGrpItems& group = *p_group;
    if (group.GetCountOfItem() > 0 && m_nCountOfGrp < m_nCapacity)
        m_vecGroups[static_cast<size_t>(m_nCountOfGrp++)] = p_group;
    else
        delete p_group;
}

UReportGrpItems* UReportViewData::GetMeasGrpData(int32_t n_index) const
{
    if (n_index < 0 || n_index >= m_nCountOfGrp)
    {
        UException::Assert("nIndex >= 0 && nIndex < m_nCountOfGrp", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_vecGroups[static_cast<size_t>(n_index)];
}

void UReportViewData::AddIMTData(UReportIMTData* p_table)
{
    if (p_table != nullptr)
        m_vecIMTData.push_back(p_table);
}

void UReportViewData::SetIVFHistData(const IVFList& l0, const IVFList& l1, const IVFList& l2, const IVFList& l3,
                                     const IVFList& l4, const IVFList& l5, const IVFList& l6, const IVFList& l7)
{
    const IVFList* lists[kIVFLists] = {&l0, &l1, &l2, &l3, &l4, &l5, &l6, &l7};
    for (int i = 0; i < kIVFLists; ++i)
        m_aIVFLists[i] = *lists[i];
}

void UReportViewData::GetIVFHistData(IVFList& l0, IVFList& l1, IVFList& l2, IVFList& l3, IVFList& l4, IVFList& l5,
                                     IVFList& l6, IVFList& l7) const
{
    IVFList* lists[kIVFLists] = {&l0, &l1, &l2, &l3, &l4, &l5, &l6, &l7};
    // Appending means that a second call with the same lists doubles their entries.
    for (int i = 0; i < kIVFLists; ++i)
        Append(*lists[i], m_aIVFLists[i]);
}

void UReportViewData::SetPWIVFHistData(const IVFList& l0, const IVFList& l1, const IVFListList& ll0,
                                       const IVFListList& ll1)
{
    m_PWList0 = l0;
    m_PWList1 = l1;
    m_PWListList0 = ll0;
    m_PWListList1 = ll1;
}

void UReportViewData::GetPWIVFHistData(IVFList& l0, IVFList& l1, IVFListList& ll0, IVFListList& ll1) const
{
    Append(l0, m_PWList0);
    Append(l1, m_PWList1);
    Append(ll0, m_PWListList0);
    Append(ll1, m_PWListList1);
}
