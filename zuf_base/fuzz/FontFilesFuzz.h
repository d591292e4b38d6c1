#pragma once

// One fuzz input for the font folder's own files: the bytes as
// "fontconfig.txt" and as "fontgrp.xml" of a folder, read by the font
// configuration, the enumerator and the UI font groups, then looked up with
// the words of the input. Shared by the fuzz program and the regression test
// that replays the inputs it found.

#include "UFontConfig.h"
#include "UFontEnumerator.h"
#include "UUIFontGroup.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace font_fuzz
{
// Up to 16 words of the input, split at the separators of both files.
inline std::vector<std::string> Words(const std::string& bytes)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : bytes)
    {
        if (std::strchr("{},\n\"<>= ", c) != nullptr || c == '\0')
        {
            if (!word.empty() && words.size() < 16)
                words.push_back(word);
            word.clear();
        }
        else
        {
            word.push_back(c);
        }
    }
    if (!word.empty() && words.size() < 16)
        words.push_back(word);
    return words;
}

// True when the answer stayed inside its 256-byte buffer.
template <typename Lookup>
inline bool AnswerFits(Lookup lookup)
{
    constexpr size_t kGuard = 32;
    std::vector<char> out(UFontConfig::kNameBufferSize + kGuard, '#');
    lookup(out.data());
    return std::strlen(out.data()) < UFontConfig::kNameBufferSize &&
           std::string(out.begin() + UFontConfig::kNameBufferSize, out.end()) == std::string(kGuard, '#');
}

// False when an invariant broke; the folder must exist and be writable.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"/fontconfig.txt", "/fontgrp.xml"})
    {
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good())
            return false;
    }

    UFontConfig config;
    config.ReadFontConfig(folder.c_str());
    UFontManager::FontLibMap library;
    UFontEnumerator enumerator(library);
    if (!enumerator.EnumFont(folder.c_str()) || library.size() < 5)
        return false;
    UUIFontGroup groups;
    groups.InitFontDir(folder.c_str(), static_cast<ULocale::LANGUAGE>(13));

    for (const std::string& word : Words(bytes))
    {
        if (!AnswerFits([&](char* out) { config.GetFamilyName(word.c_str(), out); }) ||
            !AnswerFits([&](char* out) { config.GetAlias(word.c_str(), out); }) ||
            !AnswerFits([&](char* out) { enumerator.GetAlias(word.c_str(), out); }))
            return false;
        // Known title or not, the answers are whole attributes; the sanitizers
        // watch how they are made.
        groups.GetGroupAscFont(word.c_str());
        groups.GetGroupExtFont(word.c_str());
    }
    return true;
}
} // namespace font_fuzz
