#include "UVirtualPrintVisitor.h"

#include "UCellGlyph.h"
#include "UCombinedTextGlyph.h"
#include "UException.h"
#include "UGlyphFormatBase.h"
#include "ULineGlyph.h"
#include "UParagraphGlyph.h"
#include "UTableGlyph.h"
#include "UTextGlyph.h"

#include <algorithm>

namespace
{
GlyphFormatBase* FormatterOnTheSameDevice(GlyphFormatBase* formatter)
{
    ZUF_ASSERT(formatter);
    return new GlyphFormatBase(formatter != nullptr ? formatter->GetGlyphFormatDC() : nullptr, false);
}
} // namespace

UVirtualPrintVisitor::UVirtualPrintVisitor(GlyphFormatBase* formatter)
    : PrintVisitorBase(nullptr, FormatterOnTheSameDevice(formatter))
{
}

UVirtualPrintVisitor::~UVirtualPrintVisitor()
{
    m_pCopyTarget = nullptr;
}

void UVirtualPrintVisitor::TakePageSetUp(const PrintVisitorBase& visitor)
{
    SetPageSize(visitor.GetPageWidth(), visitor.GetPageHeight());
    SetPageMargin(visitor.GetPageLeftMargin(), visitor.GetPageRightMargin(), visitor.GetPageTopMargin(),
                  visitor.GetPageBottomMargin());
}

// Text, rules and combined text are copied with the cell, so that the row
// laid out from the copy counts their height.
void UVirtualPrintVisitor::VisitText(UTextGlyph* text)
{
    if (m_pCopyTarget == nullptr)
    {
        PrintVisitorBase::VisitText(text);
        return;
    }
    ZUF_ASSERT(text);
    if (text != nullptr)
        new UTextGlyph(m_pCopyTarget, *text);
}

void UVirtualPrintVisitor::VisitLine(ULineGlyph* line)
{
    if (m_pCopyTarget == nullptr)
    {
        PrintVisitorBase::VisitLine(line);
        return;
    }
    ZUF_ASSERT(line);
    if (line != nullptr)
        new ULineGlyph(m_pCopyTarget, *line);
}

void UVirtualPrintVisitor::VisitCombinedText(UCombinedTextGlyph* glyph)
{
    if (m_pCopyTarget == nullptr)
    {
        PrintVisitorBase::VisitCombinedText(glyph);
        return;
    }
    UTextGlyph* first_text = glyph != nullptr ? glyph->FirstText() : nullptr;
    UTextGlyph* second_text = glyph != nullptr ? glyph->SecondText() : nullptr;
    ZUF_ASSERT(first_text && second_text);
    if (first_text != nullptr && second_text != nullptr)
        new UCombinedTextGlyph(m_pCopyTarget, *glyph);
}

void UVirtualPrintVisitor::VisitParagraph(UParagraphGlyph* paragraph)
{
    if (m_pCopyTarget == nullptr)
    {
        PrintVisitorBase::VisitParagraph(paragraph);
        return;
    }
    ZUF_ASSERT(paragraph);
    if (paragraph == nullptr)
        return;
    UGlyphContainer* outer = m_pCopyTarget;
    m_pCopyTarget = new UParagraphGlyph(outer, *paragraph);
    VisitContainer(paragraph);
    m_pCopyTarget = outer;
}

void UVirtualPrintVisitor::VisitDocument(UGlyphDocument* /*glyph*/) {}

void UVirtualPrintVisitor::OpenLineForCopyPass()
{
    if (m_pCopyTarget == nullptr || m_bCopyPassLineOpen)
        return;
    m_pFormater->BeginLine(0);
    m_bCopyPassLineOpen = true;
}

void UVirtualPrintVisitor::VisitPicture(UPictureGlyph* glyph)
{
    OpenLineForCopyPass();
    PrintVisitorBase::VisitPicture(glyph);
}

void UVirtualPrintVisitor::VisitTable(UTableGlyph* glyph)
{
    OpenLineForCopyPass();
    // The cell being measured is copied again for a table inside it.
    UGlyphContainer* target = m_pCopyTarget;
    m_pCopyTarget = nullptr;
    PrintVisitorBase::VisitTable(glyph);
    m_pCopyTarget = target;
}

void UVirtualPrintVisitor::VisitRowSpanTable(URowSpanTableGlyph* glyph)
{
    OpenLineForCopyPass();
    UGlyphContainer* target = m_pCopyTarget;
    m_pCopyTarget = nullptr;
    PrintVisitorBase::VisitRowSpanTable(glyph);
    m_pCopyTarget = target;
}

void UVirtualPrintVisitor::VisitPageBreaker(UPageBreakGlyph* glyph)
{
    OpenLineForCopyPass();
    PrintVisitorBase::VisitPageBreaker(glyph);
}

int UVirtualPrintVisitor::CalculatePageHeight(UCellGlyph* cell)
{
    ZUF_ASSERT(cell);
    if (cell == nullptr || m_pFormater == nullptr)
        return 0;
    GlyphFormatBase& f = *m_pFormater;
    f.Reset();
    SetUpFormatterPage(50);
    f.BeginFormat(13, false);
    f.EndLine();
    int result = 0;
    if (!f.HasError())
    {
        UTableGlyph table(nullptr, 0, 0, 0);
        auto* copy = new UCellGlyph(nullptr, *cell);
        m_pCopyTarget = copy;
        m_bCopyPassLineOpen = false;
        VisitContainer(cell);
        m_pCopyTarget = nullptr;
        if (m_bCopyPassLineOpen)
        {
            f.EndLine();
            m_bCopyPassLineOpen = false;
        }
        std::vector<UCellGlyph*> row{copy};
        table.InsertRow(row, -1);
        f.BeginTableRow(0);
        CreateTableRow(table.Table()[0], 0, 1, table.Table()[0]);
        f.EndTableRow(this, &table, 0, false);
        if (f.GetCurrentPage() != nullptr)
            result = f.GetCurrentPage()->m_nUsedHeight;
    }
    f.BeginLine(0);
    f.EndFormat(false);
    return result;
}

int UVirtualPrintVisitor::CalculateRowHeight(const std::vector<UCellGlyph*>& row)
{
    int height = 0;
    for (UCellGlyph* cell : row)
        if (cell != nullptr)
            height = std::max(height, CalculatePageHeight(cell));
    return height;
}
