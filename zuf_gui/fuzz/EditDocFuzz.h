#pragma once

// One fuzz input for the multi-line edit box's text model. The first two
// bytes give the number of rows on screen and the row width; every following
// step starts with an operation byte: insert a text (a length byte and the
// bytes, valid GBK or not, zero bytes read as line breaks), delete forward,
// move the caret, start or drop a selection, delete it, place the caret,
// change the width or the font, or scroll. Whatever the bytes hold, nothing
// faults, the byte count is the joined text's length, the caret and the
// anchor stay inside the text, and the rows of every paragraph cover it in
// order, never split a character and are no wider than the row width unless
// they hold one character.
// Shared by the fuzz program and the test that replays its inputs.

#include "UCharsetCodec.h"
#include "UEditDoc.h"
#include "UEditView.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace editdoc_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "edit text model property broken: %s\n", what);
    std::abort();
}

inline const UCharsetCodec* CodecOf(const UFontDescriptor* font)
{
    if (font != nullptr && font->CharsetCodec() != nullptr)
        return font->CharsetCodec();
    return UGlobalCharsetCodec::Instance()->CharsetCodec();
}

// Where the characters of a paragraph start, and its end.
inline std::vector<bool> Starts(const UCharsetCodec* codec, const std::string& text)
{
    std::vector<bool> starts(text.size() + 1, false);
    for (size_t at = 0; at < text.size();)
    {
        starts[at] = true;
        const int left = static_cast<int>(text.size() - at);
        int size = codec->CharSize(text.c_str() + at);
        size = size < 1 ? 1 : (size > left ? left : size);
        at += static_cast<size_t>(size);
    }
    starts[text.size()] = true;
    return starts;
}

inline void CheckDoc(UEditDoc& doc, UEditView& view)
{
    const std::string joined = doc.GetText();
    Require(doc.GetByteCount() == static_cast<int64_t>(joined.size()), "byte count");
    const int count = doc.GetParagraphCount();
    const UEditPlace caret = doc.GetCaret();
    const UEditPlace anchor = doc.GetAnchor();
    if (count > 0)
    {
        Require(caret.paragraph >= 0 && caret.paragraph < count, "caret paragraph");
        Require(caret.offset >= 0 && caret.offset <= doc.GetParagraphLength(caret.paragraph), "caret offset");
        Require(anchor.paragraph >= 0 && anchor.paragraph < count, "anchor paragraph");
        Require(anchor.offset >= 0 && anchor.offset <= doc.GetParagraphLength(anchor.paragraph), "anchor offset");
    }
    const UCharsetCodec* codec = CodecOf(doc.GetFont());
    for (int p = 0; p < count; ++p)
    {
        const std::string text = doc.GetParagraph(p);
        const std::vector<UEditRow>& rows = doc.GetRows(p);
        Require(!rows.empty(), "a paragraph has a row");
        Require(rows.front().start == 0 && rows.back().end == static_cast<int>(text.size()), "rows cover");
        const std::vector<bool> starts = Starts(codec, text);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            Require(i == 0 || (rows[i].start == rows[i - 1].end && rows[i].start < rows[i].end), "rows in order");
            Require(starts[static_cast<size_t>(rows[i].start)] && starts[static_cast<size_t>(rows[i].end)],
                    "whole characters");
            int chars = 0;
            for (int at = rows[i].start; at < rows[i].end; ++at)
                chars += starts[static_cast<size_t>(at)] ? 1 : 0;
            if (chars > 1)
                Require(doc.TextWidth(p, rows[i].start, rows[i].end) <= view.GetTextWidth(), "row width");
        }
    }
    Require(view.GetLineCount() >= 0 && view.GetLineCount() <= view.GetMaxLineCount(), "line count");
}

// Runs one input over fonts[0] and fonts[1] (the input switches between
// them); both must be installed.
inline void CheckOneInput(const std::uint8_t* data, std::size_t size, UFontDescriptor* fonts[2])
{
    if (size < 2)
        return;
    size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    int font = 0;
    const int widest = fonts[0]->MaxGlyphWidth() > fonts[1]->MaxGlyphWidth() ? fonts[0]->MaxGlyphWidth()
                                                                             : fonts[1]->MaxGlyphWidth();
    UEditView view(1 + next() % 6, widest + next(), fonts[font]);
    UEditDoc doc(&view, fonts[font]);
    doc.InsertString("");
    while (at < size)
    {
        const std::uint8_t op = next();
        switch (op % 10)
        {
        case 0:
        {
            std::string text;
            for (int n = next() % 24; n > 0 && at < size; --n)
            {
                const char c = static_cast<char>(next());
                text += c == '\0' ? '\n' : c;
            }
            doc.InsertString(text.c_str());
            break;
        }
        case 1: doc.DeleteForward(next() % 8); break;
        case 2: doc.MoveCaretLeft(); break;
        case 3: doc.MoveCaretRight(); break;
        case 4:
            doc.SetAnchor(doc.GetCaret().paragraph, doc.GetCaret().offset);
            doc.SetAnchorActive(next() % 2 == 1);
            break;
        case 5:
        {
            const std::string selected = doc.GetSelectedText();
            const int64_t before = doc.GetByteCount();
            const int64_t removed = doc.DeleteSelection();
            Require(removed == static_cast<int64_t>(selected.size()), "selection size");
            Require(doc.GetByteCount() == before - removed, "selection deleted");
            doc.SetAnchorActive(false);
            break;
        }
        case 6:
        {
            // A caret at a character start of some paragraph.
            const int paragraph = doc.GetParagraphCount() == 0 ? 0 : next() % doc.GetParagraphCount();
            const std::string text = doc.GetParagraph(paragraph) != nullptr ? doc.GetParagraph(paragraph) : "";
            const std::vector<bool> starts = Starts(CodecOf(doc.GetFont()), text);
            int offset = static_cast<int>(next() % (text.size() + 1));
            while (!starts[static_cast<size_t>(offset)])
                --offset;
            doc.SetCaret(paragraph, offset);
            break;
        }
        case 7:
            view.SetTextWidth(widest + next());
            doc.RewrapAll();
            break;
        case 8:
            font = 1 - font;
            doc.SetFont(fonts[font]);
            view.SetFont(fonts[font]);
            doc.RewrapAll();
            break;
        default:
        {
            const int paragraph = doc.GetParagraphCount() == 0 ? 0 : next() % doc.GetParagraphCount();
            const int rows = static_cast<int>(doc.GetRows(paragraph).size());
            doc.MakeLastVisible(paragraph, rows == 0 ? 0 : next() % rows);
            doc.UpdateCaretPos();
            break;
        }
        }
        doc.RebuildVisible();
        CheckDoc(doc, view);
    }
}
} // namespace editdoc_fuzz
