#pragma once

#include "SoundDevice.h"

#include <pulse/pulseaudio.h>

#include <string>
#include <vector>

struct SoundDeviceState;

// One source of the server as the capture devices and the mixer see it.
struct SoundSourceEntry
{
    uint32_t index = 0;
    std::string name;
    std::string description;
    bool monitor = false;     // plays back what a sink plays
    std::string monitorOf;    // that sink's name
    bool line = false;        // its active port is a line input
    pa_cvolume volume{};
    bool mute = false;
};

// What the server has at one moment, with the roles the sources play: the
// default sink's monitor is the "Stereo Mix"; the microphone is the default
// source when that is neither a monitor nor a line input, else the first
// source that is neither; the line input is the first source whose active
// port is a line input.
struct SoundServerView
{
    std::string defaultSink;
    std::string defaultSource;
    std::vector<SoundSourceEntry> sources;
    int stereoMix = -1;
    int microphone = -1;
    int lineInput = -1;

    // Asks the server (the loop's lock held); false when it does not answer.
    bool Read(SoundDeviceState& state);
    // The description capture devices are listed with: the role first.
    std::string DescriptionOf(size_t source) const;
};

// The id of the source of this name (never the null id).
SoundDeviceId SoundDeviceIdOf(const std::string& sourceName);
