#pragma once

// One fuzz input for the single-line edit and the address editor. The first
// byte picks the control and its settings (fill character, byte limit);
// every following step starts with an operation byte: a key press (code,
// modifiers, count), composed text or a new caption (a length byte and the
// bytes, valid GBK or not), a mouse press, move, release or double click at
// an x, a caret or a selection. Whatever the bytes hold, nothing faults,
// the caret stays within the characters, the text within its byte limit,
// and a text cut at the limit is cut between characters.
// Shared by the fuzz program and the test that replays its inputs.

#include "UCharsetCodec.h"
#include "UEditText.h"
#include "UEditTextField.h"
#include "UGlobalCharsetCodec.h"
#include "UIPEditor.h"
#include "UMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace edittext_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "edit text property broken: %s\n", what);
    std::abort();
}

// Byte offsets where the process codec's characters of text start, and
// its length.
inline std::vector<size_t> Boundaries(const std::string& text)
{
    const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    std::vector<size_t> out{0};
    size_t at = 0;
    while (at < text.size())
    {
        int step = codec != nullptr ? codec->CharSize(text.c_str() + at) : 1;
        if (step < 1)
            step = 1;
        at += static_cast<size_t>(step);
        if (at > text.size())
            at = text.size();
        out.push_back(at);
    }
    return out;
}

inline bool IsBoundary(const std::vector<size_t>& bounds, size_t at)
{
    for (size_t b : bounds)
    {
        if (b == at)
            return true;
    }
    return false;
}

class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_Size(size) {}
    bool More() const { return m_At < m_Size; }
    std::uint8_t Byte() { return m_At < m_Size ? m_pData[m_At++] : 0; }
    std::string Bytes()
    {
        const std::size_t n = Byte();
        std::string out;
        for (std::size_t i = 0; i < n && m_At < m_Size; ++i)
        {
            const char c = static_cast<char>(m_pData[m_At++]);
            if (c != '\0')
                out += c;
        }
        return out;
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_Size;
    std::size_t m_At = 0;
};

inline UMessage Message(int id, short wParam, long long lParam)
{
    UMessage msg{};
    msg.Message = id;
    msg.WParam = wParam;
    msg.LParam = lParam;
    return msg;
}

inline void CheckEdit(UEditText& edit, const std::string& lastCaption)
{
    const std::string text = edit.GetCaption();
    const int count = edit.GetCharNum();
    Require(edit.GetCaretPosi() >= 0 && edit.GetCaretPosi() <= count, "caret within the characters");
    Require(edit.SubStringStartingNum() >= 0 && edit.SubStringStartingNum() <= count, "first visible character");
    Require(static_cast<int>(text.size()) <= edit.GetLimitBytes(), "text within the byte limit");
    Require(edit.CharToByte(text.c_str(), count) == static_cast<int>(text.size()), "characters cover the text");
    if (!lastCaption.empty() && text.size() < lastCaption.size() && lastCaption.compare(0, text.size(), text) == 0)
        Require(IsBoundary(Boundaries(lastCaption), text.size()), "a cut text ends between characters");
}

inline void CheckAddress(UIPEditor& ip)
{
    for (int i = 0; i < ip.GetFieldSize(); ++i)
    {
        const UEditTextField* field = ip.GetField(static_cast<short>(i));
        Require(field != nullptr, "every field there");
        Require(field->GetCharCount(field->GetVisibleText()) == field->GetWidth(), "a masked field keeps its width");
        Require(field->GetCaretPosi() >= -1 && field->GetCaretPosi() <= field->GetWidth(), "field caret in range");
    }
    const int cur = ip.GetCurFieldIndex();
    Require(cur >= -1 && cur < ip.GetFieldSize(), "caret field in range");
    ip.GetIp();
    ip.IsValid();
}

inline void Step(UWidget& target, Reader& in, std::string& lastCaption)
{
    auto* edit = dynamic_cast<UEditText*>(&target);
    const std::uint8_t op = in.Byte();
    switch (op % 9)
    {
    case 0:
    {
        static const unsigned kKeys[] = {8, 9, 10, 13, 99, 118, 127, 144, 145, 147, 150, 151, 152, 153, 154};
        const std::uint8_t pick = in.Byte();
        const unsigned code = pick < 128 ? pick : kKeys[pick % (sizeof(kKeys) / sizeof(kKeys[0]))];
        const unsigned modifiers = in.Byte() % 8;
        const short count = static_cast<short>(in.Byte() % 12);
        UMessage key = Message(0x1000003, count, static_cast<long long>((std::uint64_t{modifiers} << 32) | code));
        target.ProcessCharMsg(&key);
        break;
    }
    case 1:
    {
        const std::string text = in.Bytes();
        UMessage msg = Message(0x100101E, 0, static_cast<long long>(reinterpret_cast<std::intptr_t>(text.c_str())));
        target.ProcessCharMsg(&msg);
        break;
    }
    case 2:
        lastCaption = in.Bytes();
        target.SetCaption(lastCaption.c_str());
        return;
    case 3:
    case 4:
    case 5:
    case 6:
    {
        const short x = static_cast<short>(target.GetPosi()->GetX() + in.Byte() - 20);
        UMessage mouse = Message(0x1001035, 0, (static_cast<long long>(20) << 16) | static_cast<std::uint16_t>(x));
        if (op % 9 == 3)
            target.MouseLBDown(&mouse);
        else if (op % 9 == 4)
            target.MouseMove(&mouse);
        else if (op % 9 == 5)
            target.MouseLBUp(&mouse);
        else
            target.MouseLBDoubleClick(&mouse);
        break;
    }
    case 7:
        if (edit != nullptr)
            edit->SetCaretPos(static_cast<short>(static_cast<std::int8_t>(in.Byte())));
        break;
    default:
        if (edit != nullptr)
            edit->SetSelected(static_cast<std::int8_t>(in.Byte()), static_cast<std::int8_t>(in.Byte()));
        break;
    }
    lastCaption.clear();
}

// Runs one input; aborts with the property that broke.
inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::uint8_t setup = in.Byte();
    std::string lastCaption;
    if ((setup & 1) == 0)
    {
        UEditText edit(nullptr, 0, 10, 10, static_cast<short>(40 + (setup & 0x70)), 24);
        if ((setup & 2) != 0)
            edit.SetFillChar('*');
        if ((setup & 4) != 0)
            edit.LimitBytes(static_cast<short>(1 + (setup >> 4)));
        if ((setup & 8) != 0)
        {
            UMessage overwrite = Message(0x1000003, 0, 10);
            edit.ProcessCharMsg(&overwrite);
        }
        while (in.More())
        {
            Step(edit, in, lastCaption);
            CheckEdit(edit, lastCaption);
        }
        return;
    }
    UIPEditor ip(nullptr, 0, 10, 10, static_cast<short>(60 + (setup & 0x70)), 24);
    ip.SetType(static_cast<UIPEditor::UIPType>((setup >> 1) % 3));
    ip.MoveCaretToStarting();
    while (in.More())
    {
        Step(ip, in, lastCaption);
        CheckAddress(ip);
    }
}
} // namespace edittext_fuzz
