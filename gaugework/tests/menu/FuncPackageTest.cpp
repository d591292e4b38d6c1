// The function package: id ranges, parameter and study items, slots,
// lookups and routes.

#include "MenuTestSupport.h"

#include "UFuncLibrary.h"

#include <gtest/gtest.h>

#include <utility>

using namespace menu_test;

namespace
{
// Drives UMeasMenuFuncPackage, which gives menu entries function ids and finds them again.
// Parameter items are numbered one after another from the start of their range. Command items get
// the start of the item range plus 1000 times the slot of their study plus their index, and
// studies take slots in the order in which they first register. Accepted items also go to
// UFuncLibrary, which keeps them across a Reset while the package forgets them. Lookups lead from
// a measurement id and study to a function id, and routes climb from an item through the studies
// that hold it.
constexpr int kMsgPackage = 26129;
constexpr int kMsgView = 26130;
constexpr int kMsgParam = 5410;
constexpr int kMsgItem = 26146;
// An entry of this kind carries a study id where others carry a measurement id. That is the link a
// route climbs along.
constexpr int kMsgSubStudy = 26147;
// Entries of this kind can share a measurement id and differ in the choice value kept in WParam.
constexpr int kMsgPosition = 26151;

// Asks for the instance at each use, so no pointer is carried from one test's menu world into the
// next.
UMeasMenuFuncPackage* Package() { return UMeasMenuFuncPackage::GetInstance(); }

// The accessor of this world supplies the ranges from 100000 to 199999 that the expected ids are
// built on.
class FuncPackageTest : public ::testing::Test
{
protected:
    ScopedMenuWorld m_world{new ProgramsIdConvertAccessor()};
    ScopedAssertRecorder m_asserts;
};

// Without an accessor the package falls back to ranges that begin at 0 and 1000.
class DefaultRangeFuncPackageTest : public ::testing::Test
{
protected:
    ScopedMenuWorld m_world{nullptr};
    ScopedAssertRecorder m_asserts;
};
} // namespace

TEST_F(FuncPackageTest, RangesComeFromTheAccessor)
{
    EXPECT_EQ(UMeasMenuFuncPackage::m_FUNCID_MEAS_PARAM_BEGIN, 100000);
    EXPECT_EQ(UMeasMenuFuncPackage::m_FUNCID_MEAS_ITEM_BEGIN, 101000);
    EXPECT_EQ(UMeasMenuFuncPackage::m_FUNCID_MEAS_MENU_END, 199999);
    EXPECT_EQ(UMeasMenuFuncPackage::m_pFuncPackage, Package());
}

TEST_F(FuncPackageTest, ParameterItemsAreFoundAgainOrNumberedOn)
{
    // The first item takes the start of the range. The next call has the same message and value,
    // so it finds this one although the caption differs.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 7)), 100000);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 7, "other caption")), 100000);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgView, 8)), 100001);
    // Value 7 was seen before, but with another message, so this is a new item.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgView, 7)), 100002);
    // Parameters of 5410 are told apart by caption as well.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgParam, 1, "Fetus")), 100003);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgParam, 1, "Fetus")), 100003);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgParam, 1, "Side")), 100004);
    EXPECT_TRUE(m_asserts.Reported().empty());

    const UFuncItem stored = UFuncLibrary::GetInstance()->GetFuncItem(100001);
    EXPECT_EQ(stored.GetFuncId(), 100001);
    // Parameter items go to object 2471, command items to 2474.
    EXPECT_EQ(stored.GetDestId(), 2471);
    EXPECT_EQ(stored.GetMsgIn(), kMsgView);
    EXPECT_EQ(stored.GetMsgLp(), 8);
    EXPECT_FALSE(stored.IsOn());
    // Parameter items are no command menu items.
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(100001), -1);
}

TEST_F(FuncPackageTest, ParameterItemOfAnotherKindIsRefused)
{
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgItem, 7)), -1);
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"false"});
    // The refused item used up no number: the first accepted one still gets the start of the
    // range.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 7)), 100000);
}

TEST_F(FuncPackageTest, ParameterRangeHoldsAThousandItems)
{
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, i)), 100000 + i);
    EXPECT_TRUE(m_asserts.Reported().empty());
    // The thousand items fill 100000 to 100999. One more would get 101000, the first id of the
    // command items, so it is refused and reported.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 1000)), -1);
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"new_funcid < m_FUNCID_MEAS_ITEM_BEGIN"});
    // The library answers -10 as the id of an item it does not know, so the refused item was not
    // registered there either.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(101000).GetFuncId(), -10);
    // A known one is still found.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 999)), 100999);
}

TEST_F(FuncPackageTest, StudiesTakeSlotsInTheOrderTheyComeAndResetStartsAgain)
{
    // Study 2970 comes first and gets slot 0, so index 3 gives 101000 + 0 * 1000 + 3. Study 2971
    // gets slot 1 and its index 0 gives 102000.
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 3, 2970), 101003);
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5002), 0, 2971), 102000);
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5003), 1, 2970), 101001);
    EXPECT_EQ(Package()->GetStudyId(101001), 2970);
    EXPECT_EQ(Package()->GetStudyId(102000), 2971);
    // 103000 belongs to slot 2, which no study has taken.
    EXPECT_EQ(Package()->GetStudyId(103000), -1);

    const UFuncItem stored = UFuncLibrary::GetInstance()->GetFuncItem(101003);
    EXPECT_EQ(stored.GetDestId(), 2474);
    // Registering rearranges the message: the measurement id moves to MsgOut and LParam takes the
    // function id.
    EXPECT_EQ(stored.GetMsgOut(), 5001);
    EXPECT_EQ(stored.GetMsgLp(), 101003);
    EXPECT_FALSE(stored.IsOn());
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(101003), 5001);

    Package()->Reset();
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, -1), -1);
    EXPECT_EQ(Package()->GetStudyId(101003), -1);
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(101003), -1);
    // The library keeps what was registered.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(101003).GetMsgOut(), 5001);
    // The slots are given out anew after the reset: study 2971 had slot 1 before and now comes
    // first, so it gets slot 0.
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5002), 0, 2971), 101000);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgView, 1)), 100000);
}

TEST_F(FuncPackageTest, IndexAndKindAreChecked)
{
    struct Case
    {
        int nMsgIn;
        int nIndex;
        int nExpected;
        // A wrong message kind is reported as an assertion, while an index outside 0 to 999 is
        // refused silently.
        bool bReported;
    };
    // 26145 and 26152 lie just outside the accepted kinds 26146 to 26151. All rows use study 2970,
    // so the accepted ones stay in slot 0.
    const Case cases[] = {
        {kMsgItem, -1, -1, false},   {kMsgItem, 1000, -1, false}, {26152, 0, -1, true},
        {26145, 0, -1, true},        {kMsgItem, 999, 101999, false}, {kMsgPosition, 0, 101000, false},
    };
    for (const Case& c : cases)
    {
        m_asserts.Clear();
        EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(c.nMsgIn, 5001), c.nIndex, 2970), c.nExpected)
            << c.nMsgIn << " at " << c.nIndex;
        EXPECT_EQ(m_asserts.Count(), c.bReported ? 1U : 0U) << c.nMsgIn << " at " << c.nIndex;
    }
}

TEST_F(FuncPackageTest, NinetyEightStudiesGetASlot)
{
    // The last of these studies gets slot 97 and the ids from 198000. The next slot would run from
    // 199000 up to 199999, the end value of the range, and is not given out.
    for (int n_study = 0; n_study < 98; ++n_study)
        ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 0, 3000 + n_study), 101000 + 1000 * n_study);
    // A study without a slot is refused whatever the index, and without a report, unlike a full
    // parameter range.
    for (int n_index : {0, 1, 999})
        EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), n_index, 4000), -1);
    EXPECT_TRUE(m_asserts.Reported().empty());
    // Studies that have a slot keep registering.
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 5, 3097), 198005);
}

TEST_F(FuncPackageTest, IndexBeyondTheVectorAppendsAndAnIndexInsideOverwrites)
{
    ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 0, 2970), 101000);
    ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5002), 1, 2970), 101001);
    // Only two items are stored when index 7 arrives, so the item is appended as the third. Its id
    // still comes from the index, and later lookups must go by id, not by place in the vector.
    ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5007), 7, 2970), 101007);
    const UFuncItem* p_seventh = UMeasMenuFuncPackageTestAccess::GetFuncItem(101007);
    ASSERT_NE(p_seventh, nullptr);
    EXPECT_EQ(p_seventh->GetMsgOut(), 5007);

    // Index 1 is already taken, so the new item replaces 5002 there and the old measurement id can
    // no longer be found.
    ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5009), 1, 2970), 101001);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5002, 2970, -1), -1);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5009, 2970, -1), 101001);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5007, 2970, -1), 101007);
    // Id 101002 would match the third place, but the item stored there is 101007.
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(101002), nullptr);

    // Drops the items of the study but not its slot, so its ids keep the same base.
    Package()->ResetSubItems(2970);
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(101007), nullptr);
    // The slot stays the study's.
    EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 4, 2970), 101004);
}

TEST_F(FuncPackageTest, KeptAndHandedOverItemsAreStoredAlike)
{
    // The caller keeps this one: it stays as it was.
    const UFuncItem kept = CmdItem(kMsgPosition, 5001, 4, "Kept");
    ASSERT_EQ(Package()->SetMeasFuncItem(kept, 0, 2970), 101000);
    // Function id, LParam and MsgOut of the caller's item are still as they were made, although
    // the stored record has all three set.
    EXPECT_EQ(kept.GetFuncId(), 0);
    EXPECT_EQ(kept.GetMsgLp(), 5001);
    EXPECT_EQ(kept.GetMsgOut(), 0);
    EXPECT_STREQ(kept.GetName().CStr(), "Kept");
    // This one is handed over.
    UFuncItem given = CmdItem(kMsgPosition, 5002, 5, "Given");
    // The function id is the same as a copied item would get; only the ownership of the contents
    // differs.
    ASSERT_EQ(Package()->SetMeasFuncItem(std::move(given), 1, 2970), 101001);

    struct Case
    {
        int32_t nFuncId;
        int32_t nMeasId;
        int32_t nWparam;
        const char* szCaption;
    };
    for (const Case& c : {Case{101000, 5001, 4, "Kept"}, Case{101001, 5002, 5, "Given"}})
    {
        SCOPED_TRACE(c.szCaption);
        const UFuncItem* p_stored = UMeasMenuFuncPackageTestAccess::GetFuncItem(c.nFuncId);
        ASSERT_NE(p_stored, nullptr);
        const UFuncItem in_library = UFuncLibrary::GetInstance()->GetFuncItem(c.nFuncId);
        // The package and the library each hold the item, and both records must carry the same
        // fields.
        for (const UFuncItem* p_item : {p_stored, &in_library})
        {
            EXPECT_EQ(p_item->GetFuncId(), c.nFuncId);
            EXPECT_EQ(p_item->GetDestId(), 2474);
            EXPECT_EQ(p_item->GetMsgOut(), c.nMeasId);
            EXPECT_EQ(p_item->GetMsgLp(), c.nFuncId);
            EXPECT_EQ(p_item->GetMsgWp(), c.nWparam);
            EXPECT_STREQ(p_item->GetName().CStr(), c.szCaption);
            EXPECT_STREQ(p_item->GetId().CStr(), c.szCaption);
            EXPECT_FALSE(p_item->IsOn());
        }
        // The library holds texts of its own.
        EXPECT_NE(p_stored->GetName().CStr(), in_library.GetName().CStr());
    }
    // A refused index leaves a handed-over item untouched.
    UFuncItem refused = CmdItem(kMsgItem, 5003, -1, "Refused");
    // The index is checked before anything is taken from the item, so after a refusal the caller
    // can still use it.
    EXPECT_EQ(Package()->SetMeasFuncItem(std::move(refused), 1000, 2970), -1);
    EXPECT_STREQ(refused.GetName().CStr(), "Refused");
}

TEST_F(FuncPackageTest, ItemsWrittenInPlaceAreStoredAsHandedOverOnes)
{
    // The same command item, once as a record and once by its fields.
    ASSERT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgPosition, 5001, 4, "Given"), 0, 2970), 101000);
    // The arguments are message, measurement id, WParam, caption, extra state bits, index and
    // study.
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgPosition, 5001, 4, "Given", 0, 1, 2970), 101001);
    // Both pointers are fetched after the second registration, because adding a record could move
    // those already stored.
    const UFuncItem* p_given = UMeasMenuFuncPackageTestAccess::GetFuncItem(101000);
    const UFuncItem* p_written = UMeasMenuFuncPackageTestAccess::GetFuncItem(101001);
    ASSERT_NE(p_given, nullptr);
    ASSERT_NE(p_written, nullptr);
    const UFuncItem in_library = UFuncLibrary::GetInstance()->GetFuncItem(101001);
    for (const UFuncItem* p_item : {p_written, &in_library})
    {
        EXPECT_EQ(p_item->GetFuncId(), 101001);
        EXPECT_EQ(p_item->GetType(), p_given->GetType());
        EXPECT_EQ(p_item->GetStyle(), p_given->GetStyle());
        EXPECT_EQ(p_item->GetDestId(), 2474);
        EXPECT_EQ(p_item->GetMsgIn(), kMsgPosition);
        EXPECT_EQ(p_item->GetMsgOut(), 5001);
        EXPECT_EQ(p_item->GetMsgLp(), 101001);
        EXPECT_EQ(p_item->GetMsgWp(), 4);
        EXPECT_EQ(p_item->GetState(), p_given->GetState());
        EXPECT_EQ(p_item->GetIsFuncItem(), p_given->GetIsFuncItem());
        EXPECT_STREQ(p_item->GetName().CStr(), "Given");
        EXPECT_STREQ(p_item->GetId().CStr(), "Given");
        EXPECT_TRUE(p_item->GetHelpInfo().IsEmpty());
    }
    // Both records have measurement id 5001 and value 4, and the lookup answers with the first of
    // them.
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, 4), 101000);

    // Checked and disabled state bits stay beside the off bit; a null
    // caption is the empty one.
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5002, -1, nullptr, FUNC_STATE_CHECKED | FUNC_STATE_DISABLED, 2,
                                         2970),
              101002);
    const UFuncItem* p_plain = UMeasMenuFuncPackageTestAccess::GetFuncItem(101002);
    ASSERT_NE(p_plain, nullptr);
    EXPECT_EQ(p_plain->GetState(), FUNC_STATE_OFF | FUNC_STATE_CHECKED | FUNC_STATE_DISABLED);
    EXPECT_TRUE(p_plain->GetName().IsEmpty());

    // Index and kind are checked as for a record.
    EXPECT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5003, -1, "x", 0, 1000, 2970), -1);
    EXPECT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5003, -1, "x", 0, -1, 2970), -1);
    EXPECT_TRUE(m_asserts.Reported().empty());
    EXPECT_EQ(Package()->SetMeasFuncItem(26152, 5003, -1, "x", 0, 3, 2970), -1);
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"false"});
    // The refused kind must not leave a record behind at index 3.
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(101003), nullptr);
}

TEST_F(FuncPackageTest, AReusedSlotShowsOnlyWhatWasRegisteredSinceTheReset)
{
    // A first menu: study 2970 with three items, 2971 holding 2970.
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5001, -1, "First", 0, 0, 2970), 101000);
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5002, -1, "Second", 0, 1, 2970), 101001);
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5003, -1, "Third", 0, 2, 2970), 101002);
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgSubStudy, 2970, -1, "Holder", 0, 0, 2971), 102000);
    // The next menu has study 2972 first, with one item of another caption
    // and one of the same, and no 2970 nor 2971.
    Package()->Reset();
    // Study 2972 takes over slot 0, so ids 101000 and 101001 are used again. 101002 and 102000
    // belonged to the first menu only and must look empty.
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 6001, -1, "Other", 0, 0, 2972), 101000);
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 6002, -1, "Second", 0, 1, 2972), 101001);
    EXPECT_EQ(Package()->GetStudyId(101000), 2972);
    EXPECT_EQ(Package()->GetStudyId(102000), -1);
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(101002), nullptr);
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(102000), nullptr);
    // The old measurement ids are asked for under the study now in the slot and under the one that
    // had it, since a leftover record could show up either way.
    for (int32_t n_meas : {5001, 5002, 5003})
    {
        EXPECT_EQ(Package()->GetFuncIdForMeasId(n_meas, 2972, -1), -1) << n_meas;
        EXPECT_EQ(Package()->GetFuncIdForMeasId(n_meas, 2970, -1), -1) << n_meas;
    }
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(101000), 6001);
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(101001), 6002);
    EXPECT_EQ(Package()->GetMeasIdFromFuncId(101002), -1);
    const UFuncItem* p_other = UMeasMenuFuncPackageTestAccess::GetFuncItem(101000);
    ASSERT_NE(p_other, nullptr);
    EXPECT_STREQ(p_other->GetName().CStr(), "Other");
    EXPECT_STREQ(p_other->GetId().CStr(), "Other");
    EXPECT_STREQ(UFuncLibrary::GetInstance()->GetFuncItem(101000).GetName().CStr(), "Other");
    // No study of the new menu holds 2970 any more.
    std::list<int32_t> lst_route;
    // In the first menu 102000 named the study in slot 0 as a sub-study. Were that entry still
    // seen, the route could climb beyond the item.
    Package()->GetRouteByFuncId(101001, lst_route);
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{6002}));

    // A sub-item reset forgets the study's items as well.
    Package()->ResetSubItems(2972);
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetFuncItem(101000), nullptr);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(6002, 2972, -1), -1);
    // The study has no items at this point, yet index 5 still gives 101005.
    ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 6003, -1, "Again", 0, 5, 2972), 101005);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(6003, 2972, -1), 101005);
    // Just one item was registered since the reset; the earlier 6001 must not come back with it.
    EXPECT_EQ(Package()->GetFuncIdForMeasId(6001, 2972, -1), -1);
}

TEST_F(FuncPackageTest, RebuildingTheSameMenuWritesOverItsRecords)
{
    // Registering an unchanged menu again after a reset uses the records and
    // texts it had: nothing is made anew.
    for (int n_round = 0; n_round < 2; ++n_round)
    {
        // The first round creates the records and the second already writes over them, so the menu
        // is in its settled state before the text is looked at.
        Package()->Reset();
        for (int32_t i = 0; i < 3; ++i)
            ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5001 + i, -1, "Same", 0, i, 2970), 101000 + i);
    }
    const UFuncItem* p_before = UMeasMenuFuncPackageTestAccess::GetFuncItem(101001);
    ASSERT_NE(p_before, nullptr);
    // Held here, the text cannot be freed and made again at its address.
    const UString before = p_before->GetName();
    Package()->Reset();
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_EQ(Package()->SetMeasFuncItem(kMsgItem, 5001 + i, -1, "Same", 0, i, 2970), 101000 + i);
    const UFuncItem* p_after = UMeasMenuFuncPackageTestAccess::GetFuncItem(101001);
    ASSERT_NE(p_after, nullptr);
    // Compares the addresses of the texts, not their characters: the record must still use the
    // very same buffer. The check below expects the id to share that buffer with the name.
    EXPECT_EQ(p_after->GetName().CStr(), before.CStr());
    EXPECT_EQ(p_after->GetId().CStr(), before.CStr());
    EXPECT_EQ(p_after->GetMsgOut(), 5002);
}

TEST_F(FuncPackageTest, ChoiceLookupPrefersTheMatchingValue)
{
    // The third argument of CmdItem is the choice value, and -1 stands for no choice.
    Package()->SetMeasFuncItem(CmdItem(kMsgPosition, 5001, -1), 0, 2970);
    Package()->SetMeasFuncItem(CmdItem(kMsgPosition, 5001, 2), 1, 2970);
    Package()->SetMeasFuncItem(CmdItem(kMsgPosition, 5001, 4), 2, 2970);
    Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5002, 4), 3, 2970);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, 4), 101002);
    // No entry has the value 9, so the first one with this measurement id is the answer.
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, 9), 101000);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, -1), 101000);
    // The study has to match as well; there is no fallback to an entry of another study.
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2971, 4), -1);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5003, 2970, -1), -1);
}

TEST_F(FuncPackageTest, RoutesOfAThreeLevelTree)
{
    // Top study 2970 holds sub-study 2971, which holds sub-study 2972,
    // which holds item 5001.
    const int32_t n_sub = Package()->SetMeasFuncItem(CmdItem(kMsgSubStudy, 2971), 0, 2970);
    Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5009), 1, 2970);
    const int32_t n_inner = Package()->SetMeasFuncItem(CmdItem(kMsgSubStudy, 2972), 0, 2971);
    const int32_t n_item = Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 0, 2972);

    std::list<int32_t> lst_route;
    Package()->GetRouteByFuncId(n_item, lst_route);
    // The route starts with the measurement id and then lists the studies from the inside out. The
    // top study 2970 is missing because no entry holds it.
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{5001, 2972, 2971}));
    // The entry put in beforehand shows that the route is appended to the caller's list, which is
    // why lst_route is cleared before it is used again.
    std::list<int32_t> lst_ids{-7};
    Package()->GetFuncIdRoute(n_item, lst_ids);
    EXPECT_EQ(ToVector(lst_ids), (std::vector<int32_t>{-7, n_item, n_inner, n_sub}));

    const UFuncItem* p_parent = UMeasMenuFuncPackageTestAccess::GetParentFuncItem(n_item);
    ASSERT_NE(p_parent, nullptr);
    EXPECT_EQ(p_parent->GetFuncId(), n_inner);
    // The entry for 2971 sits in the top study, and nothing holds that one.
    EXPECT_EQ(UMeasMenuFuncPackageTestAccess::GetParentFuncItem(n_sub), nullptr);

    lst_route.clear();
    Package()->GetRouteByFuncId(101001, lst_route);
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{5009}));
    lst_route.clear();
    // The id is within the item range, but no study has the slot, so the route stays empty.
    Package()->GetRouteByFuncId(150000, lst_route);
    EXPECT_TRUE(lst_route.empty());
}

TEST_F(FuncPackageTest, RouteOfASelfReferringStudyEnds)
{
    // Study 2970 holds an entry for itself; 2971 and 2972 hold each other.
    Package()->SetMeasFuncItem(CmdItem(kMsgSubStudy, 2970), 0, 2970);
    const int32_t n_item = Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), 1, 2970);
    std::list<int32_t> lst_route;
    Package()->GetRouteByFuncId(n_item, lst_route);
    // The entry for 2970 lies in 2970 itself, so climbing would come back to the same study for
    // ever. It is listed once and the climb ends.
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{5001, 2970}));

    Package()->SetMeasFuncItem(CmdItem(kMsgSubStudy, 2972), 0, 2971);
    const int32_t n_holds_2971 = Package()->SetMeasFuncItem(CmdItem(kMsgSubStudy, 2971), 0, 2972);
    const int32_t n_inner = Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5002), 1, 2972);
    lst_route.clear();
    Package()->GetRouteByFuncId(n_inner, lst_route);
    // From 5002 the climb goes to the entry for 2972, held by 2971, and on to the entry for 2971,
    // held by 2972. That study was passed already, so the route stops there.
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{5002, 2972, 2971}));
    std::list<int32_t> lst_ids;
    Package()->GetFuncIdRoute(n_inner, lst_ids);
    // The item and the two entries that refer to each other, each of them once.
    EXPECT_EQ(lst_ids.size(), 3U);
    EXPECT_EQ(lst_ids.front(), n_inner);
    EXPECT_EQ(lst_ids.back(), n_holds_2971);
}

TEST_F(DefaultRangeFuncPackageTest, NoStudyGetsASlot)
{
    EXPECT_EQ(UMeasMenuFuncPackage::m_FUNCID_MEAS_PARAM_BEGIN, 0);
    EXPECT_EQ(UMeasMenuFuncPackage::m_FUNCID_MEAS_ITEM_BEGIN, 1000);
    // With the default ranges command items are refused at the lowest, a middle and the highest
    // index alike, and no assertion is reported.
    for (int n_index : {0, 3, 999})
        EXPECT_EQ(Package()->SetMeasFuncItem(CmdItem(kMsgItem, 5001), n_index, 2970), -1);
    EXPECT_EQ(Package()->GetFuncIdForMeasId(5001, 2970, -1), -1);
    EXPECT_TRUE(m_asserts.Reported().empty());
    // Parameter items still take 0 to 999.
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 3)), 0);
    EXPECT_EQ(Package()->SetParaFuncItem(ParamItem(kMsgPackage, 4)), 1);
}
