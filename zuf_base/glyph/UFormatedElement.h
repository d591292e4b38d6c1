#pragma once

#include "UFontAttribute.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UPictureGlyph;

// The fonts and colour of a run of formatted text: the ASCII font for
// single-byte characters, the extended font for multi-byte ones, colour
// 0xRRGGBB.
struct ZUF_BASE_EXPORT FormatedTextProperty
{
    FormatedTextProperty();
    FormatedTextProperty(const UFontAttribute& ascii, const UFontAttribute& extended, uint32_t colour);

    UFontAttribute m_AscFont;
    UFontAttribute m_ExtFont;
    uint32_t m_nColor = 0;
};

// A laid-out element of a line: its size is fixed in 1/1200 inch.
class ZUF_BASE_EXPORT FormatedElementBase
{
public:
    enum Kind : uint8_t
    {
        KIND_TEXT = 0,
        KIND_PICT = 126,
        KIND_LINE = 127
    };

    FormatedElementBase(uint8_t kind, int32_t width, int32_t height)
        : m_nWidth(width), m_nHeight(height), m_nKind(kind)
    {
    }
    FormatedElementBase(const FormatedElementBase&) = default;
    FormatedElementBase& operator=(const FormatedElementBase&) = default;
    virtual ~FormatedElementBase();

    int32_t Width() const { return m_nWidth; }
    int32_t Height() const { return m_nHeight; }
    uint8_t Kind() const { return m_nKind; }
    bool IsText() const { return m_nKind == KIND_TEXT; }
    bool IsPict() const { return m_nKind == KIND_PICT; }
    bool IsLine() const { return m_nKind == KIND_LINE; }

    int32_t m_nWidth;
    int32_t m_nHeight;
    uint8_t m_nKind;
};

// A run of text in the process code page with one width per character.
class ZUF_BASE_EXPORT FormatedTextElement : public FormatedElementBase
{
public:
    FormatedTextElement();
    // Copies text, widths and sizes; the copy owns its own property.
    explicit FormatedTextElement(const FormatedTextElement* source);
    FormatedTextElement(const FormatedTextElement&) = delete;
    FormatedTextElement& operator=(const FormatedTextElement&) = delete;
    ~FormatedTextElement() override;

    // Appends length bytes and their widths; the element grows by width and
    // takes the height when it is larger. A run of 1024 bytes or more is
    // reported and appended all the same.
    void AddText(const char* text, int num, int width, int height, const std::vector<int32_t>* widths);
    // Empties text and widths and sets the width to 0; the height stays.
    void Clear();
    void SetTextProperty(const FormatedTextProperty* property);
    const FormatedTextProperty* GetTextProperty() const { return m_pProperty; }

    std::string m_strText;
    std::vector<int32_t> m_vCharWidths;

private:
    FormatedTextProperty* m_pProperty = nullptr;
};

// A picture drawn at a fixed size with free space around it. The picture
// glyph supplies the bitmap and is not owned.
class ZUF_BASE_EXPORT FormatedPictElement : public FormatedElementBase
{
public:
    FormatedPictElement(int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
                        int32_t padBottom, UPictureGlyph* picture);
    explicit FormatedPictElement(const FormatedPictElement* source);

    // True when the glyph's bitmap holds pixels after loading.
    bool LoadDib();
    // False when there are no pixels to release.
    bool ReleaseDib();

    int32_t PadLeft() const { return m_nPadLeft; }
    int32_t PadRight() const { return m_nPadRight; }
    int32_t PadTop() const { return m_nPadTop; }
    int32_t PadBottom() const { return m_nPadBottom; }

    int32_t m_nPadLeft;
    int32_t m_nPadRight;
    int32_t m_nPadTop;
    int32_t m_nPadBottom;
    UPictureGlyph* mPicture;
};

// A horizontal rule: the width is its thickness, the height adds the space
// kept above and below it.
class ZUF_BASE_EXPORT FormatedLineElement : public FormatedElementBase
{
public:
    FormatedLineElement(int32_t thickness, int32_t length, int32_t spaceAbove, int32_t spaceBelow);
    explicit FormatedLineElement(const FormatedLineElement* source);

    int32_t m_nLength;
    int32_t m_nSpaceAbove;
    int32_t m_nSpaceBelow;
};
