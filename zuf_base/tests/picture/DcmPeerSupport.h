#pragma once

// DCMTK as the peer of the pixel coder tests: writes DICOM files around known
// pixels with its library, runs its command-line tools and reads back what
// they made.

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

extern char** environ;

namespace dcmpeer
{
using Bytes = std::vector<unsigned char>;

// A folder of its own under the test build folder, removed at the end.
class TempDir
{
public:
    TempDir()
    {
        std::string tmpl = std::string(TEST_BINARY_DIR) + "/dcmpeerXXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        m_path = mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    bool Ok() const { return !m_path.empty(); }

private:
    std::string m_path;
};

// Runs a program with an argument vector; its output goes to /dev/null.
inline int Run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Frame
{
    int rows = 0;
    int columns = 0;
    int samples = 1;      // 1 or 3
    int bitsAllocated = 8; // 8 or 16
    int bitsStored = 8;
    int planar = 0; // planar configuration of the uncompressed file
    std::string photometric = "MONOCHROME2";
    int frames = 1;
};

inline void PutDescription(DcmDataset* ds, const Frame& f)
{
    ds->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    ds->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1143.1.1");
    ds->putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.2.1143.1.2");
    ds->putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.2.1143.1.3");
    ds->putAndInsertString(DCM_Modality, "US");
    ds->putAndInsertUint16(DCM_Rows, static_cast<Uint16>(f.rows));
    ds->putAndInsertUint16(DCM_Columns, static_cast<Uint16>(f.columns));
    ds->putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(f.samples));
    ds->putAndInsertString(DCM_PhotometricInterpretation, f.photometric.c_str());
    if (f.samples == 3)
        ds->putAndInsertUint16(DCM_PlanarConfiguration, static_cast<Uint16>(f.planar));
    ds->putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(f.bitsAllocated));
    ds->putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(f.bitsStored));
    ds->putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(f.bitsStored - 1));
    ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
    if (f.frames > 1)
        ds->putAndInsertString(DCM_NumberOfFrames, std::to_string(f.frames).c_str());
}

// Writes an uncompressed little-endian file with the given pixel bytes.
inline bool WriteRaw(const std::string& path, const Frame& f, const Bytes& pixels)
{
    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    PutDescription(ds, f);
    OFCondition c;
    if (f.bitsAllocated == 16)
        c = ds->putAndInsertUint16Array(DCM_PixelData, reinterpret_cast<const Uint16*>(pixels.data()),
                                        static_cast<unsigned long>(pixels.size() / 2));
    else
        c = ds->putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    if (c.bad())
        return false;
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// Writes an RLE file whose one frame is the given fragment.
inline bool WriteRle(const std::string& path, const Frame& f, const Bytes& fragment)
{
    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    PutDescription(ds, f);
    auto* pixelData = new DcmPixelData(DCM_PixelData);
    auto* seq = new DcmPixelSequence(DcmTag(DCM_PixelData, EVR_OB));
    seq->insert(new DcmPixelItem(DcmTag(DCM_Item, EVR_OB))); // empty offset table
    auto* item = new DcmPixelItem(DcmTag(DCM_Item, EVR_OB));
    Bytes even = fragment;
    if (even.size() & 1)
        even.push_back(0);
    item->putUint8Array(even.data(), static_cast<unsigned long>(even.size()));
    seq->insert(item);
    pixelData->putOriginalRepresentation(EXS_RLELossless, nullptr, seq);
    ds->insert(pixelData, true);
    return file.saveFile(path.c_str(), EXS_RLELossless).good();
}

// Fragment `index` (from 0, after the offset table) of an encapsulated
// file; with one fragment per frame, the frame of that number.
inline bool ReadFragment(const std::string& path, Bytes& out, unsigned long index = 0)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset* ds = file.getDataset();
    DcmElement* el = nullptr;
    if (ds->findAndGetElement(DCM_PixelData, el).bad() || !el)
        return false;
    auto* pixel = static_cast<DcmPixelData*>(el);
    DcmPixelSequence* seq = nullptr;
    const DcmRepresentationParameter* param = nullptr;
    E_TransferSyntax xfer = EXS_Unknown;
    pixel->getOriginalRepresentationKey(xfer, param);
    if (pixel->getEncapsulatedRepresentation(xfer, param, seq).bad() || !seq)
        return false;
    DcmPixelItem* item = nullptr;
    if (seq->getItem(item, index + 1).bad() || !item)
        return false;
    Uint8* data = nullptr;
    if (item->getUint8Array(data).bad())
        return false;
    out.assign(data, data + item->getLength());
    return true;
}

// Interleaved order (R G B R G B ...) of colour frames stored plane by
// plane, each frame holding its own three planes; a sample of sampleBytes
// bytes moves whole.
inline Bytes InterleavePlanes(const Bytes& planar, size_t pixelsPerFrame, size_t sampleBytes)
{
    const size_t frameLength = pixelsPerFrame * 3 * sampleBytes;
    if (frameLength == 0 || planar.size() % frameLength != 0)
        return {}; // not whole frames: nothing to compare against
    Bytes pixels(planar.size());
    for (size_t at = 0; at < planar.size(); at += frameLength)
        for (size_t i = 0; i < pixelsPerFrame; ++i)
            for (size_t k = 0; k < 3; ++k)
                std::memcpy(&pixels[at + (3 * i + k) * sampleBytes], &planar[at + (k * pixelsPerFrame + i) * sampleBytes],
                            sampleBytes);
    return pixels;
}

// The native pixel bytes of an uncompressed file, all frames, colour pixels
// always interleaved (R G B R G B ...).
inline bool ReadRawPixels(const std::string& path, Bytes& out)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset* ds = file.getDataset();
    DcmElement* el = nullptr;
    if (ds->findAndGetElement(DCM_PixelData, el).bad() || !el)
        return false;
    Uint8* data = nullptr;
    if (el->getUint8Array(data).bad() || !data)
    {
        Uint16* words = nullptr;
        if (el->getUint16Array(words).bad() || !words)
            return false;
        data = reinterpret_cast<Uint8*>(words);
    }
    out.assign(data, data + el->getLength());
    Uint16 samples = 1, planar = 0, rows = 0, columns = 0, bits = 8;
    ds->findAndGetUint16(DCM_SamplesPerPixel, samples);
    ds->findAndGetUint16(DCM_PlanarConfiguration, planar);
    ds->findAndGetUint16(DCM_Rows, rows);
    ds->findAndGetUint16(DCM_Columns, columns);
    ds->findAndGetUint16(DCM_BitsAllocated, bits);
    Sint32 frames = 1;
    if (ds->findAndGetSint32(DCM_NumberOfFrames, frames).bad() || frames < 1)
        frames = 1;
    // Pixel data of odd length carry a pad byte.
    const size_t sampleBytes = bits / 8;
    const size_t length = static_cast<size_t>(rows) * columns * samples * sampleBytes * static_cast<size_t>(frames);
    if (out.size() > length)
        out.resize(length);
    if (samples == 3 && planar == 1)
        out = InterleavePlanes(out, static_cast<size_t>(rows) * columns, sampleBytes);
    return true;
}
} // namespace dcmpeer
