#pragma once

#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// Marks a place of a report template in a document: a tag number and a
// condition text for a template expander. The visitors of the document
// model pass over it.
class ZUF_BASE_EXPORT UTagGlyph : public UGlyph
{
public:
    // Empty condition.
    UTagGlyph(UGlyphContainer* parent, int tag);

private:
    friend class UGlyphPrivateAccess;

    int32_t Tag() const { return m_nTag; }
    void SetTag(int32_t tag) { m_nTag = tag; }
    std::string& Condition() { return m_strCondition; }
    void SetCondition(const std::string& condition) { m_strCondition = condition; }

    int32_t m_nTag;
    std::string m_strCondition;
};
