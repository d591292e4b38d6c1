/*
 * Reads and writes PNG files through libpng, one at a time under a process-wide lock. The real
 * coding happens in ReadFile and WriteFile; Decode and Encode only move finished pixels between
 * the work buffer and the bitmap. Each libpng run shares a PngSession with its callbacks, and an
 * error there jumps back into ReadPng or WritePng, which return false. The calling method then
 * frees what the session holds. PNG rows have red first and the bitmap blue first, so pixels are
 * swapped on the way in and out.
 */
#include "UPngFile.h"

#include "UAtomicFileReplace.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
// libpng runs one PNG at a time in the process.
std::mutex gPngLock;

constexpr double kScreenGamma = 2.2;

// What the libpng callbacks need; lives outside the frames that setjmp
// guards, so nothing in it is lost when libpng jumps back.
struct PngSession
{
    UFile* file = nullptr;
    const char* fileName = "";
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Reading: the picture libpng hands back.
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    unsigned char* pixels = nullptr; // malloc'd, width x height x channels
    png_bytep* rows = nullptr;       // malloc'd
    // Set when the converted picture has an unusable size or layout, so that ReadFile reports
    // kUnsupported and not kDiskError.
    bool tooLarge = false;
    // Writing: the bitmap's pixels (B, G, R[, A]) and their layout.
    const unsigned char* source = nullptr;
    // Bytes per source pixel. It can differ from channels: an opaque 32-bit bitmap has a step of 4
    // and 3 output channels.
    int sourceStep = 0;
    unsigned char* row = nullptr; // malloc'd, one output row
};

// libpng requires that an error handler does not return. The jump lands at the setjmp in ReadPng
// or WritePng, skipping the frames between, so the temporary log item has to be gone before it; it
// ends with its own statement.
void OnError(png_structp png, png_const_charp message)
{
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::fprintf(stderr, "libpng error: %s\n", message);
    USysLog::Instance()->Error("zuvavir.peripheral",
                               UStrLogItem("File=%s,libpng error: %s\n", session->fileName, message));
    png_longjmp(png, 1);
}

// Warnings are dropped. With a null handler libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

// libpng expects exactly the length it asked for, so a short read, as in a truncated file, becomes
// an error. UFile takes a 32-bit count, hence the range test before the cast.
void ReadFromFile(png_structp png, png_bytep data, size_t length)
{
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (length > size_t(INT32_MAX) || session->file->Read(data, int32_t(length)) != int32_t(length))
        png_error(png, "Read Error");
}

void WriteToFile(png_structp png, png_bytep data, size_t length)
{
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (length > size_t(INT32_MAX) || session->file->Write(data, int32_t(length)) != int32_t(length))
        png_error(png, "Write Error");
}

// Nothing to do, as FinishReplace flushes the file. The function must still be given: for a null
// one libpng uses its default, which takes the io pointer for a stdio stream.
void FlushFile(png_structp) {}

// The whole read in one libpng session; false when libpng failed. No object
// with a destructor lives in this frame: libpng leaves it by longjmp.
bool ReadPng(PngSession* s)
{
    // Returns 0 when first set; an error in a later libpng call comes back here with 1. What has
    // been allocated by then is in the session, where ReadFile can free it.
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_set_read_fn(s->png, s, ReadFromFile);
    png_read_info(s->png, s->info);
    const int colourType = png_get_color_type(s->png, s->info);
    const int bitDepth = png_get_bit_depth(s->png, s->info);
    // From here to png_read_update_info the transformations are only requested. Together they turn
    // palette, grey and 16-bit pictures into 8-bit colour with three or four channels, the only
    // forms accepted below.
    png_set_strip_16(s->png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(s->png);
    // Transparency kept in a tRNS chunk becomes a full alpha channel.
    if (png_get_valid(s->png, s->info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s->png);
    png_color_16p background = nullptr;
    // A file that names a background colour is blended onto it by libpng, so its alpha channel is
    // gone and it arrives with three channels.
    if (png_get_bKGD(s->png, s->info, &background))
        png_set_background(s->png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double fileGamma = 0;
    // libpng corrects by the product of both values: a file gamma of 0.45455 times 2.2 is about 1,
    // which leaves the samples unchanged.
    if (png_get_gAMA(s->png, s->info, &fileGamma))
        png_set_gamma(s->png, kScreenGamma, fileGamma);
    png_set_interlace_handling(s->png);
    // After this call the info describes the converted rows. A 4-bit palette picture 10 pixels
    // wide goes from 5 bytes per row to 30.
    png_read_update_info(s->png, s->info);

    s->width = png_get_image_width(s->png, s->info);
    s->height = png_get_image_height(s->png, s->info);
    s->channels = png_get_channels(s->png, s->info);
    const size_t rowBytes = png_get_rowbytes(s->png, s->info);
    // The header may claim any size: check it before allocating.
    const int64_t length = UDIB::ImageLength(int(s->width), int(s->height), s->channels * 8);
    // InitialPngData walks the pixels without gaps, so a row must be exactly width times channels
    // bytes. As for size, 20000 by 20000 pixels with alpha take 1,600,000,000 bytes, above the
    // limit of 1,073,741,824.
    if ((s->channels != 3 && s->channels != 4) || length <= 0 || length > UPhotoFile::kMaxPictureBytes ||
        rowBytes != size_t(s->width) * size_t(s->channels))
    {
        s->tooLarge = true;
        return false;
    }
    // Plain malloc, with the pointers in the session: a jump out of this function would skip the
    // destructor of a container.
    s->pixels = static_cast<unsigned char*>(std::malloc(size_t(length)));
    s->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * s->height));
    // png_error does not return; it ends at the setjmp above, and ReadFile frees whichever block
    // was obtained.
    if (s->pixels == nullptr || s->rows == nullptr)
        png_error(s->png, "Visual PNG: out of memory");
    for (uint32_t y = 0; y < s->height; ++y)
        s->rows[y] = s->pixels + size_t(y) * rowBytes;
    png_read_image(s->png, s->rows);
    return true;
}

// Expects width, height, channels, source and sourceStep to be filled in. The row buffer is left
// in the session for WriteFile to free, after success and failure alike.
bool WritePng(PngSession* s)
{
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_set_write_fn(s->png, s, WriteToFile, FlushFile);
    png_set_IHDR(s->png, s->info, s->width, s->height, 8,
                 s->channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s->png, s->info);
    s->row = static_cast<unsigned char*>(std::malloc(size_t(s->width) * size_t(s->channels)));
    if (s->row == nullptr)
        png_error(s->png, "Visualpng: Out of memory");
    for (uint32_t y = 0; y < s->height; ++y)
    {
        // Source rows are packed by sourceStep, not by channels: at 100 pixels and a step of 4,
        // row 2 starts at byte 800, while an output row without alpha has 300 bytes.
        const unsigned char* in = s->source + size_t(y) * s->width * s->sourceStep;
        unsigned char* out = s->row;
        for (uint32_t x = 0; x < s->width; ++x, in += s->sourceStep, out += s->channels)
        {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (s->channels == 4)
                out[3] = in[3];
        }
        png_write_row(s->png, s->row);
    }
    png_write_end(s->png, s->info);
    return true;
}
} // namespace

UPngFile::UPngFile() : m_nChannels(3) {}

UPngFile::~UPngFile() = default;

// Swaps red and blue, so the bytes 10, 20, 30 become 30, 20, 10; a fourth byte is copied as it is.
// The two blocks must not overlap, because the first byte is written before the source's first
// byte is read.
void UPngFile::InitialPngData(unsigned char* destination, const unsigned char* source, int width, int height,
                              int channels)
{
    const int64_t count = int64_t(width) * height;
    for (int64_t i = 0; i < count; ++i, source += channels)
    {
        destination[0] = source[2];
        destination[1] = source[1];
        destination[2] = source[0];
        if (channels == 3)
        {
            destination += 3;
            continue;
        }
        destination[3] = source[3];
        destination += 4;
    }
}

bool UPngFile::ReadFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    UFsObj fs;
    UFile file;
    if (!OpenDiskAndFile(fs, file, path, 0))
        return false;
    return ReadFile(file, buffer);
}

// Starts at the beginning of the file wherever it was positioned, and closes it on success and
// failure alike.
bool UPngFile::ReadFile(UFile& file, UBufferHandler& buffer)
{
    unsigned char signature[8];
    file.SeekToBegin();
    if (file.Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    {
        file.Close();
        SetErrorCode(kDiskError);
        return false;
    }
    // libpng is not told that the signature was read, so it expects to read those 8 bytes again.
    file.SeekToBegin();

    PngSession session;
    session.file = &file;
    session.fileName = file.GetFileName() != nullptr ? file.GetFileName() : "";
    bool ok = false;
    {
        // The guard lives in this frame, which libpng's jump does not cross, so the lock is
        // released after an error too.
        std::lock_guard<std::mutex> lock(gPngLock);
        session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
        session.info = session.png != nullptr ? png_create_info_struct(session.png) : nullptr;
        if (session.info != nullptr)
            ok = ReadPng(&session);
        // Also correct when creation failed: libpng accepts null handles here.
        png_destroy_read_struct(&session.png, &session.info, nullptr);
    }
    file.Close();
    std::free(session.rows);
    if (!ok)
    {
        std::free(session.pixels);
        SetErrorCode(session.tooLarge ? kUnsupported : kDiskError);
        return false;
    }

    m_nChannels = uint8_t(session.channels);
    // Gives the bitmap its size and depth without pixels; Decode fills them in from the buffer.
    // Until this point a failed read has left the former bitmap unchanged.
    m_Dib.Reset(int(session.width), int(session.height), session.channels * 8, nullptr);
    m_Dib.EnableTransparent(session.channels == 4);
    unsigned char* data = AllocBuffer(buffer, m_Dib.GetImageLen());
    if (data != nullptr)
        InitialPngData(data, session.pixels, int(session.width), int(session.height), session.channels);
    std::free(session.pixels);
    return data != nullptr;
}

bool UPngFile::Decode(UBufferHandler& buffer)
{
    return TakeBufferPixels(buffer);
}

// Only copies the pixels; compression happens in WriteFile. WriteFile takes size and depth from
// the bitmap again, so the bitmap must not change between the two calls.
bool UPngFile::Encode(UBufferHandler& buffer)
{
    return CopyRgbPixels(buffer, true);
}

// There is no check of free space beforehand: a full disk shows up as a short write, which ends as
// kFailed.
bool UPngFile::WriteFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    const auto* data = static_cast<const unsigned char*>(buffer.GetPtr());
    const int bits = m_Dib.BitCount();
    if (data == nullptr || (bits != 24 && bits != 32))
    {
        SetErrorCode(kFailed);
        return false;
    }
    // Only a transparent 32-bit bitmap has an alpha byte to write.
    m_nChannels = bits == 32 && m_Dib.IsTransparent() ? 4 : 3;

    UAtomicFileReplace replace;
    UFsObj fs;
    UFile file;
    if (!BeginReplace(replace, path) || !OpenReplacement(replace, fs, file))
        return false;

    PngSession session;
    session.file = &file;
    session.fileName = path;
    session.width = uint32_t(m_Dib.Width());
    session.height = uint32_t(m_Dib.Height());
    session.channels = m_nChannels;
    session.source = data;
    session.sourceStep = bits / 8;
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(gPngLock);
        session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
        session.info = session.png != nullptr ? png_create_info_struct(session.png) : nullptr;
        if (session.info != nullptr)
            ok = WritePng(&session);
        png_destroy_write_struct(&session.png, &session.info);
    }
    std::free(session.row);
    if (!ok)
    {
        // Commit has not run, so the target keeps its old contents.
        file.Close();
        SetErrorCode(kFailed);
        return false;
    }
    return FinishReplace(replace, file);
}
