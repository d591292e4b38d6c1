#pragma once

#include "UBorderProperty.h"
#include "UFontGlyphDim.h"
#include "ZufGuiExport.h"

#include <string>

class UFontDescriptor;
class UImage;
class UOutputDevice;
class UPointExport;
class UString;
class UPoint;
class URect;
class URegion;
class UZavazevPainter;

// The drawing context of one paint pass: a device, the canvas device that
// blended points read the colour beneath from, an origin and the paint,
// full and normal regions, with the pen, brush and outline colours, a
// transparency factor and a font. Coordinates are relative to the origin;
// the painter adds it, clips against the paint region and hands absolute,
// clipped coordinates to the device. A small value object, copied member by
// member; it owns nothing it points to. GUI thread only.
class ZUF_GUI_EXPORT UPainter
{
public:
    // 1: text is drawn white (captures in the special modes); 2 is read by
    // widgets that keep reversed colours and is drawn like 0.
    enum UPaintRunMode : int
    {
        PaintRunMode_Normal = 0,
        PaintRunMode_WhiteText = 1,
        PaintRunMode_Reversed = 2,
    };

    // A null fullRegion makes the normal region the full one.
    UPainter(UOutputDevice* device, UOutputDevice* canvas, const URegion* region, int startX, int startY,
             const URegion* fullRegion = nullptr);
    UPainter(const UPainter&) = default;
    UPainter& operator=(const UPainter&) = default;

    UOutputDevice* GetOutputDevice() const { return m_pDevice; }
    const URegion* GetPaintRegion() const { return m_pPaintRegion; }
    unsigned int GetPenColor() const { return m_nPenColor; }
    unsigned int GetBrushColor() const { return m_nBrushColor; }
    unsigned int GetPenOutLineColor() const { return m_nPenOutLineColor; }
    const UFontDescriptor* GetFont() const { return m_pFont; }
    int GetStartX() const { return m_nStartX; }
    int GetStartY() const { return m_nStartY; }
    int GetSystemPosX() const { return m_nSystemPosX; }
    int GetSystemPosY() const { return m_nSystemPosY; }
    float GetTransparencyFactor() const { return m_fTransparencyFactor; }
    static UPaintRunMode GetRunMode() { return m_nRunMode; }
    static void SetRunMode(UPaintRunMode mode) { m_nRunMode = mode; }

    void SetFont(const UFontDescriptor* font) { m_pFont = font; }
    void SetAdjustBaseLine(bool adjust) { m_bAdjustBaseLine = adjust; }
    void ResetPaintRegion(const URegion* region) { m_pPaintRegion = region; }
    void ResetStartPos(int x, int y)
    {
        m_nStartX = x;
        m_nStartY = y;
    }
    void ResetStartOffset(int dx, int dy)
    {
        m_nStartX += dx;
        m_nStartY += dy;
    }
    void FullMode() { m_pPaintRegion = m_pFullRegion; }
    void NormalMode() { m_pPaintRegion = m_pNormalRegion; }
    void SetSystemPos(int x, int y)
    {
        m_nSystemPosX = x;
        m_nSystemPosY = y;
    }

    // Colours are stored opaque; 0 stays 0 (transparent black, written as
    // it is).
    void SetPenColor(unsigned int colour) { m_nPenColor = Opaque(colour); }
    void SetBrushColor(unsigned int colour) { m_nBrushColor = Opaque(colour); }
    void SetPenOutLineColor(unsigned int colour) { m_nPenOutLineColor = Opaque(colour); }
    // White in run mode 1, else the pen.
    unsigned int GetCharPenColor() const;
    // Scales the lightness of blended points; a factor outside 0..1 is
    // reported and still kept.
    void SetTransparencyFactor(float factor);

    unsigned int* GetBuffer() const;
    UZavazevPainter* GetZavazevPainter() const;
    // In the full region, not the paint region.
    bool PointCanPaint(int x, int y) const;

    void WritePoint(int x, int y);
    // A blended point, lightness 0..255, laid over the canvas.
    void WritePoint(int x, int y, int lightness);
    // Absolute coordinates; drawn when either region holds the point.
    void PutBiasPixel(int x, int y, const URegion& r1, const URegion& r2);
    void WriteHLine(int x1, int x2, int y);
    void WriteVLine(int x, int y1, int y2);
    void WriteLine(int x1, int y1, int x2, int y2);
    void WriteBias(int x1, int y1, int x2, int y2);
    void WriteRectangle(int x1, int y1, int x2, int y2);
    // Inclusive corners, in the brush colour.
    void FillRectangle(int x1, int y1, int x2, int y2);
    // The pixel block is anchored at (x1, y1).
    void FillRectangle(int x1, int y1, int x2, int y2, const unsigned int* pixels, int stride);
    // The picture's pixels written as they are, its top-left corner at
    // (x, y); pixels equal to a key colour other than 0 are left out.
    void CopyPicture(int x, int y, const UImage* image, unsigned int keyColour);
    // A w x h block of the colour laid over the canvas with the colour's
    // own alpha; the pen keeps the colour.
    void FillRectangle(int x, int y, int w, int h, unsigned int colour);
    void FillLinearGradientRect(short x1, short y1, short x2, short y2, unsigned int fromColour, unsigned int toColour,
                                UOrientation orientation);
    // The rectangle holds the inclusive outer pixels.
    void PaintCornerRectBorder(const URect* rect, short longR, short shortR, unsigned int pen, unsigned int background,
                               const UBorderProperty& prop, bool drawArcs, bool eraseCorners);
    int EraseCornerBackground(const URect* rect, short longR, short shortR, unsigned int background,
                              const UPoint* points, int count, const UBorderProperty& prop, bool enable);
    void PaintDashedCornerRect(const URect* rect, short longR, short shortR, unsigned int colour, bool rounded);

    // Vector paths through the device's vector painter, in the pen colour;
    // not clipped to the paint region. False without a usable painter.
    bool StartWritePath(int width, int x, int y);
    void WriteLineTo(int x, int y);
    void EndWritePath();

    // Text, glyph by glyph from the painter's font through the device's
    // point export. Narrow text is in the font's character set; wide text is
    // UTF-16. lineLength, when not 0, is the length of underline and
    // strikeout lines.
    void WriteChar(int x, int y, const char* ch);
    void WriteChar(int x, int y, const char16_t* ch);
    // A null export means the device's (colour and region as the caller
    // loaded them, canvas the painter's).
    UFontGlyphDim DrawChar(int x, int y, const char* ch, UPointExport* exp, int lineLength);
    UFontGlyphDim DrawChar(int x, int y, const char16_t* ch, UPointExport* exp, int lineLength);
    // The characters that start within byteLength bytes.
    void WriteString(int x, int y, const char* text, int byteLength);
    void WriteString(int x, int y, const char16_t* text, int count);
    void WriteString(int x, int y, const UString& text, int count);
    // Character i at x + advances[0] + ... + advances[i-1], at most
    // charCount of them.
    void WriteString(int x, int y, const char* text, int byteLength, int* advances, int charCount);
    // Draw nothing.
    void DrawString(int x, int y, const char* text, UPointExport* exp);
    void DrawString(int x, int y, const UString& text, UPointExport* exp);
    // One line within width pixels; a text that does not fit ends in up to
    // three dots and gives false.
    bool WriteString(int x, int y, int width, const char* text);
    bool WriteString(int x, int y, int width, const UString& text);

    // The text wrapped to width: line breaks and hyphens inserted, the
    // widest line's width and the total height given back.
    static std::string TextCut(int width, int& outWidth, int& outHeight, const char* text,
                               const UFontDescriptor* font, bool indent);
    // The same for tagged text: tags take no room.
    static std::string TextRichCut(int width, int& outWidth, int& outHeight, const char* text,
                                   const UFontDescriptor* font, bool indent);
    // Wrapped text in a box; hAlign and vAlign 0 start, 1 centre, 2 end.
    // Gives the lines drawn times (line height + lineSpacing).
    int WriteText(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign, int vAlign);
    int WriteText(int x, int y, int width, int height, const UString& text, int lineSpacing, int hAlign,
                  int vAlign);
    int WriteRichText(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign,
                      int vAlign);
    // One line of tagged text (I, COLOR=hex, SUPER=n, SUB[=n], SIZE=n) cut
    // to the width.
    bool WriteRichString(int x, int y, int width, const char* text, bool translate);

private:
    static unsigned int Opaque(unsigned int colour) { return colour == 0 ? 0 : (colour | 0xFF000000u); }
    bool InPaintRegion(int absX, int absY) const;
    UFontDescriptor* Font() const { return const_cast<UFontDescriptor*>(m_pFont); }
    // Loads the device's export with the colour and the paint region.
    UPointExport* LoadExport(unsigned int colour);
    template <typename Char>
    UFontGlyphDim DrawGlyphOf(int x, int y, const Char* ch, UPointExport* exp, int lineLength);
    static std::string Wrap(int width, int& outWidth, int& outHeight, const char* text, const UFontDescriptor* font,
                            bool indent, bool rich);
    int WriteBoxed(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign, int vAlign,
                   bool rich);
    // Up to three dots at the pen position while room allows.
    void WriteDots(int& pen, int y, int room);

    UOutputDevice* m_pDevice;
    UOutputDevice* m_pCanvasDevice;
    const URegion* m_pPaintRegion;
    const URegion* m_pFullRegion;
    const URegion* m_pNormalRegion;
    int m_nStartX;
    int m_nStartY;
    int m_nSystemPosX = 0;
    int m_nSystemPosY = 0;
    unsigned int m_nPenColor = 0;
    unsigned int m_nPenOutLineColor;
    unsigned int m_nBrushColor = 0;
    float m_fTransparencyFactor = 1.0f;
    bool m_bTransparent = false;
    const UFontDescriptor* m_pFont;
    bool m_bAdjustBaseLine = false;

    static UPaintRunMode m_nRunMode;
};
