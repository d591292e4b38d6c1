/*
 * Moves frames between the coders under test and DCMTK through files in a temporary folder.
 * FrameDesc carries the geometry that both the pixel generator and the header writer use, so a
 * buffer from MakePixels matches the dataset that WriteNative builds from the same description. A
 * typical run writes a file, starts a tool on it with RunTool, then reads the tool's output with
 * ReadFirstFragment for a compressed stream or ReadNative for plain pixels. The TempDir must
 * outlive these steps, because its destructor deletes the files. Failures come back as false or
 * -1, and the test has to assert on them.
 */
#pragma once

// DCMTK as the peer of the pixel coder tests: makes DICOM files from raw
// pixels, runs DCMTK's command-line tools on them and reads their
// results back. Test-only; DCMTK is linked into the test program.

#include "SpawnProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcpixel.h"
#include "dcmtk/dcmdata/dcpixseq.h"
#include "dcmtk/dcmdata/dcpxitem.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/oflog/oflog.h"

namespace dcmtk_peer
{

struct FrameDesc
{
    uint16_t rows = 0;
    uint16_t columns = 0;
    uint16_t samples = 1;       // samples per pixel
    uint16_t bitsAllocated = 8;
    uint16_t bitsStored = 8;
    const char* photometric = "MONOCHROME2";
    uint16_t planar = 0;

    // Size of one frame without padding. The first factor is widened so that the product is
    // computed in size_t, and bitsAllocated has to be a multiple of 8: 40 rows by 52 columns of
    // 16-bit samples give 40 * 52 * 1 * 2 = 4160.
    size_t Bytes() const { return size_t(rows) * columns * samples * (bitsAllocated / 8); }
};

// A temporary folder removed with its files at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zuf_jpeg_XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir()
    {
        // An empty path means that mkdtemp failed, so there is no folder to remove.
        if (path_.empty())
            return;
        const pid_t pid = SpawnProgram({"rm", "-rf", path_});
        if (pid > 0) {
            int status = 0;
            // Waiting reaps the child and makes sure the folder is gone before the test goes on.
            waitpid(pid, &status, 0);
        }
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs a program with an argument vector; returns its exit status (-1 when
// it could not run). Its output is discarded.
inline int RunTool(const std::vector<std::string>& args)
{
    const pid_t pid = SpawnProgram(args, {spawn_program::kOwn, spawn_program::kNull, spawn_program::kNull});
    if (pid < 0)
        return -1;
    int status = 0;
    // A tool killed by a signal has no exit status; it is reported as -1 so that a crash cannot
    // pass for the success value 0.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Describes the frame in the dataset; both writers call it before they add pixel data. One buffer
// serves for all three identifiers because DCMTK copies each string as it is inserted.
inline void FillHeader(DcmDataset* ds, const FrameDesc& f)
{
    char uid[100];
    ds->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    ds->putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    ds->putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
    ds->putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
    ds->putAndInsertString(DCM_Modality, "US");
    ds->putAndInsertUint16(DCM_Rows, f.rows);
    ds->putAndInsertUint16(DCM_Columns, f.columns);
    ds->putAndInsertUint16(DCM_SamplesPerPixel, f.samples);
    ds->putAndInsertString(DCM_PhotometricInterpretation, f.photometric);
    ds->putAndInsertUint16(DCM_BitsAllocated, f.bitsAllocated);
    ds->putAndInsertUint16(DCM_BitsStored, f.bitsStored);
    // Samples sit in the low bits of their container: 12 stored bits give a high bit of 11.
    ds->putAndInsertUint16(DCM_HighBit, uint16_t(f.bitsStored - 1));
    ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
    // Planar configuration has a meaning only for colour frames, so monochrome files go without
    // the element.
    if (f.samples == 3)
        ds->putAndInsertUint16(DCM_PlanarConfiguration, f.planar);
}

// Writes native (uncompressed, little-endian) pixels as a DICOM file.
inline bool WriteNative(const std::string& path, const FrameDesc& f, const std::vector<uint8_t>& pixels)
{
    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    FillHeader(ds, f);
    // The element takes bytes for 8-bit samples and words for wider ones. The count is in units of
    // the chosen type, hence the halved size for words.
    OFCondition c = f.bitsAllocated == 8
                        ? ds->putAndInsertUint8Array(DCM_PixelData, pixels.data(), unsigned(pixels.size()))
                        : ds->putAndInsertUint16Array(DCM_PixelData, reinterpret_cast<const Uint16*>(pixels.data()),
                                                      unsigned(pixels.size() / 2));
    if (c.bad())
        return false;
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// Writes one compressed frame as an encapsulated DICOM file.
inline bool WriteEncapsulated(const std::string& path, const FrameDesc& f, E_TransferSyntax xfer,
                              const std::vector<uint8_t>& frame)
{
    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    FillHeader(ds, f);
    // DCMTK's containers take over what is inserted: the sequence owns its items, the pixel data
    // owns the sequence and the dataset owns the pixel data. Nothing here may be deleted by hand.
    DcmPixelData* pixelData = new DcmPixelData(DCM_PixelData);
    DcmPixelSequence* sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    sequence->insert(new DcmPixelItem(DCM_PixelItemTag));  // empty offset table
    std::vector<uint8_t> even(frame);
    // DICOM fragments must have an even length, so a stream of 1001 bytes is stored as 1002.
    if (even.size() % 2)
        even.push_back(0);
    DcmPixelItem* item = new DcmPixelItem(DCM_PixelItemTag);
    item->putUint8Array(even.data(), unsigned(even.size()));
    sequence->insert(item);
    pixelData->putOriginalRepresentation(xfer, nullptr, sequence);
    ds->insert(pixelData, true);
    return file.saveFile(path.c_str(), xfer).good();
}

// Reads the first frame's fragment of an encapsulated DICOM file.
inline bool ReadFirstFragment(const std::string& path, std::vector<uint8_t>& frame)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset* ds = file.getDataset();
    DcmElement* element = nullptr;
    if (ds->findAndGetElement(DCM_PixelData, element).bad() || element == nullptr)
        return false;
    DcmPixelData* pixelData = OFstatic_cast(DcmPixelData*, element);
    DcmPixelSequence* sequence = nullptr;
    // The compressed form is looked up by transfer syntax, so the one the file was loaded with is
    // needed here.
    E_TransferSyntax xfer = ds->getOriginalXfer();
    if (pixelData->getEncapsulatedRepresentation(xfer, nullptr, sequence).bad() || sequence == nullptr)
        return false;
    DcmPixelItem* item = nullptr;
    // Item 0 is the offset table, which makes item 1 the first piece of image data.
    if (sequence->getItem(item, 1).bad() || item == nullptr)
        return false;
    Uint8* bytes = nullptr;
    if (item->getUint8Array(bytes).bad() || bytes == nullptr)
        return false;
    // The bytes belong to `file`, which dies on return, so they are copied. A pad byte at the end
    // of the fragment comes along.
    frame.assign(bytes, bytes + item->getLength());
    return true;
}

// Reads native pixel data (as written by dcmdjpeg) and the photometric
// interpretation and planar configuration stored with it.
inline bool ReadNative(const std::string& path, std::vector<uint8_t>& pixels, std::string* photometric = nullptr,
                       uint16_t* planar = nullptr)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset* ds = file.getDataset();
    Uint16 bitsAllocated = 0;
    ds->findAndGetUint16(DCM_BitsAllocated, bitsAllocated);
    if (photometric) {
        OFString p;
        ds->findAndGetOFString(DCM_PhotometricInterpretation, p);
        *photometric = p.c_str();
    }
    if (planar) {
        // Stays 0 when the element is absent, as it is in monochrome files.
        Uint16 v = 0;
        ds->findAndGetUint16(DCM_PlanarConfiguration, v);
        *planar = v;
    }
    DcmElement* element = nullptr;
    if (ds->findAndGetElement(DCM_PixelData, element).bad() || element == nullptr)
        return false;
    if (bitsAllocated == 8) {
        Uint8* bytes = nullptr;
        if (element->getUint8Array(bytes).bad() || bytes == nullptr)
            return false;
        // The length includes the pad byte of an odd frame: 37 by 45 bytes are 1665, but 1666 come
        // back. Callers cut the result to the size they expect.
        pixels.assign(bytes, bytes + element->getLength());
    } else {
        Uint16* words = nullptr;
        if (element->getUint16Array(words).bad() || words == nullptr)
            return false;
        // getLength counts bytes even for word data, so the words are copied through a byte
        // pointer.
        const uint8_t* b = reinterpret_cast<const uint8_t*>(words);
        pixels.assign(b, b + element->getLength());
    }
    return true;
}

// Deterministic test pixels: smooth ramps with a little pseudo-random
// texture, every sample inside `bitsStored` bits.
inline std::vector<uint8_t> MakePixels(const FrameDesc& f, uint32_t seed = 1)
{
    std::vector<uint8_t> out(f.Bytes());
    const uint32_t maxValue = (1u << f.bitsStored) - 1;
    uint32_t state = seed;
    size_t at = 0;
    for (uint32_t y = 0; y < f.rows; ++y)
        for (uint32_t x = 0; x < f.columns; ++x)
            for (uint32_t s = 0; s < f.samples; ++s) {
                // A linear congruential step; unsigned overflow wraps by definition, so a seed
                // gives the same pixels on every run. The texture is taken from bit 16 upwards
                // because the low bits of such a generator repeat quickly.
                state = state * 1103515245u + 12345u;
                // The three terms stay below 0.6, below 0.3 and at most 0.1 for up to three
                // samples, so the ramp stays below 1. The last term sets the channels apart, which
                // makes swapped channels visible.
                const double ramp = (double(x) / f.columns * 0.6 + double(y) / f.rows * 0.3 + s * 0.05);
                uint32_t v = uint32_t(ramp * maxValue) + ((state >> 16) % 9);
                // The texture adds up to 8 and can pass the limit: the last blue sample of a 40 by
                // 48 RGB frame has a ramp of 0.98, so 249 + 8 = 257 is cut to 255.
                if (v > maxValue)
                    v = maxValue;
                if (f.bitsAllocated == 8) {
                    out[at++] = uint8_t(v);
                } else {
                    const uint16_t w = uint16_t(v);
                    std::memcpy(&out[at], &w, 2);
                    at += 2;
                }
            }
    return out;
}

// Peak signal-to-noise ratio of two sample buffers (8 or 16-bit samples).
inline double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int bytesPerSample, int bits)
{
    // Buffers that cannot be compared score 0, which fails a test that asks for a minimum.
    if (a.size() != b.size() || a.empty())
        return 0.0;
    double sum = 0.0;
    size_t n = a.size() / bytesPerSample;
    for (size_t i = 0; i < n; ++i) {
        double x, y;
        if (bytesPerSample == 1) {
            x = a[i];
            y = b[i];
        } else {
            uint16_t u, v;
            std::memcpy(&u, &a[2 * i], 2);
            std::memcpy(&v, &b[2 * i], 2);
            x = u;
            y = v;
        }
        sum += (x - y) * (x - y);
    }
    // Equal buffers would divide by zero below; a score above any real threshold stands for a
    // perfect match.
    if (sum == 0.0)
        return 999.0;
    const double peak = double((1u << bits) - 1);
    // With 8-bit samples and a mean squared error of 1 this gives 10 * log10(255 * 255), about
    // 48.1 dB.
    return 10.0 * std::log10(peak * peak / (sum / double(n)));
}

}  // namespace dcmtk_peer
