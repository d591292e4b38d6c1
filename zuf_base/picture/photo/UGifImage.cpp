#include "UGifImage.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <gif_lib.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace
{
// The file as giflib reads it, counting what it has taken: what a header
// declares is held against the bytes that follow it.
struct GifSource
{
    std::FILE* file = nullptr;
    int64_t size = 0;
    int64_t taken = 0;

    int64_t Left() const { return size > taken ? size - taken : 0; }
};

int ReadGifSource(GifFileType* gif, GifByteType* to, int count)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t read = count > 0 ? std::fread(to, 1, size_t(count), source->file) : 0;
    source->taken += int64_t(read);
    return int(read);
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct DecoderCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using Decoder = std::unique_ptr<GifFileType, DecoderCloser>;

// The transparent index a graphic control block gives, or -1.
int TransparentIndexOf(GifByteType* block)
{
    GraphicsControlBlock control;
    if (block == nullptr || DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK)
        return -1;
    return control.TransparentColor;
}

// The most pixels `bytes` of coded data can give. While codes are w bits
// wide the table holds at most 2^w strings, none longer than 2^w pixels,
// and no code is wider than 12 bits: a bit gives at most 4096 / 12 pixels.
int64_t CodablePixels(int64_t bytes)
{
    return bytes * UGifImage::kMaxPixelsPerByte;
}

void LogRefused(const char* path, const char* what, int width, int height, int64_t bytes)
{
    USysLog::Instance()->Error("zuvavir.peripheral",
                               UStrLogItem("File=%s,GIF %s of %d x %d is more than the %lld bytes after it can code\n",
                                           path, what, width, height, static_cast<long long>(bytes)));
}

// Skips an extension; remembers the transparent index of a graphic control
// extension (the one before the first picture is the one that counts).
bool ReadExtension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE)
        transparent = TransparentIndexOf(block);
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    return true;
}
} // namespace

bool UGifImage::Colour(uint8_t index, uint8_t& blue, uint8_t& green, uint8_t& red) const
{
    if (size_t(index) * 3 + 2 >= m_Palette.size())
        return false;
    red = m_Palette[size_t(index) * 3];
    green = m_Palette[size_t(index) * 3 + 1];
    blue = m_Palette[size_t(index) * 3 + 2];
    return true;
}

bool UGifImage::Load(const char* path)
{
    m_nWidth = m_nHeight = 0;
    m_nTransparent = -1;
    m_Indices.clear();
    m_Palette.clear();
    if (path == nullptr)
        return false;
    GifSource source;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    struct stat status = {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0)
        return false;
    source.file = file.get();
    source.size = int64_t(status.st_size);
    int error = 0;
    Decoder gif(DGifOpen(&source, &ReadGifSource, &error));
    if (!gif)
        return false;
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    // Sizes come from the file: checked before anything is allocated. The
    // picture is the screen, and only the images after the screen's header
    // give its pixels: a screen larger than those bytes could fill is a
    // claim the file cannot back.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels)
        return false;
    if (int64_t(width) * height > CodablePixels(source.Left()))
    {
        LogRefused(path, "screen", width, height, source.Left());
        return false;
    }

    int transparent = -1;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do
    {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return false;
        if (record == EXTENSION_RECORD_TYPE && !ReadExtension(gif.get(), transparent))
            return false;
        if (record == TERMINATE_RECORD_TYPE)
            return false;
    } while (record != IMAGE_DESC_RECORD_TYPE);

    if (DGifGetImageDesc(gif.get()) != GIF_OK)
        return false;
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->ColorCount <= 0 || desc.Width <= 0 || desc.Height <= 0)
        return false;
    // Every row of the image is decoded, also those off the screen.
    if (int64_t(desc.Width) * desc.Height > CodablePixels(source.Left()))
    {
        LogRefused(path, "image", desc.Width, desc.Height, source.Left());
        return false;
    }

    std::vector<uint8_t> indices(size_t(width) * size_t(height), uint8_t(gif->SBackGroundColor));
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Interlaced pictures store every 8th row from 0, every 8th from 4,
    // every 4th from 2, then every 2nd from 1.
    static const int kStart[] = {0, 4, 2, 1};
    static const int kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        const int first = desc.Interlace ? kStart[pass] : 0;
        const int step = desc.Interlace ? kStep[pass] : 1;
        for (int row = first; row < desc.Height; row += step)
        {
            if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK)
                return false;
            const int y = desc.Top + row;
            if (y >= height)
                continue;
            for (int column = 0; column < desc.Width && desc.Left + column < width; ++column)
                indices[size_t(y) * size_t(width) + size_t(desc.Left + column)] = line[size_t(column)];
        }
    }

    m_Palette.reserve(size_t(map->ColorCount) * 3);
    for (int i = 0; i < map->ColorCount; ++i)
    {
        m_Palette.push_back(map->Colors[i].Red);
        m_Palette.push_back(map->Colors[i].Green);
        m_Palette.push_back(map->Colors[i].Blue);
    }
    m_Indices.swap(indices);
    m_nTransparent = transparent;
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

bool UGifImage::Save(const char* path) const
{
    if (!Loaded() || path == nullptr)
        return false;
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path, false, &error);
    if (gif == nullptr)
        return false;
    EGifSetGifVersion(gif, true);

    // A colour table holds a power of two of entries.
    const int entries = int(m_Palette.size() / 3);
    int tableSize = 2;
    while (tableSize < entries)
        tableSize *= 2;
    ColorMapObject* map = GifMakeMapObject(tableSize, nullptr);
    bool ok = map != nullptr;
    if (ok)
        for (int i = 0; i < entries; ++i)
            map->Colors[i] = GifColorType{m_Palette[size_t(i) * 3], m_Palette[size_t(i) * 3 + 1],
                                          m_Palette[size_t(i) * 3 + 2]};
    ok = ok && EGifPutScreenDesc(gif, m_nWidth, m_nHeight, map->BitsPerPixel, 0, map) == GIF_OK;
    if (ok && m_nTransparent >= 0)
    {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = m_nTransparent;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&control, block);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, m_nWidth, m_nHeight, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(m_nWidth));
    for (int y = 0; ok && y < m_nHeight; ++y)
    {
        const uint8_t* row = m_Indices.data() + size_t(y) * size_t(m_nWidth);
        line.assign(row, row + m_nWidth);
        ok = EGifPutLine(gif, line.data(), m_nWidth) == GIF_OK;
    }
    if (map != nullptr)
        GifFreeMapObject(map);
    // Closing writes the trailer and closes the file: it must succeed too.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok;
}
