#pragma once

#include "ULocale.h"
#include "ZufBaseExport.h"

#include <string>

class UCharsetCodec;

// The process code page: the process-wide holder of the current codec (GBK
// when the process starts, UTF-8 once the application platform has set its
// language), and the converter of whole texts between named encodings
// through the C library's iconv.
//
// Every language gets the UTF-8 codec.
//
// Encoding names are those iconv knows, with two additions that the
// framework's codecs need and the C library lacks: "JIS0208" (JIS X 0208 in
// its EUC form, the form of the JIS codec) and the private-use rows
// 0xFE50..0xFEA0 of code page 936 under "GBK" / "CP936".
class ZUF_BASE_EXPORT UGlobalCharsetCodec
{
public:
    // The process-wide object; the first call creates it with the GBK codec.
    static UGlobalCharsetCodec* Instance();

    // Replaces the current codec with the UTF-8 codec, whatever the language.
    // Runs during start-up, before other threads convert text: the codec
    // other threads may be using is deleted.
    void SetLanguage(ULocale::LANGUAGE language);
    // For language codes held as plain numbers (settings, registry values).
    void SetLanguage(int language) { SetLanguage(static_cast<ULocale::LANGUAGE>(language)); }

    // For test programs, which run many cases in one process: puts back the
    // GBK codec the process starts with. Like SetLanguage, it deletes the
    // codec that other threads may be using.
    void ResetForTesting();

    const UCharsetCodec* CharsetCodec() const;
    // A new UTF-8 codec for every language; the caller owns it.
    static UCharsetCodec* CharsetCodec(ULocale::LANGUAGE language);
    static UCharsetCodec* CharsetCodec(int language) { return CharsetCodec(static_cast<ULocale::LANGUAGE>(language)); }
    // A new codec for exactly "UTF-8", "GBK", "JIS0208", "GB18030" or
    // "GB2312" (case matters); null, after a report, for any other name. The
    // caller owns the codec.
    static UCharsetCodec* CreatCharsetCodec(const std::string& name);

    // Forwarders to the current codec.
    const char* CurrentCode() const;
    int CharSize(const char* p) const;
    int CharsCount(const char* text) const;
    int CharsCount(const char* text, int len) const;
    const char* GetWord(const char* p) const;
    const char* NextChar(const char* p) const;
    const char* NextWord(const char* p) const;
    bool IsWordDelim(const char* p) const;
    bool IsLeftPunct(const char* p) const;
    bool IsRightPunct(const char* p) const;
    char16_t ToUnicode(unsigned int code) const;
    unsigned int Widen(const char* p) const;

    // Converts inLen bytes of in into out, which is first filled with outSize
    // zero bytes. True only when the whole input was converted within
    // outSize bytes; a partial conversion is false.
    static bool Convert(const char* from, const char* to, char* out, int outSize, const char* in, int inLen);
    // Converts a zero-terminated text (for the source "UTF-16LE": a text of
    // 16-bit units ending with a zero unit). out receives the result up to its
    // first zero byte, so these forms serve byte-oriented targets; UTF-16
    // results are taken with the buffer form. The same name on both sides
    // copies the input; an empty input leaves out unchanged; the result may
    // be up to eleven times the input. in and out may be the same string.
    static bool Convert(const char* from, const char* to, std::string& out, const char* in);
    static bool Convert(const char* from, const char* to, std::string& out, const std::string& in);

    // Convert with the current codec's encoding as the source.
    bool ConvertCurrentTo(const char* to, char* out, int outSize, const char* in, int inLen) const;
    bool ConvertCurrentTo(const char* to, std::string& out, const char* in) const;
    bool ConvertCurrentTo(const char* to, std::string& out, const std::string& in) const;
    // Convert with the current codec's encoding as the target.
    bool ConvertToCurrent(const char* from, char* out, int outSize, const char* in, int inLen) const;
    bool ConvertToCurrent(const char* from, std::string& out, const char* in) const;
    bool ConvertToCurrent(const char* from, std::string& out, const std::string& in) const;

    UGlobalCharsetCodec(const UGlobalCharsetCodec&) = delete;
    UGlobalCharsetCodec& operator=(const UGlobalCharsetCodec&) = delete;

private:
    UGlobalCharsetCodec();
    ~UGlobalCharsetCodec();

    static UGlobalCharsetCodec* m_pInstance;
    UCharsetCodec* m_pCodec;
};
