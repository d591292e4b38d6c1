#pragma once

#include <string>

// Where the display path writes its frame-rate and error logs: the file a
// setting of the base library's configuration names, else a file of the
// given name in the system log folder; empty when neither is known.
class UDisplayLogFiles
{
public:
    UDisplayLogFiles() = delete;

    static std::string Path(const char* settingKey, const char* defaultName);
};
