#pragma once

// Shared by the cine unpack fuzz target and its replay test: the input is a
// whole DICOM file. Whatever its bytes, opening and unpacking never crash,
// and the folder holds only the four files' final names afterwards (a
// failed copy leaves no temporary file).

#include "UDicomFile.h"
#include "UDicomFileVistor_SRCInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace cine_visit_fuzz
{
// Answers the visit's result (false when the file does not open).
inline bool RunOne(const std::uint8_t* data, std::size_t size, const std::string& work)
{
    const std::string dcm = work + "/exam.dcm", folder = work + "/unpacked";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::ofstream(dcm, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    bool visited = false;
    {
        UDicomFile file;
        if (file.LoadFile(dcm.c_str())) {
            UDicomFileVistor_SRCInfo visitor(folder);
            visited = file.Visit(visitor);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "FinegrainVelmoraBE.txt" && name != "FinegrainVelmoraBE.bin" && name != "FinegrainVelmoraVM.txt" &&
            name != "FinegrainVelmoraVM.bin")
            std::abort();
    }
    return visited;
}
} // namespace cine_visit_fuzz
