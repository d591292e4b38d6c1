/*
 * Writes a glyph document as an RTF file. A walk over the tree appends control words and encoded
 * text to the body, while the header hands out the font numbers and colour indices asked for on
 * the way; so the header can be composed only after the walk, although it stands first in the
 * file. The collected result is kept, and a later dump writes it without a new walk. Tables go out
 * row by row, with a list of open row spans carried from one row to the next, and a flag tells
 * whether the last output ended a paragraph.
 */
#include "URTFVisitor.h"

#include "FsErrorCode.h"
#include "NLSTranslate.h"
#include "UCellGlyph.h"
#include "UCombinedTextGlyph.h"
#include "UException.h"
#include "UFile.h"
#include "UGlobalCharsetCodec.h"
#include "UGlyphDocument.h"
#include "UParagraphGlyph.h"
#include "UPictureGlyph.h"
#include "URowSpanTableGlyph.h"
#include "URtfPicStrategy.h"
#include "USpaceCellGlyph.h"
#include "UTableGlyph.h"
#include "UTextGlyph.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kSuccess = FS_ERR_NONE;
// Answered for a null path as well as for a file that does not open.
constexpr int kCannotOpen = 3;
// Create or empty, write only.
constexpr unsigned short kWriteMode = 0x301;

// Languages whose fonts and encodings differ from the Western ones.
constexpr int32_t kCyrillic = 7;
constexpr int32_t kCentralEuropean[] = {8, 9, 17};
constexpr int32_t kTurkish = 10;
constexpr int32_t kChinese = 13;

// A language not named here gets the plain Western font. The names are literals, so the caller has
// nothing to free.
const char* DefaultFontName(int32_t language)
{
    if (language == kCyrillic)
        return "Myriad Pro Cyr";
    if (std::find(std::begin(kCentralEuropean), std::end(kCentralEuropean), language) != std::end(kCentralEuropean))
        return "Myriad Pro CE";
    if (language == kTurkish)
        return "Myriad Pro Tur";
    if (language == kChinese)
        return "Microsoft YaHei";
    return "Myriad Pro";
}

// The page-number markers in the order they are looked for.
enum class PageMarker
{
    kPageNum,
    kPageOfTotal,
    kPageNo,
    kTotalPage
};

struct MarkerText
{
    const char* text;
    PageMarker kind;
};

// The first hit wins, so the order matters: "Page No./Total Page" contains both markers after it
// and would be taken for "Page No." if it came later.
constexpr MarkerText kMarkers[] = {
    {"PageNum1", PageMarker::kPageNum},
    {"PageNum2", PageMarker::kPageNum},
    {"Page No./Total Page", PageMarker::kPageOfTotal},
    {"Page No.", PageMarker::kPageNo},
    {"Total Page", PageMarker::kTotalPage},
};

// GBK bytes of the ordinal prefix and of the word for page.
const char kOrdinalPrefix[] = "\xB5\xDA";
const char kPageWord[] = "\xD2\xB3";

// Writes the lowest byte first whatever the byte order of the machine: 0x1234 in two bytes becomes
// 0x34, 0x12. The caller provides room for that many bytes.
void PutLittleEndian(unsigned char* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}
} // namespace

URTFVisitor::URTFVisitor(UGlyphDocument* document, ULocale::LANGUAGE language, URtfPicStrategy* strategy,
                         UImagePrintParam* imageParam)
    : m_pDocument(document),
      m_Encoder(language),
      m_nLanguage(language),
      m_pStrategy(strategy),
      m_pImageParam(imageParam)
{
    m_Body.SetPicStrategy(strategy);
    m_Body.SetPrintImageParam(imageParam);
}

URTFVisitor::~URTFVisitor()
{
    ClearSpans();
}

// Has to be set before the document is rendered: picture sizes and cell widths are worked out from
// the header's page size and margins during the walk.
void URTFVisitor::SetPageSize(unsigned width, unsigned height)
{
    m_Header.SetPageSize(ToTwips(width), ToTwips(height));
}

void URTFVisitor::SetPageMargin(unsigned left, unsigned right, unsigned top, unsigned bottom)
{
    m_Header.SetPageMargin(ToTwips(left), ToTwips(right), ToTwips(top), ToTwips(bottom));
}

// In twips, and the base for the per cents of cells and pictures. Nothing stops it from going
// below 0 when the margins are wider than the page.
int32_t URTFVisitor::UsableWidth() const
{
    return m_Header.PageWidth() - m_Header.LeftMargin() - m_Header.RightMargin();
}

int32_t URTFVisitor::UsableHeight() const
{
    return m_Header.PageHeight() - m_Header.TopMargin() - m_Header.BottomMargin();
}

int URTFVisitor::SaveRtfFile(const char* path)
{
    UFile file;
    // The file is opened, and thereby emptied, before the walk, so a path that cannot be used
    // costs no rendering.
    if (path == nullptr || !file.Open(path, kWriteMode))
        return kCannotOpen;
    // The visit methods append, so without the reset a second save would hold the document twice.
    if (m_bRendered)
    {
        m_Body.Reset();
        m_Header.Reset();
    }
    VisitDocument(m_pDocument);
    // Set before writing: if the write fails, DumpRtfFile can still put out the rendered result to
    // another path.
    m_bRendered = true;
    return WriteFile(file, true);
}

// Falls back to a full save when nothing has been rendered yet. Otherwise it writes the kept
// header and body, so text changed in the document since then does not show, and it carries on
// with the remaining parts after a failed write.
int URTFVisitor::DumpRtfFile(const char* path)
{
    if (!m_bRendered)
        return SaveRtfFile(path);
    UFile file;
    if (path == nullptr || !file.Open(path, kWriteMode))
        return kCannotOpen;
    return WriteFile(file, false);
}

int URTFVisitor::WriteFile(UFile& file, bool stopAtFailure)
{
    // Empty text counts as written, and a short write counts as failed. The cast removes const
    // because Write takes a pointer to writable bytes.
    auto write = [&file](const std::string& text) {
        if (text.empty())
            return true;
        const auto length = static_cast<int32_t>(text.size());
        return file.Write(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())), length) == length;
    };
    bool ok = write("{");
    // The call stands before "&& ok", so with stopAtFailure false the part is written even after a
    // failure, while ok can no longer become true again. The same pattern holds for the parts
    // below.
    if (ok || !stopAtFailure)
        ok = write(m_Header.HeaderText()) && ok;
    if (ok || !stopAtFailure)
        ok = m_Body.OutPut(file) && ok;
    if (ok || !stopAtFailure)
        ok = write("}") && ok;
    int error = ok ? kSuccess : file.GetErrorInfo();
    // A picture that could not be made fails the output while every write
    // went well: the file is incomplete all the same.
    if (!ok && error == kSuccess)
        error = FS_ERR_FAILED;
    // The error was read before closing, and a failed close is reported only if all went well
    // until then: the caller gets the first failure.
    const bool closed = file.Close();
    if (ok && !closed)
        return file.GetErrorInfo();
    return error;
}

void URTFVisitor::VisitDocument(UGlyphDocument* doc)
{
    ZUF_ASSERT(doc);
    if (doc != nullptr)
    {
        // Default font and encoder language are set before the walk, since the text visited from
        // here on already depends on them.
        m_Header.SetDefaultFont(DefaultFontName(m_nLanguage));
        m_Encoder.SetLanguage(m_nLanguage);
        VisitContainer(doc);

        WriteHeaderGroup("\\facingp \\titlepg{\\headerf ", doc->GetFirstPageHeader());
        WriteHeaderGroup("\\facingp \\titlepg {\\footerf ", doc->GetFirstPageFooter());
        // RTF keeps separate headers and footers for left and right pages, so the same paragraph
        // is visited once for each side.
        WriteHeaderGroup("{\\headerl ", doc->GetHeader());
        WriteHeaderGroup("{\\headerr ", doc->GetHeader());
        WriteHeaderGroup("{\\footerl ", doc->GetFooter());
        WriteHeaderGroup("{\\footerr ", doc->GetFooter());
    }
    // Even without a document the file gets a complete header.
    m_Header.ComposeHeader();
}

// The opening text must leave exactly one brace open, as one is closed here. A null paragraph
// gives an empty group.
void URTFVisitor::WriteHeaderGroup(const char* opening, UParagraphGlyph* paragraph)
{
    m_Body.AddText(opening);
    if (paragraph != nullptr)
        VisitParagraph(paragraph);
    m_Body.AddText("}");
}

void URTFVisitor::VisitContainer(UGlyphContainer* container)
{
    ZUF_ASSERT(container);
    if (container == nullptr)
        return;
    for (UGlyph* child : container->ChildrenList())
        child->Accept(*this);
}

void URTFVisitor::VisitParagraph(UParagraphGlyph* paragraph)
{
    ZUF_ASSERT(paragraph);
    if (paragraph == nullptr)
        return;
    // \pard puts the paragraph properties back to their defaults, so that nothing from the
    // paragraph before carries over. An alignment other than 0, 1 or 2 then stays at the default.
    std::string text = "\\pard";
    switch (paragraph->Alignment())
    {
    case 0: text += "\\ql"; break;
    case 1: text += "\\qr"; break;
    case 2: text += "\\qc"; break;
    default: break;
    }
    text += "\\li" + Number(ToTwips(paragraph->LeftIndent()));
    text += "\\ri" + Number(ToTwips(paragraph->RightIndent()));
    text += "\\sl" + Number(ToTwips(paragraph->LineSpace()));
    // With \slmult0 the line space is a measure in twips and not a multiple of single spacing.
    text += "\\slmult0 ";
    m_Body.AddText(text);
    VisitContainer(paragraph);
    m_Body.AddText("\\par\r\n");
    // Set after the children, because texts and pictures among them clear it. VisitTable and
    // WriteCellContent rely on it to know that \par was the last thing written.
    m_bLastWasParagraph = true;
}

// Gives the control words that switch to a font; they hold until the caller's group is closed.
// Both parts of the name make up one font, as "Arial" and "Narrow" give "Arial Narrow".
std::string URTFVisitor::FontAttributeText(const UFontAttribute& font)
{
    const std::string name = font.auxname.empty() ? font.fontname : font.fontname + " " + font.auxname;
    std::string text = "\\f" + Number(m_Header.FontNumber(name));
    // RTF counts font sizes in half points: size 10 becomes \fs20.
    text += "\\fs" + Number(font.size * 2) + " ";
    if (font.bold)
        text += "\\b ";
    if (font.italic)
        text += "\\i ";
    if (font.underline)
        text += "\\ul ";
    if (font.strikeout)
        text += "\\strike ";
    return text;
}

std::string URTFVisitor::ColorText(uint32_t color)
{
    // The top byte of the colour is dropped: 0x00112233 is passed on as 0x11, 0x22, 0x33.
    const uint16_t index = m_Header.ColorIndex(static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                                               static_cast<uint8_t>(color));
    return "\\cf" + Number(index) + " ";
}

void URTFVisitor::VisitText(UTextGlyph* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr)
        return;
    // Page-number markers come first; when the answer is false nothing has been written yet, and
    // the text is put out as it is.
    if (WritePageNumber(text))
        return;

    const std::string& content = text->Text();
    m_Body.AddText("{");
    m_Body.AddText(ColorText(text->Color()));

    // Runs of single-byte and of double-byte characters, each in its font.
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    // The text ends at its first zero byte, even if the string is longer.
    const size_t length = std::strlen(content.c_str());
    auto writeRun = [&](size_t from, size_t to, bool wide) {
        m_Body.AddText(FontAttributeText(wide ? text->ExtFontAttribute() : text->AscFontAttribute()));
        m_Body.AddText(m_Encoder.Encode(std::string_view(content.c_str() + from, to - from)));
    };
    size_t runStart = 0;
    bool runWide = false;
    for (size_t pos = 0; pos < length;)
    {
        const int new_size = codec->CharSize(content.c_str() + pos);
        ZUF_ASSERT(new_size == 1 || new_size ==2);
        const bool wide = new_size != 1;
        // A run is written when the character width changes. For two single-byte characters and
        // one double-byte character the length is 4: at position 2 the run 0 to 2 goes out, and
        // the rest, 2 to 4, is written after the loop. The test against runStart avoids an empty
        // run when the text begins with a double-byte character.
        if (pos > runStart && wide != runWide)
        {
            writeRun(runStart, pos, runWide);
            runStart = pos;
        }
        runWide = wide;
        // A lead byte at the end of the text, or a codec that gives no
        // size, still moves on.
        const size_t step = new_size < 1 ? 1 : size_t(new_size);
        // Limited to what is left, so that the last run cannot reach past the end of the text.
        pos += std::min(step, length - pos);
    }
    if (length > runStart)
        writeRun(runStart, length, runWide);

    m_Body.AddText("}");
    m_bLastWasParagraph = false;
}

bool URTFVisitor::WritePageNumber(UTextGlyph* text)
{
    const std::string& content = text->Text();
    const MarkerText* found = nullptr;
    for (const MarkerText& marker : kMarkers)
        if (content.find(marker.text) != std::string::npos)
        {
            found = &marker;
            break;
        }
    if (found == nullptr)
        return false;

    // Everything from the first to the last at sign is cut out and replaced. In "x@PageNum1@y"
    // they stand at 1 and 10, "x" and "y" remain, and the result is "x\chpgn y".
    const std::string::size_type begin_pos = content.find('@');
    const std::string::size_type end_pos = content.rfind('@');
    const bool placeholder = begin_pos != std::string::npos && end_pos != std::string::npos && begin_pos != end_pos;
    if (!placeholder)
    {
        if (found->kind != PageMarker::kPageNum)
            return false;
        ZUF_ASSERT(begin_pos != std::string::npos && end_pos != std::string::npos && begin_pos != end_pos);
        // A single at sign is the placeholder by itself.
        if (begin_pos == std::string::npos)
            return false;
    }

    // The text around the placeholder is encoded like any text; only the
    // page-number field stays a control word.
    std::string replaced = m_Encoder.Encode(content.substr(0, begin_pos));
    const std::string after = m_Encoder.Encode(content.substr(end_pos + 1));
    if (found->kind != PageMarker::kTotalPage)
    {
        replaced += "\\chpgn";
        // Text that would run on into the control word is set off by the
        // blank that ends a control word.
        if (!after.empty() && after[0] != '\\' && after[0] != '{' && after[0] != '}')
            replaced += ' ';
    }
    // With nothing after it, \chpgn is ended by what the cases below append: the closing brace, or
    // the backslash that begins the font attributes.
    replaced += after;

    const std::string asc = FontAttributeText(text->AscFontAttribute());
    std::string out = "{" + ColorText(text->Color()) + asc;
    // Chinese encloses the number in an ordinal prefix and the word for page, both in the
    // double-byte font, and switches back to the single-byte font for the digits. Other languages
    // put the translated word in front.
    if (m_nLanguage == kChinese)
    {
        const std::string ordinal = m_Encoder.Encode(kOrdinalPrefix);
        const std::string page = m_Encoder.Encode(kPageWord);
        const std::string ext = FontAttributeText(text->ExtFontAttribute());
        switch (found->kind)
        {
        case PageMarker::kPageNum: out += "-" + ext + ordinal + asc + replaced + ext + page; break;
        case PageMarker::kPageOfTotal:
            out += ext + " " + ordinal + asc + " \\chpgn " + ext + " " + page;
            break;
        default: out += replaced; break;
        }
    }
    else
    {
        // An array of its own, so that NLSTranslate is handed writable characters and not the
        // literal.
        char pageWord[] = "Page";
        const std::string translated = m_Encoder.Encode(NLSTranslate(pageWord));
        switch (found->kind)
        {
        case PageMarker::kPageNum: out += "-" + asc + translated + " " + replaced; break;
        case PageMarker::kPageOfTotal: out += asc + " " + translated + replaced; break;
        default: out += replaced; break;
        }
    }
    out += "}";
    m_Body.AddText(out);
    m_bLastWasParagraph = false;
    return true;
}

void URTFVisitor::VisitCombinedText(UCombinedTextGlyph* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr)
        return;
    VisitText(text->FirstText());
    VisitText(text->SecondText());
}

void URTFVisitor::VisitPageBreaker(UPageBreakGlyph* pagebreaker)
{
    ZUF_ASSERT(pagebreaker);
    if (pagebreaker == nullptr)
        return;
    m_Body.AddText("\\pagebb");
}

void URTFVisitor::VisitLine(ULineGlyph* /*glyph*/)
{
    // Lines belong to the printed layout only.
}

void URTFVisitor::VisitLoopTag(ULoopTagGlyph* /*glyph*/)
{
    // Template tags are no output.
}

void URTFVisitor::VisitConditionTag(UConditionTagGlyph* /*glyph*/)
{
}

void URTFVisitor::VisitPicture(UPictureGlyph* picture)
{
    ZUF_ASSERT(picture);
    if (picture == nullptr)
        return;
    const UDIB& dib = picture->OriginalPicture();
    // 64 bits, so that the products of sizes further down do not overflow.
    const int64_t w = dib.Width();
    const int64_t h = dib.Height();
    const int32_t bits = dib.BitCount();
    // The width is a divisor below, so a picture without columns is left out altogether.
    if (w < 1)
        return;
    const int64_t W = UsableWidth();
    const int64_t H = UsableHeight();

    // Margins are per cents of the usable page: 5 per cent of 9000 twips is 450. Zero or less
    // gives no margin.
    auto share = [](int64_t whole, double percent) -> int64_t {
        return percent > 0 ? static_cast<int64_t>(double(whole) * percent / 100) : 0;
    };
    const int64_t left = share(W, picture->LeftMargin());
    const int64_t right = share(W, picture->RightMargin());
    const int64_t top = share(H, picture->TopMargin());
    const int64_t bottom = share(H, picture->BottomMargin());

    // A scale is taken as per cent of nine tenths of the usable width: with 9000 twips, a scale of
    // 50 and a left margin of 450 the goal is 4050 - 1 - 450 = 3599. Without a scale a pixel
    // counts 15 twips, which is 96 pixels to the inch.
    int64_t goalWidth = picture->XScale() > 0
                            ? static_cast<int64_t>(picture->XScale() * 0.9 * double(W) / 100) - 1 - right - left
                            : w * 15 - right - left - 1;
    goalWidth = std::max<int64_t>(goalWidth, 0);
    // Keeps the picture's proportions, from the width after margins: 3599 for a picture of 200 by
    // 100 pixels gives 1799.
    const int64_t goalHeight = std::max<int64_t>(goalWidth * h / w, 0);

    const bool jpeg = m_pStrategy != nullptr && m_pStrategy->SaveAsJpg();
    auto number = [](int64_t value) { return RtfTextEncoder::DecimalText(static_cast<int32_t>(value)); };
    std::string prefix = jpeg ? "\r\n{\\pict\\jpegblip\\wbmbitspixel" : "\r\n{\\pict\\dibitmap0\\wbmbitspixel";
    prefix += number(bits);
    prefix += "\\wbmplanes1\\wbmwidthbytes" + number((w + 15) / 16 * 2);
    prefix += "\\picw" + number(w) + "\\pich" + number(h);
    prefix += "\\picwgoal" + number(goalWidth) + "\\pichgoal" + number(goalHeight);
    // A negative crop in RTF adds space around the picture instead of cutting it, which is how the
    // margins show.
    prefix += "\\piccropl" + number(-left) + "\\piccropr" + number(-right);
    prefix += "\\piccropt" + number(-top) + "\\piccropb" + number(-bottom);
    if (W < goalWidth || H < goalHeight)
    {
        // One percentage serves both directions, the smaller one, so that the picture fits without
        // being distorted. A goal of 12000 by 10000 on a page of 9000 by 14000 gives 75 and 140,
        // hence 75.
        const int64_t sx = goalWidth != 0 ? W * 100 / goalWidth : 0;
        const int64_t sy = goalHeight != 0 ? H * 100 / goalHeight : 0;
        const int64_t scale = std::min(sx, sy);
        prefix += "\\picscalex" + number(scale) + "\\picscaley" + number(scale);
    }
    prefix += "\r\n";

    if (jpeg)
        m_Body.AddJpgPict(prefix, picture);
    else
    {
        // A Windows bitmap info header, written field by field at its fixed offsets. The fields
        // not set stay 0, which for the compression field at 16 means uncompressed.
        unsigned char header[RtfFile::BMP_HSZ] = {};
        PutLittleEndian(header + 0, RtfFile::BMP_HSZ, 4);
        PutLittleEndian(header + 4, uint32_t(w), 4);
        PutLittleEndian(header + 8, uint32_t(h), 4);
        PutLittleEndian(header + 12, 1, 2);
        PutLittleEndian(header + 14, uint32_t(bits), 2);
        // Bitmap rows are padded to four bytes: 10 pixels of 24 bits need 30 bytes and take (240 +
        // 31) / 32 * 4 = 32.
        PutLittleEndian(header + 20, uint32_t(h * ((w * bits + 31) / 32) * 4), 4);
        m_Body.AddBmpPict(prefix, header, picture);
    }
    m_bLastWasParagraph = false;
}

bool URTFVisitor::IsToBottom(const UCellGlyph* cell)
{
    // The type is tested before the cast, which is valid for a space cell alone; a null cell
    // answers false.
    return cell != nullptr && cell->CellType() == "SpaceCellGlyph" &&
           static_cast<const USpaceCellGlyph*>(cell)->SpaceValue() == "to_bottom";
}

void URTFVisitor::VisitRowSpanTable(URowSpanTableGlyph* tab)
{
    // The spans need no other loop, since WriteRow asks each cell for its row span.
    VisitTable(tab);
}

void URTFVisitor::VisitTable(UTableGlyph* tab)
{
    ZUF_ASSERT(tab);
    if (tab == nullptr)
        return;
    UTableGlyph::CellMatrix& rows = tab->Table();
    m_bToBottom = false;
    m_bTableBorders = tab->BorderVisible();
    if (tab->IsIndivisibleTable() && !rows.empty() && !rows[0].empty() && IsToBottom(rows[0][0]))
        m_bToBottom = true;
    m_nTableLeftIndent = ToTwips(tab->LeftIndent());
    m_nTableAlignment = tab->Alignment();

    // The table has to begin in a paragraph of its own, so text still open before it is ended
    // first.
    if (!m_bLastWasParagraph)
        m_Body.AddText("\\par");
    const auto rowCount = static_cast<int32_t>(rows.size());
    for (int32_t i = 0; i < rowCount; ++i)
    {
        std::vector<UCellGlyph*>& row = rows[size_t(i)];
        // A spacer row is left out but keeps its index, so the row after a leading spacer is row
        // 1; WriteCellDefinition counts on that.
        if (!row.empty() && IsToBottom(row[0]))
            continue;
        CloseEndedSpans(i);
        WriteRow(row, i, rowCount);
    }
    // Takes the text that follows out of the table's paragraph properties.
    m_Body.AddText("\\pard ");
    m_bLastWasParagraph = false;
    ClearSpans();
}

// A span from row 1 over two rows covers rows 1 and 2 and is closed at row 3, as 1 + 2 <= 3. Spans
// that ended during skipped rows are caught at the next row written.
void URTFVisitor::CloseEndedSpans(int32_t rowIndex)
{
    auto ended = [rowIndex](const OpenSpan& span) { return span.startRow + span.rowSpan <= rowIndex; };
    for (OpenSpan& span : m_Spans)
        if (ended(span))
        {
            // The list holds plain pointers, so the cell is freed here; erasing the entry would
            // not do it.
            delete span.placeholder;
            span.placeholder = nullptr;
        }
    m_Spans.erase(std::remove_if(m_Spans.begin(), m_Spans.end(), ended), m_Spans.end());
}

void URTFVisitor::ClearSpans()
{
    for (OpenSpan& span : m_Spans)
        delete span.placeholder;
    // Emptied as well, so that the destructor finds nothing to free a second time after a finished
    // table.
    m_Spans.clear();
}

// RTF wants the definitions of all cells of a row first and their contents after. Both loops must
// therefore skip the same cells and put in the same placeholders, or contents would land in the
// wrong column.
void URTFVisitor::WriteRow(std::vector<UCellGlyph*>& row, int32_t rowIndex, int32_t rowCount)
{
    const auto cellCount = static_cast<int32_t>(row.size());
    // A row needs a cell to be a row: one without (empty, or only null
    // cells and spacers) is left out, which keeps the file readable.
    bool anyCell = false;
    for (int32_t k = 0; k < cellCount; ++k)
    {
        const UCellGlyph* cell = row[size_t(k)];
        ZUF_ASSERT_MSG(cell != nullptr, "row[i]");
        anyCell = anyCell || (cell != nullptr && !IsToBottom(cell));
    }
    if (!anyCell)
        return;

    std::string text = "\r\n\\trowd\\irow" + Number(rowIndex) + "\\irowband" + Number(rowIndex) +
                       "\\trgaph108\\trkeep\\trleft" + Number(m_nTableLeftIndent);
    text += m_nTableAlignment == 1 ? "\\trqr" : m_nTableAlignment == 2 ? "\\trqc" : "\\trql";
    m_Body.AddText(text);

    // Placeholders of spans from earlier rows go before the cell that now
    // stands in their column.
    auto coveringSpans = [this, rowIndex](int32_t column) {
        // Spans begun in this row are left out, as their own cell is written here. The
        // placeholders still belong to m_Spans.
        std::vector<UCellGlyph*> placeholders;
        for (const OpenSpan& span : m_Spans)
            if (span.column == column && span.startRow != rowIndex && span.startRow + span.rowSpan >= rowIndex)
                placeholders.push_back(span.placeholder);
        return placeholders;
    };

    // Runs through all definitions of the row: \cellx wants the right edge of a cell, not its
    // width.
    int32_t rightEdge = m_nTableLeftIndent;
    for (int32_t k = 0; k < cellCount; ++k)
    {
        UCellGlyph* cell = row[size_t(k)];
        if (cell == nullptr || IsToBottom(cell))
            continue;
        bool mergeStart = false;
        if (cell->RowSpan() >= 2)
        {
            // The placeholder stands in for the cell in the rows below and has its width, so that
            // later cells keep their place. The column is the index in the row's list, with null
            // cells and spacers counted.
            m_Spans.push_back({rowIndex, cell->RowSpan(), k, new UCellGlyph(nullptr, cell->WidthPercent())});
            mergeStart = true;
        }
        for (UCellGlyph* placeholder : coveringSpans(k))
            WriteCellDefinition(*placeholder, true, k, cellCount, rowIndex, rowCount, rightEdge);
        WriteCellDefinition(*cell, mergeStart, k, cellCount, rowIndex, rowCount, rightEdge);
    }

    m_Body.AddText(m_nTableAlignment == 1   ? "\r\n{\\intbl\\qr "
                   : m_nTableAlignment == 2 ? "\r\n{\\intbl\\qc "
                                            : "\r\n{\\intbl\\ql ");
    for (int32_t k = 0; k < cellCount; ++k)
    {
        UCellGlyph* cell = row[size_t(k)];
        if (cell == nullptr || IsToBottom(cell))
            continue;
        for (UCellGlyph* placeholder : coveringSpans(k))
            WriteCellContent(*placeholder);
        WriteCellContent(*cell);
    }
    m_Body.AddText("\\row}\r\n");
}

void URTFVisitor::WriteCellDefinition(const UCellGlyph& cell, bool mergeCell, int32_t column, int32_t cellCount,
                                      int32_t rowIndex, int32_t rowCount, int32_t& rightEdge)
{
    std::string text;
    if (mergeCell)
        for (const OpenSpan& span : m_Spans)
            text += span.startRow == rowIndex ? "\\clvmgf" : "\\clvmrg";

    bool left = cell.LeftBorderVisible();
    bool right = cell.RightBorderVisible();
    bool top = cell.TopBorderVisible();
    bool bottom = cell.BottomBorderVisible();
    // A table with borders adds its outer edge to the cells at the rim; inner sides remain the
    // cell's own choice.
    if (m_bTableBorders)
    {
        left = left || column == 0;
        right = right || column == cellCount - 1;
        top = top || rowIndex == 0;
        bottom = bottom || rowIndex == rowCount - 1;
    }
    // The row after a bottom spacer starts the visible block.
    if (m_bToBottom && rowIndex == 1)
        top = true;
    if (left)
        text += "\\clbrdrl\\brdrs\\brdrw10 ";
    if (right)
        text += "\\clbrdrr\\brdrs\\brdrw10 ";
    if (top)
        text += "\\clbrdrt\\brdrs\\brdrw10 ";
    if (bottom)
        text += "\\clbrdrb\\brdrs\\brdrw10 ";

    // The 3 says that the paddings are given in twips.
    text += "\\trpaddfl3\\trpaddl" + Number(m_nCellLeftMargin);
    text += "\\trpaddfr3\\trpaddr" + Number(m_nCellRightMargin);
    text += "\\trpaddft3\\trpaddt" + Number(m_nCellTopMargin);
    text += "\\trpaddfb3\\trpaddb" + Number(m_nCellBottomMargin);

    const auto width = static_cast<int32_t>(double(UsableWidth()) * cell.WidthPercent() / 100);
    // The edge adds up the widths as written: with an indent of 100 and 9000 usable twips, cells
    // of 30 and 70 per cent are 2700 and 6300 wide and end at 2800 and 9100.
    rightEdge += width;
    text += "\\clvertalt\\cltxlrtb\\clftsWidth3\\clwWidth" + Number(width) + "\\cellx" + Number(rightEdge);
    m_Body.AddText(text);
}

void URTFVisitor::WriteCellContent(UCellGlyph& cell)
{
    // Cleared first, so that a paragraph written before this cell is not taken for its content.
    m_bLastWasParagraph = false;
    cell.Accept(*this);
    // A cell has to end in one \cell. If its content ended in a paragraph, the body is asked to
    // replace that \par, which would otherwise leave an empty line; an empty cell, or a
    // replacement that fails, gets the mark appended.
    if (!(m_bLastWasParagraph && m_Body.ReplacePar()))
        m_Body.AddText("\\cell ");
}
