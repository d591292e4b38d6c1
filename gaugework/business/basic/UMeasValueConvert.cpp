/*
 * Turns measured values into bytes and back. Encode writes the contents without the kind, so a
 * caller must keep the kind code and the byte count with the bytes and pass both to ToValue. An
 * obstetric value holds another value, whose kind and length are written in front of it, and the
 * encoder and decoder call themselves again for that part. Numbers are copied as they lie in
 * memory, so the bytes follow the byte order of the machine. Decoding checks the length against
 * the kind and gives null where they do not fit.
 */
#include "UMeasValueConvert.h"

#include "UCheckListValue.h"
#include "UException.h"
#include "UMeasValue.h"
#include "UOBDataValue.h"

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Fixed part of the obstetric form after the inner value: 14 fields.
constexpr int kObFieldsLength = 14 * 4;

// Appends fields without padding or separators, so the order and size of the calls are the format,
// and the decoder must read them in the same way.
class Writer
{
public:
    void Int(int32_t v) { Raw(&v, 4); }
    void UInt(uint32_t v) { Raw(&v, 4); }
    void Float(float v) { Raw(&v, 4); }
    void Short(int16_t v) { Raw(&v, 2); }
    void Raw(const void* p, size_t n) { m_Bytes.append(static_cast<const char*>(p), n); }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// Walks over bytes it does not own, so they must outlive it. A read that asks for more than is
// left answers false and leaves both the output and the position alone.
class Reader
{
public:
    Reader(const char* p, int n) : m_p(p), m_nLeft(n) {}
    bool Int(int32_t& v) { return Raw(&v, 4); }
    bool Float(float& v) { return Raw(&v, 4); }
    bool Raw(void* out, int n)
    {
        if (n < 0 || n > m_nLeft)
            return false;
        std::memcpy(out, m_p, static_cast<size_t>(n));
        m_p += n;
        m_nLeft -= n;
        return true;
    }
    const char* Here() const { return m_p; }
    int Left() const { return m_nLeft; }
    // Moves on without a check, unlike Raw: the caller must have compared n with Left first.
    void Skip(int n)
    {
        m_p += n;
        m_nLeft -= n;
    }

private:
    const char* m_p;
    int m_nLeft;
};

void Encode(const UMeasValue& value, Writer& w);

// The order is inner kind, inner length, inner bytes, then 14 fields of 4 bytes. With a float
// inside, that makes 4 + 4 + 4 + 56 = 68 bytes.
void EncodeOb(const UOBDataValue& ob, Writer& w)
{
    const UMeasValue* inner = ob.GetInnerValue();
    if (inner == nullptr)
    {
        // Kind -1 with length 0 marks a missing inner value; 0 could not serve as the mark, being
        // the code of a float.
        w.Int(-1);
        w.Int(0);
    }
    else
    {
        // The inner value gets its own writer because its length has to be written before its
        // bytes.
        Writer innerBytes;
        Encode(*inner, innerBytes);
        w.Int(inner->GetType());
        w.Int(static_cast<int32_t>(innerBytes.Bytes().size()));
        w.Raw(innerBytes.Bytes().data(), innerBytes.Bytes().size());
    }
    w.Int(ob.GetGaData().nDays);
    w.Int(ob.GetGaData().nState);
    w.Int(ob.GetEddData().date.GetJulian());
    w.Int(ob.GetEddData().bAbsent ? 1 : 0);
    for (const UOBSdData* sd : {&ob.GetSdData(), &ob.GetEfwSdData()})
    {
        w.Float(sd->fValue);
        w.Int(sd->nType);
        w.Int(sd->nState);
    }
    w.Float(ob.GetPercentData().fValue);
    w.Int(ob.GetPercentData().nType);
    w.Int(ob.GetPercentData().nFlag);
    w.Int(ob.GetPercentData().nExtra);
}

void Encode(const UMeasValue& value, Writer& w)
{
    switch (value.GetType())
    {
    case MEAS_VALUE_FLOAT:
    {
        float f = 0;
        value.GetFloatValue(f);
        w.Float(f);
        break;
    }
    case MEAS_VALUE_INT:
    {
        int n = 0;
        value.GetIntValue(n);
        w.Int(n);
        break;
    }
    case MEAS_VALUE_UNSIGNED_INT:
    {
        uint32_t u = 0;
        value.GetUnSignedIntValue(u);
        w.UInt(u);
        break;
    }
    case MEAS_VALUE_CHECKLIST:
    {
        uint32_t u = 0;
        value.GetChecklistValue(u);
        w.UInt(u);
        break;
    }
    case MEAS_VALUE_DATE:
    {
        UDate d;
        value.GetDateValue(d);
        w.Int(d.GetJulian());
        break;
    }
    case MEAS_VALUE_POINT:
    {
        int16_t x = 0, y = 0;
        value.GetPointValue(x, y);
        w.Short(x);
        w.Short(y);
        break;
    }
    case MEAS_VALUE_HR:
    {
        int rate = 0;
        int16_t cycle = 0;
        value.GetHRValue(rate, cycle);
        w.Int(rate);
        w.Short(cycle);
        break;
    }
    case MEAS_VALUE_FLOAT_ARRAY:
    {
        // GetType has settled the class, so the cast needs no check. No element count is written;
        // the decoder works it out from the byte length.
        const auto& v = static_cast<const UFloatArrMeasValue&>(value).GetValues();
        w.Raw(v.data(), v.size() * sizeof(float));
        break;
    }
    case MEAS_VALUE_INT_ARRAY:
    {
        const auto& v = static_cast<const UIntArrMeasValue&>(value).GetValues();
        w.Raw(v.data(), v.size() * sizeof(int32_t));
        break;
    }
    case MEAS_VALUE_STR:
    {
        const std::string& text = static_cast<const UStrMeasValue&>(value).GetText();
        // The closing zero belongs to the form, so an empty text takes 1 byte and not 0.
        w.Raw(text.c_str(), text.size() + 1);
        break;
    }
    case MEAS_VALUE_MULTI_STR:
    {
        const std::string text = static_cast<const UMultiStrMeasValue&>(value).GetJoinedText();
        w.Raw(text.c_str(), text.size() + 1);
        break;
    }
    case MEAS_VALUE_OB:
        EncodeOb(static_cast<const UOBDataValue&>(value), w);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

// The text of a text form: up to its first zero, never past length.
std::string TextOf(const char* bytes, int length)
{
    const void* zero = std::memchr(bytes, '\0', static_cast<size_t>(length));
    // For the bytes a, b, zero, c the text is "ab"; without a zero the whole length is the text.
    const size_t n = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes)
                                     : static_cast<size_t>(length);
    return std::string(bytes, n);
}

// Reverses the joining of texts and gives at least one line. A line feed at the end gives an empty
// last text: start then equals the size, which substr accepts.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

UMeasValue* Decode(const char* bytes, int length, int kind);

UMeasValue* DecodeOb(const char* bytes, int length)
{
    Reader r(bytes, length);
    int32_t innerKind = 0, innerLength = 0;
    // Checking innerLength against what is left keeps the inner decoder and the later Skip within
    // the bytes.
    if (!r.Int(innerKind) || !r.Int(innerLength) || innerLength < 0 || innerLength > r.Left())
        return nullptr;
    std::unique_ptr<UMeasValue> inner;
    if (innerKind != -1)
    {
        // An obstetric value never nests another one.
        if (innerKind == MEAS_VALUE_OB)
            return nullptr;
        // The inner kind applies its own length rule: a float with an innerLength of 8 fails here,
        // and the whole value with it.
        inner.reset(Decode(r.Here(), innerLength, innerKind));
        if (inner == nullptr)
            return nullptr;
    }
    else if (innerLength != 0)
        return nullptr;
    r.Skip(innerLength);
    // The rest must match exactly, neither shorter nor longer. After this test the 14 reads below
    // cannot fail, so their answers are not looked at.
    if (r.Left() != kObFieldsLength)
        return nullptr;
    UOBGaData ga;
    UOBEddData edd;
    UOBSdData sd, efwSd;
    UOBPercentData percent;
    int32_t julian = 0, absent = 0;
    r.Int(ga.nDays);
    r.Int(ga.nState);
    r.Int(julian);
    r.Int(absent);
    edd.date = UDate(julian);
    edd.bAbsent = absent != 0;
    for (UOBSdData* s : {&sd, &efwSd})
    {
        r.Float(s->fValue);
        r.Int(s->nType);
        r.Int(s->nState);
    }
    r.Float(percent.fValue);
    r.Int(percent.nType);
    r.Int(percent.nFlag);
    r.Int(percent.nExtra);
    auto* ob = new UOBDataValue;
    // The inner value still belongs to the unique_ptr and is deleted on return; the call does not
    // pass ownership.
    ob->SetValue(inner.get(), ga, edd, sd, efwSd, percent);
    return ob;
}

UMeasValue* Decode(const char* bytes, int length, int kind)
{
    int32_t n = 0;
    float f = 0;
    switch (kind)
    {
    case MEAS_VALUE_FLOAT:
        if (length != 4)
            return nullptr;
        std::memcpy(&f, bytes, 4);
        return new UFloatMeasValue(f);
    case MEAS_VALUE_INT:
    case MEAS_VALUE_UNSIGNED_INT:
    case MEAS_VALUE_CHECKLIST:
    case MEAS_VALUE_DATE:
        if (length != 4)
            return nullptr;
        // Copied with memcpy because bytes need not be aligned for a 32-bit number.
        std::memcpy(&n, bytes, 4);
        if (kind == MEAS_VALUE_INT)
            return new UIntMeasValue(n);
        if (kind == MEAS_VALUE_DATE)
            return new UDateMeasValue(UDate(n));
        if (kind == MEAS_VALUE_CHECKLIST)
            return new UCheckListValue(static_cast<uint32_t>(n));
        return new UUnSignedIntMeasValue(static_cast<uint32_t>(n));
    case MEAS_VALUE_POINT:
    {
        if (length != 4)
            return nullptr;
        int16_t x = 0, y = 0;
        std::memcpy(&x, bytes, 2);
        std::memcpy(&y, bytes + 2, 2);
        return new UPointMeasValue(x, y);
    }
    case MEAS_VALUE_HR:
    {
        // The rate takes 4 bytes and the cycle count 2, with no padding after them.
        if (length != 6)
            return nullptr;
        int16_t cycle = 0;
        std::memcpy(&n, bytes, 4);
        std::memcpy(&cycle, bytes + 4, 2);
        return new UHRValueMeasValue(n, cycle);
    }
    case MEAS_VALUE_FLOAT_ARRAY:
    {
        // 12 bytes give 3 elements, 0 bytes give an empty array, and 10 bytes are refused.
        if (length % 4 != 0)
            return nullptr;
        std::vector<float> v(static_cast<size_t>(length / 4));
        if (!v.empty())
            std::memcpy(v.data(), bytes, static_cast<size_t>(length));
        return new UFloatArrMeasValue(v.data(), static_cast<int>(v.size()));
    }
    case MEAS_VALUE_INT_ARRAY:
    {
        if (length % 4 != 0)
            return nullptr;
        std::vector<int32_t> v(static_cast<size_t>(length / 4));
        if (!v.empty())
            std::memcpy(v.data(), bytes, static_cast<size_t>(length));
        return new UIntArrMeasValue(v.data(), static_cast<int>(v.size()));
    }
    case MEAS_VALUE_STR:
        if (length < 1)
            return nullptr;
        return new UStrMeasValue(TextOf(bytes, length));
    case MEAS_VALUE_MULTI_STR:
    {
        if (length < 1)
            return nullptr;
        const std::string text = TextOf(bytes, length);
        // SplitLines would turn an empty text into a list of one empty text, so without this case
        // an empty list would not come back empty.
        return new UMultiStrMeasValue(text.empty() ? std::vector<std::string>() : SplitLines(text));
    }
    case MEAS_VALUE_OB:
        return DecodeOb(bytes, length);
    default:
        return nullptr;
    }
}
} // namespace

// Encodes the whole value just to count its bytes, so it costs about as much as ToString. A float
// gives 4, the text "abc" gives 4 with its zero, and an empty array gives 0.
int UMeasValueConvert::GetEncodedLength(const UMeasValue* value)
{
    if (value == nullptr)
        return 0;
    Writer w;
    Encode(*value, w);
    return static_cast<int>(w.Bytes().size());
}

bool UMeasValueConvert::ToString(const UMeasValue* value, char* buffer, int size, int& length)
{
    length = 0;
    // An empty array encodes to no bytes: the writer's buffer for it has
    // none, and may have no address either.
    ZUF_ASSERT(value != nullptr && size >= 0 && (buffer != nullptr || size == 0));
    if (value == nullptr || size < 0 || (buffer == nullptr && size > 0))
        return false;
    Writer w;
    Encode(*value, w);
    const int n_data_len = static_cast<int>(w.Bytes().size());
    const int n_buf_len = size;
    if (n_data_len <= n_buf_len)
    {
        // buffer may be null when size is 0, and memcpy must not get a null pointer even for zero
        // bytes.
        if (n_data_len > 0)
            std::memcpy(buffer, w.Bytes().data(), static_cast<size_t>(n_data_len));
        length = n_data_len;
        return true;
    }
    ZUF_ASSERT(n_data_len <= n_buf_len);
    const int kind = value->GetType();
    // A text is cut to fit but the answer is still false: "hello" needs 6 bytes, so a buffer of 4
    // gets "hel" and a zero, and length is 4. For other kinds the buffer is left untouched and
    // length stays 0.
    if ((kind == MEAS_VALUE_STR || kind == MEAS_VALUE_MULTI_STR) && n_buf_len > 0)
    {
        std::memcpy(buffer, w.Bytes().data(), static_cast<size_t>(n_buf_len - 1));
        buffer[n_buf_len - 1] = '\0';
        length = n_buf_len;
    }
    return false;
}

// The old pointer in value is overwritten without a delete, so it must not be the last one to a
// live object. On success the caller owns the new value.
bool UMeasValueConvert::ToValue(UMeasValue*& value, const char* bytes, int length, int kind)
{
    value = nullptr;
    if (length < 0 || (bytes == nullptr && length > 0))
        return false;
    // Null bytes with a length of 0 are accepted, since an empty array has no bytes. Decode then
    // gets the address of kNothing, which it does not read at that length.
    static const char kNothing = 0;
    value = Decode(bytes != nullptr ? bytes : &kNothing, length, kind);
    return value != nullptr;
}
