#include "UHeaderView.h"

#include "UAbstractItemView.h"
#include "UAbstractModel.h"
#include "UException.h"

#include <algorithm>

namespace
{
void ReportHeader(const char* text)
{
    UException::Assert(text, "", __FILE__, __LINE__);
}
} // namespace

UHeaderView::UHeaderView(UAbstractItemView* view, int defaultSectionSize)
    : m_pView(view), m_nDefaultSectionSize(defaultSectionSize)
{
}

UHeaderView::~UHeaderView() = default;

int UHeaderView::EntryOfVisual(int visual) const
{
    // Entries that were never moved stand at their visual index.
    if (visual >= 0 && static_cast<size_t>(visual) < m_HeaderInfoList.size() &&
        m_HeaderInfoList[static_cast<size_t>(visual)].m_nVisual == visual)
        return visual;
    for (size_t i = 0; i < m_HeaderInfoList.size(); ++i)
        if (m_HeaderInfoList[i].m_nVisual == visual)
            return static_cast<int>(i);
    return -1;
}

bool UHeaderView::IsSectionHidden(int visual) const
{
    const int e = EntryOfVisual(visual);
    return e >= 0 && m_HeaderInfoList[static_cast<size_t>(e)].m_bHidden;
}

void UHeaderView::SetSectionHidden(int visual, bool hide)
{
    const int e = EntryOfVisual(visual);
    if (e < 0 || m_HeaderInfoList[static_cast<size_t>(e)].m_bHidden == hide)
        return;
    HeaderInfo& entry = m_HeaderInfoList[static_cast<size_t>(e)];
    entry.m_bHidden = hide;
    if (hide)
        entry.m_nVisiblePos = -1;
    else
    {
        entry.m_nVisiblePos = 0;
        for (int w = visual - 1; w >= 0; --w)
        {
            const int before = EntryOfVisual(w);
            if (before < 0)
            {
                ReportHeader("-1 != index");
                continue;
            }
            if (!m_HeaderInfoList[static_cast<size_t>(before)].m_bHidden)
            {
                entry.m_nVisiblePos = m_HeaderInfoList[static_cast<size_t>(before)].m_nVisiblePos + 1;
                break;
            }
        }
    }
    for (int w = visual + 1; w < Count(); ++w)
    {
        const int after = EntryOfVisual(w);
        if (after < 0)
        {
            ReportHeader("-1 != index");
            continue;
        }
        HeaderInfo& later = m_HeaderInfoList[static_cast<size_t>(after)];
        if (!later.m_bHidden)
            later.m_nVisiblePos += hide ? -1 : 1;
    }
}

int UHeaderView::Count() const
{
    return static_cast<int>(m_Sections.size());
}

int UHeaderView::VisibleCount() const
{
    int shown = 0;
    for (int v = 0; v < Count(); ++v)
    {
        const int e = EntryOfVisual(v);
        if (e >= 0 && !m_HeaderInfoList[static_cast<size_t>(e)].m_bHidden)
            ++shown;
    }
    return shown;
}

bool UHeaderView::HasHiddenSection() const
{
    for (int v = 0; v < Count(); ++v)
        if (IsSectionHidden(v))
            return true;
    return false;
}

int UHeaderView::LogicalAtVisiblePos(int pos) const
{
    for (const HeaderInfo& entry : m_HeaderInfoList)
        if (!entry.m_bHidden && entry.m_nVisiblePos == pos)
            return entry.m_nLogical;
    ReportHeader("false");
    return pos;
}

int UHeaderView::VisiblePosOfLogical(int logical) const
{
    for (const HeaderInfo& entry : m_HeaderInfoList)
        if (entry.m_nLogical == logical)
            return entry.m_nVisiblePos;
    ReportHeader("false");
    return logical;
}

int UHeaderView::VisualAtVisiblePos(int pos) const
{
    for (const HeaderInfo& entry : m_HeaderInfoList)
        if (!entry.m_bHidden && entry.m_nVisiblePos == pos)
            return entry.m_nVisual;
    return -1;
}

int UHeaderView::LogicalIndex(int visual) const
{
    const int e = EntryOfVisual(visual);
    return e >= 0 ? m_HeaderInfoList[static_cast<size_t>(e)].m_nLogical : -1;
}

void UHeaderView::RenumberVisiblePositions()
{
    std::vector<HeaderInfo*> byVisual(m_HeaderInfoList.size(), nullptr);
    for (HeaderInfo& entry : m_HeaderInfoList)
        if (entry.m_nVisual >= 0 && entry.m_nVisual < static_cast<int>(byVisual.size()))
            byVisual[static_cast<size_t>(entry.m_nVisual)] = &entry;
    int shown = 0;
    for (HeaderInfo* entry : byVisual)
        if (entry != nullptr)
            entry->m_nVisiblePos = entry->m_bHidden ? -1 : shown++;
}

void UHeaderView::MoveSection(int from, int to)
{
    // The visual indexes are always 0..n-1, one per entry: from names an
    // entry exactly when it lies in that range. A target outside it would
    // leave a visual index no entry has.
    const int n = static_cast<int>(m_HeaderInfoList.size());
    if (from == to || from < 0 || from >= n || to < 0 || to >= n)
        return;
    // One pass: the moved entry takes to, the sections between move one
    // place towards from.
    const int low = std::min(from, to);
    const unsigned span = static_cast<unsigned>(std::max(from, to) - low);
    const int shift = from < to ? -1 : 1;
    bool anyHidden = false;
    for (HeaderInfo& entry : m_HeaderInfoList)
    {
        // Without branches: most entries lie outside the moved span.
        const int v = entry.m_nVisual;
        int moved = static_cast<unsigned>(v - low) <= span ? v + shift : v;
        moved = v == from ? to : moved;
        entry.m_nVisual = moved;
        entry.m_nVisiblePos = moved;
        anyHidden |= entry.m_bHidden;
    }
    // Shifting the visible positions along with the visual indexes gave
    // hidden sections -2 and left gaps; with hidden sections they follow
    // the visual order instead.
    if (anyHidden)
        RenumberVisiblePositions();
}

void UHeaderView::SetVisualOrder(const std::vector<int>& order)
{
    const size_t n = m_HeaderInfoList.size();
    if (order.size() != n)
    {
        ReportHeader("size==info_size");
        return;
    }
    // Each visual index exactly once, or the entries would be read past.
    std::vector<int> from(n, -1);
    std::vector<bool> taken(n, false);
    for (size_t j = 0; j < n; ++j)
    {
        const int e = EntryOfVisual(order[j]);
        if (e < 0 || taken[static_cast<size_t>(e)])
        {
            ReportHeader("-1 != index");
            return;
        }
        taken[static_cast<size_t>(e)] = true;
        from[j] = e;
    }
    std::vector<HeaderInfo> reordered;
    reordered.reserve(n);
    int shown = 0;
    for (size_t j = 0; j < n; ++j)
    {
        HeaderInfo entry = m_HeaderInfoList[static_cast<size_t>(from[j])];
        entry.m_nVisual = static_cast<int>(j);
        if (entry.m_bHidden)
        {
            ReportHeader("false");
            entry.m_nVisiblePos = -1;
        }
        else
            entry.m_nVisiblePos = shown++;
        reordered.push_back(entry);
    }
    m_HeaderInfoList.swap(reordered);
}

void UHeaderView::InsertSections(int first, int count)
{
    if (first < 0 || first > Count() || count <= 0)
    {
        ReportHeader("index_start>=0 && index_start<=size && count>0");
        return;
    }
    Section made;
    if (!m_Sections.empty())
        made = m_Sections.back();
    else
        made.m_nSize = static_cast<uint16_t>(m_nDefaultSectionSize & 0xFFFF);
    for (const HeaderInfo& entry : m_HeaderInfoList)
        if (entry.m_nLogical != entry.m_nVisual || entry.m_bHidden)
            ReportHeader("false");
    m_Sections.insert(m_Sections.begin() + first, static_cast<size_t>(count), made);
    m_HeaderInfoList.insert(m_HeaderInfoList.begin() + first, static_cast<size_t>(count), HeaderInfo{});
    ResetHeaderInfos();
}

void UHeaderView::RemoveSections(int first, int count)
{
    if (count <= 0)
        return;
    if (first < 0 || first >= Count() || first + count > Count())
    {
        ReportHeader("index_start>=0 && index_start<size && count>0 && index_start+count<=size");
        return;
    }
    for (const HeaderInfo& entry : m_HeaderInfoList)
        if (entry.m_nVisiblePos != entry.m_nVisual || entry.m_bHidden)
            ReportHeader("false");
    m_Sections.erase(m_Sections.begin() + first, m_Sections.begin() + first + count);
    m_HeaderInfoList.erase(m_HeaderInfoList.begin() + first, m_HeaderInfoList.begin() + first + count);
    ResetHeaderInfos();
}

int UHeaderView::SectionOfVisual(int visual) const
{
    const int e = EntryOfVisual(visual);
    if (e < 0)
        return -1;
    const int s = m_HeaderInfoList[static_cast<size_t>(e)].m_nSection;
    return s >= 0 && s < Count() ? s : -1;
}

int UHeaderView::VisualAtPosition(int position, int count, int& start) const
{
    start = 0;
    int sum = 0;
    for (int v = 0; v < count; ++v)
    {
        const int e = EntryOfVisual(v);
        const int s = e >= 0 ? m_HeaderInfoList[static_cast<size_t>(e)].m_nSection : -1;
        const int size = s >= 0 && static_cast<size_t>(s) < m_Sections.size() ? m_Sections[static_cast<size_t>(s)].m_nSize : 0;
        if (sum + size > position)
        {
            start = sum;
            return v;
        }
        sum += size;
    }
    return -1;
}

int UHeaderView::ShownVisualAtPosition(int position) const
{
    const int count = static_cast<int>(m_Sections.size());
    const size_t entries = m_HeaderInfoList.size();
    int right = 0;
    for (int v = 0; v < count; ++v)
    {
        // EntryOfVisual's own shortcut, taken here without the call: a hit
        // test asks this for every point.
        const HeaderInfo* entry = nullptr;
        if (static_cast<size_t>(v) < entries && m_HeaderInfoList[static_cast<size_t>(v)].m_nVisual == v)
            entry = &m_HeaderInfoList[static_cast<size_t>(v)];
        else if (const int e = EntryOfVisual(v); e >= 0)
            entry = &m_HeaderInfoList[static_cast<size_t>(e)];
        if (entry != nullptr && entry->m_bHidden)
            continue;
        const int s = entry != nullptr ? entry->m_nSection : -1;
        right += s >= 0 && s < count ? m_Sections[static_cast<size_t>(s)].m_nSize : SectionSize(v);
        if (right > position)
            return v;
    }
    return -1;
}

int UHeaderView::SectionSize(int visual) const
{
    const int s = SectionOfVisual(visual);
    if (s < 0)
    {
        ReportHeader("false");
        return -1;
    }
    return m_Sections[static_cast<size_t>(s)].m_nSize;
}

int UHeaderView::SectionTextHAlign(int visual) const
{
    const int s = SectionOfVisual(visual);
    if (s < 0)
    {
        ReportHeader("false");
        return 0;
    }
    return m_Sections[static_cast<size_t>(s)].m_nTextHAlign;
}

bool UHeaderView::SetSectionSize(int visual, int size)
{
    const int s = SectionOfVisual(visual);
    if (s < 0)
        return false;
    m_Sections[static_cast<size_t>(s)].m_nSize = static_cast<uint16_t>(size & 0xFFFF);
    return true;
}

bool UHeaderView::SetSectionTextHAlign(int visual, int align)
{
    const int s = SectionOfVisual(visual);
    if (s < 0)
        return false;
    m_Sections[static_cast<size_t>(s)].m_nTextHAlign = align;
    return true;
}

bool UHeaderView::SetSectionSizeAtVisiblePos(int pos, int size)
{
    return SetSectionSize(VisualAtVisiblePos(pos), size);
}

void UHeaderView::SetSectionCount(int count)
{
    m_Sections.assign(static_cast<size_t>(std::max(count, 0)), Section{});
    ResetHeaderInfos();
}

void UHeaderView::SetLogicalIndexes(const std::vector<int>& logical)
{
    if (m_HeaderInfoList.size() != logical.size())
        ReportHeader("((int)m_HeaderInfoList.size()) == ((int)index_data.size())");
    for (size_t i = 0; i < m_HeaderInfoList.size() && i < logical.size(); ++i)
        m_HeaderInfoList[i].m_nLogical = logical[i];
}

void UHeaderView::ResetHeaderInfos()
{
    m_HeaderInfoList.resize(m_Sections.size());
    for (size_t i = 0; i < m_HeaderInfoList.size(); ++i)
    {
        const int n = static_cast<int>(i);
        m_HeaderInfoList[i] = HeaderInfo{n, n, n, n, false};
    }
}

void UHeaderView::HeaderData(UVariant& out, int section, UOrientation orientation, int role) const
{
    if (m_pView == nullptr || m_pView->GetModel() == nullptr)
        return;
    m_pView->GetModel()->GetHeaderData(out, section, orientation, role);
}
