#pragma once

#include <cstdint>
#include <string>

#include "UDicomFileVistor.h"

namespace DcmFrmDataStruct {
class Dataset;
}

// Copies the scanner's back-end files out of a super-resolution exam's
// private elements (8FF1,6201) to (8FF1,6204) into a folder. A file already
// there is kept; each copy goes to a temporary name in the folder and takes
// its name only when complete, so a copy that fails or is killed leaves no
// file behind and the next visit writes it afresh. The text files lose the
// NUL byte that pads an odd-length value to an even one.
class UDicomFileVistor_SRCInfo : public UDicomFileVistor {
public:
    static constexpr std::uint32_t kChunkBytes = 1048576;

    explicit UDicomFileVistor_SRCInfo(std::string folder);
    ~UDicomFileVistor_SRCInfo() override;

    // True when all four elements were written, were absent, or their files
    // existed already.
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;
    // Why the last visit could not write a file the machine refused (its
    // folder or a file could not be made, written, synced or put in place):
    // the call, the path and the system's words, a full disk named as such
    // ("the disk of /data/tmp/x_src_tmp is full (writing ...: No space left
    // on device)"); empty when no such call failed.
    const std::string& Refusal() const { return m_strRefusal; }

private:
    bool WriteElement(DcmFrmDataStruct::Dataset* dataset, std::uint32_t tag, const std::string& path);
    // The machine refused `what` with `error`: the first refusal is kept.
    void NoteRefusal(const std::string& what, int error);

    std::string m_strFolder;
    std::string m_strRefusal;
};
