/*
 * Paints the cells and column dividers of item views. PaintItemCell is the entry for one cell: it
 * offers the cell to the view's own item delegate and falls back to PaintViewCell, which draws an
 * icon and then the text, split by HighlightPieces when part of it is to stand out. Painting uses
 * the inherited painter pointer, which must be set before these methods run.
 */
#include "UAbstractViewUIDel.h"

#include "UAbstractDelegate.h"
#include "UAbstractItemView.h"
#include "UColumnDividerPainter.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UItemColorGenerator.h"
#include "UModelIndex.h"
#include "UPainter.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"

namespace
{
int TextWidth(const UPainter* painter, const std::string& text)
{
    const UFontDescriptor* font = painter->GetFont();
    if (font == nullptr || text.empty())
        return 0;
    return const_cast<UFontDescriptor*>(font)->GetStringDim(text.c_str(), static_cast<int>(text.size())).width;
}
} // namespace

UAbstractViewUIDel::UAbstractViewUIDel() = default;
UAbstractViewUIDel::UAbstractViewUIDel(const UAbstractViewUIDel& other) = default;
UAbstractViewUIDel& UAbstractViewUIDel::operator=(const UAbstractViewUIDel& other) = default;
UAbstractViewUIDel::~UAbstractViewUIDel() = default;

unsigned UAbstractViewUIDel::GetBorderColor(UWidget*)
{
    return UItemColorGenerator::Instance()->GetBorderColor();
}

// Splits the text around each match, ignoring case but keeping the original letters. Pieces
// alternate, with plain text at even positions and matches at odd ones: "abcABd" with "ab" gives
// "", "ab", "c", "AB", "d". An empty result means there is nothing to highlight.
std::vector<std::string> UAbstractViewUIDel::HighlightPieces(const std::string& text, const std::string& highlight)
{
    std::vector<std::string> pieces;
    if (highlight.empty())
        return pieces;
    UString lowerText(text.c_str()), lowerSep(highlight.c_str());
    lowerText.ToLower();
    lowerSep.ToLower();
    const int length = static_cast<int>(text.size()), sepLength = static_cast<int>(highlight.size());
    if (lowerText.Length() != length)
        UException::Assert("str_text_nocase.Length() == length", "", __FILE__, __LINE__);
    if (lowerSep.Length() != sepLength)
        UException::Assert("str_sep_nocase.Length() == sep_length", "", __FILE__, __LINE__);
    // Positions found in the lower-cased copies must index the text: a
    // copy of another length cannot be used.
    if (lowerText.Length() != length || lowerSep.Length() != sepLength || sepLength == 0)
        return pieces;
    int pos = 0;
    while (true)
    {
        const int found = lowerText.Find(lowerSep, pos);
        if (found < 0)
        {
            // With no match at all the list stays empty, which makes the caller draw the text in
            // one go; otherwise the rest after the last match closes it.
            if (!pieces.empty())
                pieces.push_back(text.substr(static_cast<size_t>(pos)));
            break;
        }
        pieces.push_back(text.substr(static_cast<size_t>(pos), static_cast<size_t>(found - pos)));
        pieces.push_back(text.substr(static_cast<size_t>(found), static_cast<size_t>(sepLength)));
        pos = found + sepLength;
        if (pos >= length)
        {
            // The match ends the text, so an empty plain piece closes the list: "cab" with "ab"
            // gives "c", "ab", "".
            pieces.emplace_back();
            break;
        }
    }
    return pieces;
}

void UAbstractViewUIDel::PaintViewCell(const UModelIndex& index, const UViewItemStyleOption& option, int margin)
{
    if (!index.IsValid() || m_pPainter == nullptr)
        return;
    m_pPainter->SetPenColor(option.m_nTextColor);
    const URect& rect = option.m_Rect;
    int x = rect.Left() + margin;
    if (x > rect.Right())
        return;
    UVariant icon;
    index.Data(IconFileRole, icon);
    if (icon.IsValid())
    {
        if (const UImage* image = UIconLib::Instance()->LoadIcon(UString(icon.AsString()), false))
        {
            // Centres the image in the row: a height of 20 and an image of 16 leave 2 above. A
            // taller image starts above the row's top.
            const int y = rect.Top() + (rect.Height() - image->Height()) / 2;
            m_pPainter->CopyPicture(x, y, image->Width(), image->Height(), image->Data(), 0);
            // The text begins right after the icon; without a loaded image it begins at the
            // margin.
            x += image->Width();
        }
    }
    UVariant textValue;
    index.Data(TextRole, textValue);
    if (!textValue.IsValid() || textValue.AsInt() == 0)
        return;
    const std::string text = textValue.AsString();
    const UFontDescriptor* font = m_pPainter->GetFont();
    const int y = rect.Top() + (rect.Height() - (font != nullptr ? font->MaxGlyphHeight() : 0)) / 2;

    UVariant highlight;
    index.Data(HighlightTextRole, highlight);
    const std::vector<std::string> pieces =
        highlight.IsValid() ? HighlightPieces(text, highlight.AsString()) : std::vector<std::string>();
    // Reached both without a highlight and when the highlight does not occur in the text.
    if (pieces.empty())
    {
        if (option.m_bTextCut)
            m_pPainter->WriteString(x, y, rect.Right() - x, text.c_str());
        else
            m_pPainter->WriteString(x, y, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    int remaining = rect.Right() - x;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        // When cutting, pieces beyond the right edge are dropped. Otherwise all of them are drawn,
        // even past the cell.
        if (option.m_bTextCut && remaining <= 0)
            break;
        // Relies on the alternating order of the pieces; leaving out an empty one would swap the
        // two colours from there on.
        m_pPainter->SetPenColor(i % 2 == 0 ? option.m_nTextColor : option.m_nHighlightColor);
        const int width = TextWidth(m_pPainter, pieces[i]);
        if (option.m_bTextCut)
            m_pPainter->WriteString(x, y, remaining, pieces[i].c_str());
        else
            m_pPainter->WriteString(x, y, pieces[i].c_str(), static_cast<int>(pieces[i].size()));
        // The position and the room left move together by the measured width, so the next piece
        // joins on and is cut at the same right edge.
        x += width;
        remaining -= width;
    }
}

void UAbstractViewUIDel::PaintColumnDivision(UAbstractItemView* view, int count, const std::vector<int16_t>& widths,
                                             int16_t)
{
    UColumnDividerPainter::Paint(m_pPainter, view, view, count, widths);
}

void UAbstractViewUIDel::PaintColumnDivisions(UAbstractItemView* view, int columns, int rows)
{
    std::vector<int16_t> widths;
    for (int i = 0; i < columns; ++i)
        widths.push_back(static_cast<int16_t>(view->GetColumnWidth(i)));
    // The row count travels as the divider count. The height is passed for overrides; the version
    // in this class ignores it.
    PaintColumnDivision(view, rows, widths, static_cast<int16_t>(view->GetHeight()));
}

void UAbstractViewUIDel::PaintItemCell(UAbstractItemView* view, const UModelIndex& index,
                                       const UViewItemStyleOption& option)
{
    UAbstractDelegate* del = view->DelegateForIndex(index);
    // A delegate that returns false has declined the cell, so the standard look is painted just as
    // when there is no delegate.
    if (del == nullptr || !del->Paint(m_pPainter, index, option))
        PaintViewCell(index, option, view->GetColumnContentMargin());
}
