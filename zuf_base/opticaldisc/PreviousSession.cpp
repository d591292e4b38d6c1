/*
 * Keeps the reader and the volume data of one earlier session in process-wide variables. ReaderOf
 * prepares the sector cache and reads the volume; ReadVolume uses it for a single look, while Open
 * keeps the reader and registers ExtentOnDisc with the image builder. Close takes these steps
 * back.
 */
#include "PreviousSession.h"

#include "ISO9660Image.h"
#include "UISOCacheMng.h"
#include "UISOReader.h"

#include <memory>

namespace previous_session
{
namespace
{
std::unique_ptr<UISOReader> g_Reader;
Volume g_Current;

// The reader comes through the sector cache, which must know the drive's
// track ranges first.
std::unique_ptr<UISOReader> ReaderOf(char letter, uint16_t track, Volume* out)
{
    if (!UISOCacheMng::instance()->SetDrv(static_cast<uint8_t>(letter)))
        return nullptr;
    auto reader = std::make_unique<UISOReader>(static_cast<uint8_t>(letter), track);
    if (!reader->ReadVolumeInfo() || !reader->GetRootExtent(&out->rootExtent) ||
        !reader->GetVolumeSize(&out->volumeBlocks))
        return nullptr;
    return reader;
}

// The context is the raw pointer that Open registered, so it must still be owned by g_Reader when
// a lookup arrives.
bool ExtentOnDisc(void* context, const char* path, uint32_t* sector)
{
    return static_cast<UISOReader*>(context)->GetFileExtent(path, sector);
}
} // namespace

bool ReadVolume(char letter, uint16_t track, Volume* out)
{
    Volume volume;
    const bool read = ReaderOf(letter, track, &volume) != nullptr;
    // What was cached of the disc is dropped: the recording changes it.
    UISOCacheMng::instance()->Reset(static_cast<uint8_t>(letter));
    // A failed read leaves the caller's record untouched.
    if (read)
        *out = volume;
    return read;
}

bool Open(char letter, uint16_t track)
{
    // Closing first means that a failed Open leaves no volume open.
    Close();
    Volume volume;
    std::unique_ptr<UISOReader> reader = ReaderOf(letter, track, &volume);
    if (reader == nullptr)
    {
        UISOCacheMng::instance()->Reset(static_cast<uint8_t>(letter));
        return false;
    }
    g_Reader = std::move(reader);
    g_Current = volume;
    isoimage::set_previous_session(&ExtentOnDisc, g_Reader.get());
    return true;
}

const Volume& Current()
{
    return g_Current;
}

void Close()
{
    if (g_Reader != nullptr)
    {
        // The builder is detached before the reader its context points to is destroyed.
        isoimage::set_previous_session(nullptr, nullptr);
        UISOCacheMng::instance()->Reset(static_cast<uint8_t>(g_Reader->GetDriveLetter()));
        g_Reader.reset();
    }
    g_Current = Volume{};
}
} // namespace previous_session
