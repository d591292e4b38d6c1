#pragma once

// A page painter that writes down every call in the line format of
// tests/data/print/if_calls.py, so that the walker's calls can be compared
// with the script's reading of the same file line by line.

#include "UIfPainter.h"

#include <cstdio>
#include <string>
#include <vector>

class RecordingIfPainter : public UIfPainter
{
public:
    void SetFont(const std::string& family, double size, bool bold, bool, bool, bool) override
    {
        Add("font|" + family + "|" + Fixed(size) + "|" + (bold ? "1" : "0"));
    }
    void SetPenColor(unsigned int color) override
    {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%08X", color);
        Add(std::string("pen|") + hex);
    }
    void SetLineWidth(float millimetres) override { Add("width|" + Fixed(millimetres)); }
    void SetTextAlign(int align) override { Add("align|" + std::to_string(align)); }
    void DrawImageFile(int x, int y, int width, int height, int, int, const std::string& path,
                       const std::string& type) override
    {
        Add("image|" + Join({x, y, width, height}) + "|" + path + "|" + type);
    }
    void DrawBitmap(int x, int y, int width, int height, int, int, UDIB*, const std::string& type) override
    {
        Add("bitmap|" + Join({x, y, width, height}) + "|" + type);
    }
    void DrawText(int x, int y, const char16_t* text, int length) override
    {
        Add("text|" + Join({x, y}) + "|" + Utf8(std::u16string(text, static_cast<size_t>(length))));
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { Add("line|" + Join({x1, y1, x2, y2})); }

    void Add(const std::string& line) { calls.push_back(line); }

    static std::string Utf8(const std::u16string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
        {
            char32_t c = text[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (c < 0x80)
                out += static_cast<char>(c);
            else if (c < 0x800)
                out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
            else if (c < 0x10000)
                out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F))};
            else
                out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                        static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        return out;
    }

    std::vector<std::string> calls;

private:
    static std::string Fixed(double value)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.6f", value);
        return text;
    }
    static std::string Join(std::initializer_list<int> values)
    {
        std::string out;
        for (int v : values)
            out += (out.empty() ? "" : "|") + std::to_string(v);
        return out;
    }
};
