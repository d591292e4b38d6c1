#pragma once

#include "ZufBaseExport.h"

class UCombinedTextGlyph;
class UConditionTagGlyph;
class UGlyphContainer;
class UGlyphDocument;
class ULineGlyph;
class ULoopTagGlyph;
class UPageBreakGlyph;
class UParagraphGlyph;
class UPictureGlyph;
class URowSpanTableGlyph;
class UTableGlyph;
class UTextGlyph;

// Everything that turns a document into output (formatting, printing,
// measuring, RTF) is a visitor, so a new output never touches the glyphs.
// A visitor walks into containers itself: VisitContainer, VisitParagraph
// and VisitDocument iterate the children and call Accept on each.
class ZUF_BASE_EXPORT UGlyphVisitor
{
public:
    UGlyphVisitor() = default;
    virtual ~UGlyphVisitor();

    virtual void VisitText(UTextGlyph* glyph) = 0;
    virtual void VisitPicture(UPictureGlyph* glyph) = 0;
    virtual void VisitLine(ULineGlyph* glyph) = 0;
    virtual void VisitContainer(UGlyphContainer* glyph) = 0;
    virtual void VisitTable(UTableGlyph* glyph) = 0;
    virtual void VisitRowSpanTable(URowSpanTableGlyph* glyph) = 0;
    virtual void VisitParagraph(UParagraphGlyph* glyph) = 0;
    virtual void VisitDocument(UGlyphDocument* glyph) = 0;
    virtual void VisitLoopTag(ULoopTagGlyph* glyph) = 0;
    virtual void VisitConditionTag(UConditionTagGlyph* glyph) = 0;
    virtual void VisitCombinedText(UCombinedTextGlyph* glyph) = 0;
    virtual void VisitPageBreaker(UPageBreakGlyph* glyph) = 0;
};
