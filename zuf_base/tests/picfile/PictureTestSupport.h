#pragma once

// What the picture file tests share: a test pattern, whole-file helpers and
// Pillow (Debian's python3-pil) run as the peer from an argument vector.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UDIB.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace picfile_test
{
// Debian's interpreter: the one that has python3-pil.
inline const char* const kPython = "/usr/bin/python3";

inline std::string PeerScript()
{
    return std::string(TEST_DATA_DIR) + "/picfile/pil_peer.py";
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A pattern of `channels` bytes per pixel with sharp edges and every value
// of each byte; smooth when asked (for lossy coding).
inline std::string Pattern(int width, int height, int channels, bool smooth = false)
{
    std::string pixels(size_t(width) * height * channels, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
            {
                const int value = smooth ? (x + y + c * 60) % 256 : (x * 7 + y * 13 + c * 101) % 256;
                pixels[(size_t(y) * width + x) * channels + c] = char(value);
            }
    return pixels;
}

// Reverses the first and third byte of every pixel (RGB <-> BGR).
inline std::string SwapRedBlue(std::string pixels, int channels)
{
    for (size_t i = 0; i + 2 < pixels.size(); i += size_t(channels))
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// Pillow saves raw pixels of `mode` as a file of `format`.
inline bool PeerWrite(const std::string& path, const std::string& format, const std::string& mode, int width,
                      int height, const std::string& pixels, const std::vector<std::string>& options = {})
{
    const std::string raw = path + ".raw";
    WriteAll(raw, pixels);
    std::vector<std::string> args = {kPython, PeerScript(), "write", path, format, mode,
                                     std::to_string(width), std::to_string(height), raw};
    args.insert(args.end(), options.begin(), options.end());
    return RunProgram(args) == 0;
}

// Pillow loads the file and gives its pixels in `mode`.
inline bool PeerRead(const std::string& path, const std::string& mode, std::string& pixels, int& width, int& height)
{
    const std::string raw = path + ".peer";
    std::string output;
    if (RunProgram({kPython, PeerScript(), "read", path, mode, raw}, output) != 0)
        return false;
    std::istringstream(output) >> width >> height;
    pixels = ReadAll(raw);
    return true;
}

inline std::string Pixels(const UDIB& dib)
{
    const unsigned char* data = dib.GetConstImageData();
    return data == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(data), size_t(dib.GetImageLen()));
}

// Peak signal-to-noise ratio of two equally long 8-bit buffers.
inline double Psnr(const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double d = double(uint8_t(a[i])) - double(uint8_t(b[i]));
        sum += d * d;
    }
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / double(a.size())));
}
} // namespace picfile_test
