#pragma once

#include "UBorderProperty.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractItemView;
class UVariant;

// The bookkeeping of one header of an item view: its sections (columns of
// the horizontal header, rows of a vertical one) with size and text
// alignment, and three numberings of each: the logical index (the model's
// column or row), the visual index (place in display order, hidden ones
// included) and the visible position (place among the shown sections,
// -1 while hidden). Every lookup takes the first matching entry.
class ZUF_GUI_EXPORT UHeaderView
{
public:
    struct Section
    {
        uint16_t m_nSize = 0;
        int m_nTextHAlign = 0;
        // Copied with the section; not read here.
        int m_nAttribute = 1;
    };
    struct HeaderInfo
    {
        int m_nVisiblePos;
        int m_nLogical;
        int m_nVisual;
        int m_nSection;
        bool m_bHidden;
    };

    UHeaderView(UAbstractItemView* view, int defaultSectionSize);
    UHeaderView(const UHeaderView&) = delete;
    UHeaderView& operator=(const UHeaderView&) = delete;
    virtual ~UHeaderView();

    // False for a visual index no entry has.
    virtual bool IsSectionHidden(int visual) const;
    virtual void SetSectionHidden(int visual, bool hide);
    virtual int Count() const;
    virtual int VisibleCount() const;
    virtual bool HasHiddenSection() const;
    // Reports and answers pos when no shown entry is there.
    virtual int LogicalAtVisiblePos(int pos) const;
    // Reports and answers logical when no shown entry has it.
    virtual int VisiblePosOfLogical(int logical) const;
    // -1 when no shown entry is there.
    virtual int VisualAtVisiblePos(int pos) const;
    // -1 when no entry has the visual index.
    virtual int LogicalIndex(int visual) const;
    // order[j] is the visual index that becomes visual index j; an order
    // that is no permutation of the visual indexes changes nothing.
    virtual void SetVisualOrder(const std::vector<int>& order);
    virtual void InsertSections(int first, int count);
    virtual void RemoveSections(int first, int count);

    // -1 (reported) for an unknown visual index.
    int SectionSize(int visual) const;
    // The first of the first count visual indexes whose running sum of
    // sizes (hidden sections counted) passes position, with the start of
    // that section; -1 when the sums end first.
    int VisualAtPosition(int position, int count, int& start) const;
    // The first shown visual index whose running sum of the shown sections'
    // sizes passes position; -1 when the sums end first. An unknown visual
    // index counts -1, reported, as SectionSize answers it.
    int ShownVisualAtPosition(int position) const;
    // 0, left (reported), for an unknown visual index.
    int SectionTextHAlign(int visual) const;
    bool SetSectionSize(int visual, int size);
    bool SetSectionTextHAlign(int visual, int align);
    bool SetSectionSizeAtVisiblePos(int pos, int size);
    void SetSectionCount(int count);
    // The size sections made from then on start with.
    void SetDefaultSectionSize(int size) { m_nDefaultSectionSize = size; }
    int GetDefaultSectionSize() const { return m_nDefaultSectionSize; }
    void SetLogicalIndexes(const std::vector<int>& logical);
    // Every entry i back to (i, i, i, i, shown).
    void ResetHeaderInfos();
    // A drag of the section at visual index from to visual index to.
    void MoveSection(int from, int to);
    // The view's model's header data; nothing without view or model.
    void HeaderData(UVariant& out, int section, UOrientation orientation, int role) const;

    const std::vector<HeaderInfo>& HeaderInfos() const { return m_HeaderInfoList; }
    const std::vector<Section>& Sections() const { return m_Sections; }
    UAbstractItemView* GetView() const { return m_pView; }

private:
    // The list position of the entry with that visual index; -1 when none.
    int EntryOfVisual(int visual) const;
    // The section record of the entry with that visual index; -1 when none.
    int SectionOfVisual(int visual) const;
    // Shown entries numbered 0, 1, 2... in visual order; hidden ones -1.
    void RenumberVisiblePositions();

    std::vector<Section> m_Sections;
    std::vector<HeaderInfo> m_HeaderInfoList;
    UAbstractItemView* m_pView;
    int m_nDefaultSectionSize;
};
