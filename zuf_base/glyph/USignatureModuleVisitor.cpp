/*
 * Measures a table's rows against the space left on the formatter's current page and answers
 * whether they fit; nothing is printed or inserted here. The visitor, formatter and table are
 * borrowed, so they must outlive the call.
 */
#include "USignatureModuleVisitor.h"

#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UTableGlyph.h"
#include "UVirtualPrintVisitor.h"

USignatureModuleVisitor::USignatureModuleVisitor(PrintVisitorBase* visitor, GlyphFormatBase* formatter,
                                                 UTableGlyph* table)
    : m_pPrintVisitor(visitor), m_pFormater(formatter), m_pTable(table)
{
}

USignatureModuleVisitor::~USignatureModuleVisitor()
{
    m_pPrintVisitor = nullptr;
    m_pFormater = nullptr;
    m_pTable = nullptr;
}

bool USignatureModuleVisitor::CanInsertIntoCurrentPage()
{
    // The null tests come first so that GetCurrentPage is not called through a null formatter.
    const bool complete = m_pPrintVisitor != nullptr && m_pFormater != nullptr && m_pTable != nullptr &&
                          m_pFormater->GetCurrentPage() != nullptr;
    ZUF_ASSERT_MSG(complete, "a signature block needs its visitor, formatter, table and page");
    if (!complete)
        return false;
    UVirtualPrintVisitor measure(m_pFormater);
    // Row heights are taken under the page setup of the real print visitor, so this must precede
    // the measuring loop.
    measure.TakePageSetUp(*m_pPrintVisitor);
    UTableGlyph::CellMatrix& rows = m_pTable->Table();
    const size_t count = rows.size();
    int needed = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // The second-last row of a block of two rows or more is the spacer
        // that takes whatever is left; a shorter block has none.
        if (count >= 2 && i == count - 2)
            continue;
        needed += measure.CalculateRowHeight(rows[i]);
    }
    const FormatedLogicalPage* page = m_pFormater->GetCurrentPage();
    const int left = page->m_pageHeight - page->m_nTopMargin - page->m_nBottomMargin - page->m_nUsedHeight;
    // An exact fit counts: height 1000, margins 50 and 50 and 700 used leave 200, which rows of 80
    // and 120 around a spacer just fill.
    return needed <= left;
}
