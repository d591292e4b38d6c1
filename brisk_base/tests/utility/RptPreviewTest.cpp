/*
 * Checks how report preview trees are copied, moved, initialised and, above all, released without
 * leaks or double frees. Builders produce small trees that end in CountedLeaf objects, the tests
 * hand them to URptUtility::DeleteItem, and the live count then has to be back at zero. Copying a
 * node copies the pointers to its children, and destroying a table, study or fetus record leaves
 * those children alone. DeleteItem frees a whole tree and sets the caller's pointer to null, while
 * URptMeasurementPreview frees its children in its own destructor. Children shared between copies
 * must therefore be released exactly once.
 */
#include "URptPreviewSections.h"
#include "URptUtility.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A leaf that counts the instances alive, so that a test sees every item a
// release leaves behind, at the test that leaked it.
struct CountedLeaf : URptPreviewBase
{
    CountedLeaf() { ++s_nLive; }
    // The implicit copy constructor would skip the increment while the destructor still
    // decrements, so a single copy would pull the count down by one and could hide a leak.
    CountedLeaf(const CountedLeaf& other) : URptPreviewBase(other) { ++s_nLive; }
    ~CountedLeaf() override { --s_nLive; }
    static int s_nLive;
};
int CountedLeaf::s_nLive = 0;

// Counts the leaves a test makes and checks they are all gone at its end.
class RptPreviewTest : public ::testing::Test
{
protected:
    // Starts from zero so that leaves leaked by an earlier test are not charged to this one.
    void SetUp() override { CountedLeaf::s_nLive = 0; }
    // Runs after the body even when an ASSERT ended it early, and covers the tests that make no
    // count check of their own.
    void TearDown() override { EXPECT_EQ(CountedLeaf::s_nLive, 0) << "leaves left alive"; }

    static URptPreviewBase* Leaf() { return new CountedLeaf; }

    // A study holding a leaf: freeing it without recursion leaks the leaf.
    static URptPreviewBase* StudyWithLeaf()
    {
        auto* study = new URptPreviewStudy;
        study->m_vecChildren = {Leaf()};
        return study;
    }

    static URptPreviewCommonItem* Row(std::vector<URptPreviewBase*> cells)
    {
        // The row takes over the cell pointers given to it; moving the vector leaves the cells
        // themselves where they are.
        auto* row = new URptPreviewCommonItem;
        row->m_vecCells = std::move(cells);
        return row;
    }

    static URptPreviewTable* Table(URptPreviewItemType type)
    {
        auto* table = new URptPreviewTable(type);
        // Three leaves in all: one directly in a cell, one inside a study cell and one in the
        // append rows. The null cell, the null row and the row without cells are entries a release
        // has to step over.
        table->m_vecRows = {Row({Leaf(), nullptr, StudyWithLeaf()}), nullptr, Row({})};
        table->m_vecAppendRows = {Row({Leaf()})};
        return table;
    }

    static URptPreviewItemType Type(int value) { return static_cast<URptPreviewItemType>(value); }
};

// Every structure that owns something, each holding leaves directly and
// through a child that owns a leaf of its own; the builders give each the
// type its template carries.
std::vector<std::pair<std::string, std::function<URptPreviewBase*()>>> EveryStructure()
{
    // Gives a list two leaves, one direct and one a level down in a study, plus a null entry and
    // an item with a value. The study must stay last, because the cast below takes list.back() for
    // it.
    auto children = [](URptPreviewChildList& list) {
        auto* item = new URptPreviewItem;
        item->m_vecValues = {{"1", "2.5", 0}};
        list = {new CountedLeaf, nullptr, item, new URptPreviewStudy};
        auto* nested = static_cast<URptPreviewStudy*>(list.back());
        nested->m_vecChildren = {new CountedLeaf};
    };
    // The fixture's own Type, Row and Table are protected members and cannot be called from this
    // free function, hence the local helpers.
    auto type = [](int v) { return static_cast<URptPreviewItemType>(v); };
    auto row = [](std::vector<URptPreviewBase*> cells) {
        auto* r = new URptPreviewCommonItem;
        r->m_vecCells = std::move(cells);
        return r;
    };
    // Holds three leaves: a direct cell, one inside a study cell and one in the append rows, which
    // also carry a null row.
    auto table = [row](int t) {
        auto* tb = new URptPreviewTable(static_cast<URptPreviewItemType>(t));
        auto* cellStudy = new URptPreviewStudy;
        cellStudy->m_vecChildren = {new CountedLeaf};
        tb->m_vecRows = {row({new CountedLeaf, cellStudy})};
        tb->m_vecAppendRows = {row({new CountedLeaf}), nullptr};
        return tb;
    };
    std::vector<std::pair<std::string, std::function<URptPreviewBase*()>>> all;
    // Turns a factory for any class with m_vecChildren into a builder of a filled tree. The stored
    // lambda captures make and children by value because it is called after this function has
    // returned; only the outer lambda, used right here, may capture by reference. The list is
    // filled while the concrete type is still known, then the item is returned as its base.
    auto addWithChildren = [&](const std::string& name, auto make) {
        all.emplace_back(name, [make, children] {
            auto* item = make();
            children(item->m_vecChildren);
            return static_cast<URptPreviewBase*>(item);
        });
    };
    addWithChildren("study", [] { return new URptPreviewStudy; });
    addWithChildren("image group", [type] { return new URptPreviewImg(type(27)); });
    addWithChildren("common", [type] { return new URptPreviewCommon(type(22)); });
    addWithChildren("compound", [] { return new URptPreviewCompound; });
    addWithChildren("measurement section", [] { return new URptMeasurementPreview; });
    addWithChildren("patient information", [] { return new URptPatientInfoPreview; });
    addWithChildren("measurement patient information", [] { return new URptMeasPatientInfoPreview; });
    addWithChildren("comment", [] { return new URptCommentPreview; });
    addWithChildren("signature", [] { return new URptSignaturePreview; });
    addWithChildren("print parameters", [] { return new URptPrintParamPreview; });
    addWithChildren("summary", [] { return new URptSumPreview; });
    addWithChildren("ultrasound images", [] { return new URptUSImagePreview; });
    all.emplace_back("multi fetus", [children] {
        auto* multi = new URptPreviewMultiFetus;
        multi->m_vecFetusNames = {"Fetus A", "Fetus B", "Maternal"};
        children(multi->m_vecChildren);
        return multi;
    });
    all.emplace_back("table", [table] { return table(7); });
    all.emplace_back("fetus comparison", [row] {
        auto* compare = new URptPreviewOBFetusCompare;
        auto* cellStudy = new URptPreviewStudy;
        cellStudy->m_vecChildren = {new CountedLeaf};
        // The leaf in the second row hangs below a study, so freeing only the direct cells would
        // leave it alive.
        compare->m_vecRows = {row({new CountedLeaf, nullptr}), row({cellStudy})};
        return compare;
    });
    all.emplace_back("image table", [table, type] {
        auto* imageTable = new URptPreviewImgTable(type(10));
        auto* picture = new URptPreviewImg(type(27));
        picture->m_vecChildren = {new CountedLeaf};
        // Picture and table are two separate owning members next to each other: one leaf lies
        // below the picture and three below the table, so missing either one shows in the count.
        imageTable->m_pImage = picture;
        imageTable->m_pTable = table(7);
        return imageTable;
    });
    all.emplace_back("image table without table part", [type] {
        auto* imageTable = new URptPreviewImgTable(type(10));
        // m_pTable keeps the null set by the constructor, which a release has to accept.
        imageTable->m_pImage = new CountedLeaf;
        return imageTable;
    });
    all.emplace_back("common of image tables", [table, type] {
        auto* common = new URptPreviewCommon(type(10));
        auto* withTable = new URptPreviewImgTable(type(10));
        withTable->m_pImage = new CountedLeaf;
        withTable->m_pTable = table(8);
        auto* pictureOnly = new URptPreviewImgTable(type(10));
        pictureOnly->m_pImage = new CountedLeaf;
        // Puts image tables one level down, one with a table part and one without: five leaves,
        // four of them below withTable.
        common->m_vecChildren = {withTable, pictureOnly};
        return common;
    });
    all.emplace_back("fetus data", [children] {
        auto* fetus = new URptPreviewFetusSingleData;
        fetus->m_mapTexts = {{1, "Biometry"}, {4, "Doppler"}};
        children(fetus->m_mapChildren[4]);
        children(fetus->m_mapChildren[1]);
        // Indexing alone creates key 9 with an empty child list and no matching text, so the two
        // maps do not have the same keys.
        fetus->m_mapChildren[9];
        return fetus;
    });
    all.emplace_back("EMINCA study", [] {
        // Its rows belong to someone else: the test keeps them.
        static URptPreviewEMINCAStudyRow kept;
        auto* study = new URptPreviewEMINCAStudy;
        // The same static row is listed twice. A release that deleted these references would free
        // an object that never came from new, and do so two times.
        study->m_vecRowRefs = {&kept, &kept};
        return study;
    });
    all.emplace_back("measurement item", [] {
        auto* item = new URptPreviewItem;
        item->m_vecValues = {{"1", "3.2", 1}, {"2", "4.1", 0}};
        return item;
    });
    all.emplace_back("obstetric item", [] {
        auto* item = new URptPreviewOBItem;
        item->m_vecValues = {{"1", "20w3d", 0}};
        return item;
    });
    all.emplace_back("anatomy images", [] {
        static int image;
        auto* section = new URptAnatomyImagePreview;
        // Points at a static int, so the section must let go of the pointer without freeing it.
        section->m_vecImages = {&image};
        return section;
    });
    all.emplace_back("page number", [] { return new URptPageNumPreview; });
    all.emplace_back("probe test", [type] { return new URptProbeTestPreview(type(-1)); });
    return all;
}

// Sets one type on every item of a tree, the wrong one for most of them.
void SetTypeEverywhere(URptPreviewBase* item, URptPreviewItemType type)
{
    // Ends the recursion for null children, null cells and the unset parts of an image table, so
    // the callers below need no check of their own.
    if (item == nullptr)
        return;
    item->m_eType = type;
    // Calls back into SetTypeEverywhere for each child, so the walk uses stack in proportion to
    // the depth. It suits the shallow trees of EveryStructure, not a chain of 100000 studies.
    auto all = [type](const URptPreviewChildList& list) {
        for (auto* child : list)
            SetTypeEverywhere(child, type);
    };
    // Only the cells are visited; the row object itself gets no type here.
    auto rows = [all](const std::vector<URptPreviewCommonItem*>& list) {
        for (auto* row : list)
            if (row)
                all(row->m_vecCells);
    };
    // Goes by the real class, since m_eType has just been overwritten and says nothing about the
    // structure any more. The first cast that succeeds ends the chain. A new class with children
    // of its own needs a branch here, or its descendants keep the types they were built with.
    if (auto* p = dynamic_cast<URptPreviewStudy*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptPreviewCommon*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptPreviewImg*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptPreviewCompound*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptPreviewMultiFetus*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptMeasurementPreview*>(item))
        all(p->m_vecChildren);
    else if (auto* p = dynamic_cast<URptPreviewTable*>(item))
    {
        // Both row lists are walked, or the cells of the append rows would keep their old type.
        rows(p->m_vecRows);
        rows(p->m_vecAppendRows);
    }
    else if (auto* p = dynamic_cast<URptPreviewOBFetusCompare*>(item))
        rows(p->m_vecRows);
    else if (auto* p = dynamic_cast<URptPreviewImgTable*>(item))
    {
        SetTypeEverywhere(p->m_pImage, type);
        SetTypeEverywhere(p->m_pTable, type);
    }
    else if (auto* p = dynamic_cast<URptPreviewFetusSingleData*>(item))
        for (auto& entry : p->m_mapChildren)
            all(entry.second);
}
} // namespace

TEST_F(RptPreviewTest, DeleteItemOfNullDoesNothing)
{
    // A named variable is needed because DeleteItem writes null back through its argument.
    URptPreviewBase* item = nullptr;
    URptUtility::DeleteItem(item);
    EXPECT_EQ(item, nullptr);
}

// Every structure is released with everything below it (the leaves count
// themselves, ASan watches the rest), with the type its builder gave it and
// with every other type a template may carry: the type never picks how an
// item is freed.
TEST_F(RptPreviewTest, EveryStructureIsReleasedWhateverItsType)
{
    // The values outside the loop's range of 0 to 65 include negative ones and the largest 32-bit
    // int; with the 66 from the loop this makes 71 types.
    std::vector<int> types = {-1000, -1, 66, 1000, 2147483647};
    for (int t = 0; t <= 65; ++t)
        types.push_back(t);
    for (const auto& [name, make] : EveryStructure())
    {
        SCOPED_TRACE(name);
        // First pass with the types the builder chose. DeleteItem consumes the tree, so every
        // further type needs a fresh one from make(): 72 trees per structure.
        URptPreviewBase* asBuilt = make();
        URptUtility::DeleteItem(asBuilt);
        EXPECT_EQ(asBuilt, nullptr);
        EXPECT_EQ(CountedLeaf::s_nLive, 0);
        for (int type : types)
        {
            SCOPED_TRACE("type " + std::to_string(type));
            URptPreviewBase* item = make();
            SetTypeEverywhere(item, Type(type));
            URptUtility::DeleteItem(item);
            EXPECT_EQ(item, nullptr);
            // Stops at the first type that leaks. The count is not reset inside the test, so all
            // later rounds would fail too and bury the type that caused it.
            ASSERT_EQ(CountedLeaf::s_nLive, 0);
        }
    }
}

// Leaf-holding types (12, 27, ...) once freed their children without
// looking inside them.
TEST_F(RptPreviewTest, GrandchildrenOfLeafGroupsAreReleased)
{
    for (int type : {12, 27, 31, 32, 40, 41, 64})
    {
        SCOPED_TRACE(type);
        // Kept in a base pointer variable because DeleteItem sets the variable it is given to
        // null; the cast back is only there to reach the child list.
        URptPreviewBase* common = new URptPreviewCommon(Type(type));
        static_cast<URptPreviewCommon*>(common)->m_vecChildren = {StudyWithLeaf(), Leaf()};
        URptPreviewBase* image = new URptPreviewImg(Type(type));
        static_cast<URptPreviewImg*>(image)->m_vecChildren = {StudyWithLeaf()};
        URptUtility::DeleteItem(common);
        URptUtility::DeleteItem(image);
        EXPECT_EQ(CountedLeaf::s_nLive, 0);
    }
}

TEST_F(RptPreviewTest, DeletingTheMeasurementRootReleasesItsTree)
{
    auto* root = new URptMeasurementPreview;
    auto* common = new URptPreviewCommon(Type(13));
    common->m_vecChildren = {StudyWithLeaf()};
    // Five leaves at different depths: one in the study, three in the table and one below the
    // common node, with a null child at the end.
    root->m_vecChildren = {StudyWithLeaf(), Table(Type(18)), common, nullptr};
    // Plain delete on purpose: the destructor of the root has to release the tree without
    // DeleteItem. The result is checked by TearDown.
    delete root;
}

// A nesting far deeper than any template does not run the stack out.
TEST_F(RptPreviewTest, DeepTreesAreReleased)
{
    URptPreviewBase* root = Leaf();
    for (int depth = 0; depth < 100000; ++depth)
    {
        auto* study = new URptPreviewStudy;
        // The chain grows upwards: the previous root becomes the first child of a new study, with
        // an extra leaf beside it. After the loop there are 100000 nested studies and 100001
        // leaves. A release that called itself for each level would need as many nested stack
        // frames, so the pending items have to be held elsewhere.
        study->m_vecChildren = {root, Leaf()};
        root = study;
    }
    URptUtility::DeleteItem(root);
}

TEST_F(RptPreviewTest, CopiesShareChildrenAndRowsButNotValues)
{
    URptPreviewTable* table = Table(Type(7));
    table->m_strCaption = "Table";
    // Lives on the stack and shares its rows with the original. It is destroyed at the end of the
    // test, after DeleteItem has freed those rows, which works only because the table destructor
    // does not touch them.
    URptPreviewTable copy(*table);
    // Equal vectors of pointers mean the very same row objects, not rows with equal content.
    EXPECT_EQ(copy.m_vecRows, table->m_vecRows);
    EXPECT_EQ(copy.m_vecAppendRows, table->m_vecAppendRows);
    EXPECT_EQ(copy.m_strCaption, "Table");
    EXPECT_EQ(copy.m_eType, 7);

    URptPreviewItem item;
    item.m_vecValues = {{"1", "12.5", 1}, {"2", "13", 0}};
    URptPreviewItem itemCopy(item);
    ASSERT_EQ(itemCopy.m_vecValues.size(), 2u);
    // Different buffers show that the values were duplicated, so changing them in one item cannot
    // alter the other.
    EXPECT_NE(itemCopy.m_vecValues.data(), item.m_vecValues.data());
    EXPECT_EQ(itemCopy.m_vecValues[0].m_strValueText, "12.5");
    EXPECT_EQ(itemCopy.m_vecValues[0].m_nIfEdit, 1);
    EXPECT_EQ(itemCopy.m_vecValues[1].m_strTypeText, "2");

    URptPreviewFetusSingleData fetus;
    fetus.m_mapTexts = {{3, "Head"}};
    fetus.m_mapChildren[3] = {Leaf()};
    URptPreviewFetusSingleData fetusCopy;
    fetusCopy = fetus;
    EXPECT_EQ(fetusCopy.m_mapTexts, fetus.m_mapTexts);
    EXPECT_EQ(fetusCopy.m_mapChildren, fetus.m_mapChildren);
    // Frees the one leaf both maps point to. It comes after the comparisons and happens once;
    // neither destructor frees it, and the copy is left with a stale pointer that nothing reads.
    delete fetus.m_mapChildren[3][0];

    // DeleteItem nulls only this variable; table and the rows in copy still hold the old addresses
    // and must not be used afterwards.
    URptPreviewBase* original = table;
    URptUtility::DeleteItem(original);
}

TEST_F(RptPreviewTest, MovesTakeOverListsAndCopyTheCommonFields)
{
    URptPreviewItem item;
    item.m_strCaption = "HC";
    item.m_nId = 41;
    item.m_strUnit = "mm";
    item.m_vecValues = {{"1", "180.2", 0}};
    URptPreviewItem moved(std::move(item));
    // Reading a moved-from item is intended here: the list has to be handed over, while the
    // caption checked next is copied and stays in the source.
    EXPECT_TRUE(item.m_vecValues.empty());
    EXPECT_EQ(item.m_strCaption, "HC");
    EXPECT_EQ(moved.m_strCaption, "HC");
    EXPECT_EQ(moved.m_nId, 41);
    EXPECT_EQ(moved.m_strUnit, "mm");
    ASSERT_EQ(moved.m_vecValues.size(), 1u);
    EXPECT_EQ(moved.m_vecValues[0].m_strValueText, "180.2");

    URptPreviewStudy study;
    study.m_strCaption = "Fetal biometry";
    study.m_vecChildren = {Leaf()};
    URptPreviewStudy target;
    target = std::move(study);
    // Had the source kept the pointer, study and target would both refer to the leaf, and
    // releasing each as a tree would free it twice.
    EXPECT_TRUE(study.m_vecChildren.empty());
    EXPECT_EQ(study.m_strCaption, "Fetal biometry");
    ASSERT_EQ(target.m_vecChildren.size(), 1u);
    // The study destructor does not free children, so the test releases the leaf itself. Only this
    // local pointer becomes null; the slot in target keeps the old address until target goes away.
    URptPreviewBase* child = target.m_vecChildren[0];
    URptUtility::DeleteItem(child);

    URptPreviewMultiFetus multi;
    multi.m_vecFetusNames = {"Fetus A"};
    URptPreviewMultiFetus multiMoved(std::move(multi));
    // The list of fetus names is taken over like the child lists, not copied.
    EXPECT_TRUE(multi.m_vecFetusNames.empty());
    EXPECT_EQ(multiMoved.m_vecFetusNames, std::vector<std::string>{"Fetus A"});
}

// The measurement root and the base have no move: "moving" them copies, so
// the source keeps its children.
TEST_F(RptPreviewTest, MeasurementRootMoveCopies)
{
    static_assert(std::is_copy_constructible_v<URptMeasurementPreview>);
    auto* root = new URptMeasurementPreview;
    root->m_vecChildren = {Leaf()};
    // Without a move constructor the rvalue binds to the copy constructor, so both roots now point
    // to the same leaf. As each root frees its children on destruction, one of the lists has to be
    // emptied first.
    URptMeasurementPreview* copy = new URptMeasurementPreview(std::move(*root));
    EXPECT_EQ(root->m_vecChildren, copy->m_vecChildren);
    copy->m_vecChildren.clear(); // only one of two copies may release the tree
    delete copy;
    delete root;
}

TEST_F(RptPreviewTest, ConstructorDefaults)
{
    const URptPreviewBase base;
    EXPECT_EQ(base.m_nId, 0);
    EXPECT_EQ(base.m_nMaxSaveTimes, 6);
    EXPECT_EQ(base.m_eType, -1);
    EXPECT_EQ(base.m_nSectionKind, 0);
    EXPECT_EQ(base.m_nOption, 0);
    EXPECT_EQ(base.m_nIndent, 1);
    EXPECT_EQ(base.m_nRowSpan, -1);
    // Joined with ||, so a failure tells that one of the three flags is set, but not which.
    EXPECT_FALSE(base.m_bIsTopFindGroup || base.m_bHasOverviewImg || base.m_bHasSpecialLetter);
    EXPECT_TRUE(base.m_strName.empty() && base.m_strCaption.empty() && base.m_strValue.empty() &&
                base.m_strImageCaption.empty());

    const URptPreviewItem item;
    // Comparing tuples checks a group of fields at once and prints both sides on failure; the
    // order of fields has to be the same in both.
    EXPECT_EQ(std::make_tuple(item.m_eType, item.m_nEditable, item.m_nMethodNum, item.m_nFormatType,
                              item.m_nSpecialItemType),
              std::make_tuple(Type(2), 0, 2, -1, 1));
    const URptPreviewOBItem ob;
    EXPECT_EQ(std::make_tuple(ob.m_eType, ob.m_nEditable, ob.m_nMethodNum, ob.m_nFormatType, ob.m_nIsAvgGAItem),
              std::make_tuple(Type(4), 0, 2, -1, 0));
    const URptPreviewStudy study;
    EXPECT_EQ(std::make_tuple(study.m_eType, study.m_nFormatType, study.m_bIsHasLocQualifier,
                              study.m_bIfInseparable, study.m_bStudyFlag),
              std::make_tuple(Type(1), -1, false, false, false));
    const URptPreviewTable table(Type(26));
    EXPECT_EQ(std::make_tuple(table.m_eType, table.m_nFormatType), std::make_tuple(Type(26), -1));
    const URptPreviewOBFetusCompare compare;
    EXPECT_EQ(std::make_tuple(compare.m_eType, compare.m_nFormatType), std::make_tuple(Type(39), -1));
    const URptPreviewImg image(Type(31));
    EXPECT_EQ(std::make_tuple(image.m_eType, image.m_nColPerRow), std::make_tuple(Type(31), 2));
    const URptPreviewImgTable imageTable(Type(11));
    EXPECT_EQ(imageTable.m_eType, 11);
    // Null defaults matter for release: an image table may be given a picture and no table, and a
    // stray pointer would then be freed.
    EXPECT_EQ(imageTable.m_pImage, nullptr);
    EXPECT_EQ(imageTable.m_pTable, nullptr);
    const URptPreviewCommon common(Type(12));
    EXPECT_EQ(std::make_tuple(common.m_eType, common.m_nCommonOption, common.m_nColumnNum),
              std::make_tuple(Type(12), -1, 1));
    const URptPreviewCompound compound;
    EXPECT_EQ(std::make_tuple(compound.m_eType, compound.m_bHasQualifier, compound.m_nColumnLimit,
                              compound.m_nCompoundOption1, compound.m_bIsIntegral, compound.m_nCompoundOption2),
              std::make_tuple(Type(36), false, 1, 1, true, 1));
    EXPECT_EQ(URptPreviewMultiFetus().m_eType, 37);
    const URptPreviewFetusSingleData fetus;
    EXPECT_EQ(std::make_tuple(fetus.m_eType, fetus.m_nFormatType), std::make_tuple(Type(38), -1));
    EXPECT_EQ(URptPreviewEMINCAStudy().m_eType, 60);

    const URptMeasurementPreview root;
    // The root differs from the base defaults checked above: section kind 1 instead of 0, type 0
    // instead of -1 and id -1 instead of 0.
    EXPECT_EQ(std::make_tuple(root.m_nSectionKind, root.m_eType, root.m_nId),
              std::make_tuple(1, Type(0), -1));
    EXPECT_EQ(std::make_tuple(root.m_nDisplayAllMeas, root.m_nDisplayAllFetus, root.m_nDisplayFetusCompare,
                              root.m_nDisplayFetusGrowthCompare, root.m_nDisplayFetusGrowthCurve, root.m_nFetusNum,
                              root.m_nPackageType, root.m_nDefaultFormatType, root.m_nReserved),
              std::make_tuple(1, 1, 1, 1, 1, 1, -1, 3, 0));

    // Carries a name with each pair because the loop has a single check, and the numbers alone
    // would not tell which section failed.
    struct SectionKind
    {
        const char* name;
        int actual;
        int expected;
    };
    const SectionKind kinds[] = {
        {"patient information", URptPatientInfoPreview().m_nSectionKind, 0},
        {"measurement patient information", URptMeasPatientInfoPreview().m_nSectionKind, 0},
        {"comment", URptCommentPreview().m_nSectionKind, 2},
        {"signature", URptSignaturePreview().m_nSectionKind, 3},
        {"print parameters", URptPrintParamPreview().m_nSectionKind, 4},
        {"summary", URptSumPreview().m_nSectionKind, 0},
        {"ultrasound images", URptUSImagePreview().m_nSectionKind, 6},
        {"page number", URptPageNumPreview().m_nSectionKind, 9},
    };
    for (const auto& kind : kinds)
        EXPECT_EQ(kind.actual, kind.expected) << kind.name;
    const URptAnatomyImagePreview anatomy;
    EXPECT_EQ(std::make_tuple(anatomy.m_nSectionKind, anatomy.m_nImageOption), std::make_tuple(5, 1));
    const URptUSImage usImage;
    EXPECT_EQ(std::make_tuple(usImage.m_nSectionKind, usImage.m_nImageOption, usImage.m_nId),
              std::make_tuple(7, 2, 0));
    const URptProbeTestPreview probe(Type(-1));
    EXPECT_EQ(std::make_tuple(probe.m_nSectionKind, probe.m_nProbeOption1, probe.m_nProbeOption2,
                              probe.m_nProbeValue),
              std::make_tuple(8, -1, 3, int64_t{0}));
    EXPECT_EQ(URptPreviewItemValue().m_nIfEdit, 0);
}
