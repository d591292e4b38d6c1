#pragma once

// A copy of the library's JPEG-LS decoder program that a test decodes
// through, broken as a machine breaks it and put right again: moved away,
// made not executable, or held open for writing (as an update writes it
// over, the system refusing to start it: "Text file busy").

#include "DcmJpegLsDecoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace dicom_test
{
enum class ProgramFate
{
    kMissing,
    kNotExecutable,
    kBusy,
};

class DecoderProgramCopy
{
public:
    // The copy at `path` (its folder made), executable.
    explicit DecoderProgramCopy(std::string path) : m_strPath(std::move(path))
    {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(m_strPath).parent_path(), error);
        m_bMade = !error && std::filesystem::copy_file(DcmJpegLsDecoder::ProgramPath(), m_strPath, error) &&
                  ::chmod(m_strPath.c_str(), 0755) == 0;
    }
    ~DecoderProgramCopy()
    {
        if (m_nWriting >= 0)
            ::close(m_nWriting);
    }
    DecoderProgramCopy(const DecoderProgramCopy&) = delete;
    DecoderProgramCopy& operator=(const DecoderProgramCopy&) = delete;

    bool Made() const { return m_bMade; }
    const std::string& Path() const { return m_strPath; }

    // Breaks it so; whether it could.
    bool Break(ProgramFate fate)
    {
        m_Fate = fate;
        std::error_code error;
        switch (fate)
        {
        case ProgramFate::kMissing:
            std::filesystem::rename(m_strPath, Aside(), error);
            return !error;
        case ProgramFate::kNotExecutable:
            return ::chmod(m_strPath.c_str(), 0644) == 0;
        case ProgramFate::kBusy:
            m_nWriting = ::open(m_strPath.c_str(), O_WRONLY | O_CLOEXEC);
            return m_nWriting >= 0;
        }
        return false;
    }

    // Puts right what Break did; whether it could.
    bool Mend()
    {
        std::error_code error;
        switch (m_Fate)
        {
        case ProgramFate::kMissing:
            std::filesystem::rename(Aside(), m_strPath, error);
            return !error;
        case ProgramFate::kNotExecutable:
            return ::chmod(m_strPath.c_str(), 0755) == 0;
        case ProgramFate::kBusy:
            if (m_nWriting >= 0)
                ::close(m_nWriting);
            m_nWriting = -1;
            return true;
        }
        return false;
    }

private:
    std::string Aside() const { return m_strPath + ".moved"; }

    std::string m_strPath;
    bool m_bMade = false;
    ProgramFate m_Fate = ProgramFate::kMissing;
    int m_nWriting = -1;
};
} // namespace dicom_test
