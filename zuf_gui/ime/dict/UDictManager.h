#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <vector>

// A word list kept in memory as one indexed image, searched by typed keys.
class ZUF_GUI_EXPORT UDictManager
{
public:
    UDictManager() = default;
    UDictManager(const UDictManager&) = delete;
    UDictManager& operator=(const UDictManager&) = delete;
    virtual ~UDictManager();

    // The index record for the key; -1 when there is none.
    virtual int FindIndex(const char* sz_key) = 0;
    // Copies the line key that starts at the content offset into the
    // buffer; its length.
    virtual int ReadToken(int n_position, char* sz_buffer) = 0;
    // Appends the words of the line at the content offset; the offset of
    // the line's end.
    virtual int ReadWords(int n_offset, std::vector<std::string>& vec_words) = 0;
};
