#pragma once

// The PulseAudio client library, opened by the first call that needs it
// rather than with every program that links the sound classes: a program
// starts without playing or recording anything, and the library brings
// some twenty others (codecs, the message bus) into the loader's search.

#include <pulse/pulseaudio.h>

// Every library function the sound classes call.
#define ZUF_PULSE_FUNCTIONS(X) \
    X(pa_context_connect) \
    X(pa_context_disconnect) \
    X(pa_context_get_server_info) \
    X(pa_context_get_sink_info_by_name) \
    X(pa_context_get_source_info_list) \
    X(pa_context_get_state) \
    X(pa_context_new) \
    X(pa_context_set_sink_input_mute) \
    X(pa_context_set_sink_input_volume) \
    X(pa_context_set_sink_mute_by_index) \
    X(pa_context_set_sink_volume_by_index) \
    X(pa_context_set_source_mute_by_index) \
    X(pa_context_set_source_volume_by_index) \
    X(pa_context_set_state_callback) \
    X(pa_context_unref) \
    X(pa_cvolume_max) \
    X(pa_cvolume_scale) \
    X(pa_cvolume_set) \
    X(pa_operation_get_state) \
    X(pa_operation_unref) \
    X(pa_stream_connect_playback) \
    X(pa_stream_connect_record) \
    X(pa_stream_disconnect) \
    X(pa_stream_drain) \
    X(pa_stream_drop) \
    X(pa_stream_get_index) \
    X(pa_stream_get_state) \
    X(pa_stream_new) \
    X(pa_stream_peek) \
    X(pa_stream_readable_size) \
    X(pa_stream_set_read_callback) \
    X(pa_stream_set_state_callback) \
    X(pa_stream_set_write_callback) \
    X(pa_stream_unref) \
    X(pa_stream_write) \
    X(pa_sw_volume_from_dB) \
    X(pa_sw_volume_multiply) \
    X(pa_threaded_mainloop_free) \
    X(pa_threaded_mainloop_get_api) \
    X(pa_threaded_mainloop_lock) \
    X(pa_threaded_mainloop_new) \
    X(pa_threaded_mainloop_signal) \
    X(pa_threaded_mainloop_start) \
    X(pa_threaded_mainloop_stop) \
    X(pa_threaded_mainloop_unlock) \
    X(pa_threaded_mainloop_wait) \
    X(pa_usec_to_bytes)

class PulseLibrary
{
public:
    // The library, opened on the first call (from any thread). A library
    // that cannot be opened, or that lacks one of the functions, is a broken
    // installation, as a program linked to it would not start: it is
    // reported and the process stops.
    static const PulseLibrary& Get();

#define ZUF_PULSE_POINTER(name) decltype(&::name) name = nullptr;
    ZUF_PULSE_FUNCTIONS(ZUF_PULSE_POINTER)
#undef ZUF_PULSE_POINTER

private:
    PulseLibrary();
};

// The library's functions, as Pulse().pa_stream_new(...).
inline const PulseLibrary& Pulse()
{
    return PulseLibrary::Get();
}
