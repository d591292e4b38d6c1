/*
 * Checks that the image, dialog and touch-pad factories turn each creation call into a request for
 * the right widget code. The fixture registers one recording delegate per code, and each delegate
 * writes what it was asked for into a shared log. The main test runs every row of a table on each
 * factory and compares the log with the expected code, factory, style and geometry. It reads the
 * first entry, so the log has to be cleared before each call.
 */
#include "ScopedAssertRecorder.h"
#include "UAbstractUIDelegate.h"
#include "UButton.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"
#include "UUltraCtrlFactory4Touchpad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct FactoryRecord
{
    int code;
    int style;
    UCtrlAbstractFactory* factory;
    int id;
    short x, y, width, height;
};

// The delegates and the tests share this one log, so entries left by one call would be read as
// those of the next.
std::vector<FactoryRecord>& FactoryLog()
{
    static std::vector<FactoryRecord> log;
    return log;
}

// Records what the factory asked for and builds nothing, except a button
// for the button's code.
class FactoryRecordingDelegate : public UAbstractUIDelegate
{
public:
    explicit FactoryRecordingDelegate(int code) : mCode(code) {}
    void Paint(UPainter*, UGraphObject*) override {}
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override
    {
        // The style starts at -1, which neither factory style uses, so a missing InitWidget call
        // can't pass as a match.
        FactoryLog().push_back({mCode, -1, factory, id, x, y, width, height});
        if (mCode == 8)
            return new UButton(parent, id, x, y, width, height);
        return nullptr;
    }
    // The style goes into the latest entry, so Create must have run first: back() is undefined on
    // an empty log. The widget isn't touched, because it is null for all codes but the button's.
    void InitWidget(UGraphObject*, UUIStyleType style) override { FactoryLog().back().style = style; }

private:
    int mCode;
};

using FactoryOperation = std::function<void*(UCtrlAbstractFactory*)>;

// The arguments all differ, so two of them swapped on the way would be noticed. The lambda turns
// each operation's own return type into void*, which lets one table hold them all.
#define FACTORY_OP(name) \
    { #name, [](UCtrlAbstractFactory* f) -> void* { return f->name(nullptr, 7, 1, 2, 30, 40); } }

struct FactoryCase
{
    const char* name;
    FactoryOperation call;
};

// Every creation operation with the code of the image factory, the dialog
// factory and the touch-pad factory.
struct FactoryExpectation
{
    FactoryCase op;
    int img, dlg, touchpad;
};

// Most rows expect the same code from all three factories. Where they differ the row tells them
// apart: a combo box is 4 for images, 5 for dialogs and 6 for the touch pad.
const std::vector<FactoryExpectation>& FactoryTable()
{
    static const std::vector<FactoryExpectation> table = {
        {FACTORY_OP(CreatePageCtrl), 42, 42, 95},
        {FACTORY_OP(CreateSplitVLine), 18, 18, 18},
        {FACTORY_OP(CreateSplitHLine), 19, 19, 19},
        {FACTORY_OP(CreateButton), 8, 8, 8},
        {FACTORY_OP(CreateHeadButton), 60, 60, 60},
        {FACTORY_OP(CreateLabel), 24, 24, 24},
        {FACTORY_OP(CreateEditText), 9, 9, 9},
        {FACTORY_OP(CreatePanelCtrl), 52, 52, 52},
        {FACTORY_OP(CreateCheckBox), 30, 30, 30},
        {FACTORY_OP(CreateGroupBox), 29, 29, 29},
        {FACTORY_OP(CreateRadioButton), 31, 31, 31},
        {FACTORY_OP(CreateHScrollBar), 54, 54, 97},
        {FACTORY_OP(CreateVScrollBar), 53, 53, 96},
        {FACTORY_OP(CreateSlideBlock), 62, 62, 98},
        {FACTORY_OP(CreateUpDown), 70, 70, 70},
        {FACTORY_OP(CreateSpinBox), 71, 71, 71},
        {FACTORY_OP(CreateMultiText), 26, 26, 26},
        {FACTORY_OP(CreateProgressCtrl), 17, 17, 17},
        {FACTORY_OP(CreatePicture), 16, 16, 16},
        {FACTORY_OP(CreateComboBox), 4, 5, 6},
        {FACTORY_OP(CreateListView), 20, 20, 20},
        {FACTORY_OP(CreateTreeView), 55, 55, 55},
        {FACTORY_OP(CreateNewTreeView), 56, 56, 56},
        {FACTORY_OP(CreateListControl), 58, 58, 58},
        {FACTORY_OP(CreateNewListView), 57, 57, 57},
        {FACTORY_OP(CreateTableView), 12, 12, 12},
        {FACTORY_OP(CreateEditBox), 21, 22, 22},
        {FACTORY_OP(CreateTable), 11, 11, 11},
        {FACTORY_OP(CreateClickNodeT), 63, 63, 63},
        {FACTORY_OP(CreateDialogTitle), 14, 14, 14},
        {FACTORY_OP(CreatePopupListview), 90, 90, 90},
        {FACTORY_OP(CreateComboBoxPopUpListView), 92, 92, 92},
        {FACTORY_OP(CreateFuncToolPopListSliderButton), 46, 46, 46},
        {FACTORY_OP(CreateEditAddPanelOnOther), 132, 132, 132},
        {FACTORY_OP(CreateEditAddPanelOnImg), 134, 134, 134},
        {FACTORY_OP(CreateTouchpadEditNullButtonForControlPanel), 130, 130, 130},
        {FACTORY_OP(CreateSearchEditText), 149, 149, 149},
    };
    return table;
}
#undef FACTORY_OP

class CtrlFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting from an empty manager ensures that the codes below get recording delegates and
        // not ones registered earlier.
        UUIManager::Instance()->ResetForTesting();
        FactoryLog().clear();
        // The same code often stands in several columns, as 8 does three times for the button; the
        // null check registers one delegate for it instead of three.
        for (const FactoryExpectation& e : FactoryTable())
            for (int code : {e.img, e.dlg, e.touchpad})
                if (UUIManager::Instance()->GetWidgetUIDelegate(code) == nullptr)
                    UUIManager::Instance()->RegisterUIDelegate(code, new FactoryRecordingDelegate(code));
    }
    void TearDown() override
    {
        UUIManager::Instance()->ResetForTesting();
        FactoryLog().clear();
    }
};
} // namespace

TEST_F(CtrlFactoryTest, EveryOperationPassesItsCodeTheFactoryAndItsStyle)
{
    // A row dropped from the table would otherwise just mean fewer checks, without a failure.
    ASSERT_EQ(37u, FactoryTable().size());
    struct Factory
    {
        UCtrlAbstractFactory* factory;
        int style;
        // A pointer to member picks the factory's column, so e.*f.code reads img, dlg or touchpad
        // from the same row.
        int FactoryExpectation::*code;
    };
    const Factory factories[] = {
        {UUltraCtrlFactory4Img::Instance(), 1, &FactoryExpectation::img},
        {UUltraCtrlFactory4Dlg::Instance(), 0, &FactoryExpectation::dlg},
        {UUltraCtrlFactory4Touchpad::Instance(), 0, &FactoryExpectation::touchpad},
    };
    for (const Factory& f : factories)
    {
        EXPECT_EQ(f.style, f.factory->GetStyle());
        for (const FactoryExpectation& e : FactoryTable())
        {
            FactoryLog().clear();
            void* made = e.op.call(f.factory);
            // Stops before entry 0 is read if nothing was logged, and also catches an operation
            // that asks for more than one widget.
            ASSERT_EQ(1u, FactoryLog().size()) << e.op.name;
            const FactoryRecord& r = FactoryLog()[0];
            EXPECT_EQ(e.*f.code, r.code) << e.op.name;
            EXPECT_EQ(f.style, r.style) << e.op.name;
            EXPECT_EQ(f.factory, r.factory) << e.op.name;
            EXPECT_EQ(7, r.id);
            EXPECT_EQ(1, r.x);
            EXPECT_EQ(2, r.y);
            EXPECT_EQ(30, r.width);
            EXPECT_EQ(40, r.height);
            // Deleting through void* is undefined, so the button is cast back to the type
            // CreateButton returned. The other delegates built nothing, so null must come through
            // unchanged.
            if (r.code == 8)
                delete static_cast<UButton*>(made);
            else
                EXPECT_EQ(nullptr, made) << e.op.name;
        }
    }
}

TEST_F(CtrlFactoryTest, TheCreatedWidgetComesBackUnderItsParent)
{
    UButton parent(nullptr, 1, 0, 0, 100, 100);
    UButton* button = UUltraCtrlFactory4Dlg::Instance()->CreateButton(&parent, 9, 3, 4, 20, 10);
    ASSERT_NE(nullptr, button);
    // The type equals the code the delegate was registered under.
    EXPECT_EQ(8, button->GetType());
    EXPECT_EQ(9, button->GetId());
    EXPECT_EQ(static_cast<UObjectData*>(&parent), button->Parent());
    EXPECT_EQ(20, button->GetWidth());
}

TEST_F(CtrlFactoryTest, ACodeWithoutADelegateGivesNull)
{
    // Dropping the fixture's delegates leaves the label's code without one; the factory must then
    // report it and return null instead of calling through a null pointer.
    UUIManager::Instance()->ResetForTesting();
    ScopedAssertRecorder asserts;
    EXPECT_EQ(nullptr, UUltraCtrlFactory4Img::Instance()->CreateLabel(nullptr, 1, 0, 0, 5, 5));
    ASSERT_EQ(1u, asserts.Count());
    EXPECT_EQ("del", asserts.Reported()[0]);
}

TEST_F(CtrlFactoryTest, CopiesKeepTheStyle)
{
    // The derived class gives the test a factory object of its own to copy, apart from the shared
    // instance.
    class CopyableImg : public UUltraCtrlFactory4Img
    {
    };
    CopyableImg img;
    // Copying into the base type cuts off the derived part, so the style of 1 can only survive if
    // the base carries it.
    UCtrlAbstractFactory copy(img);
    EXPECT_EQ(1, copy.GetStyle());
    UUltraCtrlFactory4Touchpad touchpad(*UUltraCtrlFactory4Touchpad::Instance());
    EXPECT_EQ(0, touchpad.GetStyle());
}
