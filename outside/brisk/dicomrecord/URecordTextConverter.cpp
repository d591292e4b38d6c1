#include "URecordTextConverter.h"

#include "UGlobalCharsetCodec.h"

bool URecordTextConverter::Convert(const char* from, const char* to, std::initializer_list<std::string*> texts)
{
    if (from == nullptr || to == nullptr || from[0] == '\0' || to[0] == '\0')
        return false;
    bool all = true;
    for (std::string* text : texts)
    {
        // The codec leaves its output alone when a conversion fails.
        if (!UGlobalCharsetCodec::Convert(from, to, *text, *text))
            all = false;
    }
    return all;
}
