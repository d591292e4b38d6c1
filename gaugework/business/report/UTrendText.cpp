/*
 * Fetches caption translations and builds the blank-separated point and label text of the report
 * curves.
 */
#include "UTrendText.h"

#include "NLSTranslate.h"

std::string UTrendText::Translate(const char* sz_key)
{
    // The translation only reads its key.
    return NLSTranslate(const_cast<char*>(sz_key));
}

std::string UTrendText::JoinEntries(const std::vector<std::string>& vec_entries)
{
    std::string str_text;
    for (const std::string& str_entry : vec_entries)
        str_text += str_entry + " ";
    // An empty list leaves no blank to remove, and pop_back on an empty string is undefined.
    if (!str_text.empty())
        str_text.pop_back();
    return str_text;
}

std::string UTrendText::PointEntry(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
