// Typed search input: a LIKE pattern and a stored text matched with the
// GBK-aware matcher, and the typed pinyin cut into codes and compared. The
// input up to the first zero byte is the pattern, the rest the text. Both
// lie in blocks of exactly their size, so a read past a terminator shows.
#include "UDBUserDefineFunc.h"
#include "ULogOutput.h"
#include "UNaturalPYCompare.h"
#include "UPYNameCompare.h"
#include "UShengMuCompare.h"
#include "USysLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<unsigned char[]> Exact(const std::string& text)
{
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[text.size() + 1]);
    std::copy(text.begin(), text.end(), bytes.get());
    bytes[text.size()] = 0;
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No syllable table is configured here: its missing location is reported
    // once, and the report goes nowhere.
    static const bool s_silent = [] {
        USysLog::Instance()->SetOutput(new ULogOutput);
        return true;
    }();
    (void)s_silent;
    if (size > 64) // the matcher backtracks at every '%', as SQLite's does
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string pattern = cut == std::string::npos ? input : input.substr(0, cut);
    std::string text = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    text = text.substr(0, text.find('\0'));

    const auto p = Exact(pattern);
    const auto t = Exact(text);
    UDBUserDefineFunc::DBIsLike(p.get(), t.get(), true);
    UDBUserDefineFunc::DBIsLike(p.get(), t.get(), false);

    std::vector<std::string> codes;
    UShengMuCompare::CutCode(reinterpret_cast<const char*>(p.get()), codes);
    UShengMuCompare natural(new UNaturalPYCompare);
    UShengMuCompare name(new UPYNameCompare);
    natural.CompareStrs(pattern.c_str(), text.c_str());
    name.CompareStrs(text.c_str(), pattern.c_str());
    name.IsEqual(pattern.c_str(), text.c_str());
    return 0;
}
