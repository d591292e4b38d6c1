// The function library: function records, record lists, mask requests, the
// library's states, masks and unmask lists, and the log-name registry.

#include "CaptureLogOutput.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UFuncItemVec.h"
#include "UFuncLibrary.h"
#include "UFuncLogIdLibrary.h"
#include "UMaskFuncReqParam.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Requesters are identities only; the library never touches them.
char g_RequesterA;
char g_RequesterB;
// Two distinct static objects have distinct, non-null addresses, which is enough to tell one
// requester from another. The pointers name no real UObject, so nothing may be called or read
// through them.
UObject* const kA = reinterpret_cast<UObject*>(&g_RequesterA);
UObject* const kB = reinterpret_cast<UObject*>(&g_RequesterB);

// Builds a static row whose number fields differ from each other, so that two swapped fields show
// up in a test. Row(5) gives type 15, style 25, destination 35, messages 45 and 55, and wp 65. The
// function flag is true for odd ids.
UStaticFuncItem Row(int id, const char* caption = "", const char* help = "", const char* textId = "")
{
    // The lp value lies above 32 bits, so a copy through a 32-bit integer would lose its top bit
    // and fail the comparison.
    return UStaticFuncItem{id, 10 + id, 20 + id, 30 + id, 40 + id, 50 + id, 0x100000000LL + id, 60 + id,
                           UString(caption), UString(help), (id % 2) != 0, UString(textId)};
}

// A static table that lives as long as the test process: the library keeps
// pointers to the rows and state bytes.
struct Table
{
    // The library is handed the addresses of these buffers, so neither vector may grow or be
    // reassigned once Install has run.
    std::vector<UStaticFuncItem> rows;
    // Starts filled with 0xEE, so a byte that Initiate leaves unwritten cannot pass for
    // FUNC_STATE_OFF.
    std::vector<unsigned char> states;

    // The size is taken from the member rows, not from the parameter, which has been moved from by
    // then. This relies on rows being declared before states, since members are initialised in
    // declaration order.
    explicit Table(std::vector<UStaticFuncItem> r) : rows(std::move(r)), states(rows.size(), 0xEE) {}
    void Install() { UFuncLibrary::GetInstance()->Initiate(static_cast<int>(rows.size()), rows.data(), states.data()); }
};

// A record with fixed fields: type 1, style 2, destination 3, messages 4 and 5, lp 6 and wp 7.
// Tests that copy or move such a record compare against these numbers.
UFuncItem DynItem(int id, unsigned char state = 0, const char* caption = "dyn")
{
    UFuncItem item;
    item.SetFuncItem(id, 1, 2, 3, 4, 5, 6, 7, UString(caption), state, UString("help"), true, UString("tid"));
    return item;
}

// Sends one mask request. With enable false the listed ids are masked; with enable true everything
// except the listed ids is, so an empty list with true masks all functions that no unmask list
// exempts. The request dies on return while its mask stays in force until the requester
// relinquishes or replaces it.
void Mask(UObject* requester, std::vector<int> ids, bool enable)
{
    // data() of an empty vector may or may not be null, so null is passed explicitly to make the
    // empty request the same everywhere.
    UMaskFuncReqParam request(requester, ids.empty() ? nullptr : ids.data(), static_cast<int>(ids.size()), enable);
    UFuncLibrary::GetInstance()->MaskFuncs(request);
}

// Which of the ids read as disabled, as a string like "7 9".
std::string Disabled(std::initializer_list<int> ids)
{
    // Ids appear in the order they were asked for and in decimal, so 0x8003 shows up as 32771.
    std::string out;
    for (int id : ids)
        if (UFuncLibrary::GetInstance()->IsDisabled(id))
            out += (out.empty() ? "" : " ") + std::to_string(id);
    return out;
}

// The test's own list of the fifteen ids expected to be exempt from masking in a new process. The
// neighbours 0x8002 and 0x8020 are absent, which lets a test use them as ordinary ids.
const int kSystemUnmaskIds[] = {0x8003, 0x8005, 0x8004, 0x8006, 0x8008, 0x8007, 0x8009, 0x800C,
                                0x801C, 0x8014, 0x8013, 0x8018, 0x801D, 0x801E, 0x801F};

// The library is process-wide: every test starts with the library of a new
// process (no table, no dynamic functions, masks or unmask-list changes) and
// leaves it so.
class FuncLibrary : public ::testing::Test
{
protected:
    void SetUp() override { UFuncLibrary::GetInstance()->ResetForTesting(); }
    // GoogleTest runs this even when an ASSERT ends the test body early, so a failed test does not
    // hand its masks or its table to the next one.
    void TearDown() override { UFuncLibrary::GetInstance()->ResetForTesting(); }
};

// The log-name registry is process-wide too; names only accumulate in it, so
// the test puts back the names it found.
class FuncLogIdLibrary : public ::testing::Test
{
protected:
    // Assigns the saved copy over the contents of the one instance; the instance itself stays
    // where it is, so pointers to it remain valid.
    void TearDown() override { *UFuncLogIdLibrary::GetInstance() = m_Saved; }

private:
    // Copied while the fixture is being constructed, before the test body can add names.
    // GoogleTest builds a new fixture object for each test, so the copy is taken afresh.
    UFuncLogIdLibrary m_Saved = *UFuncLogIdLibrary::GetInstance();
};
} // namespace

// --- UFuncItem -------------------------------------------------------------

TEST(FuncItem, DefaultItemIsAllZeroAndEmpty)
{
    const UFuncItem item;
    EXPECT_FALSE(item.GetIsFuncItem());
    EXPECT_EQ(item.GetState(), 0);
    EXPECT_EQ(item.GetDestId(), 0);
    EXPECT_EQ(item.GetFuncId(), 0);
    EXPECT_EQ(item.GetMsgIn(), 0);
    EXPECT_EQ(item.GetMsgOut(), 0);
    EXPECT_EQ(item.GetStyle(), 0);
    EXPECT_EQ(item.GetType(), 0);
    EXPECT_EQ(item.GetMsgWp(), 0);
    EXPECT_EQ(item.GetMsgLp(), 0);
    EXPECT_TRUE(item.GetName().IsEmpty());
    EXPECT_TRUE(item.GetHelpInfo().IsEmpty());
    EXPECT_TRUE(item.GetId().IsEmpty());
    // Bit 1 means off rather than on, so a state of zero reads as on, enabled and unchecked.
    EXPECT_TRUE(item.IsOn());
}

TEST(FuncItem, StateBitsReadThroughTheirTests)
{
    // The values 0 to 7 cover every combination of the three bits. State 5, for example, is 4 + 1:
    // checked and off, but not disabled.
    for (unsigned state = 0; state < 8; ++state)
    {
        UFuncItem item;
        item.SetState(static_cast<unsigned char>(state));
        EXPECT_EQ(item.IsOn(), (state & 1) == 0) << state;
        EXPECT_EQ(item.IsDisabled(), (state & 2) != 0) << state;
        EXPECT_EQ(item.IsChecked(), (state & 4) != 0) << state;
    }
}

TEST(FuncItem, SettersTakeEveryFieldInOrder)
{
    UFuncItem item;
    // Consecutive values expose any two arguments stored in each other's place. The lp value needs
    // 33 bits, so it also exposes a narrowing copy.
    item.SetDynFuncItem(11, 12, 13, 14, 15, 16, 0x123456789LL, 17, "Freeze", FUNC_STATE_CHECKED, "Stops the image",
                        true, "");
    EXPECT_EQ(item.GetFuncId(), 11);
    EXPECT_EQ(item.GetType(), 12);
    EXPECT_EQ(item.GetStyle(), 13);
    EXPECT_EQ(item.GetDestId(), 14);
    EXPECT_EQ(item.GetMsgIn(), 15);
    EXPECT_EQ(item.GetMsgOut(), 16);
    EXPECT_EQ(item.GetMsgLp(), 0x123456789LL);
    EXPECT_EQ(item.GetMsgWp(), 17);
    EXPECT_STREQ(item.GetName().CStr(), "Freeze");
    EXPECT_EQ(item.GetState(), FUNC_STATE_CHECKED);
    EXPECT_STREQ(item.GetHelpInfo().CStr(), "Stops the image");
    EXPECT_TRUE(item.GetIsFuncItem());
    EXPECT_STREQ(item.GetId().CStr(), "Freeze") << "an empty text id takes the caption";

    item.SetDynFuncItem(11, 0, 0, 0, 0, 0, 0, 0, "Freeze", 0, "", false, "FREEZE_ID");
    EXPECT_STREQ(item.GetId().CStr(), "FREEZE_ID");

    // The record still holds FREEZE_ID from the call before, so this shows that an empty text id
    // overwrites the old one as well as not falling back to the caption.
    item.SetFuncItem(11, 0, 0, 0, 0, 0, 0, 0, "Freeze", 0, "", false, "");
    EXPECT_TRUE(item.GetId().IsEmpty()) << "SetFuncItem keeps the text id as given";
    item.InitFuncItem(12, 0, 0, 0, 0, 0, 0, 0, "Run", 0, "", false, "");
    EXPECT_EQ(item.GetFuncId(), 12);
    EXPECT_TRUE(item.GetId().IsEmpty());

    const UStaticFuncItem row = Row(5, "Cap", "Help", "Tid");
    // A row carries no state of its own, which is why the state comes as a second argument. In the
    // library the states likewise live in an array beside the rows.
    item.SetStaticFuncItem(row, FUNC_STATE_OFF);
    EXPECT_EQ(item.GetFuncId(), 5);
    EXPECT_EQ(item.GetType(), 15);
    EXPECT_EQ(item.GetStyle(), 25);
    EXPECT_EQ(item.GetDestId(), 35);
    EXPECT_EQ(item.GetMsgIn(), 45);
    EXPECT_EQ(item.GetMsgOut(), 55);
    EXPECT_EQ(item.GetMsgLp(), 0x100000005LL);
    EXPECT_EQ(item.GetMsgWp(), 65);
    EXPECT_TRUE(item.GetIsFuncItem());
    EXPECT_STREQ(item.GetName().CStr(), "Cap");
    EXPECT_STREQ(item.GetHelpInfo().CStr(), "Help");
    EXPECT_STREQ(item.GetId().CStr(), "Tid");
    EXPECT_FALSE(item.IsOn());
}

TEST(FuncItem, CopiesAreIndependent)
{
    UFuncItem a = DynItem(9, FUNC_STATE_CHECKED, "Nine");
    UFuncItem b(a);
    UFuncItem c;
    c = a;
    // The source is changed only after both copies exist. A copy that shared anything with it
    // would show the new caption, state or lp below.
    a.SetCaption("changed");
    a.SetState(0);
    a.SetMsgLp(-1);
    for (const UFuncItem* copy : {&b, &c})
    {
        EXPECT_EQ(copy->GetFuncId(), 9);
        EXPECT_STREQ(copy->GetName().CStr(), "Nine");
        EXPECT_STREQ(copy->GetHelpInfo().CStr(), "help");
        EXPECT_STREQ(copy->GetId().CStr(), "tid");
        EXPECT_EQ(copy->GetState(), FUNC_STATE_CHECKED);
        EXPECT_EQ(copy->GetMsgLp(), 6);
        EXPECT_EQ(copy->GetMsgWp(), 7);
        EXPECT_TRUE(copy->GetIsFuncItem());
    }
    // Compares addresses, not characters: both names read "Nine" but must lie in different
    // buffers.
    EXPECT_NE(b.GetName().CStr(), c.GetName().CStr()) << "texts are copied as strings of their own";
}

// A record whose text id is its caption (SetDynFuncItem with no text id)
// copies into one text of its own for both, never into the source's.
TEST(FuncItem, TextIdGivenAsTheCaptionStaysOneOwnText)
{
    UFuncItem a;
    a.SetDynFuncItem(9, 1, 0, 2, 3, 4, 6, 7, UString("Nine"), 0, UString(), true, UString());
    // The rest of the test has a meaning only if caption and text id really share one buffer in
    // the source, so the test stops here if they do not.
    ASSERT_EQ(a.GetId().CStr(), a.GetName().CStr());
    UFuncItem b(a);
    UFuncItem c = DynItem(9, 0, "Other");
    c = a;
    // Two things must hold for a copy made by construction and for one made by assignment: its
    // text id and caption share one buffer, as in the source, and that buffer is not the source's.
    for (const UFuncItem* copy : {&b, &c})
    {
        EXPECT_STREQ(copy->GetId().CStr(), "Nine");
        EXPECT_EQ(copy->GetId().CStr(), copy->GetName().CStr());
        EXPECT_NE(copy->GetName().CStr(), a.GetName().CStr());
    }
    // Re-stored unchanged, the destination keeps its text.
    const char* own = c.GetName().CStr();
    // Caption and text id already equal those of the source and lie in the destination's own
    // buffer, so the assignment has nothing to replace and the address saved above stays the same.
    c = a;
    EXPECT_EQ(c.GetId().CStr(), own);
    // A changed caption leaves the text id as it was.
    b.SetCaption("Ten");
    // The text id shared the caption's buffer until now. SetCaption must give the caption another
    // buffer instead of writing into the shared one, or the id would change to "Ten" too.
    EXPECT_STREQ(b.GetId().CStr(), "Nine");
    // Equal texts in bodies of their own stay apart in the copy.
    UFuncItem d;
    // Here the text id is a separate string that happens to read the same as the caption. Whether
    // a copy shares one buffer for both depends on the source's buffers being the same, not on
    // equal characters.
    d.SetDynFuncItem(9, 1, 0, 2, 3, 4, 6, 7, UString("Nine"), 0, UString(), true, UString("Nine"));
    const UFuncItem e(d);
    EXPECT_STREQ(e.GetId().CStr(), "Nine");
    EXPECT_NE(e.GetId().CStr(), e.GetName().CStr());
    EXPECT_NE(e.GetId().CStr(), d.GetId().CStr());
    // The destination held one buffer for both texts before this assignment, while the source has
    // two. The id must still read correctly and must not point into the source.
    c = d;
    EXPECT_STREQ(c.GetId().CStr(), "Nine");
    EXPECT_NE(c.GetId().CStr(), d.GetId().CStr());
}

TEST(FuncItem, AssignmentKeepsTextsOfItsOwnAndMovesHandThemOver)
{
    UFuncItem a = DynItem(9, 0, "Nine");
    UFuncItem c;
    c = a;
    // Kept as an address to compare with later: an unchanged pointer shows that the assignment
    // reused the string instead of building it again.
    const char* own_caption = c.GetName().CStr();
    ASSERT_NE(own_caption, a.GetName().CStr());
    // Assigning the same texts again keeps the destination's own strings.
    c = a;
    EXPECT_EQ(c.GetName().CStr(), own_caption);
    EXPECT_NE(c.GetName().CStr(), a.GetName().CStr());
    // Changed texts are copied; a text equal to the source's by sharing its
    // body is replaced by one of its own.
    a.SetCaption("Ten");
    c = a;
    EXPECT_STREQ(c.GetName().CStr(), "Ten");
    EXPECT_NE(c.GetName().CStr(), a.GetName().CStr());
    // So is a text of the same length with other bytes.
    a.SetCaption("Tan");
    c = a;
    EXPECT_STREQ(c.GetName().CStr(), "Tan");
    a.SetCaption("Ten");
    c = a;
    EXPECT_STREQ(c.GetName().CStr(), "Ten");
    // Makes the destination share the source's buffer on purpose. The next assignment finds equal
    // text, yet must not keep it: a string is kept only if it is equal and also not the source's
    // own.
    c.SetCaption(a.GetName());
    ASSERT_EQ(c.GetName().CStr(), a.GetName().CStr());
    c = a;
    EXPECT_STREQ(c.GetName().CStr(), "Ten");
    EXPECT_NE(c.GetName().CStr(), a.GetName().CStr());
    UFuncItem empty;
    // Assigning an empty record must clear the old caption rather than treat the empty text as
    // nothing to copy.
    c = empty;
    EXPECT_TRUE(c.GetName().IsEmpty());

    // A move takes the texts as they are.
    const char* moved_caption = a.GetName().CStr();
    // The address saved before the move has to turn up in the new record, and again after the move
    // assignment below, which proves that no characters were copied on the way. The moved-from
    // records are not read again.
    UFuncItem b(std::move(a));
    EXPECT_EQ(b.GetName().CStr(), moved_caption);
    EXPECT_EQ(b.GetFuncId(), 9);
    EXPECT_STREQ(b.GetHelpInfo().CStr(), "help");
    EXPECT_STREQ(b.GetId().CStr(), "tid");
    UFuncItem d;
    d = std::move(b);
    EXPECT_EQ(d.GetName().CStr(), moved_caption);
    EXPECT_EQ(d.GetMsgWp(), 7);
}

// --- UFuncItemVec ----------------------------------------------------------

TEST(FuncItemVec, HoldsCopiesAndChecksIndexes)
{
    UFuncItemVec vec;
    EXPECT_EQ(vec.Size(), 0);
    // At throws on a bad index, even in an empty vector, while operator[] and Erase report an
    // assertion and carry on. Callers choose between the two behaviours by the form they use.
    EXPECT_THROW(vec.At(0), std::out_of_range);
    UFuncItem item = DynItem(1);
    vec.PushBack(item);
    item.SetFuncId(99);
    vec.PushBack(DynItem(2));
    vec.PushBack(DynItem(3));
    ASSERT_EQ(vec.Size(), 3);
    EXPECT_EQ(vec.At(0).GetFuncId(), 1) << "the vector holds a copy";
    EXPECT_EQ(vec[2].GetFuncId(), 3);
    EXPECT_THROW(vec.At(3), std::out_of_range);
    EXPECT_THROW(vec.At(-1), std::out_of_range);

    // Taken before the Erase, so it must still hold three records while the original closes the
    // gap and moves record 2 to index 0.
    UFuncItemVec copy(vec);
    vec.Erase(0);
    ASSERT_EQ(vec.Size(), 2);
    EXPECT_EQ(vec.At(0).GetFuncId(), 2);
    EXPECT_EQ(vec.At(1).GetFuncId(), 3);
    EXPECT_EQ(copy.Size(), 3) << "a copied vector is its own";
    copy = vec;
    EXPECT_EQ(copy.Size(), 2);
    vec.Clear();
    EXPECT_EQ(vec.Size(), 0);
    EXPECT_EQ(copy.Size(), 2);
}

TEST(FuncItemVec, BadIndexesAreReportedAndNeverReadOrRemove)
{
    UFuncItemVec vec;
    vec.PushBack(DynItem(1));
    ScopedCaptureLog log;
    // With one record, index 1 equals Size() and is the first one past the end. The caller gets a
    // record with function id 0 instead of an exception.
    EXPECT_EQ(vec[1].GetFuncId(), 0);
    EXPECT_EQ(vec[-1].GetFuncId(), 0);
    vec.Erase(1);
    vec.Erase(-1);
    EXPECT_EQ(vec.Size(), 1);
    // Two bad reads and two bad removals make four reports, one for each call.
    EXPECT_EQ(log.AssertCount("index>=0 && index<Size()"), 4);
}

// --- UMaskFuncReqParam -----------------------------------------------------

TEST(MaskFuncReqParam, DefaultAndConstructedRequests)
{
    const UMaskFuncReqParam none;
    EXPECT_EQ(none.Requester(), nullptr);
    EXPECT_EQ(none.GetFuncs(), nullptr);
    EXPECT_EQ(none.FuncNum(), 0);
    EXPECT_FALSE(none.BEnable());
    // An index outside the list yields -1 rather than a fault, and so does any index when there is
    // no id array.
    EXPECT_EQ(none.GetFunc(0), -1);

    int ids[] = {7, 8, 9};
    UMaskFuncReqParam req(kA, ids, 3, true);
    ids[0] = 100;
    EXPECT_EQ(req.Requester(), kA);
    EXPECT_TRUE(req.BEnable());
    EXPECT_EQ(req.FuncNum(), 3);
    EXPECT_NE(req.GetFuncs(), ids);
    EXPECT_EQ(req.GetFunc(0), 7) << "the ids are copied";
    EXPECT_EQ(req.GetFunc(2), 9);
    EXPECT_EQ(req.GetFunc(3), -1);
    EXPECT_EQ(req.GetFunc(-1), -1);

    // The count is stored as given even when there are no ids. FuncNum() is therefore no proof
    // that GetFuncs() points to anything; GetFunc checks for the missing array and returns -1.
    const UMaskFuncReqParam noIds(kA, nullptr, 3, false);
    EXPECT_EQ(noIds.FuncNum(), 3);
    EXPECT_EQ(noIds.GetFuncs(), nullptr);
    EXPECT_EQ(noIds.GetFunc(0), -1);

    // A negative count is kept too, but no array is made for it.
    const UMaskFuncReqParam negative(kA, ids, -2, false);
    EXPECT_EQ(negative.FuncNum(), -2);
    EXPECT_EQ(negative.GetFuncs(), nullptr);
}

TEST(MaskFuncReqParam, CopiesOwnTheirIdsAndCompareByRequester)
{
    const int ids[] = {4, 5};
    UMaskFuncReqParam req(kA, ids, 2, false);
    UMaskFuncReqParam copy(req);
    // Clone returns a new heap object that belongs to the caller, hence the delete further down.
    UMaskFuncReqParam* clone = req.Clone();
    // Starts with another requester, a shorter list and the opposite flag, so the assignment has
    // to change every field and exchange an array of one id for one of two.
    UMaskFuncReqParam assigned(kB, ids, 1, true);
    assigned = req;
    for (const UMaskFuncReqParam* other : std::vector<const UMaskFuncReqParam*>{&copy, clone, &assigned})
    {
        EXPECT_NE(other->GetFuncs(), req.GetFuncs());
        EXPECT_EQ(other->FuncNum(), 2);
        EXPECT_EQ(other->GetFunc(1), 5);
        EXPECT_EQ(other->Requester(), kA);
        EXPECT_FALSE(other->BEnable());
        EXPECT_TRUE(*other == req);
    }
    delete clone;

    const int other[] = {6, 7};
    // Ids and flag differ here and the requests still compare equal. This matches the library's
    // rule that a requester holds one mask at a time, whatever the mask lists.
    EXPECT_TRUE(UMaskFuncReqParam(kA, other, 2, true) == req) << "only the requester counts";
    EXPECT_FALSE(UMaskFuncReqParam(kB, ids, 2, false) == req);

    // InitFuncs takes no count, so the array passed in has two ids to match the count the request
    // already holds. The earlier copy keeps its old ids.
    req.InitFuncs(other);
    EXPECT_EQ(req.GetFunc(0), 6);
    EXPECT_EQ(copy.GetFunc(0), 4);
    req.InitFuncs(nullptr);
    EXPECT_EQ(req.GetFuncs(), nullptr);
    EXPECT_EQ(req.GetFunc(0), -1);
}

// --- UFuncLibrary: installation and lookups -------------------------------

TEST_F(FuncLibrary, InitiateTurnsEveryFunctionOffAndTranslatesTheTable)
{
    // Source text and translation alternate, each ended by a NUL: "Freeze" becomes "Gel", and the
    // help text that follows has its own pair.
    static const char block[] = "Freeze\0Gel\0Stops the image\0Arrete l'image\0";
    ScopedNlsTable nls;
    // The literal already ends its last entry with a written NUL. Subtracting one leaves out the
    // terminator the compiler adds, which would otherwise count as an extra empty entry.
    NLSSetup(block, sizeof(block) - 1);
    // The three rows differ in what they need: the first has no text id and must receive one, the
    // second brings its own, and the third has a caption with no translation and keeps it.
    static Table table({Row(1, "Freeze", "Stops the image"), Row(2, "Freeze", "", "OWN_ID"), Row(3, "Depth")});
    table.Install();

    auto* lib = UFuncLibrary::GetInstance();
    for (unsigned char s : table.states)
        EXPECT_EQ(s, FUNC_STATE_OFF);
    EXPECT_STREQ(table.rows[0].caption.CStr(), "Gel") << "the program's row holds the translation";
    EXPECT_STREQ(table.rows[0].helpInfo.CStr(), "Arrete l'image");
    // The text id has to be taken from the caption before the caption is translated. In the other
    // order it would read "Gel" and would change with the language.
    EXPECT_STREQ(table.rows[0].textId.CStr(), "Freeze") << "the untranslated caption";
    EXPECT_STREQ(table.rows[1].textId.CStr(), "OWN_ID");
    EXPECT_STREQ(table.rows[2].caption.CStr(), "Depth");

    const UFuncItem item = lib->GetFuncItem(1);
    EXPECT_EQ(item.GetFuncId(), 1);
    EXPECT_STREQ(item.GetName().CStr(), "Gel");
    EXPECT_EQ(item.GetMsgLp(), 0x100000001LL);
    EXPECT_FALSE(item.IsOn());
    EXPECT_FALSE(item.IsDisabled());
    // Off and disabled are separate bits, so functions that start off still read as enabled.
    EXPECT_EQ(Disabled({1, 2, 3}), "") << "nothing is masked after installation";
    EXPECT_EQ(lib->GetAllFuncItemNum(), 3);
}

TEST_F(FuncLibrary, InitiateRejectsMissingArraysAndStoresAnEmptyTable)
{
    auto* lib = UFuncLibrary::GetInstance();
    static Table table({Row(1), Row(2)});
    table.Install();
    {
        ScopedCaptureLog log;
        // Rows are promised but the pointer is null. The call must return before it touches the
        // installed table, which the lookup after this block confirms.
        lib->Initiate(2, nullptr, table.states.data());
        EXPECT_EQ(log.AssertCount("p_static_func_items && p_static_func_states"), 1);
    }
    EXPECT_EQ(lib->GetFuncItem(2).GetFuncId(), 2) << "the installed table stays";

    // A count of zero needs no arrays, so null is accepted here. The two installed rows are
    // dropped and the total below is 0 static + 1 dynamic.
    lib->Initiate(0, nullptr, nullptr);
    lib->InsertDynFuncitem(DynItem(5));
    EXPECT_EQ(lib->GetAllFuncItemNum(), 1);
    // If the count were added as given, the total would be -3 + 1 = -2. A negative count has to be
    // treated as zero rows.
    lib->Initiate(-3, nullptr, nullptr);
    EXPECT_EQ(lib->GetAllFuncItemNum(), 1) << "a negative count holds no rows";
    ScopedCaptureLog log;
    // The lookup reports that the static table is empty and still goes on to the dynamic
    // functions; the report does not end the search.
    EXPECT_EQ(lib->GetFuncItem(5).GetFuncId(), 5) << "dynamic functions are found without a table";
    EXPECT_EQ(log.AssertCount("0<m_pPrivate->m_StaticFuncItemTotal"), 1);
    UFuncItemVec all;
    lib->GetAllFuncItems(all);
    EXPECT_EQ(all.Size(), 1);
    UFuncEnState st[2] = {};
    EXPECT_EQ(lib->GetAllFuncEnState(st, 2), 1);
}

TEST_F(FuncLibrary, EmptyIdAndUnknownIds)
{
    auto* lib = UFuncLibrary::GetInstance();
    {
        ScopedCaptureLog log;
        // No table is installed at this point, so a search would report the empty table as an
        // assertion. An assertion count of zero therefore proves that this id returns early.
        const UFuncItem empty = lib->GetFuncItem(-10);
        EXPECT_EQ(empty.GetFuncId(), -10);
        EXPECT_EQ(empty.GetState(), 0);
        EXPECT_TRUE(empty.GetName().IsEmpty());
        EXPECT_EQ(log.AssertCount(), 0) << "the empty id returns before any search";
    }
    static Table table({Row(1)});
    table.Install();
    ScopedCaptureLog log;
    // A failed lookup returns a record with id -10, so callers recognise a missing function by its
    // id and not by a null pointer or an exception.
    EXPECT_EQ(lib->GetFuncItem(77).GetFuncId(), -10);
    // An unknown function counts as disabled but not as checked, so a caller that asks before
    // running a command is told not to run it.
    EXPECT_TRUE(lib->IsDisabled(77));
    EXPECT_TRUE(lib->IsDisabled(-10));
    EXPECT_FALSE(lib->IsChecked(77));
    EXPECT_FALSE(lib->SetFuncState(77, FUNC_STATE_CHECKED, true));
    const auto trace = log.LinesOf("zuvavir.zuf.base");
    // Of the calls above, setting the state is the one that writes a trace; the lookups of unknown
    // ids stay silent.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].level, "Trace");
    EXPECT_NE(trace[0].text.find("The funcid(77) setting state is not exist."), std::string::npos);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(FuncLibrary, SystemUnmaskIdsAreNeverDisabled)
{
    // Every system id but the last in the table, and one ordinary function.
    std::vector<UStaticFuncItem> rows;
    // One listed id is left out of the table so that the test can ask about an exempt id the
    // library does not hold.
    for (int id : kSystemUnmaskIds)
        if (id != 0x801F)
            rows.push_back(Row(id));
    rows.push_back(Row(0x8002));
    static Table table(rows);
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    Mask(kA, {}, true); // masks every function
    for (int id : kSystemUnmaskIds)
    {
        if (id == 0x801F)
            continue;
        // The disabled bit is stored and the call succeeds, yet the id still reads as enabled. The
        // system list outranks both the function's own bit and the mask.
        ASSERT_TRUE(lib->SetFuncState(id, FUNC_STATE_DISABLED, true));
        EXPECT_FALSE(lib->IsDisabled(id)) << std::hex << id;
        EXPECT_FALSE(lib->GetFuncItem(id).IsDisabled()) << std::hex << id;
    }
    EXPECT_TRUE(lib->IsDisabled(0x8002));
    EXPECT_FALSE(lib->IsDisabled(0x801F)) << "even an id the library does not hold";
    // This id is neither held nor listed, so the rule for unknown functions applies. 0x801F above
    // is not held either, but its place in the list decides first.
    EXPECT_TRUE(lib->IsDisabled(0x8020));
}

TEST_F(FuncLibrary, RowsAfterANonPositiveIdAreOnlyEnumerated)
{
    // The count passed to Initiate is still four, but a lookup stops at the row with id 0, so row
    // 4 behind it cannot be found by id.
    static Table table({Row(1), Row(2), Row(0), Row(4)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    EXPECT_EQ(lib->GetFuncItem(4).GetFuncId(), -10);
    EXPECT_TRUE(lib->IsDisabled(4));
    EXPECT_FALSE(lib->SetFuncState(4, FUNC_STATE_CHECKED, true));
    EXPECT_EQ(table.states[3], FUNC_STATE_OFF);

    UFuncItemVec all;
    lib->GetAllFuncItems(all);
    // Enumeration goes by the count and not by the ids, so it reaches all four rows.
    ASSERT_EQ(all.Size(), 4);
    EXPECT_EQ(all.At(2).GetFuncId(), 0);
    EXPECT_EQ(all.At(3).GetFuncId(), 4);

    UFuncEnState st[4] = {};
    ASSERT_EQ(lib->GetAllFuncEnState(st, 4), 4);
    EXPECT_EQ(st[3].funcId, 4u);
    // IsDisabled(4) is true because the lookup fails, yet this list says enabled. It works from
    // the row at hand and does not search for it by id.
    EXPECT_TRUE(st[3].enabled);
}

TEST_F(FuncLibrary, StateBitsAreSetAndCleared)
{
    static Table table({Row(1), Row(2)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    lib->InsertDynFuncitem(DynItem(50));

    // One static and one dynamic function go through the same steps, since their states are stored
    // in different places.
    for (int id : {2, 50})
    {
        EXPECT_FALSE(lib->IsChecked(id));
        EXPECT_TRUE(lib->SetFuncState(id, FUNC_STATE_CHECKED | FUNC_STATE_DISABLED, true));
        EXPECT_TRUE(lib->IsChecked(id));
        EXPECT_TRUE(lib->IsDisabled(id));
        EXPECT_TRUE(lib->SetFuncState(id, FUNC_STATE_DISABLED, false));
        EXPECT_TRUE(lib->IsChecked(id)) << "clearing one bit keeps the others";
        EXPECT_FALSE(lib->IsDisabled(id));
        EXPECT_TRUE(lib->SetFuncState(id, FUNC_STATE_OFF, false));
        EXPECT_TRUE(lib->GetFuncItem(id).IsOn());
    }
    // The byte went from off (1) to 7 with checked and disabled added, to 5 when disabled was
    // cleared, and to 4 when off was cleared.
    EXPECT_EQ(table.states[1], FUNC_STATE_CHECKED) << "static states live in the program's array";
    EXPECT_EQ(table.states[0], FUNC_STATE_OFF);
}

TEST_F(FuncLibrary, AStaticRowWinsOverADynamicFunctionWithItsId)
{
    static Table table({Row(3, "static")});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    // The insertion is accepted although the id is taken. The record is stored and counted, which
    // gives the total of 2 below, but lookups by id reach the static row first.
    lib->InsertDynFuncitem(DynItem(3, FUNC_STATE_CHECKED | FUNC_STATE_DISABLED, "dynamic"));
    EXPECT_STREQ(lib->GetFuncItem(3).GetName().CStr(), "static");
    EXPECT_FALSE(lib->IsChecked(3));
    EXPECT_FALSE(lib->IsDisabled(3));
    EXPECT_TRUE(lib->SetFuncState(3, FUNC_STATE_CHECKED, true));
    EXPECT_EQ(table.states[0], FUNC_STATE_OFF | FUNC_STATE_CHECKED);
    EXPECT_EQ(lib->GetAllFuncItemNum(), 2);
}

// --- dynamic functions -----------------------------------------------------

TEST_F(FuncLibrary, DynamicFunctionsAreInsertedReplacedAndRemoved)
{
    static Table table({Row(1)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    lib->InsertDynFuncitem(DynItem(20, 0, "first"));
    lib->InsertDynFuncitem(DynItem(21));
    EXPECT_EQ(lib->GetAllFuncItemNum(), 3);
    lib->InsertDynFuncitem(DynItem(20, FUNC_STATE_CHECKED, "second"));
    EXPECT_EQ(lib->GetAllFuncItemNum(), 3) << "the same id replaces the stored record";
    EXPECT_STREQ(lib->GetFuncItem(20).GetName().CStr(), "second");
    EXPECT_TRUE(lib->IsChecked(20));

    lib->RemoveDynFuncitem(20);
    EXPECT_EQ(lib->GetFuncItem(20).GetFuncId(), -10);
    lib->RemoveDynFuncitem(20); // gone already: nothing happens
    EXPECT_EQ(lib->GetAllFuncItemNum(), 2);

    const UStaticFuncItem rows[] = {Row(30, "thirty", "", ""), Row(31, "thirty-one", "", "")};
    const unsigned char states[] = {FUNC_STATE_CHECKED, FUNC_STATE_OFF};
    lib->InsertDynFuncitem(2, rows, states);
    const UFuncItem thirty = lib->GetFuncItem(30);
    EXPECT_STREQ(thirty.GetName().CStr(), "thirty");
    // Initiate fills an empty text id with the caption; this way of adding rows does not.
    EXPECT_TRUE(thirty.GetId().IsEmpty()) << "rows inserted as dynamic functions keep their text id";
    EXPECT_EQ(thirty.GetState(), FUNC_STATE_CHECKED);
    EXPECT_FALSE(lib->GetFuncItem(31).IsOn());
    lib->RemoveDynFuncitem(2, rows);
    EXPECT_EQ(lib->GetFuncItem(30).GetFuncId(), -10);
    EXPECT_EQ(lib->GetFuncItem(31).GetFuncId(), -10);

    UFuncItemVec vec;
    vec.PushBack(DynItem(40));
    vec.PushBack(DynItem(41));
    lib->InsertDynFuncitems(vec);
    // One static row, function 21 left from above, and the two from the vector make four.
    EXPECT_EQ(lib->GetAllFuncItemNum(), 4);
    lib->RemoveDynFuncitems(vec);
    EXPECT_EQ(lib->GetAllFuncItemNum(), 2);

    ScopedCaptureLog log;
    lib->InsertDynFuncitem(2, nullptr, states);
    lib->RemoveDynFuncitem(2, nullptr);
    EXPECT_EQ(log.AssertCount("p_func_items && p_func_states"), 1);
    // The count goes by the whole asserted expression. The other report begins with the same name
    // and is not counted here.
    EXPECT_EQ(log.AssertCount("p_func_items"), 1);
    EXPECT_EQ(lib->GetAllFuncItemNum(), 2);
}

TEST_F(FuncLibrary, LookUpsInAnyOrderFindEachDynamicFunctionOnce)
{
    static Table table({Row(1)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    for (int id = 100; id < 106; ++id)
        lib->InsertDynFuncitem(DynItem(id, 0, "first"));
    // Forwards, backwards and wrapping round from the last hit.
    for (int id : {104, 105, 100, 103, 101, 105, 102})
        EXPECT_EQ(lib->GetFuncItem(id).GetFuncId(), id) << id;
    // Inserting an id that is already held must find it wherever the previous search ended. A
    // missed match would add a second record and raise the total above 1 static + 6 dynamic.
    for (int id = 105; id >= 100; --id)
        lib->InsertDynFuncitem(DynItem(id, 0, "second"));
    EXPECT_EQ(lib->GetAllFuncItemNum(), 7) << "every id replaced, none added";
    // The last hit is past the end once the list shrinks.
    lib->RemoveDynFuncitem(105);
    lib->RemoveDynFuncitem(104);
    // A search that wraps round must also end after one full pass when the id is no longer there.
    EXPECT_EQ(lib->GetFuncItem(105).GetFuncId(), -10);
    EXPECT_STREQ(lib->GetFuncItem(100).GetName().CStr(), "second");
    EXPECT_STREQ(lib->GetFuncItem(103).GetName().CStr(), "second");
    EXPECT_EQ(lib->GetAllFuncItemNum(), 5);
}

// --- masks -----------------------------------------------------------------

TEST_F(FuncLibrary, MasksOfTwoRequestersStack)
{
    static Table table({Row(7), Row(8), Row(9)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    lib->ResetFuncLibrary();

    Mask(kA, {7}, false);
    EXPECT_EQ(Disabled({7, 8, 9}), "7");
    // B lets its listed ids through and masks the rest; A masks what it lists and lets the rest
    // through. An id reads as enabled only if no mask stops it: 9 stops at B, 7 passes B and stops
    // at A, and 8 passes both.
    Mask(kB, {7, 8}, true);
    EXPECT_EQ(Disabled({7, 8, 9}), "7 9") << "B masks 9, passes 8 and 7 on to A";
    lib->RelingquishMask(kB);
    EXPECT_EQ(Disabled({7, 8, 9}), "7");
    lib->RelingquishMask(kA);
    EXPECT_EQ(Disabled({7, 8, 9}), "");
}

TEST_F(FuncLibrary, AFunctionStaysMaskedUntilEveryRequesterLetsGo)
{
    static Table table({Row(7), Row(8)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    Mask(kA, {7}, false);
    Mask(kB, {7}, false);
    EXPECT_EQ(Disabled({7, 8}), "7");
    // Relinquishing removes the mask of this requester alone. Masks are kept per requester and not
    // merged into one set of ids, otherwise 7 would become free here.
    lib->RelingquishMask(kA);
    EXPECT_EQ(Disabled({7, 8}), "7") << "B still masks it";
    lib->RelingquishMask(kA); // A has no mask left: nothing changes
    EXPECT_EQ(Disabled({7, 8}), "7");
    lib->RelingquishMask(kB);
    EXPECT_EQ(Disabled({7, 8}), "");
}

TEST_F(FuncLibrary, ARequesterHasOneMaskAndRenewingMovesItToTheFront)
{
    static Table table({Row(7), Row(8), Row(9)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    Mask(kA, {7}, false);
    // If requests added up, the result would be "7 8". The new one takes the place of the old, so
    // a requester has to list everything it wants masked each time.
    Mask(kA, {8}, false);
    EXPECT_EQ(Disabled({7, 8, 9}), "8") << "the second request replaced the first";
    lib->RelingquishMask(kA);
    EXPECT_EQ(Disabled({7, 8, 9}), "");

    // B (enable, lists 9) in front of A (masks 9): 9 passes on to A.
    Mask(kA, {9}, false);
    Mask(kB, {9}, true);
    // B stops 7 and 8 because it does not list them, and A stops the 9 that B let through.
    EXPECT_EQ(Disabled({7, 8, 9}), "7 8 9");
    // A renewed in front of B, now without 9: B still masks everything but 9.
    Mask(kA, {7}, false);
    EXPECT_EQ(Disabled({7, 8, 9}), "7 8");
    lib->RelingquishMask(kB);
    EXPECT_EQ(Disabled({7, 8, 9}), "7");
}

TEST_F(FuncLibrary, UserForbidUnmaskIdsFollowOnlyTheirOwnBit)
{
    static Table table({Row(7), Row(8)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    const int ids[] = {7};
    // Ids in this list are exempt from masks but still obey their own disabled bit. Ids in the
    // system list ignore that bit as well.
    lib->AddUserForbidUnmaskFuncId(ids, 1);
    Mask(kA, {7, 8}, false);
    // Both masks cover 7: A lists it, and B, with an empty enable list, stops everything. It must
    // stay enabled all the same.
    Mask(kB, {}, true);
    EXPECT_EQ(Disabled({7, 8}), "8");
    lib->SetFuncState(7, FUNC_STATE_DISABLED, true);
    EXPECT_EQ(Disabled({7, 8}), "7 8");
    lib->SetFuncState(7, FUNC_STATE_DISABLED, false);
    EXPECT_FALSE(lib->GetFuncItem(7).IsDisabled());
}

TEST_F(FuncLibrary, TheEffectiveDisabledStateIsNeverStored)
{
    static Table table({Row(7)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    lib->InsertDynFuncitem(DynItem(60));
    Mask(kA, {7, 60}, false);
    EXPECT_TRUE(lib->GetFuncItem(7).IsDisabled());
    EXPECT_TRUE(lib->GetFuncItem(60).IsDisabled());
    // The lookup above read as disabled while the stored byte is unchanged. Masks are applied to
    // the returned copy, so giving up a mask needs no repair of stored states.
    EXPECT_EQ(table.states[0], FUNC_STATE_OFF);

    UFuncItemVec all;
    lib->GetAllFuncItems(all);
    ASSERT_EQ(all.Size(), 2);
    EXPECT_TRUE(all.At(0).IsDisabled()) << "static rows carry the effective state";
    // The two ways of listing differ for dynamic functions: this one shows the stored state,
    // GetAllFuncEnState applies the masks. Code that needs to know whether a dynamic function can
    // be used must take the latter or look the function up by id.
    EXPECT_FALSE(all.At(1).IsDisabled()) << "dynamic functions are listed as stored";

    UFuncEnState st[2] = {};
    ASSERT_EQ(lib->GetAllFuncEnState(st, 2), 2);
    EXPECT_EQ(st[0].funcId, 7u);
    EXPECT_FALSE(st[0].enabled);
    EXPECT_EQ(st[1].funcId, 60u);
    EXPECT_FALSE(st[1].enabled) << "the enabled list masks dynamic functions too";

    lib->RelingquishMask(kA);
    EXPECT_FALSE(lib->GetFuncItem(60).IsDisabled());
    ASSERT_EQ(lib->GetAllFuncEnState(st, 2), 2);
    EXPECT_TRUE(st[0].enabled);
    EXPECT_TRUE(st[1].enabled);
}

TEST_F(FuncLibrary, EnabledStatesNeverRunPastTheCallersArray)
{
    static Table table({Row(1), Row(2)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    lib->InsertDynFuncitem(DynItem(3));
    ASSERT_EQ(lib->GetAllFuncItemNum(), 3);

    UFuncEnState st[4];
    // Marks each entry with an id that no function here has, so an entry written by mistake can be
    // told from an untouched one.
    for (auto& s : st)
        s = {0xDEADu, false};
    // Three functions are held but there is room for two. The result is the number of entries
    // written, not the number of functions.
    EXPECT_EQ(lib->GetAllFuncEnState(st, 2), 2);
    EXPECT_EQ(st[0].funcId, 1u);
    EXPECT_EQ(st[1].funcId, 2u);
    EXPECT_EQ(st[2].funcId, 0xDEADu) << "nothing written past the given size";
    // A size of zero is a valid request that writes nothing. It is not reported, unlike the null
    // array and the negative size below.
    EXPECT_EQ(lib->GetAllFuncEnState(st, 0), 0);
    EXPECT_EQ(lib->GetAllFuncEnState(st, 4), 3);
    EXPECT_EQ(st[2].funcId, 3u);
    EXPECT_EQ(st[3].funcId, 0xDEADu);

    ScopedCaptureLog log;
    EXPECT_EQ(lib->GetAllFuncEnState(nullptr, 3), 0);
    EXPECT_EQ(lib->GetAllFuncEnState(st, -1), 0);
    EXPECT_EQ(log.AssertCount("p_states && 0<=size"), 2);
}

// --- unmask lists and reset ------------------------------------------------

TEST_F(FuncLibrary, SystemUnmaskListGrowsAndShrinks)
{
    static Table table({Row(7), Row(0x8003)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    Mask(kA, {}, true);
    EXPECT_EQ(Disabled({7, 0x8003}), "7");
    // The id is added twice on purpose. The removal below passes a count of one, and both entries
    // have to go for 7 to be masked again.
    const int seven[] = {7, 7};
    lib->AddSystemUnmaskFuncId(seven, 2);
    EXPECT_EQ(Disabled({7, 0x8003}), "");
    lib->RemoveSystemUnmaskFuncId(seven, 1);
    EXPECT_EQ(Disabled({7, 0x8003}), "7") << "every occurrence goes";
    const int builtIn[] = {0x8003};
    // The ids the list starts with can be removed like added ones. The mask set at the beginning
    // then takes effect on 0x8003, shown in decimal as 32771.
    lib->RemoveSystemUnmaskFuncId(builtIn, 1);
    EXPECT_EQ(Disabled({7, 0x8003}), "7 32771");

    ScopedCaptureLog log;
    lib->AddSystemUnmaskFuncId(nullptr, 1);
    lib->AddSystemUnmaskFuncId(seven, -1);
    // Here null is refused even with a count of zero, whereas Initiate accepts null arrays for an
    // empty table.
    lib->RemoveSystemUnmaskFuncId(nullptr, 0);
    lib->AddUserForbidUnmaskFuncId(nullptr, 1);
    EXPECT_EQ(log.AssertCount("p_func_ids && 0<=num"), 4);
    EXPECT_EQ(Disabled({7, 0x8003}), "7 32771");
}

TEST_F(FuncLibrary, ResetDropsDynamicFunctionsAndMasksButKeepsUnmaskLists)
{
    static Table table({Row(7), Row(8)});
    table.Install();
    auto* lib = UFuncLibrary::GetInstance();
    const int eight[] = {8};
    lib->AddSystemUnmaskFuncId(eight, 1);
    lib->InsertDynFuncitem(DynItem(50));
    lib->SetFuncState(7, FUNC_STATE_CHECKED | FUNC_STATE_DISABLED, true);
    // Leaves 7 with just the checked bit, while 8 is off and disabled. Both bytes must return to
    // plain off, so the reset has to write the whole byte rather than clear single bits.
    lib->SetFuncState(7, FUNC_STATE_OFF, false);
    lib->SetFuncState(8, FUNC_STATE_DISABLED, true);
    Mask(kA, {}, true);

    lib->ResetFuncLibrary();
    // The dynamic function is gone and the two static rows remain installed, so no new Initiate is
    // needed after a reset.
    EXPECT_EQ(lib->GetAllFuncItemNum(), 2);
    EXPECT_EQ(table.states[0], FUNC_STATE_OFF);
    EXPECT_EQ(table.states[1], FUNC_STATE_OFF);
    // It is 7 that proves the mask is gone, since 8 is exempt and would read as enabled even with
    // the mask in force.
    EXPECT_EQ(Disabled({7, 8}), "");
    lib->SetFuncState(8, FUNC_STATE_DISABLED, true);
    EXPECT_EQ(Disabled({7, 8}), "") << "8 is still in the system-unmask list";
}

// --- UFuncLogIdLibrary -----------------------------------------------------

TEST_F(FuncLogIdLibrary, NamesAccumulateAndLaterRowsWin)
{
    auto* names = UFuncLogIdLibrary::GetInstance();
    EXPECT_EQ(names, UFuncLogIdLibrary::GetInstance());
    // An id without a name gives an empty string, and asking for it is not an error.
    EXPECT_TRUE(names->GetLogName(1).IsEmpty());
    // Id 1 appears twice in one array, and the later row replaces the earlier name.
    const UStaticFuncId2NameItem first[] = {{1, "FREEZE"}, {2, "DEPTH"}, {1, "FREEZE_KEY"}};
    names->Initiate(3, first);
    const UStaticFuncId2NameItem second[] = {{3, "GAIN"}};
    // A second call adds to the names already held; the first three rows stay readable afterwards.
    names->Initiate(1, second);
    EXPECT_STREQ(names->GetLogName(1).CStr(), "FREEZE_KEY");
    EXPECT_STREQ(names->GetLogName(2).CStr(), "DEPTH");
    EXPECT_STREQ(names->GetLogName(3).CStr(), "GAIN");
    EXPECT_TRUE(names->GetLogName(4).IsEmpty());

    UFuncLogIdLibrary copy(*names);
    UFuncLogIdLibrary moved(std::move(copy));
    // The name is read from the object moved to. The one moved from is not used again.
    EXPECT_STREQ(moved.GetLogName(2).CStr(), "DEPTH");
    UFuncLogIdLibrary assigned;
    assigned = moved;
    EXPECT_STREQ(assigned.GetLogName(3).CStr(), "GAIN");

    ScopedCaptureLog log;
    // A null array is reported once and read nowhere, despite the count of two.
    names->Initiate(2, nullptr);
    EXPECT_EQ(log.AssertCount("p_items"), 1);
}
