#pragma once

// Image writers for tests and benchmarks of the ISO image builder: one that
// keeps the image in memory and one that writes it to a file. Both count
// progress like the disc writer does.

#include "UISOWriter.h"

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

class MemoryISOWriter : public UISOWriter
{
public:
    explicit MemoryISOWriter(BurnProgressNotice* notice = nullptr, int32_t range = 78) : UISOWriter(notice, range) {}

    bool Write(const uint8_t* data, int32_t length) override
    {
        ++m_nCalls;
        m_Image.insert(m_Image.end(), data, data + length);
        if (!Step(static_cast<uint32_t>(length)))
        {
            m_nError = 59;
            return false;
        }
        return true;
    }

    const std::vector<uint8_t>& Image() const { return m_Image; }
    int Calls() const { return m_nCalls; }
    // The bytes of one sector (empty past the end).
    std::vector<uint8_t> Sector(uint32_t n) const
    {
        if ((n + 1) * 2048ull > m_Image.size())
            return {};
        return std::vector<uint8_t>(m_Image.begin() + n * 2048, m_Image.begin() + (n + 1) * 2048);
    }

private:
    std::vector<uint8_t> m_Image;
    int m_nCalls = 0;
};

class FileISOWriter : public UISOWriter
{
public:
    FileISOWriter(const std::string& path, BurnProgressNotice* notice = nullptr, int32_t range = 78)
        : UISOWriter(notice, range), m_nFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {
    }
    ~FileISOWriter() override
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }

    bool Write(const uint8_t* data, int32_t length) override
    {
        for (int32_t done = 0; done < length;)
        {
            ssize_t n = m_nFd >= 0 ? ::write(m_nFd, data + done, static_cast<size_t>(length - done)) : -1;
            if (n <= 0)
            {
                m_nError = 35;
                return false;
            }
            done += static_cast<int32_t>(n);
        }
        if (!Step(static_cast<uint32_t>(length)))
        {
            m_nError = 59;
            return false;
        }
        return true;
    }

private:
    int m_nFd;
};
