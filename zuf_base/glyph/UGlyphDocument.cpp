/*
 * Keeps up to four header and footer paragraphs apart from the child list, deletes them before the
 * base class destroys the children, and sends visitors to their document operation.
 */
#include "UGlyphDocument.h"

#include "UGlyphVisitor.h"
#include "UParagraphGlyph.h"

UGlyphDocument::UGlyphDocument() : UGlyphContainer(nullptr)
{
}

UGlyphDocument::UGlyphDocument(UGlyphDocument* /*other*/) : UGlyphContainer(nullptr)
{
}

UGlyphDocument::~UGlyphDocument()
{
    delete m_pHeader;
    m_pHeader = nullptr;
    delete m_pFooter;
    m_pFooter = nullptr;
    delete m_pFirstPageHeader;
    m_pFirstPageHeader = nullptr;
    delete m_pFirstPageFooter;
    m_pFirstPageFooter = nullptr;
}

void UGlyphDocument::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitDocument(this);
}
