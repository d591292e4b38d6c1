#pragma once

// One fuzz input for the QA controller's frame record and region text: the
// first byte picks the QA item, the second the length of a region text that
// follows; the rest are segments of the float segment map (a key byte, a
// count byte, then that many floats, a short last segment keeping what it
// has). Loading never crashes or reads past a segment; saving what was
// loaded keeps the rectangle entries in steps of five and the pairs in
// twos. The region parser pairs its numbers into 16-bit points or refuses
// the text. Shared by the fuzz program and the test that replays its
// inputs.

#include "UFrmControllerData.h"
#include "UMeasAurelMSCQAController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace aurel_qa_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
    {
        std::abort();
    }
}

inline void CheckRegionText(const std::string& str_text)
{
    std::vector<UPoint> vec_points;
    const bool b_usable = UMeasAurelMSCQAController::ParseRegionText(str_text, vec_points);
    size_t n_numbers = 0;
    for (size_t i = 0; i < str_text.size(); ++i)
    {
        const bool b_digit = str_text[i] >= '0' && str_text[i] <= '9';
        const bool b_after_digit = i > 0 && str_text[i - 1] >= '0' && str_text[i - 1] <= '9';
        if (b_digit && !b_after_digit)
        {
            ++n_numbers;
        }
    }
    if (!b_usable)
    {
        Require(vec_points.empty());
        return;
    }
    Require(vec_points.size() == n_numbers / 2);
    for (const UPoint& point : vec_points)
    {
        Require(point.GetX() >= 0 && point.GetY() >= 0);
    }
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<int32_t, 7> kItems{132921, 132922, 132923, 132924, 132925, 132926, 132927};
    if (size < 2)
    {
        return;
    }
    const int32_t n_item = kItems[data[0] % kItems.size()];
    const size_t n_text = std::min<size_t>(data[1], size - 2);
    CheckRegionText(std::string(reinterpret_cast<const char*>(data + 2), n_text));

    UFrmControllerData frame;
    size_t n_pos = 2 + n_text;
    while (n_pos + 2 <= size)
    {
        const int32_t n_key = data[n_pos] % 12;
        size_t n_count = data[n_pos + 1];
        n_pos += 2;
        n_count = std::min(n_count, (size - n_pos) / sizeof(float));
        std::vector<float>& vec_values = frame.m_mapFloatSeg[n_key];
        for (size_t i = 0; i < n_count; ++i)
        {
            float f_value = 0.0F;
            std::memcpy(&f_value, data + n_pos, sizeof(float));
            vec_values.push_back(f_value);
            n_pos += sizeof(float);
        }
        if (n_count == 0 && n_pos >= size)
        {
            break;
        }
    }
    UMeasAurelMSCQAController controller(nullptr, 0, n_item, "", 0, nullptr, nullptr, false,
                                         static_cast<CALCITEMMEASMETHOD>(1));
    controller.Load(frame);
    UFrmControllerData saved;
    controller.Save(saved);
    Require(saved.m_mapFloatSeg.count(0) == 1);
    if (const auto it = saved.m_mapFloatSeg.find(4); it != saved.m_mapFloatSeg.end())
    {
        Require(it->second.size() % 5 == 0);
    }
    if (const auto it = saved.m_mapFloatSeg.find(10); it != saved.m_mapFloatSeg.end())
    {
        Require(it->second.size() % 2 == 0);
    }
}
} // namespace aurel_qa_fuzz
