/*
 * Mixes two 16-bit PCM WAV files into one, first bringing the slower one up to the faster one's
 * sample rate. The mixing entry point reads both formats, resamples into a temporary file if the
 * rates differ, and passes the resulting pair to the mixer, which insists on equal rates.
 * Resampling splits the samples into one plane per channel, converts each plane separately and
 * interleaves them again. Both stages work in chunks, so the length of the sound does not decide
 * the memory used, and an output file whose processing failed is removed.
 */
#include "UWavConverter.h"

#include "CWaveFile.h"
#include "UEnvironmentConfigParser.h"
#include "UZufBaseConfigManager.h"
#include "aflibConverter.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// WAV samples are little-endian and copied as they are.
static_assert(std::endian::native == std::endian::little);

namespace
{
// Input frames read per round, and also the amount of silence added per round at the end of the
// file.
constexpr int kResampleChunkFrames = 1000;
constexpr int kMixChunkFrames = 1024;

// The block size must be exactly two bytes per channel (4 for stereo), because the loops below
// index the data as tightly packed shorts.
bool Is16BitPcm(const WAVEFORMATEX* format)
{
    return format != nullptr && format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 16 &&
           format->nChannels > 0 && format->nBlockAlign == format->nChannels * 2;
}

// Derives the dependent fields from channels and rate: stereo at 44100 gives blocks of 4 bytes and
// 176400 bytes per second.
WAVEFORMATEX PcmFormat(uint16_t channels, uint32_t rate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<uint16_t>(channels * 2);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}

bool ReadFormat(const char* path, WAVEFORMATEX& format)
{
    CWaveFile file;
    if (file.Open(path, nullptr, CWaveFile::kModeRead) != CWaveFile::kOk || file.GetFormat() == nullptr)
        return false;
    // Copied by value, because the file object that supplied the format ends with this function.
    format = *file.GetFormat();
    return true;
}

// Closes a written file and, when the work failed, removes it again.
bool Finish(CWaveFile& out, const char* path, bool ok)
{
    // Close stands first so that it runs even after a failure; an error while closing also makes
    // the result false and removes the file.
    ok = out.Close() == CWaveFile::kOk && ok;
    if (!ok)
        ::unlink(path);
    return ok;
}

// A null path answers false, so a missing configuration value can be passed in directly.
bool IsFolder(const char* path)
{
    struct stat st;
    return path != nullptr && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

// The caller provides each plane with room for all the frames. In stereo, frame 3 of channel 1
// comes from interleaved[7].
bool UWavConverter::split_data(int channels, const short* interleaved, int frames, short** planes)
{
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            planes[c][f] = interleaved[f * channels + c];
    return true;
}

// The inverse of split_data, with the same index arithmetic.
bool UWavConverter::assemble_data(int channels, short** planes, int frames, short* interleaved)
{
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            interleaved[f * channels + c] = planes[c][f];
    return true;
}

bool UWavConverter::resample_wav(const char* source, const char* destination, int newRate)
{
    CWaveFile in;
    if (in.Open(source, nullptr, CWaveFile::kModeRead) != CWaveFile::kOk)
        return false;
    const WAVEFORMATEX* format = in.GetFormat();
    // An unchanged rate is refused, so callers must ask for resampling only when the rates really
    // differ.
    if (format == nullptr || newRate <= 0 || format->nSamplesPerSec == uint32_t(newRate) || !Is16BitPcm(format) ||
        format->nSamplesPerSec == 0)
        return false;
    const int channels = format->nChannels;
    const int blockAlign = format->nBlockAlign;
    const double factor = double(newRate) / format->nSamplesPerSec;

    CWaveFile out;
    const WAVEFORMATEX outFormat = PcmFormat(format->nChannels, uint32_t(format->nSamplesPerSec * factor));
    if (out.Open(destination, &outFormat, CWaveFile::kModeWrite) != CWaveFile::kOk)
        return false;

    // One converter per channel for the whole file: its filter history and
    // position run on from chunk to chunk, so the chunks join without a seam.
    std::vector<std::unique_ptr<aflibConverter>> converters;
    for (int c = 0; c < channels; ++c)
    {
        converters.push_back(std::make_unique<aflibConverter>(true, false, true));
        converters.back()->initialize(factor, 1, 1.0);
    }
    // Per channel, the input the converter has not consumed yet.
    std::vector<std::vector<short>> pending(channels);
    std::vector<std::vector<short>> outPlanes(channels);
    std::vector<short*> planePointers(channels);
    std::vector<short> chunk(size_t(kResampleChunkFrames) * channels);
    std::vector<short> interleaved;
    // Frames over the whole file, not per chunk. From 8000 to 44100 the factor is 5.5125: 3000
    // input frames give 16537 output frames, whereas rounding three chunks of 1000 separately
    // would give 16536.
    int64_t totalIn = 0;
    int64_t totalOut = 0;

    // Converts `count` output frames from the pending input and writes them.
    auto convert = [&](int count) -> bool {
        // Having no output ready yet is no failure; the input stays pending for the next round.
        if (count <= 0)
            return true;
        for (int c = 0; c < channels; ++c)
        {
            outPlanes[c].resize(count);
            planePointers[c] = outPlanes[c].data();
            // Goes in as the number of samples available and is then used as the number consumed,
            // so that only those are erased and the rest leads the next chunk.
            int inCount = static_cast<int>(pending[c].size());
            if (converters[c]->resample(inCount, count, pending[c].data(), outPlanes[c].data()) != count)
                return false;
            pending[c].erase(pending[c].begin(), pending[c].begin() + inCount);
        }
        interleaved.resize(size_t(count) * channels);
        assemble_data(channels, planePointers.data(), count, interleaved.data());
        uint32_t written = 0;
        const uint32_t bytes = uint32_t(count) * blockAlign;
        if (out.Write(bytes, reinterpret_cast<const uint8_t*>(interleaved.data()), &written) != CWaveFile::kOk ||
            written != bytes)
            return false;
        totalOut += count;
        return true;
    };
    // The output is as long as the input at the new rate, counted over the
    // whole file so that no chunk's rounding adds up.
    auto target = [&]() { return static_cast<int64_t>(double(totalIn) * factor); };

    bool ok = true;
    while (ok)
    {
        uint32_t bytes = 0;
        if (in.Read(reinterpret_cast<uint8_t*>(chunk.data()), uint32_t(blockAlign) * kResampleChunkFrames, &bytes) !=
            CWaveFile::kOk)
        {
            ok = false;
            break;
        }
        // A successful read of zero bytes marks the end of the input.
        if (bytes == 0)
            break;
        const int frames = static_cast<int>(bytes / blockAlign);
        for (int c = 0; c < channels; ++c)
        {
            // New samples go behind the unconsumed ones. The pointer is taken after the resize,
            // which may move the plane's memory.
            const size_t at = pending[c].size();
            pending[c].resize(at + frames);
            planePointers[c] = pending[c].data() + at;
        }
        split_data(channels, chunk.data(), frames, planePointers.data());
        totalIn += frames;
        // Every channel holds the same number of pending samples, so the first one answers for
        // all.
        const int ready = converters[0]->outputsFor(static_cast<int>(pending[0].size()));
        // Capped by what the input read so far is worth, so the output never runs ahead of its
        // target length.
        ok = convert(static_cast<int>(std::min<int64_t>(ready, target() - totalOut)));
    }
    // The end of the file is followed by silence until the last outputs'
    // filter reach is covered.
    while (ok && totalOut < target())
    {
        // Every channel gets the same silence, which keeps the planes equally long. The cap below
        // keeps surplus silence out of the output.
        for (int c = 0; c < channels; ++c)
            pending[c].resize(pending[c].size() + kResampleChunkFrames, 0);
        const int ready = converters[0]->outputsFor(static_cast<int>(pending[0].size()));
        ok = convert(static_cast<int>(std::min<int64_t>(ready, target() - totalOut)));
    }
    in.Close();
    return Finish(out, destination, ok);
}

// Adds the two sounds frame by frame from their starts; the output lasts as long as the longer
// one.
bool UWavConverter::process_mix(const char* wav1, const char* wav2, const char* outPath)
{
    CWaveFile in1;
    CWaveFile in2;
    if (in1.Open(wav1, nullptr, CWaveFile::kModeRead) != CWaveFile::kOk ||
        in2.Open(wav2, nullptr, CWaveFile::kModeRead) != CWaveFile::kOk)
        return false;
    const WAVEFORMATEX* f1 = in1.GetFormat();
    const WAVEFORMATEX* f2 = in2.GetFormat();
    // Mono and stereo only: a mono input goes to both output channels.
    if (!Is16BitPcm(f1) || !Is16BitPcm(f2) || f1->nSamplesPerSec != f2->nSamplesPerSec || f1->nChannels > 2 ||
        f2->nChannels > 2)
        return false;
    const int ch1 = f1->nChannels;
    const int ch2 = f2->nChannels;
    const int channels = std::max(ch1, ch2);
    const WAVEFORMATEX outFormat = PcmFormat(static_cast<uint16_t>(channels), f1->nSamplesPerSec);
    CWaveFile out;
    if (out.Open(outPath, &outFormat, CWaveFile::kModeWrite) != CWaveFile::kOk)
        return false;

    // Both buffers hold the same number of frames whatever their channel counts, which keeps the
    // two sounds aligned in time from round to round.
    std::vector<short> buffer1(size_t(kMixChunkFrames) * ch1);
    std::vector<short> buffer2(size_t(kMixChunkFrames) * ch2);
    std::vector<int32_t> mix(size_t(kMixChunkFrames) * channels);
    std::vector<short> samples(mix.size());
    bool ok = true;
    while (true)
    {
        uint32_t bytes1 = 0;
        uint32_t bytes2 = 0;
        if (in1.Read(reinterpret_cast<uint8_t*>(buffer1.data()), uint32_t(buffer1.size() * 2), &bytes1) !=
                CWaveFile::kOk ||
            in2.Read(reinterpret_cast<uint8_t*>(buffer2.data()), uint32_t(buffer2.size() * 2), &bytes2) !=
                CWaveFile::kOk)
        {
            ok = false;
            break;
        }
        const int frames1 = static_cast<int>(bytes1 / (2 * ch1));
        const int frames2 = static_cast<int>(bytes2 / (2 * ch2));
        // Once the shorter file is used up it contributes zero frames and the longer one continues
        // alone; the loop ends when both give none.
        const int frames = std::max(frames1, frames2);
        if (frames == 0)
            break;
        // The second input is added to what is there, so without clearing, sums from the previous
        // round would leak in wherever the first input has run out.
        std::fill(mix.begin(), mix.end(), 0);
        for (int f = 0; f < frames1; ++f)
            for (int c = 0; c < channels; ++c)
                mix[f * channels + c] = buffer1[f * ch1 + (ch1 == channels ? c : 0)];
        for (int f = 0; f < frames2; ++f)
            for (int c = 0; c < channels; ++c)
                mix[f * channels + c] += buffer2[f * ch2 + (ch2 == channels ? c : 0)];
        // The sums are kept in 32 bits and limited only here: 30000 + 10000 becomes 32767 instead
        // of wrapping to a negative sample.
        for (size_t i = 0; i < size_t(frames) * channels; ++i)
            samples[i] = static_cast<short>(std::clamp(mix[i], -32768, 32767));
        const uint32_t bytes = uint32_t(frames) * outFormat.nBlockAlign;
        uint32_t written = 0;
        if (out.Write(bytes, reinterpret_cast<const uint8_t*>(samples.data()), &written) != CWaveFile::kOk ||
            written != bytes)
        {
            ok = false;
            break;
        }
    }
    in1.Close();
    in2.Close();
    return Finish(out, outPath, ok);
}

// Reads both formats before creating anything, then resamples at most one input and mixes.
bool UWavConverter::mix_wav(const char* wav1, const char* wav2, const char* outPath)
{
    if (wav1 == nullptr || wav2 == nullptr || outPath == nullptr)
        return false;
    WAVEFORMATEX f1{};
    WAVEFORMATEX f2{};
    if (!ReadFormat(wav1, f1) || !ReadFormat(wav2, f2))
        return false;
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* folder = config != nullptr ? config->GetLocation("MIX_WAV_TEMP_PATH", true) : nullptr;
    // The temporary folder must exist even when equal rates mean that nothing is written there.
    if (f1.wBitsPerSample != 16 || f2.wBitsPerSample != 16 || !IsFolder(folder))
        return false;

    char temp[4096];
    std::snprintf(temp, sizeof(temp), "%s/%lld.wav", folder, static_cast<long long>(std::time(nullptr)));
    const char* first = wav1;
    const char* second = wav2;
    bool ok = true;
    // The lower rate is raised to the higher: 22050 against 44100 resamples the first to 44100.
    // With equal rates neither branch runs and the sources are mixed directly.
    if (f2.nSamplesPerSec < f1.nSamplesPerSec)
    {
        ok = resample_wav(wav2, temp, static_cast<int>(f1.nSamplesPerSec));
        second = temp;
    }
    else if (f1.nSamplesPerSec < f2.nSamplesPerSec)
    {
        ok = resample_wav(wav1, temp, static_cast<int>(f2.nSamplesPerSec));
        first = temp;
    }
    if (ok)
        ok = process_mix(first, second, outPath);
    // Compares pointers, not text: it holds only if an input was replaced by the temporary file,
    // which is then removed whether or not the mixing worked.
    if (first == temp || second == temp)
        ::unlink(temp);
    return ok;
}
