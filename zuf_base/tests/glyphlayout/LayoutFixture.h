#pragma once

// A print visitor over a formatter that measures with the fixed-width test
// device (every Latin character 10 units wide per point, every run 100
// high), a document to fill, and helpers to build glyphs and to read the
// pages back. Every check the code reports is recorded; a test that expects
// some reads and clears them, and none may be left at the end.

#include "FakeGlyphFormatDC.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"
#include "UCellGlyph.h"
#include "UFontAttribute.h"
#include "UGlyphDocument.h"
#include "UGlyphFormatBase.h"
#include "UGlyphPrivateAccess.h"
#include "UParagraphGlyph.h"
#include "UPrintVisitorBase.h"
#include "UTableGlyph.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reaches what the printing visitors set in the base.
class TestPrintVisitor : public PrintVisitorBase
{
public:
    using PrintVisitorBase::PrintVisitorBase;
    using PrintVisitorBase::Height2Pixel;
    using PrintVisitorBase::ResetErrorStatus;
    using PrintVisitorBase::SetPaperOffset;
    using PrintVisitorBase::Width2Pixel;
};

class LayoutTest : public ::testing::Test
{
protected:
    // The default A4 page in layout units.
    static constexpr int kPageWidth = 9921;
    static constexpr int kPageHeight = 14031;
    static constexpr int kMargin = 944;
    // (210 - 40) x 47.2441, the usable width.
    static constexpr double kUsableWidth = 170 * PrintVisitorBase::s_mm2inch1200;

    void TearDown() override { EXPECT_EQ(asserts.Reported(), std::vector<std::string>{}); }

    GlyphFormatBase& Formatter() { return *visitor.Formater(); }
    const std::vector<FormatedLogicalPage*>& Pages() { return visitor.Formater()->GetFormatedPages(); }

    static UFontAttribute Font(int size = 10) { return UFontAttribute("Latin", size, false, false, false, false, false); }

    UParagraphGlyph* Paragraph(UGlyphContainer* parent)
    {
        return new UParagraphGlyph(parent, 0, 0, 0, 0, 0, 0);
    }
    UTextGlyph* Text(UGlyphContainer* parent, const std::string& text)
    {
        auto* glyph = new UTextGlyph(parent, Font());
        glyph->SetText(text);
        return glyph;
    }
    // A paragraph of one text under the document.
    UTextGlyph* TextParagraph(const std::string& text) { return Text(Paragraph(&doc), text); }

    // A cell of the given width with a paragraph of text when text is given.
    static UCellGlyph* Cell(double percent, const char* text = nullptr)
    {
        auto* cell = new UCellGlyph(nullptr, percent);
        if (text != nullptr)
        {
            auto* paragraph = new UParagraphGlyph(cell, 0, 0, 0, 0, 0, 0);
            auto* glyph = new UTextGlyph(paragraph, Font());
            glyph->SetText(text);
        }
        return cell;
    }
    // A table under the document; it owns the rows' cells.
    UTableGlyph* Table(std::vector<std::vector<UCellGlyph*>> rows)
    {
        auto* table = new UTableGlyph(&doc, 0, 0, 0);
        for (auto& row : rows)
            table->InsertRow(row, -1);
        return table;
    }

public:
    // The text runs of a page and everything under it, in order, empty runs
    // left out.
    static void CollectRuns(const FormatedPageBase* page, std::vector<std::string>& out)
    {
        if (page->m_nPageKind == FormatedPageBase::KIND_LINE)
        {
            for (const FormatedElementBase* e : static_cast<const FormatedLinePage*>(page)->m_vElements)
                if (e->IsText() && !static_cast<const FormatedTextElement*>(e)->m_strText.empty())
                    out.push_back(static_cast<const FormatedTextElement*>(e)->m_strText);
            return;
        }
        for (const FormatedPageBase* child : static_cast<const FormatedLogicalPage*>(page)->m_vChildren)
            CollectRuns(child, out);
    }
    static std::vector<std::string> Runs(const FormatedPageBase* page)
    {
        std::vector<std::string> out;
        CollectRuns(page, out);
        return out;
    }
    static std::string AllText(const FormatedPageBase* page)
    {
        std::string text;
        for (const std::string& run : Runs(page))
            text += run;
        return text;
    }
    // The logical children of a page (rows of a physical page, cells of a
    // row).
    static std::vector<FormatedLogicalPage*> Logical(const FormatedLogicalPage* page)
    {
        std::vector<FormatedLogicalPage*> out;
        for (FormatedPageBase* child : page->m_vChildren)
            if (child->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
                out.push_back(static_cast<FormatedLogicalPage*>(child));
        return out;
    }

protected:
    ScopedGbkCodePage codePage;
    ScopedNlsTable nls;
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    FakeGlyphFormatDC* dc = new FakeGlyphFormatDC;
    UGlyphDocument doc;
    TestPrintVisitor visitor{&doc, new GlyphFormatBase(dc, true)};
};
