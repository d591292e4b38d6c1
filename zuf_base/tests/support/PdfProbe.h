#pragma once

// Looks into PDF files with poppler's command-line tools: page count and
// size (pdfinfo), word boxes (pdftotext -bbox) and pixels of a rendered
// region (pdftoppm).

#include "RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdfprobe
{
struct Info
{
    int pages = -1;
    double widthPt = 0;
    double heightPt = 0;
};

inline Info ReadInfo(const std::string& file)
{
    Info info;
    std::string out;
    if (RunProgram({"pdfinfo", file}, out) != 0)
        return info;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("Pages:", 0) == 0)
            info.pages = std::atoi(line.c_str() + 6);
        else if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str() + 10, " %lf x %lf", &info.widthPt, &info.heightPt);
    }
    return info;
}

struct Word
{
    std::string text;
    double xMin, yMin, xMax, yMax; // points from the page's top left corner
};

// Every word of every page, in order.
inline std::vector<Word> ReadWords(const std::string& file)
{
    std::vector<Word> words;
    std::string html;
    if (RunProgram({"pdftotext", "-bbox", file, "-"}, html) != 0)
        return words;
    size_t at = 0;
    while ((at = html.find("<word ", at)) != std::string::npos)
    {
        Word word{};
        std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &word.xMin,
                    &word.yMin, &word.xMax, &word.yMax);
        const size_t start = html.find('>', at) + 1;
        const size_t end = html.find("</word>", start);
        word.text = html.substr(start, end - start);
        words.push_back(word);
        at = end;
    }
    return words;
}

// A rendered region of one page: RGB pixels, rows top-down.
struct Raster
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// Renders page `page` (from 1) at `dpi`, the region of `width` x `height`
// pixels at (x, y) of that rendering.
inline Raster Render(const std::string& file, int page, int dpi, int x, int y, int width, int height,
                     const std::string& folder)
{
    Raster raster;
    const std::string base = folder + "/render";
    if (RunProgram({"pdftoppm", "-f", std::to_string(page), "-l", std::to_string(page), "-r", std::to_string(dpi),
                    "-x", std::to_string(x), "-y", std::to_string(y), "-W", std::to_string(width), "-H",
                    std::to_string(height), "-singlefile", file, base}) != 0)
        return raster;
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> raster.width >> raster.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255)
        return Raster();
    raster.rgb.resize(size_t(raster.width) * size_t(raster.height) * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), std::streamsize(raster.rgb.size()));
    std::remove((base + ".ppm").c_str());
    return raster;
}
} // namespace pdfprobe
