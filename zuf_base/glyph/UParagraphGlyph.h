#pragma once

#include "UGlyphContainer.h"
#include "ZufBaseExport.h"

#include <cstdint>

// A paragraph of text runs (and combined runs). Indents and spaces are in
// millimetres; alignment 0 left, 1 right, 2 centre.
class ZUF_BASE_EXPORT UParagraphGlyph : public UGlyphContainer
{
public:
    UParagraphGlyph(UGlyphContainer* parent, int alignment, int leftIndent, int rightIndent, int lineSpace,
                    int topSpace, int bottomSpace);
    // Copies the seven attributes, no children.
    UParagraphGlyph(UGlyphContainer* parent, const UParagraphGlyph& source);
    void Accept(UGlyphVisitor& visitor) override;

    int32_t Alignment() const { return m_nAlignment; }
    void SetAlignment(int32_t alignment) { m_nAlignment = alignment; }
    int32_t LeftIndent() const { return m_nLeftIndent; }
    int32_t RightIndent() const { return m_nRightIndent; }
    double LineSpace() const { return m_dLineSpace; }
    void SetLineSpace(double space) { m_dLineSpace = space; }
    double TopSpace() const { return m_dTopSpace; }
    void SetTopSpace(double space) { m_dTopSpace = space; }
    double BottomSpace() const { return m_dBottomSpace; }
    void SetBottomSpace(double space) { m_dBottomSpace = space; }
    // The paragraph starts on a new page.
    bool NeedBeginNewPage() const { return m_bNeedBeginNewPage; }

private:
    friend class UGlyphPrivateAccess;

    void SetLeftIndent(int32_t indent) { m_nLeftIndent = indent; }
    void SetRightIndent(int32_t indent) { m_nRightIndent = indent; }
    void SetNeedBeginNewPage(bool need) { m_bNeedBeginNewPage = need; }

    int32_t m_nAlignment;
    int32_t m_nLeftIndent;
    int32_t m_nRightIndent;
    double m_dLineSpace;
    double m_dTopSpace;
    double m_dBottomSpace;
    bool m_bNeedBeginNewPage = false;
};
