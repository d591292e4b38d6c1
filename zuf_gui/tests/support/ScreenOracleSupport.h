#pragma once

// The differential repaint oracle of the screen tests: a screen repainted
// lazily is compared with a second screen of the same tree that paints
// everything again.

#include "UAbstractScreen.h"
#include "UMessage.h"
#include "UOutputDevice.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One pass of the loop's refresh publication (lParam 0: the idle round that
// paints what is dirty; 1: the pass after a delivered message).
inline long long OracleRefresh(UAbstractScreen& screen, long long lParam)
{
    UMessage msg{};
    msg.Message = UAbstractScreen::PUB_REFRESH;
    msg.LParam = lParam;
    screen.HandleSubscribedMessage(&msg);
    return msg.Result;
}

inline std::vector<uint32_t> OraclePixels(UAbstractScreen& screen)
{
    const unsigned int* p = screen.GetDevice()->GetBuffer();
    return std::vector<uint32_t>(p, p + static_cast<size_t>(screen.GetWidth()) * screen.GetHeight());
}

// "<n> differ: " and the first differing pixels, for a failure message.
inline std::string OracleDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    std::string out;
    int total = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i] && total++ < 12)
        {
            char line[80];
            std::snprintf(line, sizeof line, "(%zu,%zu) %08x vs %08x; ", i % width, i / width, a[i], b[i]);
            out += line;
        }
    return std::to_string(total) + " differ: " + out;
}
