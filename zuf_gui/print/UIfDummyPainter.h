#pragma once

#include "UIfPainter.h"

// A painter that draws nothing: the walker runs over a page only to find
// its pictures.
class ZUF_GUI_EXPORT UIfDummyPainter : public UIfPainter
{
public:
    void SetFont(const std::string&, double, bool, bool, bool, bool) override {}
    void SetPenColor(unsigned int) override {}
    void SetLineWidth(float) override {}
    void SetTextAlign(int) override {}
    void DrawImageFile(int, int, int, int, int, int, const std::string&, const std::string&) override {}
    void DrawBitmap(int, int, int, int, int, int, UDIB*, const std::string&) override {}
    void DrawText(int, int, const char16_t*, int) override {}
    void DrawLine(int, int, int, int) override {}
};
