#pragma once

#include "BriskBaseExport.h"
#include "UPresetHeader.h"

#include <string>

class UPresetNotifier;

// The package format behind every preset export and import, registered by
// the host in the preset configuration.
class BRISK_BASE_EXPORT UPresetPacker
{
public:
    virtual ~UPresetPacker();

    // Packs every file below the source folder into the package behind the
    // header.
    virtual bool Pack(std::string str_source, UPresetHeader header, std::string str_package,
                      UPresetNotifier& notifier) = 0;
    // Unpacks the package into the target folder when its header is the
    // expected one.
    virtual bool Extract(std::string str_target, UPresetHeader expected, std::string str_package,
                         UPresetNotifier& notifier) = 0;
    // Reads the package's header without checking it.
    virtual bool GetHeader(std::string str_package, UPresetHeader& header) = 0;
};
