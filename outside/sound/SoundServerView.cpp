/*
 * Reads the sound server's default devices and sources into one snapshot and settles which source
 * plays which role. Read sends two queries one after the other; their callbacks share a Request,
 * fill the view through it and signal the loop to wake whoever waits on it. The roles are indexes
 * into the source list, so they hold only while that list stays as it was read. Device ids are
 * hashes of source names, so a name gives the same id at each call.
 */
#include "SoundServerView.h"

#include "PulseLibrary.h"
#include "SoundDeviceState.h"

#include <cstring>

namespace
{
// It lives on Read's stack, so no callback may use it once Read has returned.
struct Request
{
    SoundServerView* view;
    pa_threaded_mainloop* loop;
    bool failed = false;
};

void OnServerInfo(pa_context*, const pa_server_info* info, void* user)
{
    auto* request = static_cast<Request*>(user);
    if (info)
    {
        request->view->defaultSink = info->default_sink_name ? info->default_sink_name : "";
        request->view->defaultSource = info->default_source_name ? info->default_source_name : "";
    }
    else
        request->failed = true;
    Pulse().pa_threaded_mainloop_signal(request->loop, 0);
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* user)
{
    auto* request = static_cast<Request*>(user);
    // PulseAudio calls this once per source with eol 0, then with a positive eol at the end of the
    // list or a negative one on error. Only the last call signals.
    if (eol < 0)
        request->failed = true;
    if (eol != 0 || !info)
    {
        Pulse().pa_threaded_mainloop_signal(request->loop, 0);
        return;
    }
    SoundSourceEntry entry;
    entry.index = info->index;
    entry.name = info->name ? info->name : "";
    entry.description = info->description ? info->description : entry.name;
    entry.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
    entry.monitorOf = info->monitor_of_sink_name ? info->monitor_of_sink_name : "";
    entry.line = info->active_port && info->active_port->type == PA_DEVICE_PORT_TYPE_LINE;
    entry.volume = info->volume;
    entry.mute = info->mute != 0;
    request->view->sources.push_back(std::move(entry));
}

// Unsigned bytes matter here: a signed char above 127 would be sign-extended and flip the upper
// bits of the hash.
uint64_t Fnv1a(const std::string& text, uint64_t hash)
{
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}
} // namespace

bool SoundServerView::Read(SoundDeviceState& state)
{
    *this = SoundServerView();
    // The view is emptied before this test, so nothing of an earlier reading survives a failure.
    if (Pulse().pa_context_get_state(state.context) != PA_CONTEXT_READY)
        return false;
    Request request{this, state.loop};
    if (!SoundFinish(state.loop, Pulse().pa_context_get_server_info(state.context, OnServerInfo, &request)))
        return false;
    // The failed flag covers both queries, so a refused server info is also noticed here.
    if (!SoundFinish(state.loop, Pulse().pa_context_get_source_info_list(state.context, OnSourceInfo, &request)) ||
        request.failed)
        return false;

    for (size_t i = 0; i < sources.size(); ++i)
    {
        // With plain inputs A, B, C and B the default, microphone becomes 0, then 1, and C leaves
        // it at 1.
        const SoundSourceEntry& s = sources[i];
        const int at = static_cast<int>(i);
        if (s.monitor)
        {
            // Without the test for empty, a monitor whose sink has no name would match an unknown
            // default sink.
            if (!defaultSink.empty() && s.monitorOf == defaultSink)
                stereoMix = at;
            continue;
        }
        if (s.line)
        {
            if (lineInput < 0)
                lineInput = at;
            continue;
        }
        // The default source comes first, then the first one listed.
        if (s.name == defaultSource || microphone < 0)
            microphone = at;
    }
    return true;
}

// The index must be below sources.size(). A role nobody plays is -1 and so matches no index.
std::string SoundServerView::DescriptionOf(size_t source) const
{
    const std::string& own = sources[source].description;
    const int at = static_cast<int>(source);
    if (at == stereoMix)
        return "Stereo Mix (" + own + ")";
    if (at == microphone)
        return "Microphone (" + own + ")";
    if (at == lineInput)
        return "Line In (" + own + ")";
    return own;
}

// Two hashes of the same name, begun from different values, fill the id.
SoundDeviceId SoundDeviceIdOf(const std::string& sourceName)
{
    SoundDeviceId id;
    const uint64_t halves[2] = {Fnv1a(sourceName, 0xcbf29ce484222325ull), Fnv1a(sourceName, 0x84222325cbf29ce4ull)};
    std::memcpy(id.bytes, halves, sizeof id.bytes);
    // The null id means the default source, so no name may map to it.
    if (id.IsNull())
        id.bytes[0] = 1;
    return id;
}

bool SoundDeviceId::IsNull() const
{
    for (uint8_t b : bytes)
        if (b)
            return false;
    return true;
}

bool SoundDeviceId::operator==(const SoundDeviceId& other) const
{
    return std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
}
