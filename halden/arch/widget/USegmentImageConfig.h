#pragma once

#include <string>

class UIniProfile;

// The reading both segment image views share of their configuration file:
// decimal and hexadecimal keys, and the head every loader reads first.
class USegmentImageConfig
{
public:
    USegmentImageConfig() = delete;

    // The longest configuration path taken: a longer one would be cut by
    // the fixed-size path buffers downstream and could name another file.
    static constexpr size_t kMaxPath = 255;

    // Decimal (taken at the int range's end beyond it) and hexadecimal
    // values; a missing or empty key is reported as "false" and answers
    // false, the value unchanged.
    static bool ReadInt(const UIniProfile* profile, const char* section, const char* key, int& value);
    static bool ReadColor(const UIniProfile* profile, const char* section, const char* key, unsigned& value);

    // The checked path, the file, the image path beside it (joined in the
    // folder's own style), the segment count (never more than the section's
    // keys, so a hostile count cannot run away) and the initial colour.
    // False when the load must end without change.
    static bool ReadHead(const char* cfg_file, const char* section, UIniProfile& profile, std::string& image_file,
                         int& segment_num, unsigned& init_color);

    // A Unix folder gets '/', a drive folder a backslash.
    static std::string JoinPath(const std::string& folder, const std::string& name);
};
