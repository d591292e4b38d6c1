#include "UDicomFileVistor_SRCInfo.h"

#include "BinaryElement.h"
#include "Dataset.h"
#include "DcmValueType.h"
#include "UAtomicFileReplace.h"
#include "UFileUtil.h"
#include "UPathTool.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {
constexpr const char* kLogger = "Finegrain.cinebuffer";

struct ElementFile {
    std::uint32_t tag;
    const char* name;
};
constexpr ElementFile kElementFiles[] = {
    {0x8FF16201u, "FinegrainVelmoraBE.txt"},
    {0x8FF16202u, "FinegrainVelmoraBE.bin"},
    {0x8FF16203u, "FinegrainVelmoraVM.txt"},
    {0x8FF16204u, "FinegrainVelmoraVM.bin"},
};

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

UDicomFileVistor_SRCInfo::UDicomFileVistor_SRCInfo(std::string folder) : m_strFolder(std::move(folder)) {}

UDicomFileVistor_SRCInfo::~UDicomFileVistor_SRCInfo() = default;

bool UDicomFileVistor_SRCInfo::VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* dataset)
{
    UFileUtil().RecurBuildDir(m_strFolder.c_str());
    bool ok = true;
    for (const ElementFile& element : kElementFiles) {
        char path[256] = {};
        UPathTool::CompsiteFullPathName(m_strFolder.c_str(), element.name, path, sizeof(path));
        ok &= path[0] != '\0' && WriteElement(dataset, element.tag, path);
    }
    return ok;
}

bool UDicomFileVistor_SRCInfo::WriteElement(DcmFrmDataStruct::Dataset* dataset, std::uint32_t tag,
                                            const std::string& path) const
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return true;
    if (dataset == nullptr)
        return false;
    DcmFrmDataStruct::DataElement* element = dataset->FindElement(tag);
    // The scanner writes these as OB; an implicit-VR file gives them as UN.
    // Both are binary data to this reader.
    if (element == nullptr || element->GetValueType() != DcmFrmDataStruct::kValueBinary)
        return true;
    DcmFrmDataStruct::BinaryElement* binary = element->ToBinary();
    if (binary == nullptr)
        return true;
    UAtomicFileReplace replace;
    if (!replace.Prepare(path.c_str(), UAtomicFileReplace::kOwnerOnly)) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDicomFileVistor_SRCInfo, cannot create beside %s", path.c_str()));
        return false;
    }
    const int fd = ::open(replace.TempPath(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::uint32_t length = binary->GetLength();
    std::vector<unsigned char> chunk(kChunkBytes);
    bool ok = true;
    for (std::uint32_t offset = 0; ok && offset < length;) {
        std::uint32_t count = 0;
        ok = binary->ReadChunk(chunk.data(), kChunkBytes, count, offset) && count > 0 &&
             WriteAll(fd, chunk.data(), count);
        offset += count;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDicomFileVistor_SRCInfo, copy of %08X into %s failed",
                                                        static_cast<unsigned>(tag), path.c_str()));
        return false; // the temporary file goes with `replace`
    }
    return replace.Commit();
}
