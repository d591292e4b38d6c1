#pragma once

#include <string>

// A picture file placed on a slide: its bytes, its kind and its size in
// pixels, read from the PNG or JPEG header.
class SlidePicture
{
public:
    // False for a file that cannot be read or is no PNG or JPEG picture
    // with a size.
    bool Load(const std::string& path);
    // The same for bytes already read (the path only names the picture).
    bool Load(const std::string& path, std::string bytes);

    const std::string& Bytes() const { return m_Bytes; }
    // "png" or "jpeg".
    const std::string& Kind() const { return m_Kind; }
    const std::string& Path() const { return m_Path; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Where the picture's top-left corner lies on the slide, in points.
    int left = 0;
    int top = 0;

private:
    bool ReadPngSize();
    bool ReadJpegSize();

    std::string m_Path;
    std::string m_Bytes;
    std::string m_Kind;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
