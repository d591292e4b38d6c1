#pragma once

#include "ZufGuiExport.h"

#include <string>

class UDIB;

// What the area-tree page walker draws through. Coordinates arrive in
// device pixels, colours as 0xAARRGGBB; the walker passes 0 for the two
// extra image arguments.
class ZUF_GUI_EXPORT UIfPainter
{
public:
    UIfPainter() = default;
    virtual ~UIfPainter();
    UIfPainter(const UIfPainter&) = delete;
    UIfPainter& operator=(const UIfPainter&) = delete;

    // Size in points.
    virtual void SetFont(const std::string& family, double size, bool bold, bool italic, bool underline,
                         bool strikeOut) = 0;
    virtual void SetPenColor(unsigned int color) = 0;
    // Width in millimetres.
    virtual void SetLineWidth(float millimetres) = 0;
    // 24: text is placed on its baseline.
    virtual void SetTextAlign(int align) = 0;
    // The picture stored at `path`, drawn into the box.
    virtual void DrawImageFile(int x, int y, int width, int height, int extra1, int extra2, const std::string& path,
                               const std::string& type) = 0;
    virtual void DrawBitmap(int x, int y, int width, int height, int extra1, int extra2, UDIB* bitmap,
                            const std::string& type) = 0;
    // UTF-16 text of `length` units.
    virtual void DrawText(int x, int y, const char16_t* text, int length) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;

    // The baseline alignment code of SetTextAlign.
    static constexpr int kAlignBaseline = 24;
};
