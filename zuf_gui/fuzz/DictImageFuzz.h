#pragma once

// One fuzz input for the indexed dictionary image: the bytes are the whole
// image, loaded from an exactly sized heap block so that any read past its
// end leaves it, then searched with keys taken from the image's own index
// and with fixed keys. Whatever the bytes, a search reads nothing outside
// the image, adds each word at most once, never starts once the list holds
// 101 words, and an image that does not load finds nothing.
// Shared by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "UPinYinDictManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dictimage_fuzz
{
inline void CheckSearch(UPinYinDictManager& manager, const std::vector<std::string>& keys, bool loaded)
{
    std::vector<std::string> words;
    manager.Search(keys, words, 0);
    gui_fuzz::Require(loaded || words.empty(), "DictImage", "an image that did not load finds nothing");
    const std::set<std::string> distinct(words.begin(), words.end());
    gui_fuzz::Require(distinct.size() == words.size(), "DictImage", "each word is added once");
    std::vector<std::string> full(UStandardDictManager::kWordLimit, "");
    for (std::size_t n = 0; n < full.size(); ++n)
        full[n] = "\x01" + std::to_string(n);
    manager.Search(keys, full, 0);
    gui_fuzz::Require(full.size() == UStandardDictManager::kWordLimit, "DictImage",
                      "a full list takes no more words");
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<std::uint8_t[]> image(new std::uint8_t[size == 0 ? 1 : size]);
    std::copy(data, data + size, image.get());
    UPinYinDictManager manager;
    const bool loaded = manager.Load(size == 0 ? nullptr : image.get(), size);
    gui_fuzz::Require(!loaded || size >= 2, "DictImage", "an image shorter than its count does not load");
    std::vector<std::vector<std::string>> key_lists = {{"a"}, {"zh", "g"}, {"zhong", "guo"}, {""}, {}};
    const auto& index = manager.GetIndex();
    for (std::size_t n = 0; n < index.size() && n < 4; ++n)
    {
        key_lists.push_back({index[n].str_key});
        key_lists.push_back({index[n].str_key, index[n].str_key});
    }
    for (const auto& keys : key_lists)
        CheckSearch(manager, keys, loaded);
    char token[UStandardDictManager::kMaxTokenLen + 1];
    for (int position : {-1, 0, 1, static_cast<int>(size), static_cast<int>(size) + 1})
    {
        const int length = manager.ReadToken(position, token);
        gui_fuzz::Require(length >= 0 && length <= UStandardDictManager::kMaxTokenLen, "DictImage",
                          "a token fits its buffer");
        std::vector<std::string> words;
        manager.ReadWords(position, words);
    }
}
} // namespace dictimage_fuzz
