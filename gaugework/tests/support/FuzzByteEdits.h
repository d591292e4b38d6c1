#pragma once

// The byte edits the fuzz replay tests make to a corpus input: each edit
// picks a place, then a character, then inserts it there, removes the byte
// there or puts it in place of that byte. The order of the draws is fixed,
// so a failing round replays from the test's seed.

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace fuzz_edits
{
// Up to n_edits edits (an emptied input takes no more), each at a place
// from n_keep bytes in (the first n_keep bytes are never edited, though an
// insertion may land at the end); next_char gives each edit's character.
template <class NextChar>
void EditBytes(std::string& bytes, std::mt19937& random, int n_edits, std::size_t n_keep, NextChar next_char)
{
    for (int e = 0; e < n_edits && !bytes.empty(); ++e)
    {
        const std::size_t at = n_keep + random() % bytes.size();
        const char c = next_char();
        switch (random() % 3)
        {
        case 0:
            bytes.insert(std::min(at, bytes.size()), 1, c);
            break;
        case 1:
            if (at < bytes.size())
                bytes.erase(at, 1);
            break;
        default:
            if (at < bytes.size())
                bytes[at] = c;
            break;
        }
    }
}

// The same, each character drawn from the alphabet.
inline void EditBytes(std::string& bytes, std::mt19937& random, int n_edits, std::size_t n_keep,
                      const std::string& alphabet)
{
    EditBytes(bytes, random, n_edits, n_keep, [&] { return alphabet[random() % alphabet.size()]; });
}
} // namespace fuzz_edits
