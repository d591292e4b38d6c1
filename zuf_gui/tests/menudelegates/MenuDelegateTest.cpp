/*
 * Compares what the menu delegates paint with pictures drawn by hand. A test sets up a widget at
 * the oracle position, then passes the delegate, the widget and a lambda to DelegateExpectScene;
 * the lambda draws the wanted picture with the cell's corner at 0, 0. Font, skin and colour roles
 * come from the fixture, so both drawings rest on the same values. Glyph tables and the division
 * of widths are checked as plain numbers, and the scenes then build on those results.
 */
#include "MenuCtrlGlyphs.h"
#include "ScopedAssertRecorder.h"
#include "UAbstractPageItem.h"
#include "UCascadingMenu.h"
#include "UCascadingMenuData.h"
#include "UCascadingMenuUIDel.h"
#include "UColorChangableWidgetUIDel.h"
#include "UMenuCmdSelectableItem.h"
#include "UMenuCmdSelectableItemUIDel.h"
#include "UMenuItemElem.h"
#include "UMenuItemElemUIdel.h"
#include "UMenuPageItemUIDel.h"
#include "UMenuParamItem.h"
#include "UMenuParamItemUIDel.h"
#include "UMenuSelectableParamItem.h"
#include "UMenuSelectableParamItemUIDel.h"
#include "UMenuSelectableTitle.h"
#include "UMenuStaticItem.h"
#include "UMenuStaticItemUIDel.h"
#include "UPopupMenu.h"
#include "UPopupMenuUIDel.h"
#include "UMenuSelectableTitleUIDel.h"
#include "UPopupMenuItem.h"
#include "UPopupMenuItemUIDel.h"
#include "USingleSelectedMenuCell.h"
#include "USingleSelectedMenuCellUIDel.h"

#include "DelegateOracle.h"

#include <algorithm>

#include <set>
#include <utility>

namespace {
// The two roles have different colours, so a picture shows which of them a delegate used.
constexpr unsigned kMenuRoleBackground = 0xFF336699u;
constexpr unsigned kMenuRoleCascading = 0xFF996633u;
constexpr unsigned kMenuFontNormal = 0x11AA22u;

// Fixture for the painting tests: m_Skin supplies the font and the layout keys, and SetUp adds the
// colour roles.
class MenuDelegateTest : public ::testing::Test {
protected:
  // The same colours go into the three styles, so the result does not depend on which one is in
  // use.
  void SetUp() override {
    for (int style = 0; style < 3; ++style) {
      UColorGroup *group = UColorRoleLib::Instance()->GetColorGroup(style);
      group->SetSysColor(UString("MENUITEMELEM_NORMAL_BACKGROUND"),
                         kMenuRoleBackground);
      group->SetSysColor(UString("CASCADINGMENU_BACKGROUND"),
                         kMenuRoleCascading);
    }
  }

  // The caption's place relative to the cell.
  static std::pair<int, int> TextAt(UWidget &cell, const char *caption) {
    // Text position and widget position share one origin, while the wanted pictures start at the
    // cell's corner; the subtraction converts between them.
    const UPoint at = cell.GetTextPosi(UString(caption));
    return {at.GetX() - cell.GetPosi()->GetX(),
            at.GetY() - cell.GetPosi()->GetY()};
  }

  int Width(const char *text) {
    // Matches a cell only if that cell was given the same font, which is why the tests call
    // SetTextFont before they paint.
    return m_Skin.Font()->GetStringDim(text).width;
  }

  DelegateSkinScope m_Skin;
};

// Reads the glyph tables: element 0 is the number of dots, 6 and 7 are width and height, and the
// x, y pairs start at 8. The third dot, i = 2, is therefore at elements 12 and 13.
void MenuPlotGlyph(UPainter &p, const short *glyph, int x, int y) {
  for (int i = 0; i < glyph[0]; ++i)
    p.WritePoint(x + glyph[8 + 2 * i], y + glyph[9 + 2 * i]);
}
} // namespace

TEST(MenuGlyphs, DownCtrlHoldsTheRowsOfATriangle) {
  std::set<std::pair<int, int>> expected;
  // Row y runs from x = y to x = 8 - y, which gives 9 + 7 + 5 + 3 + 1 = 25 dots, wide at the top
  // and pointing down.
  for (int y = 0; y < 5; ++y)
    for (int x = y; x <= 8 - y; ++x)
      expected.insert({x, y});
  // Stops the test on a different count, because the loops below read 25 pairs from the table.
  ASSERT_EQ(25, DownCtrl[0]);
  EXPECT_EQ(9, DownCtrl[6]);
  EXPECT_EQ(5, DownCtrl[7]);
  std::set<std::pair<int, int>> dots;
  for (int i = 0; i < 25; ++i)
    dots.insert({DownCtrl[8 + 2 * i], DownCtrl[9 + 2 * i]});
  // Equality also rules out duplicates: 25 table entries can fill a set of 25 only if no two are
  // alike.
  EXPECT_EQ(expected, dots);

  // The other tables are turned back to the shape of DownCtrl, so one expected set serves for them
  // all.
  std::set<std::pair<int, int>> up, right, left, downLight, upLight;
  for (int i = 0; i < 25; ++i) {
    // Flips the five rows: the wide row at y = 4 becomes row 0.
    up.insert({UpCtrl[8 + 2 * i], 4 - UpCtrl[9 + 2 * i]});
    right.insert({RightCtrl[9 + 2 * i], RightCtrl[8 + 2 * i]});
    // Swaps the axes as for RightCtrl and mirrors the short side as well, so column 4 becomes row
    // 0.
    left.insert({LeftCtrl[9 + 2 * i], 4 - LeftCtrl[8 + 2 * i]});
    downLight.insert({DownCtrlLight[8 + 2 * i], DownCtrlLight[9 + 2 * i]});
    upLight.insert({UpCtrlLight[8 + 2 * i], 4 - UpCtrlLight[9 + 2 * i]});
  }
  EXPECT_EQ(expected, up) << "UpCtrl is DownCtrl upside down";
  EXPECT_EQ(expected, right) << "RightCtrl is DownCtrl turned";
  EXPECT_EQ(expected, left) << "LeftCtrl is RightCtrl mirrored";
  EXPECT_EQ(expected, downLight);
  EXPECT_EQ(expected, upLight);
  // Turning the triangle exchanges the box sides, so 9 by 5 becomes 5 by 9.
  EXPECT_EQ(5, LeftCtrl[6]);
  EXPECT_EQ(9, RightCtrl[7]);
}

TEST(MenuParamLayout, ShortValuesKeepTheirWidthLongOnesShare) {
  // Traced from the rows: a value of 60 is below half of 181 and keeps its width, leaving 181 - 60
  // = 121 for the title. With 150 and 120 both exceed half, and each gets 181 / 2 = 90, the odd
  // pixel being dropped. 100 and 60 fit and stay as they are. Without a value the title is limited
  // by the room alone, and a room of 7 is split into 3 and 3.
  struct Case {
    int available, title, param, wantTitle, wantParam;
  };
  // 200 pixels, x0 4, gap 5, indent 10: 181 pixels of room.
  const Case cases[] = {
      {181, 150, 60, 121, 60}, {181, 150, 120, 90, 90}, {181, 100, 60, 100, 60},
      {181, 150, 0, 150, 0},   {186, 200, 0, 186, 0},   {7, 10, 10, 3, 3},
  };
  for (const Case &c : cases) {
    const UMenuParamItemUIDel::Widths w =
        UMenuParamItemUIDel::FitWidths(c.available, c.title, c.param);
    EXPECT_EQ(c.wantTitle, w.title)
        << c.available << " " << c.title << " " << c.param;
    EXPECT_EQ(c.wantParam, w.param)
        << c.available << " " << c.title << " " << c.param;
  }
}

TEST_F(MenuDelegateTest, ParameterItemsCaptionLeftValueRight) {
  struct Case {
    const char *name;
    const char *caption;
    const char *param;
  };
  // The texts cover the branches of the width division: room for both, a caption that gives way,
  // two that share, and no value at all.
  const Case cases[] = {
      {"both fit", "Gain", "12"},
      {"long caption is cut", "A rather long caption", "dB"},
      {"long both share", "Caption that is long", "Value that is long too"},
      {"no value", "Only a caption that runs long", ""},
  };
  for (const Case &c : cases) {
    UMenuParamItemUIDel del;
    UMenuParamItem item(nullptr, 1, kOracleX, kOracleY, 100, 24);
    item.SetTextFont(m_Skin.Font());
    item.SetCaption(c.caption);
    item.SetParamString(UString(c.param));
    DelegateExpectScene(
        std::string("param ") + c.name, del, item, m_Skin.Font(),
        [&](UPainter &p) {
          const auto [x0, y0] = TextAt(item, c.caption);
          // An empty value counts as width 0. The room is then 90 - x0, while an item with a value
          // has 85 - x0.
          const int pw = c.param[0] != '\0' ? Width(c.param) : 0;
          // Without a value the interval is not taken from the room.
          const int available = 100 - x0 - (pw >= 1 ? 5 : 0) - 10;
          // Takes the widths from the delegate's own function, whose numbers MenuParamLayout
          // checks. What this scene adds is where the two texts go.
          const UMenuParamItemUIDel::Widths w =
              UMenuParamItemUIDel::FitWidths(available, Width(c.caption), pw);
          p.PaintImg(100, 24, "Menu_Cell_Normal", nullptr);
          p.SetPenColor(kMenuFontNormal);
          p.WriteString(x0, y0, w.title, c.caption);
          // The value is aligned by its right edge: starting at 90 - w.param it ends at 90
          // whatever its width.
          if (pw > 0)
            p.WriteString(100 - 10 - w.param, y0, w.param, c.param);
        });
  }
}

// An entry whose value icons were never loaded.
class MdIconlessParamItem : public UMenuParamItem {
public:
  using UMenuParamItem::UMenuParamItem;
  using UMenuParamItem::SetCurIcon;
  // Does nothing, so no icon gets loaded by this call. An override hides the other overloads of
  // the same name, and the using declaration above keeps them reachable.
  void SetCurIcon() override {}
};

TEST_F(MenuDelegateTest,
       AValueShownAsIconWithoutAnIconIsReportedAndWrittenAsText) {
  UMenuParamItemUIDel del;
  MdIconlessParamItem item(nullptr, 1, kOracleX, kOracleY, 100, 24);
  item.SetTextFont(m_Skin.Font());
  item.SetCaption("Map");
  item.SetParamString(UString("B"));
  item.SetParamToIcon(true);
  // Created after the item is set up, so it records what happens while painting.
  ScopedAssertRecorder asserts;
  DelegateExpectScene(
      "param icon missing", del, item, m_Skin.Font(), [&](UPainter &p) {
        const auto [x0, y0] = TextAt(item, "Map");
        p.PaintImg(100, 24, "Menu_Cell_Normal", nullptr);
        p.SetPenColor(kMenuFontNormal);
        // Caption and value appear at their full widths, as if the item had not been asked for an
        // icon.
        p.WriteString(x0, y0, Width("Map"), "Map");
        p.WriteString(100 - 10 - Width("B"), y0, Width("B"), "B");
      });
  // Counts one text instead of comparing the whole list, so other reports would not matter but a
  // second "p_icon" would.
  EXPECT_EQ(1, std::count(asserts.Reported().begin(), asserts.Reported().end(),
                          "p_icon"));
}

TEST_F(MenuDelegateTest,
       ACommandItemWithoutASelectionWritesItsCaptionUpToTheMark) {
  UMenuCmdSelectableItemUIDel del;
  UMenuCmdSelectableItem item(nullptr, 1, kOracleX, kOracleY, 100, 24);
  item.SetTextFont(m_Skin.Font());
  item.SetCaption("A long command caption");
  const int t = item.GetBorderThickness();
  // Left edge of the mark: 9 for its width, t for the border and 10 for the indent. A border of 1
  // would put it at 80.
  const int right = 100 - (9 + t + 10);
  DelegateExpectScene(
      "command without selection", del, item, m_Skin.Font(), [&](UPainter &p) {
        const auto [x0, y0] = TextAt(item, "A long command caption");
        p.PaintImg(100, 24, "Menu_Cell_Normal", nullptr);
        p.SetPenColor(kMenuFontNormal);
        MenuPlotGlyph(p, DownCtrl, right, (24 - 5) / 2);
        // The caption may run right up to the mark but not under it, so its width is the distance
        // between the two.
        p.WriteString(x0, y0, right - x0, "A long command caption");
      });

  // The same item and delegate are painted again, now with a selection text, so the second scene
  // also shows that the first leaves nothing behind.
  item.SetSelectionText(UString("On"));
  item.SetParamAreaWidth(30);
  DelegateExpectScene(
      "command with selection", del, item, m_Skin.Font(), [&](UPainter &p) {
        const auto [x0, y0] = TextAt(item, "A long command caption");
        p.PaintImg(100, 24, "Menu_Cell_Normal", nullptr);
        p.SetPenColor(kMenuFontNormal);
        MenuPlotGlyph(p, DownCtrl, right, (24 - 5) / 2);
        // The selection takes the 30 pixels directly in front of the mark. It is centred by the
        // font's tallest glyph, whereas the caption keeps its own text position.
        p.WriteString(right - 30, (24 - m_Skin.Font()->MaxGlyphHeight()) / 2,
                      30, "On");
        // The caption gives up exactly the 30 pixels of the selection area.
        p.WriteString(x0, y0, right - 30 - x0, "A long command caption");
      });
}

TEST_F(MenuDelegateTest, LowerMenuLevelsTakeTheirLayoutColour) {
  // Level 2 has a colour of its own; 3 and 5 share one, so deeper levels go on using that of the
  // third.
  for (int level : {2, 3, 5}) {
    UMenuItemElemUIdel del;
    UMenuItemElem cell(nullptr, 1, kOracleX, kOracleY, 60, 20);
    cell.SetLevel(level);
    const unsigned colour = level == 2 ? 0x203040u : 0x405060u;
    DelegateExpectScene("level " + std::to_string(level), del, cell,
                        m_Skin.Font(), [&](UPainter &p) {
                          p.SetBrushColor(colour);
                          // Corners are inclusive: a cell of 60 by 20 is filled from 0, 0 to 59,
                          // 19.
                          p.FillRectangle(0, 0, 59, 19);
                        });
  }
  UMenuItemElemUIdel del;
  EXPECT_EQ(0x101820u, del.GetBkGroundColorByLevel(1));
  // Level 0 gets the same answer as level 3, not that of level 1.
  EXPECT_EQ(0x405060u, del.GetBkGroundColorByLevel(0));
}

TEST_F(MenuDelegateTest, ALevelColourOfZeroFallsBackToTheColourRole) {
  // A value of 0 stands for no colour instead of black. The key is changed before the delegate is
  // created, so it takes effect even if it is read that early.
  m_Skin.Keys().Set("ThirdLevelMenuItemBkGroundColor", "0");
  UMenuItemElemUIdel del;
  UMenuItemElem cell(nullptr, 1, kOracleX, kOracleY, 60, 20);
  cell.SetLevel(3);
  DelegateExpectScene("level 3 without colour", del, cell, m_Skin.Font(),
                      [&](UPainter &p) {
                        p.SetBrushColor(kMenuRoleBackground);
                        p.FillRectangle(0, 0, 59, 19);
                      });
}

TEST_F(MenuDelegateTest, SelectableTitlesShowTheTitleBarInEveryState) {
  // Two levels and four states give eight scenes with the same expected image and text colour.
  for (int level : {0, 1})
    for (UWidgetState state :
         {STATE_NORMAL, STATE_FLOAT, STATE_SELECTED, STATE_DISABLE}) {
      UMenuSelectableTitleUIDel del;
      DelegateStateOf<UMenuSelectableTitle> title(nullptr, 1, kOracleX,
                                                  kOracleY, 80, 20);
      // The state is set directly, without the events that would normally lead to it.
      title.Force(state);
      title.SetLevel(level);
      title.SetTextFont(m_Skin.Font());
      title.SetCaption("Title");
      EXPECT_STREQ("MenuTitleBar", del.GetBkIconName(&title).CStr());
      DelegateExpectScene(
          "title " + std::to_string(level) + " " + std::to_string(state), del,
          title, m_Skin.Font(), [&](UPainter &p) {
            // Just the height is taken from the text position; the caption starts at a fixed x of
            // 6.
            const int y = TextAt(title, "Title").second;
            p.PaintImg(80, 20, "MenuTitleBar", nullptr);
            p.SetPenColor(UMenuSelectableTitleUIDel::TitleCaptionColor);
            p.WriteString(6, y, title.UserAreaWidth(), "Title");
          });
    }
}

TEST_F(MenuDelegateTest, MenuBodiesAndFontColours) {
  UCascadingMenuUIDel del;
  // Built without menu data, since the body's background is what is tested. The cast gives the
  // null pointer a type, so the constructor is chosen by it.
  UCascadingMenu menu(nullptr, 1, static_cast<UCascadingMenuData *>(nullptr));
  menu.SetPosi(kOracleX, kOracleY);
  menu.SetWidth(50);
  menu.SetHeight(40);
  DelegateExpectScene("cascading body", del, menu, m_Skin.Font(),
                      [&](UPainter &p) {
                        p.SetBrushColor(kMenuRoleCascading);
                        p.FillRectangle(0, 0, 49, 39);
                      });
  // Same menu, now transparent to its parent: the wanted picture is empty because the delegate
  // must leave the background alone.
  menu.SetTransparentToParent(true);
  DelegateExpectScene(
      "cascading body drawn by its parent", del, menu, m_Skin.Font(),
      [](UPainter &) {}, true);

  UMenuItemElemUIdel cellDel;
  // Active and selected share a colour, so the list has five states but four colours.
  const std::pair<UWidgetState, unsigned> colours[] = {
      {STATE_NORMAL, 0x11AA22u},
      {STATE_DISABLE, 0x777777u},
      {STATE_FLOAT, 0xEEDD11u},
      {STATE_ACTIVE, 0x2299EEu},
      {STATE_SELECTED, 0x2299EEu}};
  for (const auto &[state, colour] : colours) {
    DelegateStateOf<UMenuItemElem> cell(nullptr, 1, 0, 0, 10, 10);
    cell.Force(state);
    EXPECT_EQ(colour, cellDel.GetFontColor(&cell)) << state;
  }
}

TEST_F(MenuDelegateTest, SingleSelectionCellsTakeTheirStateSuffix) {
  // STATE_ACTIVE has no suffix of its own and uses the normal image. A pressed cell differs
  // depending on whether it is selected.
  const std::pair<UWidgetState, const char *> suffixes[] = {
      {STATE_DISABLE, "_Invalid"},
      {STATE_FLOAT, "_Float"},
      {STATE_SINK, "_Normal_Press"},
      {STATE_SELECTED, "_Activated"},
      {STATE_SINK_SELECTED, "_Activated_Press"},
      {STATE_NORMAL, "_Normal"},
      {STATE_ACTIVE, "_Normal"}};
  for (const auto &[state, suffix] : suffixes)
    EXPECT_STREQ(suffix, USingleSelectedMenuCellUIDel::StateSuffix(state))
        << state;

  for (UWidgetState state : {STATE_NORMAL, STATE_SELECTED}) {
    USingleSelectedMenuCellUIDel del;
    DelegateStateOf<USingleSelectedMenuCell> cell(nullptr, 1, kOracleX,
                                                  kOracleY, 30, 20);
    cell.Force(state);
    // Base names are completed by the suffix: a selected cell asks for "Single_Bg_Activated" and
    // "Single_Icon_Activated".
    cell.SetImageBaseName(UString("Single_Bg"));
    cell.SetIconBaseName(UString("Single_Icon"));
    // Must not show up in the picture: a cell with an icon name leaves its caption out.
    cell.SetCaption("Hidden");
    const std::string suffix = USingleSelectedMenuCellUIDel::StateSuffix(state);
    DelegateExpectScene(
        "single cell " + suffix, del, cell, m_Skin.Font(), [&](UPainter &p) {
          p.PaintImg(30, 20, ("Single_Bg" + suffix).c_str(), nullptr);
          const UImage *icon = UIconLib::Instance()->LoadIcon(
              UString(("Single_Icon" + suffix).c_str()), false);
          // Centres the icon by its real size, with odd differences rounded down.
          p.CopyPicture((30 - icon->Width()) / 2, (20 - icon->Height()) / 2,
                        icon, 0);
        });
  }

  USingleSelectedMenuCellUIDel del;
  DelegateStateOf<USingleSelectedMenuCell> cell(nullptr, 1, kOracleX, kOracleY,
                                                30, 20);
  cell.Force(STATE_DISABLE);
  cell.SetImageBaseName(UString("Single_Bg"));
  cell.SetIconBaseName(UString("Single_Icon"));
  cell.SetCaption("Hidden");
  // The skin has no disabled icon: the icon library answers its error
  // picture, which is shown in the icon's place, and the caption stays
  // hidden.
  DelegateExpectScene("single cell without icon", del, cell, m_Skin.Font(),
                      [&](UPainter &p) {
                        p.PaintImg(30, 20, "Single_Bg_Invalid", nullptr);
                        const UImage *error = UIconLib::Instance()->LoadIcon(
                            UString("Single_Icon_Invalid"), false);
                        // Confirms that the picture really is the error image; with a usable icon
                        // the scene would show something else. A failing ASSERT leaves the lambda,
                        // not the test.
                        ASSERT_FALSE(UIconLib::Instance()->ValidImage(error));
                        p.CopyPicture((30 - error->Width()) / 2,
                                      (20 - error->Height()) / 2, error, 0);
                      });

  // Has no icon name, and that alone brings the caption back. The state was not forced, and the
  // normal image is expected.
  USingleSelectedMenuCell captioned(nullptr, 1, kOracleX, kOracleY, 60, 20);
  captioned.SetImageBaseName(UString("Single_Bg"));
  captioned.SetTextFont(m_Skin.Font());
  captioned.SetCaption("Cap");
  DelegateExpectScene("single cell caption", del, captioned, m_Skin.Font(),
                      [&](UPainter &p) {
                        const auto [x, y] = TextAt(captioned, "Cap");
                        p.PaintImg(60, 20, "Single_Bg_Normal", nullptr);
                        p.SetPenColor(kMenuFontNormal);
                        p.WriteString(x, y, captioned.UserAreaWidth(), "Cap");
                      });
}

TEST_F(MenuDelegateTest,
       TheCurrentPopupItemHasTwoGradientsOthersTheirBackground) {
  for (bool current : {true, false}) {
    UPopupMenuItemUIDel del;
    UPopupMenuItem item(nullptr, 1, kOracleX, kOracleY, 60, 21);
    item.SetCurrent(current);
    item.SetBorderStyle(1, 1);
    DelegateExpectScene(current ? "current popup item" : "other popup item",
                        del, item, m_Skin.Font(), [&](UPainter &p) {
                          // A plain base delegate draws the parts the popup item shares with other
                          // widgets. It needs InitPainter first, as its paint calls are given the
                          // widget but no painter.
                          UColorChangableWidgetUIDel base;
                          base.InitPainter(&p, &item);
                          if (current) {
                            // The 21 rows are divided at the middle, and both fills name row 10.
                            // The lower one comes second, so the order decides the colour of that
                            // row.
                            p.FillLinearGradientRect(0, 0, 59, 10, 0x102030,
                                                     0x405060, Vertical);
                            p.FillLinearGradientRect(0, 10, 59, 20, 0x706050,
                                                     0x302010, Vertical);
                          } else {
                            base.PaintBkGround(&item);
                          }
                          // Drawn last so the fills do not cover it, and with two of the four side
                          // flags set, unlike the popup menu itself.
                          base.PaintBorder(&item, true, true, false, false);
                        });
  }
}

TEST(MenuGlyphs, TheTriangleAndTheTickStayInsideTheirBoxes) {
  struct Pattern {
    const short *dots;
    int width, height, count;
  };
  const Pattern patterns[] = {{dTriSymbol, 16, 16, 144},
                              {Measured, 14, 11, 28}};
  for (const Pattern &p : patterns) {
    // Ends the test before the loop if the count differs, since the loop trusts it when reading
    // the table.
    ASSERT_EQ(p.count, p.dots[0]);
    EXPECT_EQ(p.width, p.dots[6]);
    EXPECT_EQ(p.height, p.dots[7]);
    std::set<std::pair<int, int>> seen;
    int maxX = 0, maxY = 0;
    for (int i = 0; i < p.count; ++i) {
      const int x = p.dots[8 + 2 * i], y = p.dots[9 + 2 * i];
      EXPECT_TRUE(x >= 0 && x < p.width && y >= 0 && y < p.height)
          << x << "," << y;
      // The insert reports false for a dot already in the set, which exposes duplicates that a
      // comparison of sets would hide.
      EXPECT_TRUE(seen.insert({x, y}).second) << "dot listed twice";
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
    // Together with the range check above, this makes the stated width exact: dots stay below it
    // and one reaches width - 1.
    EXPECT_EQ(p.width - 1, maxX) << "the pattern fills its width";
    EXPECT_EQ(p.height - 1, maxY) << "the pattern fills its height";
  }
  // The triangle is symmetric about its middle and narrows to the right.
  std::set<std::pair<int, int>> tri;
  for (int i = 0; i < 144; ++i)
    tri.insert({dTriSymbol[8 + 2 * i], dTriSymbol[9 + 2 * i]});
  // Row y must have its mirror image in row 15 - y, so 0 pairs with 15 and 7 with 8.
  for (const auto &[x, y] : tri)
    EXPECT_TRUE(tri.count({x, 15 - y})) << x << "," << y;
  EXPECT_TRUE(tri.count({0, 0}) && tri.count({0, 15}));
  // At the right edge rows 7 and 8 are set and 6 is not, while column 0 reaches from row 0 to row
  // 15: the point is on the right.
  EXPECT_TRUE(tri.count({15, 7}) && tri.count({15, 8}) && !tri.count({15, 6}));
}

namespace {
// A page item with an icon of the test's choice.
class MenuPageItemWithIcon : public DelegateStateOf<UAbstractPageItem> {
public:
  MenuPageItemWithIcon(const UImage *icon)
      : DelegateStateOf<UAbstractPageItem>(nullptr, 1, kOracleX, kOracleY, 40,
                                           20, Page_Next),
        m_pIcon(icon) {}
  // Replaces the normal icon lookup. A null pointer is a valid choice and makes the delegate draw
  // lines.
  const UImage *GetIcon() override { return m_pIcon; }

private:
  // Borrowed: the class does not delete it, so the image must outlive the item.
  const UImage *m_pIcon;
};
} // namespace

TEST_F(MenuDelegateTest, PageItemsShowTheirIconOrTwoLines) {
  UMenuPageItemUIDel del;
  const UImage *icon =
      UIconLib::Instance()->LoadIcon(UString("Single_Icon_Normal"), true);
  // A null icon would turn the first scene into the one with lines, so the test stops here
  // instead.
  ASSERT_NE(nullptr, icon);
  MenuPageItemWithIcon withIcon(icon);
  withIcon.SetCaption("Not drawn");
  DelegateExpectScene("page item icon", del, withIcon, m_Skin.Font(),
                      [&](UPainter &p) {
                        // The icon is the whole picture: no cell image, no lines and no caption.
                        p.CopyPicture((40 - icon->Width()) / 2,
                                      (20 - icon->Height()) / 2, icon, 0);
                      });
  // Floating and pressed share one line colour, normal and disabled the other.
  const std::pair<UWidgetState, unsigned> lines[] = {
      {STATE_NORMAL, 0x335577u},
      {STATE_FLOAT, 0x775533u},
      {STATE_SINK, 0x775533u},
      {STATE_DISABLE, 0x335577u}};
  for (const auto &line : lines) {
    // Copied into named variables because the lambda below captures them; structured bindings
    // cannot be captured before C++20.
    const UWidgetState state = line.first;
    const unsigned colour = line.second;
    MenuPageItemWithIcon item(nullptr);
    item.Force(state);
    const std::string skin =
        state == STATE_FLOAT ? "Menu_Cell_Float" : "Menu_Cell_Normal";
    DelegateExpectScene("page item lines " + std::to_string(state), del, item,
                        m_Skin.Font(), [&](UPainter &p) {
                          // The skin has no disabled or pressed cell image:
                          // those states fall back to the menu colour role.
                          if (state == STATE_NORMAL || state == STATE_FLOAT) {
                            p.PaintImg(40, 20, skin.c_str(), nullptr);
                          } else {
                            p.SetBrushColor(kMenuRoleBackground);
                            p.FillRectangle(0, 0, 39, 19);
                          }
                          // The lines come after the background, which would cover them. They run
                          // along the first and last row, 0 and 19, over the full width of 40.
                          p.SetPenColor(colour);
                          p.WriteHLine(0, 39, 0);
                          p.WriteHLine(0, 39, 19);
                        });
  }
}

TEST_F(MenuDelegateTest, SelectableParameterItemsCentreTheirMark)
{
    UMenuSelectableParamItemUIDel del;
    UMenuSelectableParamItem item(nullptr, 1, kOracleX, kOracleY, 100, 24);
    item.SetTextFont(m_Skin.Font());
    item.SetCaption("Sel");
    item.SetParamString(UString("x2"));
    // Fixes the width of the value area, so the mark's place does not depend on the length of
    // "x2".
    item.SetParamWidth(20);
    DelegateExpectScene("selectable parameter", del, item, m_Skin.Font(), [&](UPainter& p) {
        const auto [x0, y0] = TextAt(item, "Sel");
        const int t = item.GetBorderThickness();
        p.PaintImg(100, 24, "Menu_Cell_Normal", nullptr);
        p.SetPenColor(kMenuFontNormal);
        p.WriteString(x0, y0, item.UserAreaWidth(), "Sel");
        // The value follows directly after the caption's area, even when the caption is shorter
        // than that area.
        const int x = x0 + item.UserAreaWidth();
        p.WriteString(x, y0, 20, "x2");
        // Middle of the gap between the end of the value and the last place where a mark 9 wide
        // still fits. If the value ended at 60 and t were 0, that is 60 + 31 / 2 = 75.
        const int gx = x + 20 + (100 - 9 - (x + 20) - t) / 2;
        // Drawing starts 4 to the left, half the mark's width, so 75 puts its first column at 71.
        // Vertically (24 - 5) / 2 gives row 9.
        MenuPlotGlyph(p, DownCtrl, gx - 4, (24 - 5) / 2);
    });
}

TEST_F(MenuDelegateTest, StaticItemsAndTitlesAndParametersBesideATitle)
{
    UMenuStaticItemUIDel del;
    UMenuStaticItem item(nullptr, 1, kOracleX, kOracleY, 100, 20);
    item.SetTextFont(m_Skin.Font());
    item.SetCaption("A static caption that is long");
    DelegateExpectScene("static item", del, item, m_Skin.Font(), [&](UPainter& p) {
        const UPoint at = item.GetTextPosi(UString("A static caption that is long"));
        const int x = at.GetX() - kOracleX, y = at.GetY() - kOracleY;
        p.PaintImg(100, 20, "MenuTitleBar", nullptr);
        p.SetPenColor(UMenuSelectableTitleUIDel::TitleCaptionColor);
        // The text starts at 6 but ends where the normal caption area ends. With x = 10 and an
        // area of 80 that end is 90, so the width is 84.
        p.WriteString(6, y, x + item.UserAreaWidth() - 6, "A static caption that is long");
    });

    UMenuParamItemUIDel paramDel;
    UMenuParamItem beside(nullptr, 1, kOracleX, kOracleY, 10, 10);
    EXPECT_STREQ("Menu_Cell_Normal", paramDel.GetBkIconName(&beside).CStr());
    // A parameter next to a title switches to the half-width image.
    beside.SetIsChildOfTitle(true);
    EXPECT_STREQ("Menu_Cell_Half", paramDel.GetBkIconName(&beside).CStr());
    // The paste image does not change the answer of the parameter delegate. Asked about the same
    // item, the plain cell delegate returns it.
    beside.SetPasteImgName("Skin_Flat", STATE_MAX);
    EXPECT_STREQ("Menu_Cell_Half", paramDel.GetBkIconName(&beside).CStr());
    UMenuItemElemUIdel cellDel;
    EXPECT_STREQ("Skin_Flat", cellDel.GetBkIconName(&beside).CStr()) << "a paste image wins for plain cells";
}

TEST_F(MenuDelegateTest, PopupMenusPaintBackgroundAndFullBorderWithoutCaption)
{
    UPopupMenuUIDel del;
    UPopupMenu menu(nullptr, 1, kOracleX, kOracleY, 70, 40);
    menu.SetBorderStyle(1, 1);
    menu.SetTextFont(m_Skin.Font());
    // Set on purpose although nothing should come of it: the wanted picture contains no text.
    menu.SetCaption("Not drawn");
    DelegateExpectScene("popup menu", del, menu, m_Skin.Font(), [&](UPainter& p) {
        // The expected picture is made by the base delegate, so the scene checks which parts are
        // painted and in what order, background before border.
        UColorChangableWidgetUIDel base;
        base.InitPainter(&p, &menu);
        base.PaintBkGround(&menu);
        // Four side flags are set here; a popup item sets two.
        base.PaintBorder(&menu, true, true, true, true);
    });
}
