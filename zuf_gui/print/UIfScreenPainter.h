#pragma once

#include "UIfPainter.h"

class UFontDescriptor;
class UPainter;

// Draws area-tree pages into a framework painter: the print view.
class ZUF_GUI_EXPORT UIfScreenPainter : public UIfPainter
{
public:
    // The painter is not owned.
    explicit UIfScreenPainter(UPainter* painter);
    ~UIfScreenPainter() override;

    // Pixels per inch of the target, 96 until set.
    void SetResolution(int dpi) { m_nResolution = dpi; }
    int GetResolution() const { return m_nResolution; }
    int GetLineWidthPixels() const { return m_nLineWidth; }

    void SetFont(const std::string& family, double size, bool bold, bool italic, bool underline,
                 bool strikeOut) override;
    void SetPenColor(unsigned int color) override;
    void SetLineWidth(float millimetres) override;
    void SetTextAlign(int align) override;
    void DrawImageFile(int x, int y, int width, int height, int extra1, int extra2, const std::string& path,
                       const std::string& type) override;
    // A bitmap of another size is drawn through a zoomed copy.
    void DrawBitmap(int x, int y, int width, int height, int extra1, int extra2, UDIB* bitmap,
                    const std::string& type) override;
    void DrawText(int x, int y, const char16_t* text, int length) override;
    // Repeated once per pixel of line width, one pixel apart.
    void DrawLine(int x1, int y1, int x2, int y2) override;

private:
    UPainter* m_pPainter;
    UFontDescriptor* m_pFont = nullptr;
    int m_nResolution = 96;
    int m_nLineWidth = 1;
};
