#pragma once

#include "UGlyphContainer.h"
#include "ZufBaseExport.h"

class UParagraphGlyph;

// The root of a report document. Its header and footer paragraphs (and
// those of the first page) are not children: the document owns them and
// the outputs reach them only through the getters.
class ZUF_BASE_EXPORT UGlyphDocument : public UGlyphContainer
{
public:
    UGlyphDocument();
    // The same as the default constructor: nothing is taken from `other`.
    explicit UGlyphDocument(UGlyphDocument* other);
    // Destroys the header, footer, first-page header and first-page footer
    // in that order, then the children.
    ~UGlyphDocument() override;
    void Accept(UGlyphVisitor& visitor) override;

    UParagraphGlyph* GetHeader() const { return m_pHeader; }
    UParagraphGlyph* GetFooter() const { return m_pFooter; }
    UParagraphGlyph* GetFirstPageHeader() const { return m_pFirstPageHeader; }
    UParagraphGlyph* GetFirstPageFooter() const { return m_pFirstPageFooter; }
    // The setters replace the pointer; a paragraph set before is not
    // destroyed and passes back to the caller.
    void SetHeader(UParagraphGlyph* header) { m_pHeader = header; }

private:
    friend class UGlyphPrivateAccess;

    void SetFooter(UParagraphGlyph* footer) { m_pFooter = footer; }
    void SetFirstPageHeader(UParagraphGlyph* header) { m_pFirstPageHeader = header; }
    void SetFirstPageFooter(UParagraphGlyph* footer) { m_pFirstPageFooter = footer; }

    UParagraphGlyph* m_pHeader = nullptr;
    UParagraphGlyph* m_pFooter = nullptr;
    UParagraphGlyph* m_pFirstPageHeader = nullptr;
    UParagraphGlyph* m_pFirstPageFooter = nullptr;
};
