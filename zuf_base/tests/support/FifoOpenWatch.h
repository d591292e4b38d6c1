#pragma once

// A named pipe that tells whether anybody opened it to read. Text laid out
// as rich text opens the files its images name (<img src="PATH">); a FIFO
// as PATH makes that visible without a hang: the watch waits in the open of
// the writing end, which completes as soon as a reader comes, and closes it
// again at once, so the reader gets end-of-file instead of blocking.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

class FifoOpenWatch
{
public:
    explicit FifoOpenWatch(std::string path) : m_Path(std::move(path))
    {
        m_bMade = ::mkfifo(m_Path.c_str(), 0600) == 0;
        if (m_bMade)
            m_Watcher = std::thread([this] { Watch(); });
    }
    ~FifoOpenWatch() { Finish(); }
    FifoOpenWatch(const FifoOpenWatch&) = delete;
    FifoOpenWatch& operator=(const FifoOpenWatch&) = delete;

    bool Made() const { return m_bMade; }
    const std::string& Path() const { return m_Path; }
    // Whether a reader opened the pipe up to now. Ends the watch and removes
    // the pipe, so that a later reader finds nothing to wait on.
    bool Opened()
    {
        Finish();
        return m_bOpened.load();
    }

private:
    void Watch()
    {
        for (;;)
        {
            const int fd = ::open(m_Path.c_str(), O_WRONLY | O_CLOEXEC);
            const bool ending = m_bEnding.load();
            if (fd >= 0)
                ::close(fd);
            if (ending || fd < 0)
                return;
            m_bOpened.store(true);
        }
    }
    void Finish()
    {
        if (!m_Watcher.joinable())
            return;
        m_bEnding.store(true);
        // A reader of our own lets the watcher's open complete.
        const int fd = ::open(m_Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_Watcher.join();
        if (fd >= 0)
            ::close(fd);
        ::unlink(m_Path.c_str());
    }

    std::string m_Path;
    bool m_bMade = false;
    std::atomic<bool> m_bEnding{false};
    std::atomic<bool> m_bOpened{false};
    std::thread m_Watcher;
};
