// The formatter's page, line, rule and picture steps over the fixed-width
// test device.

#include "FormatterFixture.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UPictureGlyph.h"
#include "USelectionPromptManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The last line with content (a run's last, empty line is left out).
const FormatedLinePage* LastLine(const FormatedLogicalPage* page)
{
    // The search runs from the back and passes over logical children, so a footer placed after the
    // content does not hide the last line. The result is null if the page has no line with height.
    for (auto it = page->m_vChildren.rbegin(); it != page->m_vChildren.rend(); ++it)
        if ((*it)->m_nPageKind == FormatedPageBase::KIND_LINE && (*it)->m_pageHeight != 0)
            return static_cast<const FormatedLinePage*>(*it);
    return nullptr;
}

// The line starts at the left and top margins, 10 and 30, and spans 1000 - 10 - 20 = 970.
TEST_F(FormatterTest, BeginFormatOpensPageOneWithALine)
{
    Start(1000, 2000, 10, 20, 30, 40);
    EXPECT_EQ(dc->opens, 1);
    EXPECT_EQ(f.GetCurrentPageIndex(), 1);
    ASSERT_NE(f.GetCurrentPage(), nullptr);
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(Line()->m_nX, 10);
    EXPECT_EQ(Line()->m_nY, 30);
    EXPECT_EQ(Line()->m_nWidth, 970);
    // The default property, then the test's own.
    ASSERT_EQ(Line()->m_vElements.size(), 3u);
    const auto* defaults = static_cast<const FormatedTextElement*>(Line()->m_vElements[1]);
    ASSERT_NE(defaults->GetTextProperty(), nullptr);
    EXPECT_EQ(defaults->GetTextProperty()->m_AscFont.fontname, "Times New Roman");
    // Each property set on the line opens a further text element, and the one set last is current.
    // The defaults from BeginFormat therefore stay in element 1 while the fixture's own font
    // applies.
    EXPECT_EQ(UGlyphPrivateAccess::CurrentTextProperty(f).m_AscFont.fontname, "Latin");
    // EndFormat closes the open page, moves it to the formatted pages and releases the device that
    // BeginFormat opened.
    f.EndFormat(true);
    EXPECT_EQ(dc->releases, 1);
    EXPECT_EQ(f.GetFormatedPages().size(), 1u);
    EXPECT_EQ(f.GetCurrentPage(), nullptr);
}

struct AlignCase
{
    GlyphFormatBase::Alignment alignment;
    int used;
    int offset;
};

// The offset comes from the width the content leaves over. For 401 of 1000 that is 599: right
// alignment uses all of it, centring uses half, rounded down from 299.5 to 299. A full line leaves
// nothing to share out.
TEST_F(FormatterTest, EndLineOffsetsTheContentByItsAlignment)
{
    const AlignCase cases[] = {
        {GlyphFormatBase::ALIGN_CENTER, 401, 299},
        {GlyphFormatBase::ALIGN_CENTER, 1000, 0},
        {GlyphFormatBase::ALIGN_RIGHT, 401, 599},
        {GlyphFormatBase::ALIGN_LEFT, 401, 0},
    };
    for (const AlignCase& c : cases)
    {
        SCOPED_TRACE(c.used);
        Start(1000, 5000);
        f.SetAlignment(c.alignment);
        // Pushing straight into the line sets the used width exactly, with no measuring of
        // characters by the device.
        ASSERT_TRUE(Line()->PushText("x", 1, c.used, 100, nullptr));
        f.EndLine();
        const FormatedLinePage* line = LastLine(f.GetCurrentPage());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_nContentOffset, c.offset);
        EXPECT_EQ(line->m_pageHeight, 100);
        EXPECT_EQ(line->m_nBaseline, 100);
        // Left alignment and an open line are put back before the next row uses the same
        // formatter.
        f.SetAlignment(GlyphFormatBase::ALIGN_LEFT);
        f.BeginLine(0);
    }
}

// The font change between the two runs puts them in separate elements, 60 and 90 high. EndLine
// then raises the lower one, so that both report 90.
TEST_F(FormatterTest, TextElementsOfALineShareTheTallestHeight)
{
    Start(1000, 5000);
    Line()->PushText("a", 1, 10, 60, nullptr);
    Font(12, 12);
    Line()->PushText("b", 1, 10, 90, nullptr);
    f.EndLine();
    const FormatedLinePage* line = LastLine(f.GetCurrentPage());
    // Only text was pushed on this line, so the cast holds for every element. Elements left empty
    // by font changes are passed over.
    for (const FormatedElementBase* e : line->m_vElements)
        if (!static_cast<const FormatedTextElement*>(e)->m_strText.empty())
        {
            EXPECT_EQ(e->Height(), 90);
        }
}

TEST_F(FormatterTest, AnEmptyLineAddsLineSpaceAndCharacterHeight)
{
    Start(1000, 5000, 0, 0, 0, 0, 25);
    // The character height has to be measured before EndLine, which adds it to the page for a line
    // without content.
    f.SetCharSize();
    ASSERT_EQ(UGlyphPrivateAccess::CharHeight(f), FakeGlyphFormatDC::kCharHeight);
    const size_t children = f.GetCurrentPage()->m_vChildren.size();
    const int used = f.GetCurrentPage()->m_nUsedHeight;
    // Start leaves property elements on the line; they must go for the line to count as empty.
    Line()->ClearElements();
    f.EndLine();
    EXPECT_EQ(Line(), nullptr);
    // The empty line does not become a child of the page. It only leaves its space behind: 25 of
    // line space plus one character height.
    EXPECT_EQ(f.GetCurrentPage()->m_vChildren.size(), children);
    EXPECT_EQ(f.GetCurrentPage()->m_nUsedHeight, used + 25 + FakeGlyphFormatDC::kCharHeight);
    f.BeginLine(0);
}

// extra is handed to BeginLine as the gap above the second line, and pages is the number of pages
// expected at the end.
struct BottomCase
{
    const char* name;
    int extra;
    size_t pages;
};

// The limit is 1000 - 100 = 900. With a gap of 700 the second line covers 800 to 900 and stays;
// with 701 it would end at 901 and moves.
TEST_F(FormatterTest, ALineBelowTheBottomMarginMovesToANewPageAfterTheHeader)
{
    // Page 1000 high, bottom margin 100: a first line takes 0..100 and the
    // second, 100 high, starts at 100 + extra.
    const BottomCase cases[] = {
        {"ends on the bottom margin", 700, 1},
        {"one unit lower", 701, 2},
    };
    for (const BottomCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(1000, 1000, 0, 0, 0, 100);
        FillSlot(HEADER, "Head");
        // FillSlot takes the current page away, so a new page and line have to be begun before
        // Line() can be used.
        BeginBody();
        Line()->PushText("a", 1, 100, 100, nullptr);
        f.EndLine();
        f.BeginLine(c.extra);
        Line()->PushText("b", 1, 100, 100, nullptr);
        f.EndLine();
        f.BeginLine(0);
        f.EndFormat(true);
        ASSERT_EQ(f.GetFormatedPages().size(), c.pages);
        const FormatedLogicalPage* last = f.GetFormatedPages().back();
        const FormatedLinePage* moved = LastLine(last);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(TextOf(moved), "b");
        // Moving the line must also change its parent, which would otherwise still be the page
        // before.
        EXPECT_EQ(moved->m_pParent, last);
        if (c.pages == 2)
        {
            // The new page holds the header, the moved line and the empty line opened just before
            // EndFormat. The header has to go in first, because the moved line starts where the
            // header ends, at 100.
            ASSERT_EQ(last->m_vChildren.size(), 3u);
            EXPECT_EQ(last->m_vChildren[1], moved);
            ASSERT_EQ(last->m_vChildren[0]->m_nPageKind, FormatedPageBase::KIND_LOGICAL);
            EXPECT_EQ(LinesOf(static_cast<const FormatedLogicalPage*>(last->m_vChildren[0])),
                      std::vector<std::string>{"Head"});
            EXPECT_EQ(last->m_vChildren[0]->m_pageHeight, 100);
            EXPECT_EQ(UGlyphPrivateAccess::HeaderBottom(f), 100);
            EXPECT_EQ(moved->m_nY, 100);
            // A fresh text element in the current property leads the line.
            EXPECT_TRUE(static_cast<const FormatedTextElement*>(moved->m_vElements[0])->m_strText.empty());
            EXPECT_EQ(moved->m_pCurrTextElement, moved->m_vElements[0]);
        }
        else
            EXPECT_EQ(moved->m_nY, 800);
    }
}

// A line of 5000 is over the limit of 900 on any page. An empty page accepts it all the same;
// otherwise each new page would refuse it in turn and formatting could not go on.
TEST_F(FormatterTest, ALineThatFitsNoPageStaysOnItsEmptyPage)
{
    Start(1000, 1000, 0, 0, 0, 100);
    Line()->PushText("tall", 4, 100, 5000, nullptr);
    f.EndLine();
    f.BeginLine(0);
    f.EndFormat(true);
    ASSERT_EQ(f.GetFormatedPages().size(), 1u);
    EXPECT_EQ(TextOf(LastLine(f.GetFormatedPages()[0])), "tall");
}

TEST_F(FormatterTest, LinesInsideACellNeverBreakThePage)
{
    Start(1000, 1000, 0, 0, 0, 100);
    Line()->PushText("a", 1, 100, 100, nullptr);
    f.EndLine();
    // With automatic breaks off, the line begun 5000 units further down stays on the page,
    // although it lies far below the limit of 900. The setting is turned on again before the run
    // is closed.
    UGlyphPrivateAccess::SetAutoPageBreak(f, false);
    f.BeginLine(5000);
    Line()->PushText("b", 1, 100, 100, nullptr);
    f.EndLine();
    UGlyphPrivateAccess::SetAutoPageBreak(f, true);
    f.BeginLine(0);
    f.EndFormat(true);
    EXPECT_EQ(f.GetFormatedPages().size(), 1u);
}

// All four slots are filled before the body begins. Page 1 then takes the first-page pair and page
// 2 the general pair, each with the header ahead of the content and the footer after it.
TEST_F(FormatterTest, FirstPageHeaderAndFootersArePlacedOnTheirPages)
{
    Start(1000, 1000, 0, 0, 50, 100);
    FillSlot(HEADER, "Head");
    FillSlot(FOOTER, "Foot");
    FillSlot(FIRST_HEADER, "First head");
    FillSlot(FIRST_FOOTER, "First foot");
    BeginBody();
    Text("one");
    f.EndLine();
    f.EndPage(true);
    f.BeginPage(true);
    f.BeginLine(0);
    Text("two");
    // The second page and its line are still open here; EndFormat closes both and adds the footer.
    f.EndFormat(true);
    ASSERT_EQ(f.GetFormatedPages().size(), 2u);
    EXPECT_EQ(LinesOf(f.GetFormatedPages()[0]), (std::vector<std::string>{"First head", "one", "First foot"}));
    EXPECT_EQ(LinesOf(f.GetFormatedPages()[1]), (std::vector<std::string>{"Head", "two", "Foot"}));
    // The footer's first line sits on the bottom margin line.
    const FormatedPageBase* footer = f.GetFormatedPages()[1]->m_vChildren.back();
    // The footer page has a top margin too, and its first line starts below that. The page itself
    // is therefore placed higher by that margin, so that the line meets 900.
    EXPECT_EQ(footer->m_nY + footer->m_nTopMargin, 1000 - 100);
}

// While a page with a parent is current, SetPageMargin and SetPageSize change that page alone.
// FetchCurrPageMargin reads the current page, whereas FetchPageMargin and FetchPageSize read the
// settings for whole pages.
TEST_F(FormatterTest, PageMarginsOfACellStayInTheCell)
{
    Start(1000, 1000, 1, 2, 3, 4);
    FormatedLogicalPage* page = f.GetCurrentPage();
    FormatedLogicalPage cell(page);
    f.SetCurrentPage(&cell);
    f.SetPageMargin(10, 20, 30, 40);
    f.SetPageSize(300, 400);
    int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
    f.FetchCurrPageMargin(l, r, t, b);
    EXPECT_EQ(std::vector<int>({l, r, t, b}), std::vector<int>({10, 20, 30, 40}));
    f.FetchPageMargin(l, r, t, b);
    EXPECT_EQ(std::vector<int>({l, r, t, b}), std::vector<int>({1, 2, 3, 4}));
    f.FetchPageSize(w, h);
    EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({1000, 1000}));
    // The cell is a local object, so the real page must be current again before formatting goes
    // on.
    f.SetCurrentPage(page);

    // With a top-level page current, the same call changes the settings that later pages start
    // with. The line and the page are closed first, because BeginPage refuses to start while a
    // page is open.
    f.SetPageMargin(5, 6, 7, 8);
    f.EndLine();
    f.EndPage(false);
    f.BeginPage(false);
    f.FetchCurrPageMargin(l, r, t, b);
    EXPECT_EQ(std::vector<int>({l, r, t, b}), std::vector<int>({5, 6, 7, 8}));
    f.BeginLine(0);
    f.EndFormat(false);
}

struct RuleCase
{
    int length;
    bool placed;
};

// FormatLine first closes the line holding "before", so the rule gets a line of its own as the
// second child. A length of 1000 just fits the width; at 1001 that line is still made, but without
// a rule.
TEST_F(FormatterTest, ARuleIsPlacedOnALineOfItsOwnWhenItFits)
{
    const RuleCase cases[] = {{1000, true}, {1001, false}};
    for (const RuleCase& c : cases)
    {
        SCOPED_TRACE(c.length);
        Start(1000, 5000);
        Text("before");
        f.FormatLine(c.length, 5, 10, 20, GlyphFormatBase::ALIGN_CENTER);
        ASSERT_EQ(f.GetCurrentPage()->m_vChildren.size(), 2u);
        const auto* line = static_cast<const FormatedLinePage*>(f.GetCurrentPage()->m_vChildren[1]);
        EXPECT_EQ(TextOf(line), "");
        const FormatedElementBase* last = line->m_vElements.back();
        EXPECT_EQ(last->IsLine(), c.placed);
        if (c.placed)
        {
            EXPECT_EQ(last->Width(), 5);
            // The height is the rule's thickness plus the space on both sides, 5 + 10 + 20 = 35,
            // and the line takes the same height.
            EXPECT_EQ(last->Height(), 35);
            EXPECT_EQ(static_cast<const FormatedLineElement*>(last)->m_nLength, 1000);
            EXPECT_EQ(line->m_pageHeight, 35);
            // After a rule no text element is current, so text that follows cannot join an element
            // placed ahead of it.
            EXPECT_EQ(line->m_pCurrTextElement, nullptr);
        }
        // Placed or not, the rule leaves a new line open for the content that follows.
        ASSERT_NE(Line(), nullptr);
    }
}

// w0 and h0 are the bitmap's own size, width and height the size asked for; pad is used on the
// left and on the right.
struct PictCase
{
    const char* name;
    int pageHeight;
    int w0, h0;
    int width, height, pad;
    int placedWidth, placedHeight;
};

// The usable width is 1500 - 2 * 100 = 1300. A picture asked for at 2000 shrinks to that, and its
// height follows the bitmap's shape, not the 400 asked for: 1300 * 200 / 300 gives 866. For a
// bitmap of 10000 by 1 the result would round to 0 and is raised to 1. A height of 1500 on a page
// of 1000 becomes 1000, with a width of 1000 * 300 / 1500 = 200.
TEST_F(FormatterTest, APictureIsScaledToTheUsableWidthAndHeight)
{
    const PictCase cases[] = {
        {"fits as asked", 5000, 300, 200, 600, 400, 100, 600, 400},
        {"wider than the page", 5000, 300, 200, 2000, 400, 100, 1300, 866},
        {"never lower than one unit", 5000, 10000, 1, 2000, 400, 100, 1300, 1},
        {"higher than the page", 1000, 300, 1500, 300, 1500, 0, 200, 1000},
    };
    for (const PictCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(1500, c.pageHeight);
        UPictureGlyph picture(nullptr, "p", c.w0, c.h0, 24, 0, 1, 1);
        f.FormatPict(c.width, c.height, c.pad, c.pad, 0, 0, &picture);
        const FormatedElementBase* last = Line()->m_vElements.back();
        ASSERT_TRUE(last->IsPict());
        EXPECT_EQ(last->Width(), c.placedWidth);
        EXPECT_EQ(last->Height(), c.placedHeight);
        // Both pads count as used, so a picture scaled to 1300 fills the line completely.
        EXPECT_EQ(Line()->m_nUsedWidth, c.placedWidth + 2 * c.pad);
        EXPECT_EQ(Line()->m_nUsedHeight, c.placedHeight);
        EXPECT_EQ(Line()->m_pCurrTextElement, nullptr);
    }
}

TEST_F(FormatterTest, APictureGoesToTheNextLineWhenTheLineIsFull)
{
    Start(1500, 5000);
    // 500 units are left, too few for a picture 600 wide. It goes to a new line, below the first
    // line's height of 100 and the line space of 10.
    Line()->PushText("x", 1, 1000, 100, nullptr);
    UPictureGlyph picture(nullptr, "p", 30, 20, 24, 0, 1, 1);
    f.FormatPict(600, 400, 0, 0, 0, 0, &picture);
    EXPECT_TRUE(Line()->m_vElements.back()->IsPict());
    EXPECT_EQ(Line()->m_nY, 100 + 10);
}

// A bitmap without width or height has no shape to scale by.
TEST_F(FormatterTest, AnEmptyBitmapIsNotPlaced)
{
    const int sizes[][2] = {{0, 0}, {0, 20}, {30, 0}};
    for (const auto& size : sizes)
    {
        Start(1500, 5000);
        UPictureGlyph picture(nullptr, "p", size[0], size[1], 24, 0, 1, 1);
        const size_t elements = Line()->m_vElements.size();
        // The width asked for exceeds the usable 1300, so scaling would be needed, and that
        // divides by the bitmap's own sides.
        f.FormatPict(2000, 400, 100, 100, 0, 0, &picture);
        EXPECT_EQ(Line()->m_vElements.size(), elements);
        EXPECT_EQ(Line()->m_nUsedWidth, 0);
        EXPECT_EQ(asserts.Reported().back(), "w0 > 0 && h0 > 0");
        // Clearing in each turn keeps the next one from reading an old report and leaves none for
        // TearDown to fail on.
        asserts.Clear();
    }
}

struct PromptLog
{
    std::vector<std::string> errors;
};

// Stands in for the prompts shown to a user: error texts go to the log, and the other prompts
// return at once with fixed answers, so nothing waits for input.
class RecordingStrategy : public UAbstractSelectionPromptStrategy
{
public:
    explicit RecordingStrategy(PromptLog* log) : m_pLog(log) {}
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char* text) override { m_pLog->errors.emplace_back(text); }

private:
    PromptLog* m_pLog;
};

// breakDevice runs before Start and act after it. A device that does not open already fails in
// BeginFormat, so that row needs no further action.
struct ErrorCase
{
    const char* name;
    std::function<void(FakeGlyphFormatDC&)> breakDevice;
    std::function<void(GlyphFormatBase&)> act;
    const char* shown;
};

TEST_F(FormatterTest, ErrorsAreShownOnceAndCleared)
{
    const ErrorCase cases[] = {
        {"device does not open", [](FakeGlyphFormatDC& d) { d.openSucceeds = false; }, [](GlyphFormatBase&) {},
         "Printer is not ready, please check and try again."},
        {"font is refused", [](FakeGlyphFormatDC& d) { d.fontSucceeds = false; },
         [](GlyphFormatBase& g) { g.SetTextProperty(UFontAttribute(), UFontAttribute(), 0); },
         "Font error happened when formatting! Please check and try again."},
        {"measuring fails", [](FakeGlyphFormatDC& d) { d.measureSucceeds = false; },
         [](GlyphFormatBase& g) { g.SetCharSize(); },
         "Font error happened when formatting! Please check and try again."},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PromptLog log;
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(&log));
        *dc = FakeGlyphFormatDC();
        // The device is set to its defaults and then broken while no run is using it, because
        // Start already opens it and sets a font.
        c.breakDevice(*dc);
        Start(1000, 1000);
        c.act(f);
        EXPECT_TRUE(f.HasError());
        f.ShowErrorStatus();
        EXPECT_FALSE(f.HasError());
        // The first call shows the error and clears it, so the second finds nothing to show and
        // the log holds a single text.
        f.ShowErrorStatus();
        EXPECT_EQ(log.errors, std::vector<std::string>{c.shown});
        // The strategy points to a log that ends with this turn of the loop, so it has to be taken
        // out of the manager first.
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        f.EndFormat(false);
    }
}

// The second argument tells LogError to ignore the status. An ignored error and NO_ERROR_STATUS
// both leave the stored state alone.
TEST_F(FormatterTest, LogErrorStoresOnlyRealErrorsNotIgnored)
{
    f.LogError(GlyphFormatBase::FONT_ERROR, true);
    EXPECT_FALSE(f.HasError());
    f.LogError(GlyphFormatBase::NO_ERROR_STATUS, false);
    EXPECT_FALSE(f.HasError());
    f.LogError(GlyphFormatBase::PRINTER_NOT_READY, false);
    EXPECT_TRUE(f.HasError());
    f.ResetErrorStatus();
    EXPECT_FALSE(f.HasError());
}

// withLine counts only if withPage is set, since a line needs a page. reported holds the exact
// text of the failed checks, so rewording a check in the formatter means changing its row here.
struct MissingCase
{
    const char* name;
    bool withPage;
    bool withLine;
    std::function<void(GlyphFormatBase&)> act;
    std::vector<std::string> reported;
};

// Operations that need an open page or line report what is missing and
// leave everything as it was.
TEST_F(FormatterTest, OperationsWithoutTheirPageOrLineChangeNothing)
{
    // One row's lambda captures this by reference, so it must live as long as the table.
    GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
    const MissingCase cases[] = {
        {"EndLine", true, false, [](GlyphFormatBase& g) { g.EndLine(); }, {"m_pLinePage"}},
        {"BeginLine without page", false, false, [](GlyphFormatBase& g) { g.BeginLine(0); },
         {"m_pCurrPage != NULL"}},
        {"BeginLine twice", true, true, [](GlyphFormatBase& g) { g.BeginLine(0); }, {"m_pLinePage == NULL"}},
        {"EndPage", false, false, [](GlyphFormatBase& g) { g.EndPage(true); }, {"m_pCurrPage"}},
        {"BeginPage twice", true, true, [](GlyphFormatBase& g) { g.BeginPage(true); }, {"m_pCurrPage == NULL"}},
        {"FetchCurrPageSize", false, false,
         [](GlyphFormatBase& g) {
             int w = 0, h = 0;
             g.FetchCurrPageSize(w, h);
         },
         {"m_pCurrPage"}},
        {"FormatText", true, false, [&status](GlyphFormatBase& g) { g.FormatText("abc", status, 1024); },
         {"m_pLinePage"}},
        {"PushLine", true, false, [](GlyphFormatBase& g) { EXPECT_EQ(g.PushLine("abc", 3, 1), -1); },
         {"m_pLinePage"}},
        {"SetTextProperty", true, false,
         [](GlyphFormatBase& g) { g.SetTextProperty(UFontAttribute(), UFontAttribute(), 0); }, {"m_pLinePage"}},
        {"FormatLine", true, false, [](GlyphFormatBase& g) { g.FormatLine(10, 1, 1, 1, 0); }, {"m_pLinePage"}},
        {"FormatPict without picture", true, true,
         [](GlyphFormatBase& g) { g.FormatPict(10, 10, 0, 0, 0, 0, nullptr); }, {"picture"}},
        {"CalculateSpaceNeed", true, true, [](GlyphFormatBase& g) { EXPECT_EQ(g.CalculateSpaceNeed("a", -1), 0); },
         {"len >= 0"}},
    };
    for (const MissingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(1000, 1000);
        // Start opens a page and a line. The line is closed in each case; then either the page is
        // closed as well or a new line is begun, as the row asks.
        f.EndLine();
        if (!c.withPage)
            f.EndPage(false);
        else if (c.withLine)
            f.BeginLine(0);
        // The state is noted just before the call and compared afterwards: the same page and line
        // objects, page count, page index and number of elements.
        const FormatedLogicalPage* page = f.GetCurrentPage();
        const FormatedLinePage* line = Line();
        const size_t pages = f.GetFormatedPages().size();
        const int index = f.GetCurrentPageIndex();
        const size_t elements = line != nullptr ? line->m_vElements.size() : 0;
        // Reports from the set-up are dropped, so the list compared below comes from the tested
        // call alone.
        asserts.Clear();
        c.act(f);
        EXPECT_EQ(asserts.Reported(), c.reported);
        asserts.Clear();
        EXPECT_EQ(f.GetCurrentPage(), page);
        EXPECT_EQ(Line(), line);
        EXPECT_EQ(f.GetFormatedPages().size(), pages);
        EXPECT_EQ(f.GetCurrentPageIndex(), index);
        if (line != nullptr)
        {
            EXPECT_EQ(line->m_vElements.size(), elements);
        }
    }
}

// The shift is added to each child's present position, 0 + 15 and 40 + 15, so the distances
// between children stay the same. Lines and nested pages are moved alike.
TEST_F(FormatterTest, VerticalAlignmentMovesEveryChildOfACell)
{
    FormatedLogicalPage cell(nullptr);
    cell.m_vChildren.push_back(new FormatedLinePage(&cell));
    cell.m_vChildren.push_back(new FormatedLogicalPage(&cell));
    cell.m_vChildren[1]->m_nY = 40;
    f.VerticalAlignCellPage(&cell, 15);
    EXPECT_EQ(cell.m_vChildren[0]->m_nY, 15);
    EXPECT_EQ(cell.m_vChildren[1]->m_nY, 55);
}
} // namespace
