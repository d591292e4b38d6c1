#pragma once

// One fuzz input for the stored texts and bytes of measured values. The
// first byte picks the reader, the rest is what a store or a measurement
// file held:
//   0 mod 3: a qualifier text. When it reads, its rebuilt text reads back
//            to the same categories and is the text it now answers.
//   1 mod 3: an array text. The values read never outnumber the ","
//            separated tokens after the ":", and a read list written again
//            reads back to the same length.
//   2 mod 3: value bytes; the second byte is the value kind. A value made
//            from them encodes to bytes that make the same value again.
// Shared by the fuzz program and the test that replays its inputs.

#include "UMeasBasicUtils.h"
#include "UMeasQualifier.h"
#include "UMeasValue.h"
#include "UMeasValueConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace meas_text_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "stored text property broken: %s\n", what);
    std::abort();
}

inline void CheckQualifier(const std::string& text)
{
    UMeasQualifier q(text);
    if (!q.ParseQualifierString())
    {
        Require(q.GetCategoryMap().empty(), "an unreadable qualifier keeps categories");
        return;
    }
    const std::string rebuilt = q.GetQualifier();
    UMeasQualifier again(rebuilt);
    Require(again.ParseQualifierString(), "a rebuilt qualifier text does not read");
    Require(again == q, "a rebuilt qualifier text reads back to other categories");
    Require(again.GetQualifier() == rebuilt, "a rebuilt qualifier text changes again");
}

inline void CheckArray(const std::string& text)
{
    std::vector<float> values;
    const bool ok = UMeasBasicUtils::GetFloatArrFromStr(text, values);
    Require(ok || values.empty(), "a refused array text gives values");
    const size_t colon = text.find(':');
    const size_t tokens =
        colon == std::string::npos ? 0 : static_cast<size_t>(std::count(text.begin() + colon, text.end(), ',')) + 1;
    Require(values.size() <= tokens, "more values than the text holds");
    if (!ok)
        return;
    std::string written;
    UMeasBasicUtils::ConvertFloatArrToString(values, written);
    std::vector<float> back;
    Require(UMeasBasicUtils::GetFloatArrFromStr(written, back), "a written array text does not read");
    Require(back.size() == values.size(), "a written array text reads back to another length");
}

inline void CheckValue(int kind, const char* bytes, int length)
{
    UMeasValue* made = nullptr;
    const bool ok = UMeasValueConvert::ToValue(made, bytes, length, kind);
    std::unique_ptr<UMeasValue> value(made);
    Require(ok == (value != nullptr), "ToValue's answer and its value disagree");
    if (!ok)
        return;
    const int needed = UMeasValueConvert::GetEncodedLength(value.get());
    // Sized as the frame writer sizes it: an empty array gets no bytes.
    std::vector<char> buffer(static_cast<size_t>(needed));
    int written = 0;
    Require(UMeasValueConvert::ToString(value.get(), buffer.data(), static_cast<int>(buffer.size()), written),
            "a value does not fit its own encoding length");
    UMeasValue* again = nullptr;
    Require(UMeasValueConvert::ToValue(again, buffer.data(), written, kind), "an encoded value does not decode");
    std::unique_ptr<UMeasValue> owned(again);
    // NaN never equals itself: compare the encodings instead of the values.
    std::vector<char> second(buffer.size());
    int secondLength = 0;
    Require(UMeasValueConvert::ToString(owned.get(), second.data(), static_cast<int>(second.size()), secondLength),
            "a decoded value does not encode");
    Require(secondLength == written && std::equal(second.begin(), second.begin() + written, buffer.begin()),
            "a value changes through its encoding");
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::size_t restSize = size - 1;
    switch (data[0] % 3)
    {
    case 0:
        CheckQualifier(std::string(rest, restSize));
        break;
    case 1:
        CheckArray(std::string(rest, restSize));
        break;
    default:
        if (restSize >= 1)
            CheckValue(static_cast<unsigned char>(rest[0]) % 17, rest + 1, static_cast<int>(restSize - 1));
        break;
    }
}
} // namespace meas_text_fuzz
