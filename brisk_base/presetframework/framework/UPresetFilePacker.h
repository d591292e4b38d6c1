#pragma once

#include "UPresetPacker.h"

#include <string>

class UFile;

// The framework's package file: the header block, a 32-bit byte sum
// (little-endian) of everything after it, and a body of tagged elements
// (big-endian) with one group per packed file.
class BRISK_BASE_EXPORT UPresetFilePacker : public UPresetPacker
{
public:
    static constexpr const char* s_szTempPackage = "packer.pdp";

    UPresetFilePacker() = default;
    // Deletes the temporary package of an optical-disc destination.
    ~UPresetFilePacker() override;
    UPresetFilePacker(const UPresetFilePacker&) = delete;
    UPresetFilePacker& operator=(const UPresetFilePacker&) = delete;

    // A destination on an optical disc is written to the temporary package
    // in the host's packer folder and handed to the host's CopyPackage,
    // whose answer is the result.
    bool Pack(std::string str_source, UPresetHeader header, std::string str_package,
              UPresetNotifier& notifier) override;
    // A package whose header differs from the expected one, whose checksum
    // is wrong or whose body or stored names are bad fails with nothing
    // written.
    bool Extract(std::string str_target, UPresetHeader expected, std::string str_package,
                 UPresetNotifier& notifier) override;
    bool GetHeader(std::string str_package, UPresetHeader& header) override;

    const std::string& GetTempPackagePath() const { return m_strTempPackage; }

private:
    bool WriteHeader(UFile& file, const UPresetHeader& header);
    // Fails unless the whole block was read.
    bool ReadHeader(UFile& file, UPresetHeader& header);
    bool CheckHeader(UFile& file, const UPresetHeader& expected);

    std::string m_strTempPackage;
};
