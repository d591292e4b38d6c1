/*
 * Arranges laid-out content as a tree: logical pages hold further pages, and line pages hold text,
 * pictures and rules. Placing a child or a run first checks the room left, then raises the used
 * width and height on which the next placement depends. Copies are deep, and a parent deletes what
 * it holds, so a child must sit in one parent only.
 */
#include "UFormatedPage.h"

#include "UException.h"
#include "UGlyphFormatBase.h"

#include <algorithm>

namespace
{
constexpr size_t kReservedLineElements = 4;
} // namespace

FormatedPageBase::~FormatedPageBase() = default;

// With a left margin of 100, a child at x 100 that is 500 wide gives a used width of 500. The
// values only grow, so the order in which children are noted does not matter.
void FormatedPageBase::NoteChildPlaced(int32_t x, int32_t y, int32_t width, int32_t height, bool rowSpan)
{
    m_nUsedWidth = std::max(m_nUsedWidth, x + width - m_nLeftMargin);
    if (!rowSpan)
        m_nUsedHeight = std::max(m_nUsedHeight, y + height - m_nTopMargin);
    m_bEmpty = false;
}

FormatedLogicalPage::FormatedLogicalPage(FormatedPageBase* parent) : FormatedPageBase(KIND_LOGICAL, parent) {}

FormatedLogicalPage::FormatedLogicalPage(FormatedPageBase* parent, const FormatedLogicalPage* logical_page,
                                         GlyphFormatBase* formatter)
    : FormatedPageBase(KIND_LOGICAL, parent)
{
    ZUF_ASSERT(logical_page);
    if (logical_page == nullptr)
        return;
    const FormatedLogicalPage* source = logical_page;
    FormatedPageBase::operator=(*source);
    // The assignment above also copied the source's parent, so the new one has to be set again.
    m_pParent = parent;
    for (const FormatedPageBase* child : source->m_vChildren)
    {
        if (child->m_nPageKind == KIND_LINE)
            m_vChildren.push_back(
                new FormatedLinePage(this, static_cast<const FormatedLinePage*>(child), formatter));
        else if (child->m_nPageKind == KIND_LOGICAL)
            m_vChildren.push_back(
                new FormatedLogicalPage(this, static_cast<const FormatedLogicalPage*>(child), formatter));
    }
}

FormatedLogicalPage::~FormatedLogicalPage()
{
    for (FormatedPageBase* child : m_vChildren)
        delete child;
}

// On success the page owns the child; on false it stays with the caller. With page height 1000 and
// bottom margin 100, a checked child at y 800 fits at height 100 and is refused at 101, unless the
// page is still empty.
bool FormatedLogicalPage::PushPage(FormatedPageBase* child, bool checkHeight, bool checkWidth)
{
    ZUF_ASSERT(child != nullptr);
    if (child == nullptr)
        return false;
    if (checkWidth && m_nWidth - m_nRightMargin < child->m_nX + child->m_nWidth)
        return false;
    if (checkHeight && !m_bEmpty && child->m_pageHeight != 0 &&
        m_pageHeight - m_nBottomMargin < child->m_nY + child->m_pageHeight)
        return false;
    m_vChildren.push_back(child);
    NoteChildPlaced(child->m_nX, child->m_nY, child->m_nWidth, child->m_pageHeight, child->m_bRowSpan);
    return true;
}

// The used size is not reduced, and the caller becomes the owner of the child.
bool FormatedLogicalPage::RemovePage(FormatedPageBase* child)
{
    if (child == nullptr)
        return false;
    auto it = std::find(m_vChildren.begin(), m_vChildren.end(), child);
    if (it == m_vChildren.end())
        return false;
    m_vChildren.erase(it);
    return true;
}

FormatedLinePage::FormatedLinePage(FormatedPageBase* parent) : FormatedPageBase(KIND_LINE, parent)
{
    m_vElements.reserve(kReservedLineElements);
}

FormatedLinePage::FormatedLinePage(FormatedPageBase* parent, const FormatedLinePage* line_page,
                                   GlyphFormatBase* formatter)
    : FormatedLinePage(parent)
{
    ZUF_ASSERT(line_page);
    if (line_page == nullptr)
        return;
    const FormatedLinePage* source = line_page;
    FormatedPageBase::operator=(*source);
    m_pParent = parent;
    m_nContentOffset = source->m_nContentOffset;
    m_nBaseline = source->m_nBaseline;
    for (const FormatedElementBase* element : source->m_vElements)
    {
        if (element->IsLine())
            m_vElements.push_back(new FormatedLineElement(static_cast<const FormatedLineElement*>(element)));
        else if (element->IsPict())
            m_vElements.push_back(new FormatedPictElement(static_cast<const FormatedPictElement*>(element)));
        else if (element->IsText())
        {
            auto* text = new FormatedTextElement(static_cast<const FormatedTextElement*>(element));
            m_pCurrTextElement = text;
            if (formatter != nullptr)
                formatter->NoteCopiedPageNumberText(this, source, text);
            m_vElements.push_back(text);
        }
    }
}

FormatedLinePage::~FormatedLinePage()
{
    ClearElements();
}

bool FormatedLinePage::PushText(const char* text, int length, int width, int height,
                                const std::vector<int32_t>* widths)
{
    // Nothing to place counts as success, so false means just one thing: the run is too wide for
    // this line.
    if (text == nullptr || length <= 0 || width < 0 || text[0] == '\0')
        return true;
    if (FreeWidth() < width)
        return false;
    // After a picture or a rule there is no current element; text then starts a new one behind it
    // instead of joining the text in front.
    if (m_pCurrTextElement == nullptr)
    {
        m_pCurrTextElement = new FormatedTextElement();
        m_vElements.push_back(m_pCurrTextElement);
    }
    m_pCurrTextElement->AddText(text, length, width, height, widths);
    m_nUsedWidth += width;
    m_nUsedHeight = std::max(m_nUsedHeight, height);
    return true;
}

void FormatedLinePage::OpenTextElement(const FormatedTextProperty* property)
{
    auto* text = new FormatedTextElement();
    text->SetTextProperty(property);
    m_vElements.push_back(text);
    m_pCurrTextElement = text;
}

void FormatedLinePage::ClearElements()
{
    for (FormatedElementBase* element : m_vElements)
        delete element;
    m_vElements.clear();
    // It pointed into the elements just deleted. The used width and height stay as they were.
    m_pCurrTextElement = nullptr;
}
