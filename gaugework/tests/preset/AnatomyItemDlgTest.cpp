// The anatomy item dialog: a new item's name, translated names and values
// kept as stored, rows closing up, when an item counts as edited, the
// multi-fetus flag of region 7 only, a standard item's fixed parts, and
// items with more values than the dialog shows.

#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScopedNlsTable.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"

#include "UAnatomyInfoItemConfigDlg.h"
#include "UCheckBox.h"
#include "UEditText.h"
#include "UEditTextListCell.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasRecords.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using Dlg = UAnatomyInfoItemConfigDlg;

// The form rows give these ids to the widgets, and the tests, the button handlers and the modal
// steps find the widgets again through ChildWithId. They must differ from one another, or a lookup
// could return the wrong widget.
constexpr int kItemNameEditId = 0x7E81;
constexpr int kItemRegionLabelId = 0x7E82;
constexpr int kItemFetusId = 0x7E83;
constexpr int kItemListId = 0x7E84;
constexpr int kItemOkId = 0x7E85;
constexpr int kItemCancelId = 0x7E86;

// The host's standard values of a standard item.
class StdValueAccessor : public UMeasZuvavirAccessor
{
public:
    // Keeps the pointer instead of copying the vector, so a test can fill the values after SetUp
    // has registered the accessor. The vector must outlive the registration.
    explicit StdValueAccessor(std::vector<std::string>* p_values) : m_pValues(p_values) {}
    void GetReportFindItemStdValue(const UGUID&, std::vector<std::string>& out) override
    {
        // Appends to what the caller already has in out. The item id is ignored, so one list
        // serves whichever item is asked about.
        out.insert(out.end(), m_pValues->begin(), m_pValues->end());
    }

private:
    std::vector<std::string>* m_pValues;
};

// Builds the stored form of a value list, one value per line with no newline at the end:
// Numbered(1, 3) gives "v1\nv2\nv3". A start above the end gives an empty string.
std::string Numbered(int n_from, int n_to)
{
    std::string out;
    for (int i = n_from; i <= n_to; ++i)
        out += (out.empty() ? "" : "\n") + std::string("v") + std::to_string(i);
    return out;
}

// Open builds a dialog on a record owned by the test, and Run drives it to its end and returns the
// result code. The dialog object stays alive after Run, so a test can still ask IsModified and
// compare the record with what was typed.
class AnatomyItemDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new StdValueAccessor(&m_vecStdValues));
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of their making: the dialog goes before the
        // screen it was opened on. The accessor is unregistered while the vector it points to
        // still exists.
        m_pDlg.reset();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pScreen.reset();
    }

    // Makes the record as it would be stored, with the values in one newline-separated string.
    // bCanEdit is not set here, so tests that expect it false also rely on the record's default.
    UMeasFindItemDef Item(int32_t n_region, const std::string& str_caption, const std::string& str_values,
                          bool b_standard = false, bool b_fetus = false)
    {
        UMeasFindItemDef item;
        item.m_Data.guidId = UGUID("11111111-0000-0000-0000-000000000001");
        item.m_Data.nRegion = n_region;
        item.m_Data.strCaption = str_caption;
        item.m_Data.strValue = str_values;
        item.m_Data.bHasMultiFetus = b_fetus;
        // The standard id is what marks a record as a standard item; without it the field keeps
        // its default.
        if (b_standard)
            item.m_Data.guidStdId = UGUID("22222222-0000-0000-0000-000000000002");
        return item;
    }
    // The dialog writes its result through p_item, so the record must live at least until Run
    // returns. Calling Open again replaces the previous dialog, which lets one test open the same
    // record twice.
    Dlg* Open(UMeasFindItemDef* p_item, std::vector<std::string> vec_used = {})
    {
        // The names are moved into a member because the dialog is given their address, and the
        // argument itself is gone when Open returns.
        m_vecUsed = std::move(vec_used);
        m_pDlg = std::make_unique<Dlg>(nullptr, 100, 50, p_item, &m_vecUsed);
        return m_pDlg.get();
    }
    // Runs the dialog: the steps, then the button.
    unsigned long Run(std::vector<ModalDriver::Step> vec_steps, int n_button)
    {
        // Everything is queued before DoModal, since that call does not return until the dialog
        // closes. The last button must therefore be one that really closes it; a press that is
        // expected to be refused belongs in the steps.
        for (ModalDriver::Step& step : vec_steps)
            m_Driver.Then(std::move(step));
        m_Driver.Then(ModalDriver::Press(n_button));
        return m_pDlg->DoModal();
    }
    // Returns a step that runs later, inside the modal loop. It captures the bare text pointer, so
    // pass a string literal. Rows count from 0, and n_row must be a row the list has.
    static ModalDriver::Step SetRow(int n_row, const char* sz_text)
    {
        return [n_row, sz_text](UBaseDialog* p_dlg) {
            auto* p_list = dynamic_cast<UListView*>(p_dlg->ChildWithId(kItemListId));
            // A failed assertion leaves just this step, not the test that queued it.
            ASSERT_NE(p_list, nullptr);
            p_list->GetItem(n_row)->GetCell(0)->SetText(sz_text);
        };
    }
    static ModalDriver::Step SetName(const char* sz_name)
    {
        return [sz_name](UBaseDialog* p_dlg) {
            dynamic_cast<UEditText*>(p_dlg->ChildWithId(kItemNameEditId))->SetCaption(sz_name);
        };
    }
    // Returns the texts as displayed, which may be translations of the stored values. Empty rows
    // are included, so the size of the result is the row count of the list.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        UListView* p_list = m_pDlg->GetValueList();
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.emplace_back(p_list->GetItem(i)->GetCell(0)->GetText());
        return out;
    }
    // Editability is read from the type of the cell: a free row holds an edit cell, a read-only
    // row some other kind.
    std::vector<bool> EditableRows() const
    {
        std::vector<bool> out;
        UListView* p_list = m_pDlg->GetValueList();
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.push_back(dynamic_cast<UEditTextListCell*>(p_list->GetItem(i)->GetCell(0)) != nullptr);
        return out;
    }

    static std::vector<Row<Dlg>> ItemRows()
    {
        // Describes the form that stands in for the dialog's layout. The id -2 goes to labels that
        // no test looks up, and the Made rows construct their own widgets. Cancel must stay last,
        // because its handler looks up the widgets of earlier rows.
        return {
            {Kind::Label, "label", "Item Name", -2, {}},
            {Kind::Edit, "lineEdit", nullptr, kItemNameEditId, {}},
            {Kind::Label, "label_3", "Application", -2, {}},
            {Kind::Label, "label_2", nullptr, kItemRegionLabelId, {}},
            {Kind::Made, "chkBoxFetus", "Fetus", kItemFetusId, {},
             [](Dlg* d) -> UGraphObject* { return new UCheckBox(d, kItemFetusId, 10, 10, 200, 30); }},
            {Kind::Made, "SelectedListView", nullptr, kItemListId, {},
             [](Dlg* d) -> UGraphObject* { return new UListView(d, kItemListId, 10, 50, 560, 500, nullptr); }},
            {Kind::Label, "label_4", "Prompt:click row to edit custom value", -2, {}},
            {Kind::Button, "OKButton", "OK", kItemOkId,
             [](Dlg* d, UGraphObject*) { d->AppendChildMsgHandler(kItemOkId, UWidget::MAIL_BUTTON_CLICKED, &Dlg::OnBtnOK); }},
            {Kind::Button, "CancelButton", "Cancel", kItemCancelId,
             [](Dlg* d, UGraphObject* w) {
                 // The casts give null if an id is missing or belongs to another widget type, so a
                 // change to a row's kind or id has to be matched here.
                 d->SetWidgets(dynamic_cast<UWidget*>(d->ChildWithId(kItemOkId)), static_cast<UWidget*>(w),
                               dynamic_cast<UWidget*>(d->ChildWithId(kItemRegionLabelId)),
                               dynamic_cast<UEditText*>(d->ChildWithId(kItemNameEditId)),
                               dynamic_cast<UListView*>(d->ChildWithId(kItemListId)),
                               dynamic_cast<UCheckBox*>(d->ChildWithId(kItemFetusId)));
                 d->AppendChildMsgHandler(kItemCancelId, UWidget::MAIL_BUTTON_CLICKED, &Dlg::OnBtnCancel);
             }},
        };
    }

    // Members are built in this order and destroyed in reverse, so the pools and the loop are
    // there before the form and the dialog, and outlast them.
    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    ScopedNlsTable m_Nls;
    meas_test::ScopedRecordingPrompts m_Prompts;
    ModalDriver m_Driver;
    std::unique_ptr<TestMainScreen> m_pScreen;
    // Empty unless a test fills it, which means no standard values.
    std::vector<std::string> m_vecStdValues;
    std::vector<std::string> m_vecUsed;
    ScopedPresetForm<Dlg> m_Form{ItemRows()};
    std::unique_ptr<Dlg> m_pDlg;
};

TEST_F(AnatomyItemDlgTest, ANewItemOpensAsItem_1WithTwelveEmptyRowsAndOkStoresThatName)
{
    UMeasFindItemDef item = Item(1, "", "");
    Open(&item);
    // The stored caption is empty, so the dialog proposes a name of its own.
    EXPECT_STREQ(m_pDlg->GetNameEdit()->GetCaption(), "Item_1");
    EXPECT_EQ(m_pDlg->GetNameEdit()->GetLimitBytes(), 64);
    EXPECT_STREQ(m_pDlg->GetRegionLabel()->GetCaption(), "General");
    EXPECT_EQ(Rows(), std::vector<std::string>(12, ""));
    EXPECT_EQ(EditableRows(), std::vector<bool>(12, true));
    EXPECT_EQ(Run({}, kItemOkId), UBaseDialog::RTN_ID_OK);
    // Nothing was typed, yet the proposed name differs from the empty stored one, and that counts
    // as a modification. The values did not change, so bCanEdit stays false below.
    EXPECT_TRUE(m_pDlg->IsModified());
    EXPECT_EQ(item.m_Data.strCaption, "Item_1");
    EXPECT_EQ(item.m_Data.strValue, "");
    EXPECT_FALSE(item.m_Data.bCanEdit);
}

struct NameCase
{
    const char* szName;
    const char* szTyped;
    // Handed to the dialog as the names already taken.
    std::vector<std::string> vecUsed;
    const char* szRefusal; // null: taken
};

TEST_F(AnatomyItemDlgTest, ABlankOrUsedNameIsRefusedAndTheRecordStaysAsItWas)
{
    // The third case shows that the comparison is case-sensitive: "item_1" is accepted although
    // "Item_1" is taken.
    const std::vector<NameCase> cases = {
        {"blank", "", {}, "Name can not be blank"},
        {"in use", "Item_1", {"Other", "Item_1"}, "This item name exists!"},
        {"in use with another case", "item_1", {"Item_1"}, nullptr},
        {"new", "Spleen", {"Item_1"}, nullptr},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Prompts add up over the loop, and each case compares the whole list.
        m_Prompts.Clear();
        UMeasFindItemDef item = Item(1, "", "a");
        Open(&item, c.vecUsed);
        if (c.szRefusal != nullptr)
        {
            // OK is pressed as a step and must leave the dialog open, so that the final Cancel can
            // end it. Had OK closed the dialog, the result would not be the cancel code.
            EXPECT_EQ(Run({SetName(c.szTyped), ModalDriver::Press(kItemOkId)}, kItemCancelId),
                      UBaseDialog::RTN_ID_CANCEL);
            const std::vector<meas_test::ScopedRecordingPrompts::Prompt> expected = {
                {"message", c.szRefusal, "Warning"}};
            EXPECT_EQ(m_Prompts.Prompts(), expected);
            EXPECT_FALSE(m_pDlg->IsModified());
            EXPECT_EQ(item.m_Data.strCaption, "");
        }
        else
        {
            EXPECT_EQ(Run({SetName(c.szTyped)}, kItemOkId), UBaseDialog::RTN_ID_OK);
            EXPECT_TRUE(m_Prompts.Prompts().empty());
            EXPECT_EQ(item.m_Data.strCaption, c.szTyped);
        }
        EXPECT_EQ(item.m_Data.strValue, "a");
    }
}

TEST_F(AnatomyItemDlgTest, UnchangedTranslatedTextsKeepTheStoredKeys)
{
    // Pairs of key and translation, each ended by a zero. The size passed on leaves out the extra
    // zero the compiler adds. A key starting with a digit from 0 to 7 would be swallowed by the \0
    // escape before it.
    static const char block[] = "Liver\0Leber\0big\0gross\0ABD\0Bauch\0";
    NLSSetup(block, sizeof(block) - 1);
    // "small" has no entry in the table, so it is shown as stored, while the other texts appear
    // translated.
    UMeasFindItemDef item = Item(9, "Liver", "big\nsmall");
    Open(&item);
    EXPECT_STREQ(m_pDlg->GetNameEdit()->GetCaption(), "Leber");
    EXPECT_STREQ(m_pDlg->GetRegionLabel()->GetCaption(), "Bauch");
    EXPECT_EQ(Rows()[0], "gross");
    EXPECT_EQ(Rows()[1], "small");
    // The edit and the rows now hold "Leber" and "gross"; writing those back would replace the
    // keys with one language's text.
    EXPECT_EQ(Run({}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(m_pDlg->IsModified());
    EXPECT_EQ(item.m_Data.strCaption, "Liver");
    EXPECT_EQ(item.m_Data.strValue, "big\nsmall");
    // Typing the untranslated text is no change either.
    Open(&item);
    EXPECT_EQ(Run({SetRow(0, "big")}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(m_pDlg->IsModified());
    EXPECT_EQ(item.m_Data.strValue, "big\nsmall");
}

struct EditCase
{
    const char* szName;
    // A plain function pointer, so the lambdas in the table must not capture anything. Each call
    // builds a fresh list for Run to consume.
    std::vector<ModalDriver::Step> (*steps)();
    const char* szCaption;
    const char* szValue;
    // Follows the values alone, while bModified also covers the name: renaming to "Mass" sets just
    // the second.
    bool bCanEdit;
    bool bModified;
};

TEST_F(AnatomyItemDlgTest, OnlyAChangedValueMakesTheItemEditableAndEmptyRowsCloseUp)
{
    // Rows 3 to 6 are empty when "z" goes into row 7, and it is stored directly after "c".
    // Emptying row 1 likewise turns "a\nb\nc" into "a\nc".
    const std::vector<EditCase> cases = {
        {"nothing", [] { return std::vector<ModalDriver::Step>{}; }, "Cyst", "a\nb\nc", false, false},
        {"name only", [] { return std::vector<ModalDriver::Step>{SetName("Mass")}; }, "Mass", "a\nb\nc", false, true},
        {"a row emptied", [] { return std::vector<ModalDriver::Step>{SetRow(1, "")}; }, "Cyst", "a\nc", true, true},
        {"a value beyond an empty row",
         [] { return std::vector<ModalDriver::Step>{SetRow(7, "z")}; }, "Cyst", "a\nb\nc\nz", true, true},
        {"a value changed", [] { return std::vector<ModalDriver::Step>{SetRow(2, "d")}; }, "Cyst", "a\nb\nd", true,
         true},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasFindItemDef item = Item(1, "Cyst", "a\nb\nc");
        Open(&item);
        EXPECT_EQ(Run(c.steps(), kItemOkId), UBaseDialog::RTN_ID_OK);
        EXPECT_EQ(item.m_Data.strCaption, c.szCaption);
        EXPECT_EQ(item.m_Data.strValue, c.szValue);
        EXPECT_EQ(item.m_Data.bCanEdit, c.bCanEdit);
        EXPECT_EQ(m_pDlg->IsModified(), c.bModified);
    }
    // Cancel writes nothing.
    UMeasFindItemDef item = Item(1, "Cyst", "a\nb\nc");
    Open(&item);
    EXPECT_EQ(Run({SetName("Mass"), SetRow(0, "x")}, kItemCancelId), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_EQ(item.m_Data.strCaption, "Cyst");
    EXPECT_EQ(item.m_Data.strValue, "a\nb\nc");
    EXPECT_FALSE(m_pDlg->IsModified());
}

TEST_F(AnatomyItemDlgTest, TheFetusFlagBelongsToRegion7Only)
{
    // The record carries the flag in region 1, where it does not apply. The box is hidden and
    // unchecked, and OK clears the flag, which counts as a modification but not as a changed
    // value.
    UMeasFindItemDef other = Item(1, "Cyst", "a", false, true);
    Open(&other);
    EXPECT_FALSE(m_pDlg->GetFetusBox()->GetCanBeVisible());
    EXPECT_FALSE(m_pDlg->GetFetusBox()->GetChecked());
    EXPECT_EQ(Run({}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(other.m_Data.bHasMultiFetus);
    EXPECT_TRUE(m_pDlg->IsModified());
    EXPECT_FALSE(other.m_Data.bCanEdit);

    UMeasFindItemDef ob = Item(7, "Cyst", "a", false, true);
    Open(&ob);
    EXPECT_TRUE(m_pDlg->GetFetusBox()->GetCanBeVisible());
    EXPECT_TRUE(m_pDlg->GetFetusBox()->GetChecked());
    // Region 7 is in no region table: its label stays empty.
    EXPECT_STREQ(m_pDlg->GetRegionLabel()->GetCaption(), "");
    EXPECT_EQ(Run({}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(m_pDlg->IsModified());
    // The first OK left the flag set, so this run starts from a checked box and the change comes
    // from the step alone.
    Open(&ob);
    EXPECT_EQ(Run({[](UBaseDialog* p) { dynamic_cast<UCheckBox*>(p->ChildWithId(kItemFetusId))->SetChecked(false); }},
                  kItemOkId),
              UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(ob.m_Data.bHasMultiFetus);
    EXPECT_TRUE(m_pDlg->IsModified());
}

TEST_F(AnatomyItemDlgTest, AStandardItemKeepsItsNameFlagAndStandardRows)
{
    // Set before Open, because which rows are read-only is already decided once the dialog is
    // open. The record holds two of the three standard values.
    m_vecStdValues = {"Normal", "Abnormal", "Unclear"};
    UMeasFindItemDef item = Item(7, "Placenta", "Normal\nAbnormal", true, true);
    Open(&item);
    EXPECT_FALSE(m_pDlg->GetNameEdit()->IsUsable());
    EXPECT_FALSE(m_pDlg->GetFetusBox()->IsUsable());
    // Standard values with text are read-only, the third standard value
    // has no row text and the rest are free.
    std::vector<bool> editable(12, true);
    editable[0] = false;
    editable[1] = false;
    EXPECT_EQ(EditableRows(), editable);
    // Row 2 lies within the standard list's length but has no stored text, so it accepts a custom
    // value, which is stored after the two fixed ones.
    EXPECT_EQ(Run({SetRow(2, "Calcified")}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(item.m_Data.strValue, "Normal\nAbnormal\nCalcified");
    EXPECT_EQ(item.m_Data.strCaption, "Placenta");
    EXPECT_TRUE(item.m_Data.bHasMultiFetus);
}

TEST_F(AnatomyItemDlgTest, ValuesBeyondTheTwelfthRowAreKept)
{
    // Three values more than the list has rows: v13 to v15 are never displayed and must come back
    // from OK unchanged.
    UMeasFindItemDef item = Item(1, "Nodes", Numbered(1, 15));
    Open(&item);
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows.front(), "v1");
    EXPECT_EQ(rows.back(), "v12");
    EXPECT_EQ(Run({}, kItemOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(item.m_Data.strValue, Numbered(1, 15));
    EXPECT_FALSE(m_pDlg->IsModified());
    EXPECT_FALSE(item.m_Data.bCanEdit);

    Open(&item);
    EXPECT_EQ(Run({SetRow(11, "")}, kItemOkId), UBaseDialog::RTN_ID_OK);
    // Emptying the last row drops v12, and the hidden values close up behind v11: 14 values
    // remain, with no blank line between them.
    EXPECT_EQ(item.m_Data.strValue, Numbered(1, 11) + "\n" + Numbered(13, 15));
    EXPECT_TRUE(m_pDlg->IsModified());
    EXPECT_TRUE(item.m_Data.bCanEdit);
}
} // namespace
