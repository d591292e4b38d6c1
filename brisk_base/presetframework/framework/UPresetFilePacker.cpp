#include "UPresetFilePacker.h"

#include "UAtomicFileReplace.h"
#include "UDrvSymbol.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"
#include "UPresetConfig.h"
#include "UPresetInterface.h"
#include "UPresetNotifier.h"
#include "UPresetPackTool.h"
#include "UPresetUnpackTool.h"
#include "UWinFile.h"

#include <cstring>
#include <vector>

namespace
{
constexpr unsigned short kOpenRead = 0;
// Write only, an existing file emptied: the temporary file of a save.
constexpr unsigned short kOpenWriteEmptied = 0x0201;

// Closes the file on every way out.
class OpenFile
{
public:
    OpenFile(const std::string& str_path, unsigned short n_mode) { m_bOpen = m_file.Open(str_path.c_str(), n_mode); }
    ~OpenFile()
    {
        if (m_bOpen)
            m_file.Close();
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool IsOpen() const { return m_bOpen; }
    UFile& File() { return m_file; }
    // Writes the data through to the device and closes the file: true when
    // both succeeded, so that what was written is on the disk.
    bool Close()
    {
        const bool b_flushed = m_bOpen && m_file.Flush();
        const bool b_closed = m_bOpen && m_file.Close();
        m_bOpen = false;
        return b_flushed && b_closed;
    }

private:
    UFile m_file;
    bool m_bOpen;
};

// The drive key of a path is its first character, as the file layer reads
// it: a mapped letter or '/' for the local file system.
bool IsOnOpticalDisc(const std::string& str_path)
{
    return !str_path.empty() && UDrvSymbol::Instance()->GetMediumType(str_path[0]) == MEDIUM_CDR;
}
} // namespace

UPresetFilePacker::~UPresetFilePacker()
{
    if (!m_strTempPackage.empty())
    {
        UFsObj fs;
        if (fs.IsFileExist(m_strTempPackage.c_str()))
            fs.DeleteFile(m_strTempPackage.c_str());
    }
}

bool UPresetFilePacker::Pack(std::string str_source, UPresetHeader header, std::string str_package,
                             UPresetNotifier& notifier)
{
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    if (p_interface == nullptr)
        return false;
    std::string str_packer;
    p_interface->GetPackerPath(str_packer);
    m_strTempPackage = str_packer + "/" + s_szTempPackage;

    const bool b_disc = IsOnOpticalDisc(str_package);
    const std::string& str_target = b_disc ? m_strTempPackage : str_package;
    bool b_ok = false;
    if (!str_source.empty() && !str_package.empty())
    {
        // The package goes to a temporary file beside the target and takes
        // the target's place only when it is complete: an export that fails
        // or is killed part-way keeps the package it was to replace.
        std::string str_local;
        UAtomicFileReplace replace;
        if (UWinFile::LocalPath(str_target.c_str(), str_local) && replace.Prepare(str_local.c_str()))
        {
            OpenFile target(replace.TempPath(), kOpenWriteEmptied);
            b_ok = target.IsOpen() && WriteHeader(target.File(), header) &&
                   UPresetPackTool().PackAllFilesInDir(str_source.c_str(), target.File(), notifier, nullptr,
                                                       nullptr, nullptr) &&
                   target.Close();
            b_ok = b_ok && replace.Commit();
        }
    }
    if (b_disc && b_ok)
        b_ok = p_interface->CopyPackage(str_package, m_strTempPackage);
    return b_ok;
}

bool UPresetFilePacker::Extract(std::string str_target, UPresetHeader expected, std::string str_package,
                                UPresetNotifier& notifier)
{
    if (str_target.empty() || str_package.empty())
        return false;
    OpenFile package(str_package, kOpenRead);
    return package.IsOpen() && CheckHeader(package.File(), expected) &&
           UPresetUnpackTool().UnpackAllFilesInDir(str_target.c_str(), package.File(), notifier, nullptr, nullptr,
                                                   nullptr, nullptr);
}

bool UPresetFilePacker::GetHeader(std::string str_package, UPresetHeader& header)
{
    OpenFile package(str_package, kOpenRead);
    return package.IsOpen() && ReadHeader(package.File(), header);
}

bool UPresetFilePacker::WriteHeader(UFile& file, const UPresetHeader& header)
{
    const int n_size = header.GetSize();
    ZUF_ASSERT(n_size > static_cast<int>(sizeof(UPresetHeaderData)));
    if (n_size <= static_cast<int>(sizeof(UPresetHeaderData)))
        return false;
    std::vector<unsigned char> block(static_cast<std::size_t>(n_size), 0);
    const UPresetHeaderData data = header.GetData();
    std::memcpy(block.data(), &data, sizeof(data));
    return file.Write(block.data(), n_size) == n_size;
}

bool UPresetFilePacker::ReadHeader(UFile& file, UPresetHeader& header)
{
    const int n_size = header.GetSize();
    ZUF_ASSERT(n_size > static_cast<int>(sizeof(UPresetHeaderData)));
    if (n_size <= static_cast<int>(sizeof(UPresetHeaderData)))
        return false;
    std::vector<unsigned char> block(static_cast<std::size_t>(n_size), 0);
    // A short block is no package: its checksum would be read from the
    // wrong place.
    if (file.Read(block.data(), n_size) != n_size)
        return false;
    UPresetHeaderData data;
    std::memcpy(&data, block.data(), sizeof(data));
    header.SetData(data);
    return true;
}

bool UPresetFilePacker::CheckHeader(UFile& file, const UPresetHeader& expected)
{
    UPresetHeader stored;
    return ReadHeader(file, stored) && stored == expected;
}
