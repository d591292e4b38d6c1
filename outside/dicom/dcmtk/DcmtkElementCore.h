/*
 * Turns typed reads into calls on one DCMTK element, with the value type fixed at construction
 * deciding which reads succeed. Numbers are read from the element at each call, while whole texts
 * are kept in the wrapper after the first read. Text held as raw bytes takes a separate path:
 * LoadBytesText reads and splits it once, and the count, string and text reads share the result.
 */
#pragma once

#include "DcmValueType.h"
#include "DcmtkArena.h"
#include "DcmtkValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <cstdint>
#include <string>
#include <vector>

// What every element wrapper answers, over one DCMTK element; `Base` is the
// public interface the wrapper implements (an element, a sequence, binary or
// pixel data).
template <class Base>
class DcmtkElementCore : public Base
{
public:
    DcmtkElementCore(DcmtkArena& arena, DcmElement* element, int valueType, bool textFromBytes)
        : m_Arena(arena), m_pElement(element), m_nValueType(valueType), m_bTextFromBytes(textFromBytes)
    {
    }

    uint32_t GetTag() const override
    {
        return DcmtkValues::TagOf(m_pElement->getGTag(), m_pElement->getETag());
    }
    int GetValueType() const override { return m_nValueType; }

    bool HasValue() const override
    {
        // A sequence is judged by its items, not by its length in bytes.
        if (m_nValueType == DcmFrmDataStruct::kValueSequence)
            return static_cast<DcmSequenceOfItems*>(m_pElement)->card() > 0;
        return m_pElement->getLength() > 0;
    }

    unsigned long GetValueCount() const override
    {
        switch (m_nValueType)
        {
        case DcmFrmDataStruct::kValueSequence:
            return static_cast<DcmSequenceOfItems*>(m_pElement)->card();
        // Bytes count as one value, however many there are.
        case DcmFrmDataStruct::kValueBinary:
            return HasValue() ? 1 : 0;
        case DcmFrmDataStruct::kValueText:
            if (m_bTextFromBytes)
            {
                // After a failed read the list is empty, so the count is 0.
                LoadBytesText();
                return static_cast<unsigned long>(m_Values.size());
            }
            // An empty text has no values, whatever multiplicity its type reports.
            return m_pElement->getLength() == 0 ? 0 : m_pElement->getVM();
        default:
            return m_pElement->getVM();
        }
    }

    // On false, `value` is left as the caller had it.
    bool GetStringValue(unsigned long index, std::string& value) const override
    {
        if (m_nValueType != DcmFrmDataStruct::kValueText)
            return false;
        if (m_bTextFromBytes)
        {
            LoadBytesText();
            if (index >= m_Values.size())
                return false;
            value = m_Values[index];
            return true;
        }
        // The value count scans the whole value: for the first value it is
        // asked only when the text is empty, as a value with any text at
        // its start has at least one. Other indexes are checked first (some
        // types give their one text for any index).
        if (m_pElement->getLength() == 0 || (index != 0 && index >= m_pElement->getVM()))
            return false;
        OFString text;
        if (m_pElement->getOFString(text, index, OFTrue).bad())
            return false;
        // An empty first value is still a value when others follow: "\B" has two, and index 0
        // succeeds with an empty string.
        if (index == 0 && text.empty() && m_pElement->getVM() == 0)
            return false;
        value.assign(text.c_str(), text.length());
        return true;
    }

    // The pointer belongs to the wrapper and stays good as long as it does, since a text once read
    // is not changed. No value gives null, but a value of blanks alone gives an empty string.
    const char* GetText() const override
    {
        if (m_nValueType != DcmFrmDataStruct::kValueText || m_pElement->getLength() == 0)
            return nullptr;
        if (m_bTextFromBytes)
        {
            LoadBytesText();
            return m_bTextRead ? m_strText.c_str() : nullptr;
        }
        if (!m_bTextRead)
        {
            OFString text;
            // A failure here is not remembered, so the next call tries again, unlike the read in
            // LoadBytesText.
            if (m_pElement->getOFStringArray(text, OFFalse).bad())
                return nullptr;
            m_strText.assign(text.c_str(), text.length());
            TrimTrailingPadding(m_strText);
            m_bTextRead = true;
        }
        return m_strText.c_str();
    }

    // The numeric reads want the exact value type and do not widen: GetUInt32 on a 16-bit element
    // returns false.
    bool GetUInt16(unsigned long index, uint16_t& value) const override
    {
        return Is(DcmFrmDataStruct::kValueUInt16) && m_pElement->getUint16(value, index).good();
    }
    bool GetInt16(unsigned long index, int16_t& value) const override
    {
        return Is(DcmFrmDataStruct::kValueInt16) && m_pElement->getSint16(value, index).good();
    }
    bool GetUInt32(unsigned long index, uint32_t& value) const override
    {
        // A tag value is handed out as one number with the group in the upper half: (0028,0009)
        // gives 0x00280009.
        if (m_nValueType == DcmFrmDataStruct::kValueTag)
        {
            DcmTagKey key;
            if (m_pElement->getTagVal(key, index).bad())
                return false;
            value = DcmtkValues::TagOf(key.getGroup(), key.getElement());
            return true;
        }
        return Is(DcmFrmDataStruct::kValueUInt32) && m_pElement->getUint32(value, index).good();
    }
    bool GetInt32(unsigned long index, int32_t& value) const override
    {
        return Is(DcmFrmDataStruct::kValueInt32) && m_pElement->getSint32(value, index).good();
    }
    bool GetUInt64(unsigned long index, uint64_t& value) const override
    {
        // DCMTK's 64-bit type may differ from uint64_t even at the same width, and a reference
        // cannot bind across the two, so the value goes through a local.
        Uint64 read = 0;
        if (!Is(DcmFrmDataStruct::kValueUInt64) || m_pElement->getUint64(read, index).bad())
            return false;
        value = read;
        return true;
    }
    bool GetInt64(unsigned long index, int64_t& value) const override
    {
        Sint64 read = 0;
        if (!Is(DcmFrmDataStruct::kValueInt64) || m_pElement->getSint64(read, index).bad())
            return false;
        value = read;
        return true;
    }
    bool GetFloat32(unsigned long index, float& value) const override
    {
        return Is(DcmFrmDataStruct::kValueFloat32) && m_pElement->getFloat32(value, index).good();
    }
    bool GetFloat64(unsigned long index, double& value) const override
    {
        return Is(DcmFrmDataStruct::kValueFloat64) && m_pElement->getFloat64(value, index).good();
    }

protected:
    bool Is(int valueType) const { return m_nValueType == valueType; }

    static void TrimTrailingPadding(std::string& text)
    {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
            text.pop_back();
    }

    // A text the file holds only as bytes: the whole text without trailing
    // padding, and its values split at "\" with surrounding blanks removed,
    // as the parser presents a long string (LO).
    void LoadBytesText() const
    {
        // Both outcomes are final: a good read is reused and a failed one is not repeated.
        if (m_bTextRead || m_bTextFailed)
            return;
        const Uint32 length = m_pElement->getLength();
        std::string bytes(length, '\0');
        if (length > 0 && m_pElement->getPartialValue(bytes.data(), 0, length, m_Arena.FileCache()).bad())
        {
            m_bTextFailed = true;
            return;
        }
        // The whole text keeps its backslashes and leading blanks; only the end is trimmed.
        m_strText = bytes;
        TrimTrailingPadding(m_strText);
        // An exception such as failed memory can leave a partly filled list with neither flag set;
        // the next call then starts from none.
        m_Values.clear();
        // Without this test an empty value would yield one empty string, as the loop stores a part
        // before it looks for the end.
        if (length > 0)
        {
            size_t start = 0;
            for (;;)
            {
                const size_t end = bytes.find('\\', start);
                std::string part = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
                TrimTrailingPadding(part);
                // A part of blanks alone is already empty after the trim, finds no first character
                // and is stored as an empty string, so later values keep their index.
                const size_t first = part.find_first_not_of(' ');
                m_Values.push_back(first == std::string::npos ? std::string() : part.substr(first));
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
        }
        // Set last, so that the flag vouches for both the text and the list.
        m_bTextRead = true;
    }

    DcmtkArena& m_Arena;
    DcmElement* m_pElement;
    int m_nValueType;
    bool m_bTextFromBytes;
    // Mutable because const reads fill them on first use: even const calls on one wrapper from
    // several threads need a lock around them.
    mutable bool m_bTextRead = false;
    mutable bool m_bTextFailed = false;
    mutable std::string m_strText;
    mutable std::vector<std::string> m_Values;
};
