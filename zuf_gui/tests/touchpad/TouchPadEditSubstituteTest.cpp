// The stand-ins of the touch-panel edit mode: the placeholder saving the
// description it kept at the place the user left it, the substitutes
// (deletable or not, property queries, the function title as caption), the
// add page's button lookup and the edit view finding the current user's
// data model through the touch-panel resource manager.

#include "UNewTouchpadEditPlaceholder.h"

#include "UFuncDesc.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchpadEditAddPageBase.h"
#include "UTouchpadEditAddPagesPanelBase.h"
#include "UTouchpadEditSubstituteButton.h"
#include "UTouchpadEditView.h"
#include "UTouchpadEditWidgetInfoSubstitute.h"
#include "UWidgetInfoConstants.h"

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An arbitrary function number. It ties the entry in the function library to the description with
// the title.
constexpr int kSbFunc = 77;
constexpr int kSbDataModalId = 0x1234567;

// The key "sb_key" appears twice on purpose. Special properties are an ordered list and not a map,
// so saving must keep both entries, and a lookup has to decide between them.
UNewWidgetInfo SbDescription()
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] = UString("UMeasButton");
    info.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = UString("10 20 50 30");
    info.m_specialProperties.emplace_back(UString("sb_key"), UString("first"));
    info.m_specialProperties.emplace_back(UString("sb_key"), UString("second"));
    info.m_specialProperties.emplace_back(UString("sb_other"), UString("x"));
    return info;
}

std::string SbGlobal(const UNewWidgetInfo& info, const char* key)
{
    auto it = info.m_globalProperties.find(UString(key));
    return it == info.m_globalProperties.end() ? std::string("<none>") : std::string(it->second.CStr());
}

// An add page holding the objects it is given as its buttons.
class SbAddPage : public UTouchpadEditAddPageBase
{
public:
    // The pointers are taken over as they are, null entries included. The objects belong to the
    // test and must outlive the page.
    SbAddPage(std::vector<UObject*> buttons) : UTouchpadEditAddPageBase(0) { Buttons() = std::move(buttons); }
};

class SbEditView : public UTouchpadEditView
{
public:
    using UTouchpadEditView::UTouchpadEditView;
    // Counts the calls instead of making pages, so a publication that arrives twice shows up as
    // two.
    void CreateMoreBlankPage() override { ++blankPages; }
    int blankPages = 0;
};

class TouchPadEditSubstituteTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The assistant manager is shared by the whole process. It is reset before and after each
        // test, so scenes and titles added by one test do not reach another.
        UTouchPadFunctionAssistantManager::ResetForTesting();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        // The page's answer to the edit request is in place before the tests put objects on it and
        // enter edit mode.
        page->m_Answers[REQ_CAN_ENTER_EDIT] = 1;
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        UTouchPadFunctionAssistantManager::ResetForTesting();
        TouchPadScene::TearDown();
    }

    touchtest::TouchPadTestPage* page = nullptr;
};

TEST_F(TouchPadEditSubstituteTest, PlaceholderSavesWhatItKeptWhereTheUserLeftIt)
{
    // Created at the very place its description names, so a different position in the saved
    // description can only come from the moves below.
    auto* placeholder = new UNewTouchpadEditPlaceholder(page, 0, 10, 20, 50, 30);
    EXPECT_STREQ(placeholder->GetWidgetType().CStr(), "UNewTouchpadEditPlaceholder");
    const UNewWidgetInfo given = SbDescription();
    placeholder->ApplyWidgetInfo(given, nullptr);
    // Stands for the user dragging the placeholder. Only x and y change; the size is left alone.
    placeholder->SetPosiX(30);
    placeholder->SetPosiY(40);

    UNewWidgetInfo saved;
    placeholder->GenerateWidgetInfo(saved);
    // The position reads x, y, width, height. Moving from 10, 20 to 30, 40 therefore turns "10 20
    // 50 30" into "30 40 50 30", while the type stays that of the kept description.
    EXPECT_EQ(SbGlobal(saved, UWidgetInfoConstants::P_POSITION), "30 40 50 30");
    EXPECT_EQ(SbGlobal(saved, UWidgetInfoConstants::P_TYPE), "UMeasButton");
    EXPECT_EQ(saved.m_globalProperties.size(), given.m_globalProperties.size());
    ASSERT_EQ(saved.m_specialProperties.size(), given.m_specialProperties.size());
    // Compared by index, because the order matters as well: with the repeated key a swap of the
    // two entries would change which value a lookup finds.
    for (size_t i = 0; i < given.m_specialProperties.size(); ++i)
    {
        EXPECT_STREQ(saved.m_specialProperties[i].first.CStr(), given.m_specialProperties[i].first.CStr());
        EXPECT_STREQ(saved.m_specialProperties[i].second.CStr(), given.m_specialProperties[i].second.CStr());
    }

    placeholder->EnterEditMode();
    EXPECT_TRUE(placeholder->IsVisible());
    // Leaving edit mode hides the placeholder but, unlike the empty place of the newer layout,
    // does not delete it, so the test does.
    placeholder->ExitEditMode();
    EXPECT_FALSE(placeholder->IsVisible());
    EXPECT_FALSE(placeholder->GetCanBeVisible());
    delete placeholder;
}

TEST_F(TouchPadEditSubstituteTest, PropertyQueriesAnswerFromTheSubstituteDescription)
{
    auto* substitute = new UTouchpadEditWidgetInfoSubstitute(page, 0, 0, 0, 50, 30);
    substitute->SetSubstituteWidgetInfo(SbDescription());
    UString repeated("sb_key"), missing("sb_missing"), other("sb_other");
    // With a repeated key the first entry wins, so "second" cannot be reached through this query.
    EXPECT_STREQ(substitute->GetPropertyValue(repeated).CStr(), "first");
    EXPECT_STREQ(substitute->GetPropertyValue(other).CStr(), "x");
    EXPECT_STREQ(substitute->GetPropertyValue(missing).CStr(), "");

    UNewWidgetInfo saved;
    substitute->GenerateWidgetInfo(saved);
    // The substitute stands at 0, 0 and still saves 10, 20. Unlike the placeholder, it returns the
    // kept position and not its own.
    EXPECT_EQ(SbGlobal(saved, UWidgetInfoConstants::P_POSITION), "10 20 50 30");
    delete substitute;
}

TEST_F(TouchPadEditSubstituteTest, SavingWithoutADescriptionIsReported)
{
    ScopedAssertRecorder asserts;
    auto* substitute = new UTouchpadEditWidgetInfoSubstitute(page, 0, 0, 0, 50, 30);
    // Starts out filled, so being invalid afterwards shows that saving replaced the content even
    // though there was nothing to save.
    UNewWidgetInfo saved = SbDescription();
    substitute->GenerateWidgetInfo(saved);
    // The report carries the text of the condition that failed, so renaming that variable in the
    // tested code breaks this check.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"widget_info.IsValid()"}));
    EXPECT_FALSE(saved.IsValid());
    delete substitute;
}

TEST_F(TouchPadEditSubstituteTest, FunctionTitleBecomesTheCaptionOnlyWhenRegistered)
{
    ScopedMenuFuncLibrary functions;
    // The caption comes from here and not from the title: "Angle Title" leads to function 77, and
    // the name of that function in the library is "Angle".
    functions.Add(kSbFunc, ScopedMenuFuncLibrary::CmdFunc, "Angle");
    UTouchPadFunctionAssistantManager* assistant = UTouchPadFunctionAssistantManager::Instance();
    assistant->SetCurrentScene("sb_scene");
    assistant->AddPossibleFunctionDesc(UFuncDesc(kSbFunc, "Angle Title", nullptr));

    struct Case
    {
        const char* title;
        const char* caption;
    };
    // The second title belongs to no registered function, so the lookup finds nothing and the
    // caption must stay "kept".
    const Case cases[] = {{"Angle Title", "Angle"}, {"Unknown Title", "kept"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        auto* substitute = new UTouchpadEditWidgetInfoSubstitute(page, 0, 0, 0, 50, 30);
        // Set before the title property, since setting the property is what triggers the lookup
        // and may replace the caption.
        substitute->SetCaption("kept");
        substitute->SetWidgetProperty(UString(UTouchpadEditWidgetInfoSubstitute::kTitleKey), UString(c.title));
        EXPECT_STREQ(substitute->GetCaption(), c.caption);
        delete substitute;
    }
}

TEST_F(TouchPadEditSubstituteTest, SubstituteOffersDeletionOnlyWhenDeletable)
{
    for (bool deletable : {true, false})
    {
        SCOPED_TRACE(deletable);
        auto* substitute = new UTouchpadEditSubstituteButton(page, 0, 0, 0, 50, 30);
        EXPECT_TRUE(substitute->IsSubstituteButton());
        EXPECT_EQ(substitute->GetType(), UTouchpadEditSubstituteButton::kType);
        // Switched on in both passes, so the right to delete is the only difference between them.
        substitute->SetEditable(true);
        substitute->SetCanBeDel(deletable);
        substitute->EnterEditMode();
        EXPECT_TRUE(substitute->isInEditMode());
        EXPECT_TRUE(substitute->IsVisible());
        // Being in edit mode and being edited are separate states. A substitute that may not be
        // deleted still enters the mode and is shown, but does not count as editing.
        EXPECT_EQ(substitute->IsEditing(), deletable);
        substitute->ExitEditMode();
        EXPECT_FALSE(substitute->isInEditMode());
        EXPECT_FALSE(substitute->IsVisible());
        EXPECT_FALSE(substitute->IsEditing());
        delete substitute;
    }
}

TEST_F(TouchPadEditSubstituteTest, AddPageFindsItsButtonsById)
{
    // `b` and `twin` share an id, so the lookup has two candidates for it.
    UObject a(nullptr, 0x2000001), b(nullptr, 0x2000002), twin(nullptr, 0x2000002);
    SbAddPage addPage({&a, nullptr, &b, &twin});
    EXPECT_EQ(addPage.GetType(), UTouchpadEditAddPageBase::kType);
    EXPECT_EQ(addPage.InquiryButtonIndex(0x2000001), 0);
    // The answer is the position in the list with the null entry counted: `a` is 0, the null 1,
    // `b` 2 and `twin` 3. The search has to step over the null and stop at the first match, which
    // gives 2.
    EXPECT_EQ(addPage.InquiryButtonIndex(0x2000002), 2);
    // An id that no button has gives -1, which callers must check before they use the answer as an
    // index.
    EXPECT_EQ(addPage.InquiryButtonIndex(0x2000003), -1);

    // The logical parent is a plain link that starts out null and is separate from the parent
    // passed to the constructor.
    UTouchpadEditAddPagesPanelBase panel(nullptr, 0, 0, 0, 100, 100);
    EXPECT_EQ(panel.GetLogicalparent(), nullptr);
    panel.SetLogicalparent(&a);
    EXPECT_EQ(panel.GetLogicalparent(), &a);
}

TEST_F(TouchPadEditSubstituteTest, EditViewFindsTheDataModalAndMakesBlankPages)
{
    // The view is told only an id by the manager and finds the object behind it, so this object
    // has to exist before the view looks.
    UObject dataModal(nullptr, kSbDataModalId);
    UObject publisher(nullptr, 0);
    {
        // Answers the view's question with the id of the data model. The block limits its life, so
        // that the last check runs without a manager.
        IdRecorder manager(UTouchpadEditView::ID_TOUCHPAD_RES_MANAGER, kSbDataModalId);
        SbEditView view(nullptr, 0, 0, 0, 100, 100);
        EXPECT_EQ(view.GetDataModal(), &dataModal);
        // One question is enough: building the view and reading its data model must not ask the
        // manager a second time.
        EXPECT_EQ(manager.Messages(), (std::vector<int>{UTouchpadEditView::MSG_CURRENT_DATA_MODAL}));
        publisher.PublishMessage(UTouchpadEditView::PUB_MORE_BLANK_PAGES, 0, 0);
        EXPECT_EQ(view.blankPages, 1);
        // Looking again subscribes once.
        view.Init();
        // The count goes from 1 to 2. A second subscription by the repeated Init would have
        // delivered this publication twice and made it 3.
        publisher.PublishMessage(UTouchpadEditView::PUB_MORE_BLANK_PAGES, 0, 0);
        EXPECT_EQ(view.blankPages, 2);
    }
    // Without a manager there is no data model.
    SbEditView alone(nullptr, 0, 0, 0, 100, 100);
    // The data model object still exists at this point, so the null answer shows that the view
    // relies on the manager and does not search for the object itself.
    EXPECT_EQ(alone.GetDataModal(), nullptr);
}
} // namespace
