#pragma once

// One fuzz input for the store converter: the bytes are a store file.
// Converting never crashes, and afterwards the folder holds either the file
// as it was, or a current store at its path (data version 10020) - with
// the input kept byte for byte as "Old_Meas.PID" when it was an older store.
// No temporary file is left behind.
// Shared by the fuzz program and the test that replays its inputs.

#include "UDBSession.h"
#include "UMeasDBConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace meas_convert_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "store conversion property broken: %s\n", what);
    std::abort();
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    char folder[] = "/tmp/measconvertfuzzXXXXXX";
    if (mkdtemp(folder) == nullptr)
        return;
    const std::string path = std::string(folder) + "/Meas.PID";
    const std::string old_path = std::string(folder) + "/" + UMeasDBConvert::s_szOldFileName;
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    {
        UMeasDBConvert convert(path.c_str());
    }
    std::size_t n_files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        (void)entry;
        ++n_files;
    }
    const bool b_kept = std::filesystem::exists(old_path);
    Require(n_files == (b_kept ? 2u : 1u), "a file other than the store and the kept older store");
    if (b_kept)
        Require(Bytes(old_path) == input, "the kept older store differs from the input");
    if (b_kept || Bytes(path) != input)
    {
        UDBSession session(path.c_str());
        Require(session.GetDBCustomVersion() == 10020, "a changed file that is no current store");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
} // namespace meas_convert_fuzz
