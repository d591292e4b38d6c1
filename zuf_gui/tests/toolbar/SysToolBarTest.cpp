// The system tool bars: the layout file's sequences and the sorting by
// them, the fuzz target's seeds, the control button's click, the warning
// button, the expand panel's entries and its closing, the refused button
// kinds, and the touch-pad row against the layout model.

#include "ToolBarTestSupport.h"

#include "ToolbarLayoutFuzz.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UExpandSysToolBar.h"
#include "UExpandSysToolBarListPanel.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonSpec.h"
#include "USysPopupToolBar.h"
#include "USysToolBar.h"
#include "UToolbarLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
// The tests register these under the names A, B, C and Warn. The layout texts refer to functions
// by those names, while the buttons and descriptions carry the numbers.
constexpr int kFuncA = 830;
constexpr int kFuncB = 831;
constexpr int kFuncC = 832;
constexpr int kWarnFunc = 833;

// A description routed to the expand panel.
class ExpandSpec : public UFuncToolButtonSpec
{
public:
    using UFuncToolButtonSpec::UFuncToolButtonSpec;
    ExpandSpec(const ExpandSpec&) = default;
    // The bar keeps clones of the descriptions it is sent. A clone made as the base class would
    // lose the GetType override and no longer count as an expand entry.
    UAbstractToolButtonSpec* Clone() const override { return new ExpandSpec(*this); }
    SpecType GetType() const override { return SPEC_EXPAND_BUTTON; }
};

// A button of a kind the expanding bar does not take.
class ListKindButton : public UToolButton
{
public:
    using UToolButton::UToolButton;
    int GetType() const override { return 44; }
};

class ListKindSpec : public UToolButtonSpec
{
public:
    using UToolButtonSpec::UToolButtonSpec;
    UAbstractToolButtonSpec* Clone() const override { return new ListKindSpec(*this); }

protected:
    // The button is made without a parent and with the description's own id. Until a bar accepts
    // it nothing else owns it, and the id lets a test look up whether it still exists.
    UToolButton* OnCreateButton(int width, int height) override
    {
        return new ListKindButton(nullptr, GetId(), 0, 0, static_cast<short>(width), static_cast<short>(height));
    }
};

class SysToolBarTest : public ToolBarTest
{
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        m_Lib.Add(kFuncA, ScopedMenuFuncLibrary::CmdFunc, "A");
        m_Lib.Add(kFuncB, ScopedMenuFuncLibrary::CmdFunc, "B");
        m_Lib.Add(kFuncC, ScopedMenuFuncLibrary::CmdFunc, "C");
        m_Lib.Add(kWarnFunc, ScopedMenuFuncLibrary::CmdFunc, "Warn");
        // The panel's size follows from these: top margin 10, 50 for each entry, bottom margin 10.
        // Three entries give 10 + 150 + 10 = 170 and two give 120. Entries start 12 from the left.
        m_Keys.Set("ExpandSysToolBarListPanel_Width", "250");
        m_Keys.Set("ExpandSysToolBarListPanel_height", "50");
        m_Keys.Set("ExpandSysToolBarListPanel_top_margin", "10");
        m_Keys.Set("ExpandSysToolBarListPanel_left_margin", "12");
        m_Keys.Set("ExpandSysToolBarListPanel_bottom_margin", "10");
        m_Keys.Set("SYSTOOLBAR_WARNBTN_X", "700");
        m_Keys.Set("SYSTOOLBAR_WARNBTN_Y", "20");
    }
    void TearDown() override
    {
        // The layout object is shared by all tests in the process, and the touch-pad test loads a
        // sequence into it. Loading no file keeps that sequence from ordering the buttons of the
        // next test.
        UToolbarLayout::GetInstance()->Load(nullptr);
        ToolBarTest::TearDown();
    }
    // The button has no parent yet: the caller either keeps it, as the sorting rows do, or passes
    // it on to a bar.
    static UFuncToolButton* FuncButton(int funcId, int id)
    {
        auto* button = new UFuncToolButton(nullptr, id, 0, 0, 32, 32);
        button->SetFuncId(funcId);
        return button;
    }
    static std::vector<int> FuncIds(const std::vector<UToolButton*>& buttons)
    {
        std::vector<int> ids;
        for (UToolButton* b : buttons)
            ids.push_back(static_cast<int>(b->Key()));
        return ids;
    }
    // Hands the bar's queued mail to it, as the loop would.
    static void DeliverMail(UObject& to)
    {
        // The message itself is all zeros, so what happens in the call comes from the mail already
        // waiting.
        UMessage idle{};
        to.HandleMessage(&idle);
    }
};
} // namespace

TEST_F(SysToolBarTest, TheLayoutFileOrdersButtonsByFunction)
{
    // Each row gives a layout text, the functions of the buttons before sorting, the expected
    // order after it, and whether LoadText should accept the text.
    struct Row
    {
        const char* name;
        const char* text;
        std::vector<int> buttons;
        std::vector<int> sorted;
        bool read;
    };
    // Each name in the sequence pulls forward the next unused button of that function, and the
    // rest keep their order. For B, A over the buttons A, C, A, B this gives B, the first A, then
    // C and the second A.
    const Row rows[] = {
        {"named first, the rest after",
         "<l><bar-sequence><b func-name=\"A\"/><b func-name=\"C\"/></bar-sequence></l>",
         {kFuncB, kFuncC, kFuncA},
         {kFuncA, kFuncC, kFuncB},
         true},
        {"an unknown name is skipped",
         "<l><bar-sequence><b func-name=\"X\"/>text<b func-name=\"C\"/></bar-sequence><other/></l>",
         {kFuncB, kFuncC, kFuncA},
         {kFuncC, kFuncB, kFuncA},
         true},
        {"only the first of a function comes forward",
         "<l><bar-sequence><b func-name=\"B\"/><b func-name=\"A\"/></bar-sequence></l>",
         {kFuncA, kFuncC, kFuncA, kFuncB},
         {kFuncB, kFuncA, kFuncC, kFuncA},
         true},
        {"a name twice takes the next one", "<l><bar-sequence><b func-name=\"A\"/><b func-name=\"A\"/></bar-sequence></l>",
         {kFuncC, kFuncA, kFuncB, kFuncA},
         {kFuncA, kFuncA, kFuncC, kFuncB},
         true},
        {"a malformed file orders nothing", "<l><bar-sequence><b func-name=\"A\"/>", {kFuncC, kFuncA}, {kFuncC, kFuncA},
         false},
        {"an empty file orders nothing", "", {kFuncB, kFuncA}, {kFuncB, kFuncA}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh layout for each row, so no sequence carries over from the row before.
        UToolbarLayout layout;
        // In the malformed row the name A is complete before the text breaks off. The order C, A
        // must still stay as it was, so names read before the error do not count.
        EXPECT_EQ(layout.LoadText(row.text), row.read);
        // Ownership is kept apart from the vector that gets sorted: sorting only moves plain
        // pointers, and each button is destroyed once whatever the order.
        std::vector<std::unique_ptr<UToolButton>> owned;
        std::vector<UToolButton*> buttons;
        for (size_t i = 0; i < row.buttons.size(); ++i)
        {
            // The id comes from the position, not the function, because some rows hold two buttons
            // of one function.
            owned.emplace_back(FuncButton(row.buttons[i], 0x7700 + static_cast<int>(i)));
            buttons.push_back(owned.back().get());
        }
        layout.SortBarButtons(buttons);
        EXPECT_EQ(FuncIds(buttons), row.sorted);
    }
    EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());

    // From a file, with the expand sequence; a missing file reads nothing.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zuf_toolbar_layout_" + std::to_string(::getpid()) + ".xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it. The text has a byte order mark, an XML declaration and CRLF line ends,
    // none of which may upset the reader.
    std::ofstream(file) << "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<layout>\r\n<expand-sequence>\r\n"
                           "<e func-name=\"C\"/>\r\n</expand-sequence>\r\n<bar-sequence><b func-name=\"B\"/>"
                           "</bar-sequence></layout>\r\n";
    UToolbarLayout layout;
    ASSERT_TRUE(layout.Load(file.string().c_str()));
    // The two sequences differ on purpose: only C is in the expand one and only B in the bar one,
    // so mixing them up would show.
    EXPECT_EQ(layout.GetExpandSequence(), std::vector<std::string>{"C"});
    EXPECT_EQ(layout.GetBarSequence(), std::vector<std::string>{"B"});
    UFuncToolButtonSpec a(kFuncA, nullptr, nullptr, 1);
    UFuncToolButtonSpec c(kFuncC, nullptr, nullptr, 2);
    std::vector<UToolButtonSpec*> specs{&a, &c};
    // The expand sequence names C, so c moves ahead of a. The bar sequence, with only B, would
    // have left the two as they were.
    layout.SortExpandSpecs(specs);
    EXPECT_EQ(specs, (std::vector<UToolButtonSpec*>{&c, &a}));
    std::filesystem::remove(file);
    // The layout still holds C and B from the good load. A failed load must drop them and not keep
    // the old order.
    EXPECT_FALSE(layout.Load(file.string().c_str()));
    EXPECT_TRUE(layout.GetBarSequence().empty());
    EXPECT_TRUE(layout.GetExpandSequence().empty());

    // A button that is no function button has no function text.
    std::unique_ptr<UToolButton> plain(Button(5));
    // The call gives an empty text and reports one check. It is the only report of the whole test,
    // as the list was still empty after the rows.
    EXPECT_EQ(UToolbarLayout::FuncIdText(plain.get()), "");
    EXPECT_EQ(Checks(), (std::vector<std::string>{"0"}));
}

TEST_F(SysToolBarTest, TheFuzzTargetsSeedsAndRandomTextsKeepTheReaderSound)
{
    const std::filesystem::path seeds =
        std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" / "ToolbarLayoutFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        // Binary mode hands the seed over byte for byte, without line-end conversion.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        toolbarlayout_fuzz::CheckOneInput(bytes.data(), bytes.size());
        ++run;
    }
    // An empty seed directory would let the loop pass without running anything, so a minimum count
    // is required.
    EXPECT_GE(run, 6);
    // The external entity is not fetched: the name stays empty.
    std::ifstream in(seeds / "external_entity.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UToolbarLayout layout;
    layout.LoadText(text.c_str());
    // A sequence without names passes as well. What is ruled out is a name that contains "root".
    for (const std::string& name : layout.GetBarSequence())
        EXPECT_EQ(name.find("root"), std::string::npos);
    // The seed is fixed and mt19937 is defined exactly by the standard, so each run builds the
    // same 300 texts and a failure can be repeated.
    std::mt19937 rng(1141);
    // Whole tags, stray closing tags and single characters are mixed, together with the first byte
    // of a two-byte UTF-8 character that may be left without its second.
    const std::string pieces[] = {"<l>", "</l>", "<bar-sequence>", "</bar-sequence>", "<expand-sequence>",
                                  "</expand-sequence>", "<b func-name=\"A\"/>", "x", "<", "\"", "&amp;", "\xC3"};
    for (int i = 0; i < 300; ++i)
    {
        std::string input;
        // The count runs from 0 to 11, so the empty text can come up too.
        const int count = static_cast<int>(rng() % 12);
        for (int j = 0; j < count; ++j)
            input += pieces[rng() % std::size(pieces)];
        toolbarlayout_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
}

TEST_F(SysToolBarTest, TheControlButtonsClickTogglesTheBoard)
{
    USysToolBar bar(m_pParent, kBarId, 700, 600, 10, 10, 32, 32, 4, 4);
    // Six buttons need 6 * 36 = 216, more than 160. Some stay hidden, and only then is there a
    // control button to click.
    bar.SetMaxSize(160, 40);
    for (int id = 1; id <= 6; ++id)
        bar.InsertButton(Button(id), -1);
    bar.Show();
    bar.Refresh();
    ASSERT_NE(bar.GetPopButton(), nullptr);
    UChildMessage click{UToolBar::Id_PopButton, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    bar.HandleChildMessage(&click);
    EXPECT_NE(bar.GetExtendBoard(), nullptr);
    // The same child with another mail code: the open board must stay open, so the sender's id
    // alone does not toggle it.
    UChildMessage other{UToolBar::Id_PopButton, 0x1002099, 0, 0, 0};
    bar.HandleChildMessage(&other);
    EXPECT_NE(bar.GetExtendBoard(), nullptr);
    // The very same click closes the board again, at once and without any posted message.
    bar.HandleChildMessage(&click);
    EXPECT_EQ(bar.GetExtendBoard(), nullptr);
    // Other children's clicks go to the tool bar, which does not expect them.
    UChildMessage button{1, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    bar.HandleChildMessage(&button);
    // Exactly one report in the whole test, so neither the control button's clicks nor its other
    // mail raised one.
    EXPECT_EQ(Checks(), (std::vector<std::string>{"false"}));
}

TEST_F(SysToolBarTest, TheWarningFunctionMakesOneButtonBesideTheBar)
{
    UExpandSysToolBar bar(m_pParent, kBarId, 700, 600, 10, 10, 32, 32, 4, 4);
    bar.SetMaxSize(400, 40);
    // Set before any description arrives, since it decides which of them becomes the warning
    // button and which goes into the bar.
    bar.SetWarnFuncid(kWarnFunc);
    UFuncToolButtonSpec warn(kWarnFunc, "Warn", "warning", 0x7710);
    UFuncToolButtonSpec plain(kFuncA, "A", nullptr, 0x7711);
    // Sent twice: the second one must not make another button.
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&warn));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&warn));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&plain));
    // The button is found under the fixed warning id, not under the value 0x7710 from its
    // description.
    auto* made = dynamic_cast<UToolButton*>(UObject::GetDestObj(UExpandSysToolBar::Id_WarnButton));
    ASSERT_NE(made, nullptr);
    // It belongs to the bar's parent and not to the bar, so it is placed by the two
    // SYSTOOLBAR_WARNBTN keys, at 700 and 20, outside the bar's own layout.
    EXPECT_EQ(made->Parent(), m_pParent);
    EXPECT_EQ(made->GetWidth(), 35);
    EXPECT_EQ(made->GetPosi()->GetX(), 700);
    EXPECT_EQ(made->GetPosi()->GetY(), 20);
    EXPECT_EQ(FuncIds(bar.GetButtons()), std::vector<int>{kFuncA});
    // Every description the bar makes a button from becomes expandable.
    EXPECT_TRUE(plain.CanBeExpand());

    // The parameter is the function id, not a button id. The one message removes the warning
    // button as well as an ordinary button in the bar.
    Send(&bar, UToolBar::MSG_REMOVE_TOOLBUTTON, 0, kWarnFunc);
    EXPECT_FALSE(UObject::IsObjectExistent(UExpandSysToolBar::Id_WarnButton));
    Send(&bar, UToolBar::MSG_REMOVE_TOOLBUTTON, 0, kFuncA);
    EXPECT_TRUE(bar.GetButtons().empty());
}

TEST_F(SysToolBarTest, RefusedButtonKindsAreDestroyed)
{
    UExpandSysToolBar bar(m_pParent, kBarId, 700, 600, 10, 10, 32, 32, 4, 4);
    bar.SetMaxSize(400, 40);
    ListKindSpec spec(0x7712, "L", nullptr, 0);
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&spec));
    std::vector<UToolButtonSpec*> specs{&spec};
    // The same description goes through both ways in, the single add and the replacement of all
    // buttons, because each has to refuse it.
    Send(&bar, UToolBar::MSG_SET_ALL_BUTTONS, 0, Ptr(&specs));
    EXPECT_TRUE(bar.GetButtons().empty());
    // The bar had the button made itself, so on refusal it has to destroy it; otherwise an object
    // with this id would remain.
    EXPECT_FALSE(UObject::IsObjectExistent(0x7712));
    // Here the button comes from the caller. A refused InsertButton must leave it alone and
    // without a parent, as the unique_ptr still owns it and will delete it.
    std::unique_ptr<UToolButton> kept(new ListKindButton(nullptr, 0x7713, 0, 0, 32, 32));
    EXPECT_FALSE(bar.InsertButton(kept.get(), -1));
    EXPECT_EQ(kept->Parent(), nullptr);
}

TEST_F(SysToolBarTest, ThePanelListsTheExpandEntriesAndClosesFromOutside)
{
    UExpandSysToolBar bar(m_pParent, kBarId, 700, 600, 10, 10, 32, 32, 4, 4);
    UExpandSysToolBarListPanel* panel = bar.GetExpandPanel();
    ASSERT_NE(panel, nullptr);
    // The panel hangs in the topmost layer and not under the bar; its link back to the bar is the
    // logical parent.
    EXPECT_EQ(panel->Parent(), RudevUrudev::GetTopmostLayer());
    EXPECT_EQ(panel->GetLogicalparent(), &bar);
    EXPECT_FALSE(bar.IsExpanded());
    EXPECT_FALSE(panel->UsesAnimation());
    ASSERT_NE(panel->GetAnimSystem(), nullptr);

    ExpandSpec a(kFuncA, "A", "Entry A", 0x7720);
    ExpandSpec b(kFuncB, "B", "Entry B", 0x7721);
    ExpandSpec c(kFuncC, "C", "Entry C", 0x7722);
    // B and C are appended in turn, and the second B adds nothing because its function is already
    // listed. A is sent with 1 in place of 0 and lands in front of both, so the order becomes A,
    // B, C.
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&b));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&c));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&b));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 1, Ptr(&a));
    ASSERT_EQ(bar.GetExpandButtonCount(), 3);
    const int order[] = {kFuncA, kFuncB, kFuncC};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<UFuncToolButtonSpec*>(bar.GetExpandButton(i))->GetFuncId(), order[i]);
    // The bar holds a clone, so the descriptions on this stack frame are not what it lists.
    EXPECT_NE(bar.GetExpandButton(0), &a);
    EXPECT_TRUE(bar.GetButtons().empty());
    EXPECT_EQ(bar.GetExpandButton(3), nullptr);
    EXPECT_EQ(bar.GetExpandButton(-1), nullptr);
    // One report for each index outside 0 to 2. They are cleared next, so that the final check
    // covers only what follows.
    EXPECT_EQ(Checks(), (std::vector<std::string>{"0<=index && index<size", "0<=index && index<size"}));
    m_Asserts.Clear();

    Send(&bar, UExpandSysToolBar::MSG_EXPAND, 0, 0);
    EXPECT_TRUE(bar.IsExpanded());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetHeight(), 170);
    std::vector<int> ys;
    UToolButton* entry = nullptr;
    // The walk ends at LastChild instead of waiting for Next to return null.
    for (UObjectData* child = panel->FirstChild(); child != nullptr; child = child == panel->LastChild() ? nullptr : child->Next())
    {
        auto* button = dynamic_cast<UToolButton*>(child);
        ASSERT_NE(button, nullptr);
        UPoint at;
        button->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 12);
        ys.push_back(at.GetY());
        // Keeps the last child visited; below it serves as a sender inside the panel.
        entry = button;
    }
    // The positions are sorted first, so the test does not depend on the order in which the panel
    // keeps its children.
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<int>{10, 60, 110}));
    DeliverMail(bar);

    // From one of the panel's entries: the panel stays.
    entry->PublishMessage(UExpandSysToolBar::MSG_OUTSIDE_ACTION, 0, 0);
    EXPECT_TRUE(bar.IsExpanded());
    // From elsewhere: it closes.
    Publish(UExpandSysToolBar::MSG_OUTSIDE_ACTION, 0, 0);
    EXPECT_FALSE(bar.IsExpanded());
    EXPECT_FALSE(panel->IsVisible());
    DeliverMail(bar);
    // The panel is already closed, and a further outside action must leave it so: the message
    // closes and does not toggle.
    Publish(UExpandSysToolBar::MSG_OUTSIDE_ACTION, 0, 0);
    EXPECT_FALSE(bar.IsExpanded());

    // Removing a function drops its entry and relays the panel.
    Send(&bar, UToolBar::MSG_REMOVE_TOOLBUTTON, 0, kFuncB);
    EXPECT_EQ(bar.GetExpandButtonCount(), 2);
    // The panel is hidden at this point, yet its height already follows the two entries left: 10 +
    // 2 * 50 + 10.
    EXPECT_EQ(panel->GetHeight(), 120);
    EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());
}

TEST_F(SysToolBarTest, TheTouchPadRowSitsFivePixelsLower)
{
    // Loaded into the shared layout object, which the bar consults by itself; nothing is passed to
    // the bar.
    UToolbarLayout::GetInstance()->LoadText(
        "<l><bar-sequence><b func-name=\"C\"/><b func-name=\"A\"/></bar-sequence></l>");
    UExpandSysToolBar bar(m_pParent, kBarId, 900, 700, 10, 10, 32, 32, 4, 4);
    bar.SetMaxSize(400, 40);
    bar.SetDiagonalLayout(EXPAND_FOR_TOUCHPAD);
    bar.InsertButton(FuncButton(kFuncA, 0x7730), -1);
    bar.InsertButton(FuncButton(kFuncB, 0x7731), -1);
    bar.InsertButton(FuncButton(kFuncC, 0x7732), -1);
    bar.Show();
    bar.Refresh();
    // Inserted as A, B, C. The sequence names C and A, so they lead and B follows. The bar's own
    // list is in the sorted order, not only the positions on screen.
    EXPECT_EQ(FuncIds(bar.GetButtons()), (std::vector<int>{kFuncC, kFuncA, kFuncB}));
    for (UToolButton* button : bar.GetButtons())
    {
        UPoint at;
        button->GetRelativePosi(at);
        EXPECT_EQ(at.GetY(), 5);
    }
    UPoint first;
    bar.GetButtons()[0]->GetRelativePosi(first);
    // The row starts at the right end: the first button's left edge lies one slot, 32 + 4, in from
    // the bar's width.
    EXPECT_EQ(first.GetX(), bar.GetWidth() - 36);
}
