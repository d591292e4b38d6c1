#include "DBUtf8Convert.h"

#include "UGlobalCharsetCodec.h"

namespace
{
const char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr std::size_t kUtf8MarkLen = 3;
} // namespace

std::string ConvertToUTF8(const std::string& text)
{
    if (text.compare(0, kUtf8MarkLen, kUtf8Mark) == 0)
        return text.substr(kUtf8MarkLen);
    // The string forms of the codec grow their result as far as the text
    // needs, so no character is ever cut whatever the two encodings' widths.
    std::string out;
    if (!UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", out, text))
        return text;
    return out;
}

std::string ConvertFromUTF8(const std::string& text)
{
    std::string out;
    if (!UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", out, text))
        return std::string(kUtf8Mark) + text;
    return out;
}
