#pragma once

// Replays the inputs of a fuzz target in the normal test run: its seed
// corpus and the inputs it was once found failing on (kept in tests/data/),
// each through the same code the fuzz program runs.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fuzz_replay
{
// The seed corpus of a target of this module's fuzz/ folder.
inline std::string CorpusFolder(const std::string& target)
{
    return std::string(TEST_DATA_DIR) + "/../../fuzz/corpus/" + target;
}

// The regression inputs of one area of tests/data/.
inline std::string DataFolder(const std::string& area)
{
    return std::string(TEST_DATA_DIR) + "/" + area;
}

// Every file of the folders, in a stable order.
inline std::vector<std::string> InputsIn(const std::vector<std::string>& folders)
{
    std::vector<std::string> files;
    for (const std::string& folder : folders)
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline const uint8_t* Data(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}
// A copy of bytes with `edits` random one-character edits, each replacing or
// inserting a character of the alphabet: variations that stay close to a
// well-formed seed reach deeper than random bytes would.
inline std::string Mutated(const std::string& bytes, std::mt19937& random, const std::string& alphabet, int edits)
{
    std::string mutated = bytes;
    for (int k = 0; k < edits; ++k)
    {
        const size_t at = random() % (mutated.size() + 1);
        if (random() % 2 == 0 && at < mutated.size())
            mutated[at] = alphabet[random() % alphabet.size()];
        else
            mutated.insert(at, 1, alphabet[random() % alphabet.size()]);
    }
    return mutated;
}
} // namespace fuzz_replay
