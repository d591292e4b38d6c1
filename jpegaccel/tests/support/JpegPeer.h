/*
 * Makes repeatable test images and passes them through command-line JPEG tools, so that tests can
 * compare their own results with an independent codec. Pixel words go from MakeImage through
 * WritePpm into Cjpeg, which hands back the stream as a string; Djpeg takes such a stream and
 * returns pixel words again. Both directions use fixed file names in the working folder, so calls
 * sharing a folder must not overlap. A tool that fails gives an empty result, not an exception, so
 * the caller has to check for that first.
 */
#pragma once

// Test images and the peer programs of libjpeg-turbo (cjpeg, djpeg), run
// from an argument vector on files in the test's working folder.

#include "RunProgram.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace jpeg_peer
{
enum class Pattern
{
    Gradient,
    Noise,
    Edges
};

// Pixel words 0xAARRGGBB; alpha is random so that any use of it shows.
inline std::vector<uint32_t> MakeImage(int width, int height, Pattern pattern, unsigned seed = 1)
{
    // The standard fixes the output sequence of mt19937, and the draws are used without a
    // distribution, so one seed gives the same image everywhere.
    std::mt19937 rng(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            uint32_t r = 0, g = 0, b = 0;
            switch (pattern)
            {
            case Pattern::Gradient:
                // Dividing by width - 1 brings the last column to exactly 255: at width 16, x = 1
                // gives 17 and x = 15 gives 255. A side of one pixel divides by 1 instead of 0 and
                // stays at 0.
                r = static_cast<uint32_t>(255 * x / (width > 1 ? width - 1 : 1));
                g = static_cast<uint32_t>(255 * y / (height > 1 ? height - 1 : 1));
                b = static_cast<uint32_t>((x + y) * 7 & 0xFF);
                break;
            case Pattern::Noise:
                r = rng() & 0xFF;
                g = rng() & 0xFF;
                b = rng() & 0xFF;
                break;
            case Pattern::Edges:
                // Steps of 3, 5 and 7 pixels do not divide 8, so the red and green edges fall at
                // changing places inside the 8 x 8 blocks.
                r = ((x / 3 + y / 5) & 1) ? 255 : 0;
                g = (x % 7 < 3) ? 250 : 10;
                b = (y % 4 == 0) ? 255 : 0;
                break;
            }
            const uint32_t alpha = rng() & 0xFF;
            pixels[static_cast<size_t>(y) * width + x] = alpha << 24 | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

inline void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (uint32_t word : pixels)
    {
        // Each cast keeps the low byte of the shifted word, which drops the alpha: PPM has only
        // three channels.
        const char rgb[3] = {static_cast<char>(word >> 16), static_cast<char>(word >> 8), static_cast<char>(word)};
        out.write(rgb, 3);
    }
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are flushed before a
    // program is started on the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// cjpeg's stream for the pixels, with the given options; empty on failure.
inline std::string Cjpeg(const std::vector<uint32_t>& pixels, int width, int height,
                         const std::vector<std::string>& options)
{
    const std::string ppm = "jpeg_peer_input.ppm";
    WritePpm(ppm, pixels, width, height);
    std::vector<std::string> args{"cjpeg"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(ppm);
    std::string stream;
    // A failed run may have left part of its output in the string; clearing it keeps empty as the
    // one sign of failure.
    if (RunProgram(args, stream) != 0)
        stream.clear();
    return stream;
}

// djpeg's pixels for a stream as pixel words (alpha 0xFF; grey repeated into
// red, green and blue); empty on failure.
inline std::vector<uint32_t> Djpeg(const std::string& stream, int& width, int& height)
{
    const std::string path = "jpeg_peer_input.jpg";
    WriteFile(path, stream);
    std::string pnm;
    // When the run fails, width and height keep the caller's values; the size check further down
    // returns after they have been overwritten.
    if (RunProgram({"djpeg", "-pnm", path}, pnm) != 0)
        return {};
    std::istringstream header(pnm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    // Extraction stops right after the maximum value, and one whitespace byte separates it from
    // the pixels. For "P6", "16 16" and "255" on lines of their own, tellg is 12 and the pixels
    // start at 13.
    const size_t start = static_cast<size_t>(header.tellg()) + 1;
    const bool grey = magic == "P5";
    const size_t channels = grey ? 1 : 3;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (pnm.size() < start + pixels.size() * channels)
        return {};
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(pnm.data() + start + i * channels);
        const uint32_t r = p[0], g = grey ? p[0] : p[1], b = grey ? p[0] : p[2];
        pixels[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    return pixels;
}
} // namespace jpeg_peer
