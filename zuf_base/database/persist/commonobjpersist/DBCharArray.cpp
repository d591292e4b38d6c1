#include "DBCharArray.h"

#include "DBUtf8Convert.h"
#include "UCharsetCodec.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UUTF8Codec.h"

#include <cstring>
#include <string>

namespace
{
// What ConvertFromUTF8 puts before a text that has no form in the code
// page: the bytes after it are still UTF-8.
const char kUtf8Mark[] = "\xEF\xBB\xBF";

const UCharsetCodec& Utf8Codec()
{
    static const UUTF8Codec s_codec;
    return s_codec;
}
} // namespace

std::size_t CharArrayFitLength(const char* sz_text, std::size_t n_text_len, std::size_t n_room,
                               const UCharsetCodec& codec)
{
    std::size_t n_keep = 0;
    while (n_keep < n_text_len)
    {
        // A byte that starts no valid character counts as one, so that
        // broken text still moves on.
        const int n_char = codec.CharSize(sz_text + n_keep);
        const std::size_t n_step = n_char > 0 ? static_cast<std::size_t>(n_char) : 1;
        if (n_step > n_text_len - n_keep || n_keep + n_step > n_room)
            break;
        n_keep += n_step;
    }
    return n_keep;
}

bool StoreCharArray(void* p_member, std::int32_t n_capacity, const char* sz_text, bool b_convert)
{
    // Without its size the member cannot be filled safely: leave it as it is.
    ZUF_ASSERT_MSG(n_capacity > 0, "a DB_CHAR_ARRAY field needs the size of its member");
    if (n_capacity <= 0 || p_member == nullptr)
        return false;
    const char* sz_value = sz_text != nullptr ? sz_text : "";
    const UCharsetCodec* p_codec = &Utf8Codec();
    std::string str_converted;
    if (b_convert)
    {
        str_converted = ConvertFromUTF8(sz_value);
        sz_value = str_converted.c_str();
        if (str_converted.compare(0, sizeof(kUtf8Mark) - 1, kUtf8Mark) != 0)
            p_codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    }
    const std::size_t n_text_len = std::strlen(sz_value);
    const std::size_t n_room = static_cast<std::size_t>(n_capacity) - 1;
    ZUF_ASSERT_MSG(n_text_len <= n_room, "a stored text longer than its DB_CHAR_ARRAY member was cut");
    const std::size_t n_keep = CharArrayFitLength(sz_value, n_text_len, n_room, *p_codec);
    char* sz_member = static_cast<char*>(p_member);
    std::memcpy(sz_member, sz_value, n_keep);
    sz_member[n_keep] = '\0';
    return n_keep == n_text_len;
}
