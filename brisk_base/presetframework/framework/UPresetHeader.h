#pragma once

#include "BriskBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fixed head of every preset package file, copied by value. It is
// written and read as raw bytes, so its layout is the file's: 32-bit
// integers in little-endian order (the byte order of every machine this
// runs on), then the title and 32 region slots, texts padded with zero
// bytes (a full 32-byte text has no terminator).
struct UPresetHeaderData
{
    static constexpr int s_nTextLen = 32;
    static constexpr int s_nRegionSlots = 32;

    std::int32_t nSize;
    std::int32_t nVersion;
    std::int32_t nType;
    std::int32_t nLaw;
    char szTitle[s_nTextLen];
    char szRegions[s_nRegionSlots][s_nTextLen];
};

static_assert(sizeof(UPresetHeaderData) == 1072, "the header data is 1072 bytes in a package");
static_assert(offsetof(UPresetHeaderData, nSize) == 0);
static_assert(offsetof(UPresetHeaderData, nVersion) == 4);
static_assert(offsetof(UPresetHeaderData, nType) == 8);
static_assert(offsetof(UPresetHeaderData, nLaw) == 12);
static_assert(offsetof(UPresetHeaderData, szTitle) == 16);
static_assert(offsetof(UPresetHeaderData, szRegions) == 48);

// What a package holds, stamped by the writer and compared by the reader:
// a package is accepted only when its header equals the one the operation
// expects (size, version, type and title; law and regions are not
// compared). The subclasses only set other values.
class BRISK_BASE_EXPORT UPresetHeader
{
public:
    // The header block in a file: the data and 9 zero bytes.
    static constexpr int s_nBlockSize = 1081;
    static constexpr int s_nVersion = 1;

    enum Type : std::int32_t
    {
        TYPE_ALL = 0,
        TYPE_MODULE = 1,
        TYPE_REGION = 2,
        TYPE_EXAM_MODE = 3,
        TYPE_PROBE = 4,
        TYPE_SCENE = 5,
        TYPE_UNSPECIFIED = 6,
    };

    UPresetHeader();
    // A negative law takes the host's.
    UPresetHeader(int n_type, const std::string& str_title, int n_law);
    UPresetHeader(const UPresetHeader&) = default;
    UPresetHeader& operator=(const UPresetHeader&) = default;
    virtual ~UPresetHeader();

    int GetSize() const { return m_data.nSize; }
    int GetVersion() const { return m_data.nVersion; }
    int GetType() const { return m_data.nType; }
    int GetLaw() const { return m_data.nLaw; }
    void SetSize(int n) { m_data.nSize = n; }
    void SetVersion(int n) { m_data.nVersion = n; }
    void SetType(int n) { m_data.nType = n; }
    void SetLaw(int n) { m_data.nLaw = n; }

    // At most 32 bytes, up to the first zero byte.
    std::string GetTitle() const;
    // Keeps the first 32 bytes and pads the field with zero bytes.
    void SetTitle(const std::string& str_title);

    // Slots 0, 1, ... up to the first empty one.
    std::vector<std::string> GetRegionList() const;
    // Name i into slot i for the first 32 names, each cut to 32 bytes; later
    // slots keep what they hold.
    void SetRegionList(std::vector<std::string> vec_names);

    UPresetHeaderData GetData() const { return m_data; }
    // Takes the numbers, the title and the regions up to the first empty
    // slot, each text bounded by its field whatever the bytes hold.
    void SetData(const UPresetHeaderData& data);

    bool operator==(const UPresetHeader& other) const;
    bool operator!=(const UPresetHeader& other) const { return !(*this == other); }

protected:
    // The host's law code, 0 without a host.
    static int HostLaw();

private:
    UPresetHeaderData m_data;
};

class BRISK_BASE_EXPORT UPresetAllHeader : public UPresetHeader
{
public:
    UPresetAllHeader();
    explicit UPresetAllHeader(int n_law);
};

class BRISK_BASE_EXPORT UPresetModuleHeader : public UPresetHeader
{
public:
    explicit UPresetModuleHeader(const std::string& str_title);
};

class BRISK_BASE_EXPORT UPresetRegionHeader : public UPresetHeader
{
public:
    UPresetRegionHeader();
    explicit UPresetRegionHeader(const std::string& str_title);
};

class BRISK_BASE_EXPORT UPresetExamModeHeader : public UPresetHeader
{
public:
    UPresetExamModeHeader();
};

class BRISK_BASE_EXPORT UPresetProbeHeader : public UPresetHeader
{
public:
    UPresetProbeHeader();
};

class BRISK_BASE_EXPORT UPresetSceneHeader : public UPresetHeader
{
public:
    UPresetSceneHeader();
};
