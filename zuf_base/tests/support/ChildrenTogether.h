#pragma once

// Several processes doing one thing at the same moment, as two runs of a
// program do: `count` children are forked, each waits until the last one is
// there, then all run `step(i)` (i = 0, 1, ...) at once and hand the text it
// returns back to the parent, which waits for every one of them. A child
// ends with _exit, so nothing of the parent's state is torn down twice. Call
// it inside ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace children_together
{
struct Outcome
{
    std::string text;
    int status = -1; // as waitpid gives it
};

inline void Run(int count, const std::function<std::string(int)>& step, std::vector<Outcome>& outcomes)
{
    outcomes.assign(static_cast<size_t>(count), Outcome());
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> pids;
    std::vector<int> reads;
    bool forked = true;
    for (int i = 0; i < count && forked; ++i)
    {
        int out[2];
        if (pipe(out) != 0)
        {
            forked = false;
            break;
        }
        const pid_t pid = fork();
        if (pid < 0)
        {
            close(out[0]);
            close(out[1]);
            forked = false;
            break;
        }
        if (pid == 0)
        {
            close(gate[1]);
            close(out[0]);
            for (int fd : reads)
                close(fd);
            // The gate opens (end of file) once the parent lets go of it.
            char byte = 0;
            while (read(gate[0], &byte, 1) > 0)
            {
            }
            const std::string text = step(i);
            const char* data = text.data();
            size_t left = text.size();
            while (left > 0)
            {
                const ssize_t n = write(out[1], data, left);
                if (n <= 0)
                    _exit(4);
                data += n;
                left -= static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(out[1]);
        pids.push_back(pid);
        reads.push_back(out[0]);
    }
    // Those already there run in any case, so that none waits for ever.
    close(gate[0]);
    close(gate[1]);
    EXPECT_TRUE(forked) << "only " << pids.size() << " of " << count << " children could be made";
    for (size_t i = 0; i < pids.size(); ++i)
    {
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(reads[i], buffer, sizeof(buffer))) > 0)
            outcomes[i].text.append(buffer, static_cast<size_t>(n));
        close(reads[i]);
        int status = 0;
        EXPECT_EQ(waitpid(pids[i], &status, 0), pids[i]);
        outcomes[i].status = status;
    }
}
} // namespace children_together
