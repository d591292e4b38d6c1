#pragma once

// Helpers of the glyph tests: glyphs that record their destruction, and a
// visitor that records which operation each Accept called.

#include "UCombinedTextGlyph.h"
#include "UGlyphContainer.h"
#include "UGlyphDocument.h"
#include "UGlyphVisitor.h"
#include "UPageBreakGlyph.h"
#include "UParagraphGlyph.h"
#include "UCellGlyph.h"

#include <string>
#include <vector>

using DestructionLog = std::vector<std::string>;

// A leaf that writes its name into the log when destroyed.
class LoggedGlyph : public UPageBreakGlyph
{
public:
    LoggedGlyph(UGlyphContainer* parent, std::string name, DestructionLog& log)
        : UPageBreakGlyph(parent), m_Name(std::move(name)), m_Log(log)
    {
    }
    ~LoggedGlyph() override { m_Log.push_back(m_Name); }

private:
    std::string m_Name;
    DestructionLog& m_Log;
};

// A paragraph that does the same, for the document's own paragraphs.
class LoggedParagraph : public UParagraphGlyph
{
public:
    LoggedParagraph(UGlyphContainer* parent, std::string name, DestructionLog& log)
        : UParagraphGlyph(parent, 0, 0, 0, 0, 0, 0), m_Name(std::move(name)), m_Log(log)
    {
    }
    ~LoggedParagraph() override { m_Log.push_back(m_Name); }

private:
    std::string m_Name;
    DestructionLog& m_Log;
};

// A cell that does the same, for the tables.
class LoggedCell : public UCellGlyph
{
public:
    LoggedCell(std::string name, DestructionLog& log) : UCellGlyph(nullptr, 10.0), m_Name(std::move(name)), m_Log(log)
    {
    }
    ~LoggedCell() override { m_Log.push_back(m_Name); }

private:
    std::string m_Name;
    DestructionLog& m_Log;
};

// Records "<operation> <address>" for every call; walks into nothing.
class RecordingVisitor : public UGlyphVisitor
{
public:
    void VisitText(UTextGlyph* g) override { Record("Text", g); }
    void VisitPicture(UPictureGlyph* g) override { Record("Picture", g); }
    void VisitLine(ULineGlyph* g) override { Record("Line", g); }
    void VisitContainer(UGlyphContainer* g) override { Record("Container", g); }
    void VisitTable(UTableGlyph* g) override { Record("Table", g); }
    void VisitRowSpanTable(URowSpanTableGlyph* g) override { Record("RowSpanTable", g); }
    void VisitParagraph(UParagraphGlyph* g) override { Record("Paragraph", g); }
    void VisitDocument(UGlyphDocument* g) override { Record("Document", g); }
    void VisitLoopTag(ULoopTagGlyph* g) override { Record("LoopTag", g); }
    void VisitConditionTag(UConditionTagGlyph* g) override { Record("ConditionTag", g); }
    void VisitCombinedText(UCombinedTextGlyph* g) override { Record("CombinedText", g); }
    void VisitPageBreaker(UPageBreakGlyph* g) override { Record("PageBreaker", g); }

    std::vector<std::string> calls;
    std::vector<const void*> glyphs;

private:
    void Record(const char* operation, const void* glyph)
    {
        calls.emplace_back(operation);
        glyphs.push_back(glyph);
    }
};
