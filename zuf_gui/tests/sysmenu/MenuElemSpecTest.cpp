// Menu element specs: building an element through the spec's creator, the
// type-name registry and the spec's own default; spans, pages, look-ups,
// the path to an appointed item, and deep copies.

#include "MenuWidgetTestSupport.h"

#include "UMenuCreator.h"
#include "UMenuElemPackageSpec.h"
#include "UMenuItemSpec.h"
#include "UMenuStaticItem.h"

#include <map>
#include <memory>
#include <string>

namespace
{
// A concrete item spec: its default element is a static entry captioned
// "default <function id>", made under the parent.
class TestItemSpec : public UMenuItemSpec
{
public:
    // The base takes only the function id, so the item id is set separately. They serve different
    // look-ups: FindElemSpec goes by the item id, IsMe by the function id.
    TestItemSpec(int funcId, int itemId) : UMenuItemSpec(funcId) { mItemId = itemId; }
    // Copying through the copy constructor also takes over the defaults counter, so a clone starts
    // with the count of its source.
    TestItemSpec* Clone() const override { return new TestItemSpec(*this); }
    UMenuElement* CreateDefaultMenuElem(UObject* parent) override
    {
        // Counted before the registry is asked, so the number tells how often the spec's default
        // was called, not how often the fallback entry was built.
        ++defaults;
        if (UMenuElement* registered = UMenuItemSpec::CreateDefaultMenuElem(parent))
            return registered;
        // Reached only when the base finds no registered element for the type. The entry gets the
        // parent, unlike the one made by CaptionCreator below.
        auto* entry = new UMenuStaticItem(parent, -1, 0, 0, 100, 20);
        entry->SetCaption(("default " + std::to_string(mFuncId)).c_str());
        return entry;
    }
    int defaults = 0;
};

class TestPackageSpec : public UMenuElemPackageSpec
{
public:
    explicit TestPackageSpec(const char* name = nullptr, int items = -1) : UMenuElemPackageSpec(name, items) {}
    TestPackageSpec* Clone() const override { return new TestPackageSpec(*this); }
    // A package has no element of its own here; these tests use it only as a container.
    UMenuElement* CreateDefaultMenuElem(UObject*) override { return nullptr; }
};

// Builds a static entry captioned after the spec's name, or nothing.
class CaptionCreator : public UMenuCreator
{
public:
    explicit CaptionCreator(bool yields) : m_Yields(yields) {}
    UMenuElement* CreateBySpec(UMenuElemSpec* spec) override
    {
        // Noted before the refusal, so the tests can see that a creator was asked even when it
        // gives nothing.
        asked.push_back(spec);
        if (!m_Yields)
            return nullptr;
        auto* entry = new UMenuStaticItem(nullptr, -1, 0, 0, 100, 20);
        entry->SetCaption(spec->GetName() != nullptr ? spec->GetName() : "<none>");
        return entry;
    }
    // The pointers are only kept for comparison; the specs belong to the tests.
    std::vector<UMenuElemSpec*> asked;

private:
    bool m_Yields;
};

class MenuElemSpecTest : public MenuWidgetTest
{
protected:
    // A missing element and an element without a caption both read "<null>", so either fails the
    // comparison without a crash.
    static std::string CaptionOf(UMenuElement* element)
    {
        return element != nullptr && element->GetCaption() != nullptr ? element->GetCaption() : "<null>";
    }
};
} // namespace

TEST_F(MenuElemSpecTest, AnElementComesFromTheCreatorFirstAndFromTheDefaultLast)
{
    TestItemSpec spec(77, 5);
    spec.SetName("Zoom");
    EXPECT_STREQ(spec.GetSpecType(), "UMenuElemSpec");

    CaptionCreator yields(true);
    spec.SetCreator(&yields);
    // The creator makes its entry without a parent, so nobody else would free it and the test
    // holds it itself. The entries from the default below hang under m_pParent and are kept as
    // plain pointers.
    std::unique_ptr<UMenuElement> byCreator(spec.CreateMenuElem(m_pParent));
    EXPECT_EQ(CaptionOf(byCreator.get()), "Zoom");
    ASSERT_EQ(yields.asked.size(), 1u);
    EXPECT_EQ(yields.asked[0], &spec);
    EXPECT_EQ(spec.defaults, 0) << "the default is not asked when the creator answers";
    EXPECT_EQ(byCreator->Parent(), nullptr) << "the parent reaches only the default";

    // A creator that yields nothing, and a type the registry does not know,
    // leave the spec's own default, which gets the parent.
    CaptionCreator empty(false);
    spec.SetCreator(&empty);
    UMenuElement* byDefault = spec.CreateMenuElem(m_pParent);
    EXPECT_EQ(empty.asked.size(), 1u);
    EXPECT_EQ(spec.defaults, 1);
    EXPECT_EQ(CaptionOf(byDefault), "default 77");
    EXPECT_EQ(byDefault->Parent(), static_cast<UObjectData*>(m_pParent));

    // Having no creator at all must take the same way as a creator that yields nothing, so the
    // count goes from 1 to 2.
    spec.SetCreator(nullptr);
    UMenuElement* again = spec.CreateMenuElem(m_pParent);
    EXPECT_EQ(spec.defaults, 2);
    EXPECT_EQ(CaptionOf(again), "default 77");
    EXPECT_TRUE(Checks().empty());
}

TEST_F(MenuElemSpecTest, ItemsAreFoundByIdAndByFunction)
{
    TestPackageSpec outer("Outer");
    auto* inner = new TestPackageSpec;
    inner->Append(new TestItemSpec(10, 1));
    inner->Append(new TestItemSpec(20, 2));
    outer.Append(new TestItemSpec(30, 3));
    outer.Append(inner);

    EXPECT_TRUE(outer.IsSpecPackage());
    EXPECT_STREQ(outer.GetSpecType(), "MenuPackage");
    // The search goes down into nested packages: item 2 is not a direct child of outer but the
    // second child of inner.
    EXPECT_EQ(outer.FindElemSpec(2), inner->GetChildAt(1));
    EXPECT_EQ(outer.FindElemSpec(3), outer.GetChildAt(0));
    EXPECT_EQ(outer.FindElemSpec(9), nullptr);
    EXPECT_TRUE(outer.GetChildAt(0)->IsMe(30));
    EXPECT_FALSE(outer.GetChildAt(0)->IsMe(3)) << "an item spec is known by its function";
    // A package does not answer to a function id, not even to 0.
    EXPECT_FALSE(outer.IsMe(0));
}

TEST_F(MenuElemSpecTest, ThePathToAnItemHoldsThePositionPerSearchedPackage)
{
    // outer: [item 1, sub A: [item 2], sub B: [item 3, item 4]]
    TestPackageSpec outer;
    auto* subA = new TestPackageSpec;
    // All item ids are 0 here, so the search can succeed only by function id.
    subA->Append(new TestItemSpec(2, 0));
    auto* subB = new TestPackageSpec;
    subB->Append(new TestItemSpec(3, 0));
    subB->Append(new TestItemSpec(4, 0));
    outer.Append(new TestItemSpec(1, 0));
    outer.Append(subA);
    outer.Append(subB);

    std::map<int, int> path;
    EXPECT_EQ(outer.FindAppointedMenuItem(path, 4), 1) << "the position within the innermost package";
    // The keys number the packages in the order they are searched: 0 is outer, 1 is sub A, 2 is
    // sub B. A value is the position that leads on, or -1 if that package does not hold the item.
    const std::map<int, int> expected = {{0, 2}, {1, -1}, {2, 1}};
    EXPECT_EQ(path, expected) << "outer leads through position 2; the first sub-package failed";

    path.clear();
    EXPECT_EQ(outer.FindAppointedMenuItem(path, 1), 0);
    // Item 1 stands in front of both sub-packages, so the search ends before entering them and the
    // path has a single entry.
    EXPECT_EQ(path, (std::map<int, int>{{0, 0}}));

    path.clear();
    EXPECT_EQ(outer.FindAppointedMenuItem(path, 99), -1);
    // A failed search returns -1 and still leaves one entry for each package it went through, so a
    // path that is not empty does not mean success.
    EXPECT_EQ(path, (std::map<int, int>{{0, -1}, {1, -1}, {2, -1}}));
}

TEST_F(MenuElemSpecTest, SpansAndItemsPerPage)
{
    m_Keys.Set(UCascadingMenuData::VisibleMaxNumKey, "8");
    TestPackageSpec unnamed;
    EXPECT_EQ(unnamed.ItemsNumPerPage(), 8) << "-1 takes the cap";
    EXPECT_EQ(unnamed.GetColumnNum(), 1);
    EXPECT_EQ(TestPackageSpec("P", 20).ItemsNumPerPage(), 8) << "more than the cap takes the cap";
    EXPECT_EQ(TestPackageSpec("P", 5).ItemsNumPerPage(), 5);

    unnamed.OnItemsNumPerPageChanged(12);
    EXPECT_EQ(unnamed.ItemsNumPerPage(), 8) << "never raised";
    unnamed.OnItemsNumPerPageChanged(3);
    EXPECT_EQ(unnamed.ItemsNumPerPage(), 3);
    // The setter may raise the number again, from 3 up to the cap of 8, while the change notice
    // above can only lower it.
    unnamed.SetVisibleItemNumPerPage(30);
    EXPECT_EQ(unnamed.ItemsNumPerPage(), 8);
    unnamed.SetVisibleItemNumPerPage(6);
    EXPECT_EQ(unnamed.ItemsNumPerPage(), 6);

    struct SpanCase
    {
        const char* name;
        short columns;
        int children;
        int span;
    };
    // Rows are children divided by columns, rounded down, plus one for a name in the single-column
    // case. Three named children give 4 in one column but 3 / 2 = 1 in two, and 2 / 3 gives 0.
    // Zero columns count as one, which avoids a division by zero.
    const SpanCase cases[] = {
        {nullptr, 1, 3, 3}, {"Named", 1, 3, 4}, {"Named", 2, 3, 1}, {nullptr, 3, 2, 0}, {nullptr, 0, 2, 2},
    };
    for (const SpanCase& c : cases)
    {
        TestPackageSpec package(c.name);
        package.SetColumnNum(c.columns);
        for (int i = 0; i < c.children; ++i)
            package.Append(new TestItemSpec(i, i));
        EXPECT_EQ(package.ItemSpan(), c.span) << (c.name ? c.name : "unnamed") << " columns " << c.columns;
    }
    EXPECT_EQ(TestItemSpec(1, 1).ItemSpan(), 1);
}

TEST_F(MenuElemSpecTest, InsertsRemovalsAndIndexesOutsideTheList)
{
    TestPackageSpec package;
    package.SetNeedtoRemainSpace(true);
    auto* first = new TestItemSpec(1, 1);
    package.Append(first);
    EXPECT_TRUE(first->NeedtoRemainSpace()) << "a child takes the package's keep-space flag";
    auto* second = new TestItemSpec(2, 2);
    EXPECT_TRUE(package.Insert(second, 0));
    EXPECT_TRUE(second->NeedtoRemainSpace());
    auto* last = new TestItemSpec(3, 3);
    EXPECT_TRUE(package.Insert(last, 2)) << "the index may be the count";
    EXPECT_EQ(package.GetChildAt(0), second);
    EXPECT_EQ(package.GetChildAt(1), first);
    EXPECT_EQ(package.GetChildAt(2), last);

    // Held by a smart pointer because a refused insert does not take the child over; the test has
    // to free it.
    auto refused = std::make_unique<TestItemSpec>(4, 4);
    // The count is 3, so 3 would still be a valid place for an insert and 4 is the first one
    // beyond.
    EXPECT_FALSE(package.Insert(refused.get(), 4));
    EXPECT_FALSE(package.Insert(refused.get(), -1));
    EXPECT_EQ(package.GetChildCount(), 3) << "a refused child stays the caller's";
    EXPECT_EQ(package.GetChildAt(3), nullptr);
    EXPECT_EQ(package.GetChildAt(-1), nullptr);
    // Two refused inserts and two failed look-ups, in this order. An insert allows the index to
    // equal the count, a look-up does not, hence <= in the first pair and < in the second.
    const std::vector<std::string> expected = {"0<=index && (unsigned int)index<=mElemList.size()",
                                               "0<=index && (unsigned int)index<=mElemList.size()",
                                               "0<=index && (unsigned int)index<mElemList.size()",
                                               "0<=index && (unsigned int)index<mElemList.size()"};
    EXPECT_EQ(Checks(), expected);

    EXPECT_FALSE(package.RemoveItem(3, true));
    EXPECT_FALSE(package.RemoveItem(-1, true));
    // The list reads second, first, last, so index 1 is first. Passing false hands it back to the
    // caller, and the smart pointer on the next line takes it over.
    EXPECT_TRUE(package.RemoveItem(1, false));
    std::unique_ptr<TestItemSpec> kept(first);
    EXPECT_EQ(kept->GetFuncId(), 1) << "a child removed without destroying lives on";
    // Passing true destroys second, so its pointer is dead from here on and last moves up to index
    // 0.
    EXPECT_TRUE(package.RemoveItem(0, true));
    EXPECT_EQ(package.GetChildCount(), 1);
    EXPECT_EQ(package.GetChildAt(0), last);
}

TEST_F(MenuElemSpecTest, CopiesAreDeep)
{
    // Source and copy both point to this creator, so it is declared before them and outlives them.
    CaptionCreator creator(true);
    TestPackageSpec source("Source", 4);
    source.SetColumnNum(2);
    source.SetCreator(&creator);
    source.SetNeedtoRemainSpace(true);
    auto* child = new TestItemSpec(7, 70);
    child->SetName("Child");
    source.Append(child);
    // Appending has just set the child's flag to the package's true. It is cleared again so that a
    // true in the copy can only come from the copied package and not from the child.
    child->SetNeedtoRemainSpace(false);

    std::unique_ptr<TestPackageSpec> copy(source.Clone());
    EXPECT_STREQ(copy->GetName(), "Source");
    // The text is equal but the address differs, so each spec holds its own string. Otherwise
    // clearing the source's name below would take the copy's name with it.
    EXPECT_NE(copy->GetName(), source.GetName());
    EXPECT_STREQ(copy->GetSpecType(), "MenuPackage");
    EXPECT_NE(copy->GetSpecType(), source.GetSpecType());
    EXPECT_EQ(copy->ItemsNumPerPage(), 4);
    EXPECT_EQ(copy->GetColumnNum(), 2);
    EXPECT_EQ(copy->GetCreator(), &creator) << "the creator is shared";
    EXPECT_TRUE(copy->NeedtoRemainSpace());
    ASSERT_EQ(copy->GetChildCount(), 1);
    auto* copied = static_cast<TestItemSpec*>(copy->GetChildAt(0));
    EXPECT_NE(copied, child);
    EXPECT_EQ(copied->GetFuncId(), 7);
    EXPECT_EQ(copied->GetItemId(), 70);
    EXPECT_STREQ(copied->GetName(), "Child");
    EXPECT_TRUE(copied->NeedtoRemainSpace()) << "the copied child takes the package's flag";

    // The two trees live apart.
    source.SetName(nullptr);
    EXPECT_EQ(source.GetName(), nullptr);
    // This destroys child, so only copied may be read afterwards. Its name still being there shows
    // that the copy shares nothing with the destroyed spec's text.
    EXPECT_TRUE(source.RemoveItem(0, true));
    EXPECT_STREQ(copy->GetName(), "Source");
    EXPECT_STREQ(copied->GetName(), "Child");
}
