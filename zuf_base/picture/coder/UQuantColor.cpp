/*
 * Reduces 8-bit RGB frames to palette indices plus lookup tables by wrapping the pixels in an
 * in-memory DICOM dataset and running DCMTK's colour quantiser on it. The conversion validates its
 * input, builds one histogram and one median-cut table over all frames, then maps each pixel to
 * its nearest table colour. The sample maximum the histogram settles on has to reach both the
 * median cut and the mapping, so these steps cannot be reordered. Results go into buffers the
 * caller supplies.
 */
#include "UQuantColor.h"

#include "UQuantColorLUT.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcxfer.h>
#include <dcmtk/dcmimage/diqtcmap.h>
#include <dcmtk/dcmimage/diqtctab.h>
#include <dcmtk/dcmimage/diqthash.h>
#include <dcmtk/dcmimage/diqtid.h>
#include <dcmtk/dcmimage/diregist.h> // lets DicomImage take colour images
#include <dcmtk/dcmimgle/dcmimage.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The histogram never holds more distinct colours than this; the quantiser
// coarsens the samples until it does.
constexpr unsigned long HISTOGRAM_MAX_COLORS = 65536;
// DICOM keeps rows and columns in 16 bits.
constexpr uint32_t MAX_DIMENSION = 0xFFFF;

// The frames as an uncompressed DICOM RGB image, which is what the quantiser
// reads its pixels from.
bool FillDataset(DcmDataset& dataset, const RGBImgPara& image)
{
    const size_t len = image.nDataLen;
    // DICOM pixel data need an even length, so an odd size gains one zero byte: a 3 x 3 image has
    // 27 bytes and is stored as 28.
    std::vector<Uint8> pixels((len + 1) & ~size_t(1), 0);
    std::memcpy(pixels.data(), image.pData, len);
    // The 16-bit casts lose nothing because CheckRGBImage has already limited both dimensions; the
    // chain stops at the first element that fails.
    return dataset.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(image.nRows)).good()
        && dataset.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(image.nColumns)).good()
        && dataset.putAndInsertUint16(DCM_SamplesPerPixel, 3).good()
        && dataset.putAndInsertString(DCM_PhotometricInterpretation, "RGB").good()
        && dataset.putAndInsertUint16(DCM_PlanarConfiguration, 0).good()
        && dataset.putAndInsertUint16(DCM_BitsAllocated, 8).good()
        && dataset.putAndInsertUint16(DCM_BitsStored, 8).good()
        && dataset.putAndInsertUint16(DCM_HighBit, 7).good()
        && dataset.putAndInsertUint16(DCM_PixelRepresentation, 0).good()
        && dataset.putAndInsertString(DCM_NumberOfFrames, std::to_string(image.nFrames).c_str()).good()
        && dataset.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()))
               .good();
}

// Index is the stored type of one palette index; `out` must have room for frames x width x height
// of them.
template <class Index>
void MapFrames(DicomImage& source, unsigned long frames, unsigned long maxval, DcmQuantColorTable& colormap,
               unsigned char* out)
{
    const unsigned long pixels = source.getWidth() * source.getHeight();
    // Shared by the frames, so a colour already matched in one frame need not be searched for
    // again in the next.
    DcmQuantColorHashTable cache;
    // No error diffusion: every pixel goes to its nearest table colour.
    DcmQuantIdent identity(source.getWidth());
    auto* target = reinterpret_cast<Index*>(out);
    // The offset counts indices, not bytes: with 512 x 512 frames and Uint16, frame 1 starts
    // 262144 indices, or 524288 bytes, into the buffer.
    for (unsigned long frame = 0; frame < frames; ++frame)
        DcmQuantColorMapping<DcmQuantIdent, Index>::create(source, frame, maxval, cache, colormap, identity,
                                                           target + frame * pixels);
}
} // namespace

bool UQuantColor::CheckRGBImage(const RGBImgPara& image)
{
    if (!image.pData || image.nBitsPerSample != 8 || image.nRows == 0 || image.nColumns == 0 || image.nFrames == 0)
        return false;
    if (image.nRows > MAX_DIMENSION || image.nColumns > MAX_DIMENSION)
        return false;
    // The length must match exactly, without row padding: 2 rows of 3 columns in one frame need 18
    // bytes.
    const uint64_t expected = uint64_t(image.nRows) * image.nColumns * image.nFrames * 3;
    return expected == image.nDataLen;
}

// Rounds maxColors down to an even number in the caller's variable, and returns 0 when the length
// does not fit 32 bits. One 512 x 512 frame gives 262144 bytes for 256 colours and 524288 for
// 4096.
uint32_t UQuantColor::GetPaletteColorDataLen(uint16_t& maxColors, uint32_t rows, uint32_t columns, uint32_t frames)
{
    maxColors = static_cast<uint16_t>(maxColors & ~1u);
    uint64_t len = uint64_t(rows) * columns * frames;
    if (maxColors > 256)
        len *= 2;
    return len > UINT32_MAX ? 0 : static_cast<uint32_t>(len);
}

bool UQuantColor::RGB2PaletteColor(RGBImgPara& image, const RGB2PaletteCtrlPara& ctrl, PaletteImgPara& palette)
{
    if (!CheckRGBImage(image) || !palette.pRedLut || !palette.pGreenLut || !palette.pBlueLut || !palette.pIndexData
        || ctrl.nMaxColors < 2)
        return false;

    DcmDataset dataset;
    if (!FillDataset(dataset, image))
        return false;
    // The image reads from the dataset, which is declared first and so outlives it.
    DicomImage source(&dataset, EXS_LittleEndianExplicit, 0UL, 0UL, static_cast<unsigned long>(image.nFrames));
    if (source.getStatus() != EIS_Normal)
        return false;

    DcmQuantColorTable histogram;
    if (histogram.computeHistogram(source, HISTOGRAM_MAX_COLORS).bad())
        return false;
    // May be lower than the samples' original maximum if colours had to be merged to fit the
    // histogram limit.
    const unsigned long maxval = histogram.getMaxVal();
    const unsigned long pixelCount = static_cast<unsigned long>(image.nRows) * image.nColumns * image.nFrames;

    UQuantColorLUT lut;
    if (lut.Table()
            .medianCut(histogram, pixelCount, maxval, ctrl.nMaxColors,
                       static_cast<DcmLargestDimensionType>(ctrl.eLargestDimension),
                       static_cast<DcmRepresentativeColorType>(ctrl.eRepresentativeColor))
            .bad())
        return false;

    // 256 colours use indices 0 to 255 and still fit one byte.
    const bool wideIndex = ctrl.nMaxColors > 256;
    const size_t indexBytes = pixelCount * (wideIndex ? 2 : 1);
    // Pixel data end on an even length; the padding word stays zero.
    std::vector<unsigned char> indices((indexBytes + 1) & ~size_t(1), 0);
    if (wideIndex)
        MapFrames<Uint16>(source, image.nFrames, maxval, lut.Table(), indices.data());
    else
        MapFrames<Uint8>(source, image.nFrames, maxval, lut.Table(), indices.data());

    // nIndexDataLen comes in as the buffer's capacity and goes out as the bytes written; a smaller
    // buffer receives only the leading part.
    const size_t copied = std::min<size_t>(indices.size(), palette.nIndexDataLen);
    std::memcpy(palette.pIndexData, indices.data(), copied);
    palette.nIndexDataLen = static_cast<uint32_t>(copied);
    palette.nIndexBits = wideIndex ? 16 : 8;
    // The index data are already written at this point, even if this last step returns false.
    return lut.GetLutAndDescriber(palette, ctrl);
}
