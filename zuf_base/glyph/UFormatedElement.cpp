/*
 * Builds, copies and destroys the text, picture and rule elements that a laid-out line is made of.
 * A text element collects runs through AddText and owns a private copy of its font property, while
 * a picture element borrows its glyph and asks it to load or release the bitmap. Each kind can be
 * cloned from a pointer, which is how a line page copies its content.
 */
#include "UFormatedElement.h"

#include "UException.h"
#include "UPictureGlyph.h"

namespace
{
// SimSun's face name in GBK: the extended font of a run that sets none.
const char kDefaultExtFontName[] = "\xCB\xCE\xCC\xE5";
constexpr size_t kReservedTextBytes = 48;
} // namespace

FormatedTextProperty::FormatedTextProperty()
    : m_AscFont("Times New Roman", 10, false, false, false, false, false),
      m_ExtFont(kDefaultExtFontName, 11, false, false, false, false, false)
{
}

FormatedTextProperty::FormatedTextProperty(const UFontAttribute& ascii, const UFontAttribute& extended,
                                           uint32_t colour)
    : m_AscFont(ascii), m_ExtFont(extended), m_nColor(colour)
{
}

FormatedElementBase::~FormatedElementBase() = default;

FormatedTextElement::FormatedTextElement() : FormatedElementBase(KIND_TEXT, 0, 0)
{
    m_strText.reserve(kReservedTextBytes);
}

// Starts from the default constructor so that m_pProperty is null before SetTextProperty deletes
// the old property and stores a fresh copy.
FormatedTextElement::FormatedTextElement(const FormatedTextElement* source) : FormatedTextElement()
{
    ZUF_ASSERT(source != nullptr);
    if (source == nullptr)
        return;
    m_nKind = source->m_nKind;
    m_nWidth = source->m_nWidth;
    m_nHeight = source->m_nHeight;
    m_strText = source->m_strText;
    m_vCharWidths = source->m_vCharWidths;
    SetTextProperty(source->m_pProperty);
}

FormatedTextElement::~FormatedTextElement()
{
    delete m_pProperty;
}

void FormatedTextElement::AddText(const char* text, int num, int width, int height,
                                  const std::vector<int32_t>* widths)
{
    ZUF_ASSERT(0 <= num && num < 1024);
    if (text != nullptr && num > 0)
        m_strText.append(text, static_cast<size_t>(num));
    if (widths != nullptr)
        m_vCharWidths.insert(m_vCharWidths.end(), widths->begin(), widths->end());
    // Widths add up while the height keeps the largest run: runs of 300 by 40 and 200 by 52 make
    // an element of 500 by 52.
    m_nWidth += width;
    if (height > m_nHeight)
        m_nHeight = height;
}

void FormatedTextElement::Clear()
{
    m_strText.clear();
    m_vCharWidths.clear();
    m_nWidth = 0;
}

void FormatedTextElement::SetTextProperty(const FormatedTextProperty* property)
{
    delete m_pProperty;
    m_pProperty = property != nullptr ? new FormatedTextProperty(*property) : nullptr;
}

FormatedPictElement::FormatedPictElement(int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
                                         int32_t padTop, int32_t padBottom, UPictureGlyph* picture)
    : FormatedElementBase(KIND_PICT, width, height),
      m_nPadLeft(padLeft),
      m_nPadRight(padRight),
      m_nPadTop(padTop),
      m_nPadBottom(padBottom),
      mPicture(picture)
{
}

// The source must not be null. The clone points at the same picture glyph, so that glyph has to
// outlive the use of both.
FormatedPictElement::FormatedPictElement(const FormatedPictElement* source)
    : FormatedPictElement(source->m_nWidth, source->m_nHeight, source->m_nPadLeft, source->m_nPadRight,
                          source->m_nPadTop, source->m_nPadBottom, source->mPicture)
{
}

bool FormatedPictElement::LoadDib()
{
    ZUF_ASSERT(mPicture);
    if (mPicture == nullptr)
        return false;
    mPicture->LoadDib();
    // Success is read from the pixels now present, not from the load call.
    return mPicture->OriginalPicture().GetConstImageData() != nullptr;
}

bool FormatedPictElement::ReleaseDib()
{
    ZUF_ASSERT(mPicture);
    if (mPicture == nullptr || mPicture->OriginalPicture().GetConstImageData() == nullptr)
        return false;
    return mPicture->ReleaseDib();
}

// With thickness 10, 20 above and 30 below, the width is 10 and the height 60; the extent along
// the line is kept in m_nLength alone.
FormatedLineElement::FormatedLineElement(int32_t thickness, int32_t length, int32_t spaceAbove, int32_t spaceBelow)
    : FormatedElementBase(KIND_LINE, thickness, thickness + spaceAbove + spaceBelow),
      m_nLength(length),
      m_nSpaceAbove(spaceAbove),
      m_nSpaceBelow(spaceBelow)
{
}

FormatedLineElement::FormatedLineElement(const FormatedLineElement* source) : FormatedLineElement(*source) {}
