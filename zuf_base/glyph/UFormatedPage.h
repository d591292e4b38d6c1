#pragma once

#include "UFormatedElement.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class GlyphFormatBase;

// A laid-out page: a physical page, a table row or cell, a header or footer,
// or one line of a paragraph. Lengths are in 1/1200 inch; x and y are
// measured from the parent's top-left corner.
class ZUF_BASE_EXPORT FormatedPageBase
{
public:
    enum PageKind : int32_t
    {
        KIND_LOGICAL = 0,
        KIND_LINE = 1
    };

    explicit FormatedPageBase(int32_t kind, FormatedPageBase* parent = nullptr) : m_pParent(parent), m_nPageKind(kind)
    {
    }
    FormatedPageBase(const FormatedPageBase&) = default;
    FormatedPageBase& operator=(const FormatedPageBase&) = default;
    virtual ~FormatedPageBase();

    // Grows the used width and height for a child placed at (x, y) of the
    // given size; the page is no longer empty.
    void NoteChildPlaced(int32_t x, int32_t y, int32_t width, int32_t height, bool rowSpan);

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    // 0 until known.
    int32_t m_pageHeight = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
    // Measured from the left and the top margin.
    int32_t m_nUsedWidth = 0;
    int32_t m_nUsedHeight = 0;
    bool m_bLeftBorder = false;
    bool m_bRightBorder = false;
    bool m_bTopBorder = false;
    bool m_bBottomBorder = false;
    int32_t m_nLeftBorderWidth = 0;
    int32_t m_nRightBorderWidth = 0;
    int32_t m_nTopBorderWidth = 0;
    int32_t m_nBottomBorderWidth = 0;
    // An empty page accepts a child whatever its height.
    bool m_bEmpty = true;
    FormatedPageBase* m_pParent;
    int32_t m_nPageKind;
    // A cell spanning several rows does not raise its row's used height.
    bool m_bRowSpan = false;
    // 0 top, 1 middle, 2 bottom.
    int32_t m_nVertAlign = 0;
};

// A page that holds pages: a physical page, a row, a cell, a header or a
// footer. Owns its children.
class ZUF_BASE_EXPORT FormatedLogicalPage : public FormatedPageBase
{
public:
    explicit FormatedLogicalPage(FormatedPageBase* parent);
    // A deep copy under a new parent; page-number markers of copied lines
    // are noted with the formatter (which may be null).
    FormatedLogicalPage(FormatedPageBase* parent, const FormatedLogicalPage* source, GlyphFormatBase* formatter);
    FormatedLogicalPage(const FormatedLogicalPage&) = delete;
    FormatedLogicalPage& operator=(const FormatedLogicalPage&) = delete;
    ~FormatedLogicalPage() override;

    // Places a child; false, and nothing changes, when a requested check
    // fails.
    bool PushPage(FormatedPageBase* child, bool checkHeight, bool checkWidth);
    // Takes the child out without destroying it.
    bool RemovePage(FormatedPageBase* child);

    std::vector<FormatedPageBase*> m_vChildren;
};

// One line of a paragraph: elements left to right on a common baseline.
// Owns its elements.
class ZUF_BASE_EXPORT FormatedLinePage : public FormatedPageBase
{
public:
    explicit FormatedLinePage(FormatedPageBase* parent);
    FormatedLinePage(FormatedPageBase* parent, const FormatedLinePage* source, GlyphFormatBase* formatter);
    FormatedLinePage(const FormatedLinePage&) = delete;
    FormatedLinePage& operator=(const FormatedLinePage&) = delete;
    ~FormatedLinePage() override;

    // Places a measured run on the line; false, and nothing changes, when it
    // is wider than the room left.
    bool PushText(const char* text, int length, int width, int height, const std::vector<int32_t>* widths);
    void OpenTextElement(const FormatedTextProperty* property);
    void ClearElements();
    // Width left for further elements.
    int32_t FreeWidth() const { return m_nWidth - m_nRightMargin - m_nLeftMargin - m_nUsedWidth; }

    std::vector<FormatedElementBase*> m_vElements;
    FormatedTextElement* m_pCurrTextElement = nullptr;
    // Where the first element starts, from the line's left edge.
    int32_t m_nContentOffset = 0;
    // The bottom of the content, from the line's top.
    int32_t m_nBaseline = 0;
};
