#pragma once

#include "URCObject.h"
#include "ZufBaseExport.h"

#include <concepts>
#include <string>
#include <type_traits>

class UString;
class UStringArray;

// What UString::Format with a format held in a string passes on to the C
// formatting functions: strings as their text, plain values and pointers as
// they are. An object of any other class would be read there as raw bytes.
template <typename T>
concept UStringFormatArgument =
    std::same_as<std::decay_t<T>, UString> ||
    (std::is_scalar_v<std::decay_t<T>> && !std::is_member_pointer_v<std::decay_t<T>>);

// The framework's text: a handle to a reference-counted body of bytes in the
// process code page (GBK until the application platform sets its language,
// UTF-8 afterwards). Copies share the body until one of them writes (copy on
// write); only the operations that count characters or produce UTF-16 look
// at the encoding, through UGlobalCharsetCodec.
//
// Strings built empty (default, null pointer) share one static empty body
// that always holds a reference of its own and so is never written. A
// writable character reference (At, operator[]) makes the body unshareable
// for good: the reference may be written at any later time. CStr() stays
// valid until the string is changed or destroyed.
//
// Broken preconditions are reported through UException::Assert and the
// operation goes on; a position outside the text then raises
// std::out_of_range where the operation cannot give a sensible result.
class ZUF_BASE_EXPORT UString
{
public:
    UString();
    UString(const char* text);
    // Converts zero-terminated UTF-16 text to the process code page; text
    // that does not convert is reported and gives the empty text.
    UString(const char16_t* text);
    UString(const UString& other) : m_pData(other.m_pData)
    {
        if (m_pData->IsShareAble())
            Retain(m_pData);
        else
            m_pData = CopyOf(other.m_pData);
    }
    // Inline like the copy: a copy that goes out of scope then costs no call.
    virtual ~UString() { Release(m_pData); }

    UString& operator=(const UString& other)
    {
        Data* const body = other.m_pData;
        Data* const old = m_pData;
        // The same body (assignment to itself, or of a handle sharing it):
        // a reference taken and one given back, nothing to do. A body that
        // cannot be shared has one handle only.
        if (body == old)
            return *this;
        // The common case, one thread and an ordinary source body: one test
        // for all of it (the flags combined without short-circuit so that a
        // single branch decides), then a plain count up and one down. The
        // old body is the pinned empty one when the string was built empty.
        if (__libc_single_threaded & body->IsShareAble() & !body->m_bPinned)
        {
            body->AddReferenceAlone();
            m_pData = body;
            if (!old->m_bPinned)
                old->RemoveReferenceAlone();
            return *this;
        }
        return AssignBody(body);
    }
    UString& operator=(const char* text);

    // Reading.
    const char* CStr() const { return m_pData->m_str.c_str(); }
    int Length() const { return static_cast<int>(m_pData->m_str.size()); }
    bool IsEmpty() const { return m_pData->m_str.empty(); }
    int CharsCount() const;
    char At(int index) const;
    char& At(int index);
    // Index Length() gives the terminating zero (after the report), so the
    // first byte of a text that may be empty can be tested.
    char operator[](int index) const;
    char& operator[](int index);
    // A new UTF-16 copy, one unit per character and a zero unit; the caller
    // frees it with delete[].
    char16_t* Unicode() const;

    // Comparison as unsigned bytes, a proper prefix first. A null operand is
    // reported and compares as the empty text.
    int Compare(const UString& other) const;
    int Compare(const char* text) const;
    bool operator==(const UString& other) const { return Compare(other) == 0; }
    bool operator!=(const UString& other) const { return Compare(other) != 0; }
    bool operator<(const UString& other) const { return Compare(other) < 0; }
    bool operator<=(const UString& other) const { return Compare(other) <= 0; }
    bool operator>(const UString& other) const { return Compare(other) > 0; }
    bool operator>=(const UString& other) const { return Compare(other) >= 0; }
    bool operator==(const char* text) const { return Compare(text) == 0; }
    bool operator!=(const char* text) const { return Compare(text) != 0; }
    bool operator<(const char* text) const { return Compare(text) < 0; }
    bool operator<=(const char* text) const { return Compare(text) <= 0; }
    bool operator>(const char* text) const { return Compare(text) > 0; }
    bool operator>=(const char* text) const { return Compare(text) >= 0; }

    // True when the string and set have a byte value in common (not a
    // substring test).
    bool Contain(const UString& set) const;
    bool Contain(const char* set) const;
    bool StartWith(const UString& text) const;
    bool StartWith(const char* text) const;
    bool StartWith(char ch) const;
    bool EndWith(const UString& text) const;
    bool EndWith(const char* text) const;
    bool EndWith(char ch) const;

    // Searching; results are byte positions or -1.
    int Find(const UString& what, int pos = 0) const;
    int Find(const char* what, int pos = 0) const;
    int Find(char ch, int pos = 0) const;
    // A negative pos searches the whole text.
    int RFind(const UString& what, int pos = -1) const;
    int RFind(const char* what, int pos = -1) const;
    int RFind(char ch, int pos = -1) const;

    // Modification; each returns the string itself.
    UString& Append(const UString& text);
    UString& Append(const char* text);
    UString& operator+=(const UString& text) { return Append(text); }
    UString& operator+=(const char* text) { return Append(text); }
    UString operator+(const UString& text) const;
    UString operator+(const char* text) const;
    UString& Insert(const UString& text, int pos);
    UString& Insert(const char* text, int pos);
    // A negative count or one above the length removes up to the end.
    UString& Remove(int pos, int count);
    UString& Replace(const UString& from, const UString& to);
    UString& Replace(const char* from, const char* to);
    UString& Clear();
    UString& ToLower();
    UString& ToUpper();
    // Removes leading and trailing " \r\t\n".
    UString& Trim();

    // Derived values. A negative count takes everything from pos on.
    UString SubString(int pos, int count = -1) const;
    // Appends the non-empty pieces between separators to out; a text without
    // the separator adds nothing.
    void Split(const UString& separator, UStringArray& out) const;
    void Split(const char* separator, UStringArray& out) const;
    bool IsInt() const;
    // The decimal value of the trimmed text. Throws std::invalid_argument
    // when it holds no number and std::out_of_range beyond 32 bits.
    int ToInt() const;

    static bool IsAlpha(char ch);
    static bool IsDigit(char ch);

    // printf-style formatting into a string of exactly the needed length; a
    // null format, a formatting error or an empty result give the empty
    // string. Throws std::length_error for results of 2^31-1 bytes or more.
    static UString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The same with the format held in a string. A UString argument gives
    // its text (for %s); an argument of any other class does not compile.
    // The result always has a body of its own, and an empty format gives the
    // empty string.
    template <typename S, typename... Args>
        requires std::same_as<std::remove_cvref_t<S>, UString> && (UStringFormatArgument<Args> && ...)
    static UString Format(const S& format, const Args&... args)
    {
        if (format.IsEmpty())
            return UString();
        return FormatOwnBody(format.CStr(), FormatArgument(args)...);
    }

private:
    class Data : public URCObject
    {
    public:
        Data() = default;
        explicit Data(std::string text) : m_str(std::move(text)) {}
        ~Data() override;

        // The static empty body: always shared, never freed, and not counted
        // by its handles (see SharedEmpty). Placed first, next to the count
        // and the base's flag that the assignment tests with it.
        bool m_bPinned = false;
        std::string m_str;
    };

    static void Retain(Data* body)
    {
        if (!body->m_bPinned)
            body->AddReference();
    }
    static void Release(Data* body)
    {
        if (!body->m_bPinned)
            body->RemoveReference();
    }

    // Assignment of another body where the inline path does not apply
    // (more threads, the pinned empty body or one that cannot be shared as
    // the source).
    UString& AssignBody(Data* body);

    // Takes the first reference of a new body.
    explicit UString(Data* body);

    static Data* SharedEmpty();
    static Data* CopyOf(const Data* body);
    static UString FormatOwnBody(const char* format, ...);
    static const char* FormatArgument(const UString& text) { return text.CStr(); }
    template <typename T>
    static const T& FormatArgument(const T& value)
    {
        return value;
    }

    // Gives this handle a body of its own before a write.
    void Realloc();
    void CheckIndex(int index) const;
    // UTF-16 to the process code page, a new array (null on failure).
    char* Convert(const char16_t* text) const;
    // The process code page to UTF-16, a new array.
    char16_t* Convert(const char* text) const;

    Data* m_pData;
};
