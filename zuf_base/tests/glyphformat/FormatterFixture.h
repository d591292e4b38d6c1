#pragma once

// A formatter over the fixed-width test device, driven in the order the
// print visitor keeps: set-up, BeginFormat, header and footer slots, content,
// EndFormat. Every check the code reports is recorded; a test that expects
// some reads and clears them, and none may be left at the end.

#include "FakeGlyphFormatDC.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"
#include "UGlyphFormatBase.h"
#include "UGlyphPrivateAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FormatterTest : public ::testing::Test
{
protected:
    enum Slot
    {
        HEADER,
        FOOTER,
        FIRST_HEADER,
        FIRST_FOOTER
    };

    void TearDown() override { EXPECT_EQ(asserts.Reported(), std::vector<std::string>{}); }

    // Set-up and BeginFormat: page 1 is current with an open line.
    void Start(int width, int height, int left = 0, int right = 0, int top = 0, int bottom = 0, int lineSpace = 10,
               int language = 0)
    {
        f.Reset();
        // Earlier runs of the same formatter count no pages here.
        f.ResetPageIndex();
        f.SetPageSize(width, height);
        f.SetPageMargin(left, right, top, bottom);
        f.SetLineSpace(lineSpace);
        f.BeginFormat(language, true);
        Font(10, 10);
    }

    void Font(int asciiSize, int extSize, unsigned colour = 0)
    {
        f.SetTextProperty(UFontAttribute("Latin", asciiSize, false, false, false, false, false),
                          UFontAttribute("Han", extSize, false, false, false, false, false), colour);
    }

    // Formats text as a paragraph of its own on the current page and moves
    // that page into a slot, as the print visitor does; then begins page 1.
    void FillSlot(Slot slot, const char* text, GlyphFormatBase::Alignment alignment = GlyphFormatBase::ALIGN_LEFT)
    {
        if (f.GetCurrentPage() == nullptr)
        {
            f.BeginPage(false);
            f.BeginLine(0);
            Font(10, 10);
        }
        f.SetAlignment(alignment);
        GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
        f.FormatText(text, status, 1024);
        f.EndLine();
        f.SetAlignment(GlyphFormatBase::ALIGN_LEFT);
        FormatedLogicalPage* page = f.GetCurrentPage();
        f.SetCurrentPage(nullptr);
        switch (slot)
        {
        case HEADER: UGlyphPrivateAccess::SetHeaderPage(f, page); break;
        case FOOTER: UGlyphPrivateAccess::SetFooterPage(f, page); break;
        case FIRST_HEADER: UGlyphPrivateAccess::SetFirstHeaderPage(f, page); break;
        case FIRST_FOOTER: UGlyphPrivateAccess::SetFirstFooterPage(f, page); break;
        }
        f.ResetPageIndex();
    }

    void BeginBody()
    {
        if (f.GetCurrentPage() != nullptr)
            return;
        f.BeginPage(true);
        f.BeginLine(0);
        Font(10, 10);
    }

    GlyphFormatBase::FORMAT_STATUS Text(const char* text, int limit = 1024)
    {
        GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
        f.FormatText(text, status, limit);
        return status;
    }

    FormatedLinePage* Line() { return UGlyphPrivateAccess::LinePage(f); }

    static std::string TextOf(const FormatedLinePage* line)
    {
        std::string text;
        for (const FormatedElementBase* e : line->m_vElements)
            if (e->IsText())
                text += static_cast<const FormatedTextElement*>(e)->m_strText;
        return text;
    }

    // The texts of the line pages of a page, in order (header and footer
    // lines included, walked into).
    static void CollectLines(const FormatedLogicalPage* page, std::vector<std::string>& out)
    {
        for (const FormatedPageBase* child : page->m_vChildren)
        {
            if (child->m_nPageKind == FormatedPageBase::KIND_LINE)
                out.push_back(TextOf(static_cast<const FormatedLinePage*>(child)));
            else
                CollectLines(static_cast<const FormatedLogicalPage*>(child), out);
        }
    }
    static std::vector<std::string> LinesOf(const FormatedLogicalPage* page)
    {
        std::vector<std::string> out;
        CollectLines(page, out);
        return out;
    }
    // Every line of the open page and the open line, as far as formatted.
    std::vector<std::string> CurrentLines()
    {
        std::vector<std::string> out = LinesOf(f.GetCurrentPage());
        if (Line() != nullptr)
            out.push_back(TextOf(Line()));
        return out;
    }

    ScopedGbkCodePage codePage;
    ScopedNlsTable nls;
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    FakeGlyphFormatDC* dc = new FakeGlyphFormatDC;
    GlyphFormatBase f{dc, true};
};
