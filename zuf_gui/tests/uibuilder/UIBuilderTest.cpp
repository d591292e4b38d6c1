// Form builders owned by their graphic object, the two buddy-binding entry
// points, and the page's builder.

#include "UAbstractPage.h"
#include "UBuddyBindingManager.h"
#include "UBuddyBindingToolKit.h"
#include "UGraphObject.h"
#include "UUIBuilder.h"
#include "UWidget.h"

#include "FirstUseRace.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// A form builder as the generated ones are: handlers registered by name
// in the constructor, and buddies set widget by widget.
class BuilderForm : public UUIBuilder
{
public:
    // The counter is borrowed and may be null when a test does not count lifetimes. If given, it
    // must outlive the builder, because the destructor writes through it too.
    BuilderForm(int* alive, std::vector<UWidget*> widgets) : m_pAlive(alive), m_Widgets(std::move(widgets))
    {
        if (m_pAlive != nullptr)
            ++*m_pAlive;
    }
    ~BuilderForm() override
    {
        if (m_pAlive != nullptr)
            --*m_pAlive;
    }
    void Register(const std::string& name, std::function<void()> handler) { m_Handlers[name] = std::move(handler); }
    // Runs the handler before answering, so true means the handler has already returned. An
    // unknown name answers false and leaves the map unchanged, which operator[] would not do.
    bool DispatchByName(const char* name) override
    {
        // Must come before the lookup: the map's key is a std::string, and building one from a
        // null pointer is undefined behaviour.
        if (name == nullptr)
            return false;
        const auto it = m_Handlers.find(name);
        if (it == m_Handlers.end())
            return false;
        it->second();
        return true;
    }
    // Binds in one direction by position: widget i of this form gets widget i of the buddy's form.
    // The buddy's own widgets are not given a buddy in return.
    void BindBuddy(UGraphObject* buddy) override
    {
        // Counted before the checks, so a call with a null or unsuitable buddy shows up in m_Binds
        // as well.
        ++m_Binds;
        // A buddy without a builder, or with a builder of another type, ends as null here, because
        // dynamic_cast of a null pointer gives null.
        auto* other = buddy != nullptr ? dynamic_cast<BuilderForm*>(buddy->GetUIBuilder()) : nullptr;
        if (other == nullptr)
            return;
        // Stops at the shorter list. With three widgets here and two there, the third keeps the
        // buddy it had.
        for (size_t i = 0; i < m_Widgets.size() && i < other->m_Widgets.size(); ++i)
            m_Widgets[i]->SetBuddyWidget(other->m_Widgets[i]);
    }

    int m_Binds = 0;

private:
    // Not owned. It counts the living builders of one test, which shows the moment each of them is
    // freed.
    int* m_pAlive;
    std::vector<UWidget*> m_Widgets;
    std::map<std::string, std::function<void()>> m_Handlers;
};
} // namespace

TEST(UIBuilderTest, AnObjectOwnsItsBuilderAndFreesTheOneItReplaces)
{
    // Declared outside the block, so it can still be read once the object, and the builder it
    // holds, are gone.
    int alive = 0;
    {
        UWidget object(nullptr, 0, 0, 0, 10, 10);
        EXPECT_EQ(object.GetUIBuilder(), nullptr);
        auto* first = new BuilderForm(&alive, {});
        object.SetUIBuilder(first);
        EXPECT_EQ(object.GetUIBuilder(), first);
        // The builder it holds, given again, is kept (not freed and kept).
        object.SetUIBuilder(first);
        EXPECT_EQ(alive, 1);
        EXPECT_FALSE(object.GetUIBuilder()->DispatchByName("Anything")) << "still usable";
        // The new builder is constructed before the call, so the counter rises to 2 and must be
        // back at 1 when the previous builder has been freed.
        object.SetUIBuilder(new BuilderForm(&alive, {}));
        EXPECT_EQ(alive, 1) << "the previous builder is freed";
        object.SetUIBuilder(nullptr);
        EXPECT_EQ(alive, 0);
        // Left in place on purpose: the end of the block is what has to free this one.
        object.SetUIBuilder(new BuilderForm(&alive, {}));
    }
    EXPECT_EQ(alive, 0) << "the object frees its builder";
}

TEST(UIBuilderTest, DispatchRunsTheHandlerOfTheName)
{
    BuilderForm none(nullptr, {});
    for (const char* name : {"Measure", "", "Report"})
        EXPECT_FALSE(none.DispatchByName(name)) << "without handlers: " << name;
    EXPECT_FALSE(none.DispatchByName(nullptr));
    BuilderForm form(nullptr, {});
    std::vector<std::string> ran;
    // The handlers keep a reference to ran and a copy of the name pointer. Both stay valid because
    // ran outlives the calls and the names are string literals.
    for (const char* name : {"Measure", "Measure_B", "Caliper", "Report"})
        form.Register(name, [&ran, name] { ran.emplace_back(name); });
    EXPECT_TRUE(form.DispatchByName("Caliper"));
    EXPECT_TRUE(form.DispatchByName("Measure"));
    EXPECT_FALSE(form.DispatchByName("measure")) << "names are exact";
    EXPECT_EQ(ran, (std::vector<std::string>{"Caliper", "Measure"}));
}

TEST(UIBuilderTest, BothEntryPointsBindThroughTheObjectsBuilder)
{
    using Bind = std::function<void(UGraphObject*, UGraphObject*)>;
    // Both entry points are wrapped in the same signature, object first and buddy second, so one
    // loop body can hold them to identical results.
    const std::pair<const char*, Bind> entries[] = {
        {"manager", [](UGraphObject* o, UGraphObject* b) { UBuddyBindingManager::GetInstance()->BindBuddy(o, b); }},
        {"tool kit", [](UGraphObject* o, UGraphObject* b) { UBuddyBindingToolKit::GetInstance()->BindBuddy(o, b); }},
    };
    for (const auto& [name, bind] : entries)
    {
        SCOPED_TRACE(name);
        UWidget a1(nullptr, 0, 0, 0, 10, 10), a2(nullptr, 0, 0, 0, 10, 10);
        UWidget b1(nullptr, 0, 0, 0, 10, 10), b2(nullptr, 0, 0, 0, 10, 10);
        UWidget formA(nullptr, 0, 0, 0, 10, 10), formB(nullptr, 0, 0, 0, 10, 10);
        // The raw pointer is kept to read m_Binds later, while formA owns the builder. It is valid
        // as long as formA holds it.
        auto* builderA = new BuilderForm(nullptr, {&a1, &a2});
        formA.SetUIBuilder(builderA);
        formB.SetUIBuilder(new BuilderForm(nullptr, {&b1, &b2}));
        bind(&formA, &formB);
        EXPECT_EQ(builderA->m_Binds, 1);
        EXPECT_EQ(a1.GetBuddyWidget(), &b1);
        EXPECT_EQ(a2.GetBuddyWidget(), &b2);

        // Without a builder: reported, nothing called.
        UWidget bare(nullptr, 0, 0, 0, 10, 10);
        // Created anew for each entry point, so the lists expected below start from nothing in
        // both passes.
        ScopedAssertRecorder asserts;
        bind(&bare, &formA);
        // The recorded text is compared letter by letter, so the spelling has to stay as it is
        // reported.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_UIBudiler"});
        EXPECT_EQ(builderA->m_Binds, 1) << "the buddy's builder is not called either";
        bind(nullptr, &formA);
        // A null object ends in the same report as an object without a builder. The recorder
        // accumulates, hence two entries.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_UIBudiler", "p_UIBudiler"}));
    }
}

TEST(UIBuilderTest, EachEntryPointIsOneObject)
{
    EXPECT_EQ(UBuddyBindingManager::GetInstance(), UBuddyBindingManager::GetInstance());
    EXPECT_EQ(UBuddyBindingToolKit::GetInstance(), UBuddyBindingToolKit::GetInstance());
    // The casts to void* give both pointers one type for the comparison.
    EXPECT_NE(static_cast<void*>(UBuddyBindingManager::GetInstance()),
              static_cast<void*>(UBuddyBindingToolKit::GetInstance()));
}

TEST(UIBuilderTest, FirstUseFromManyThreadsGivesOneObject)
{
    // In this style the death test runs in a freshly started copy of the test program, so objects
    // that earlier tests created in this process do not hide the first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child compares what the threads got with a later GetInstance and reports through its
    // exit code: 0 when both objects agree, 1 otherwise. _Exit ends it without running static
    // destructors.
    EXPECT_EXIT(
        {
            UBuddyBindingManager* manager = FirstUseFromManyThreads([] { return UBuddyBindingManager::GetInstance(); });
            UBuddyBindingToolKit* kit = FirstUseFromManyThreads([] { return UBuddyBindingToolKit::GetInstance(); });
            const bool ok = manager != nullptr && manager == UBuddyBindingManager::GetInstance() && kit != nullptr &&
                            kit == UBuddyBindingToolKit::GetInstance();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(UIBuilderTest, APageKeepsTheBuilderItIsGivenWithoutOwningIt)
{
    int alive = 0;
    // Lives on the stack and outside the page's block, so a page that deleted it would be freeing
    // memory that never came from new.
    BuilderForm builder(&alive, {});
    {
        UAbstractPage page(0);
        UAbstractPage* asBase = &page;
        asBase->SetPageUIBuilder(&builder);
        EXPECT_EQ(page.GetPageUIBuilder(), &builder);
    }
    EXPECT_EQ(alive, 1) << "the page does not free it";
}
