// Reading a "Measure" group with nodes removed or counts changed: which
// removals turn the whole group's success flag false, what each field
// reads as, and that no count from the file makes the reader loop or
// allocate beyond what is stored.

#include "FrmDataSupport.h"
#include "ScopedAssertRecorder.h"
#include "UFrmMeasNodeNames.h"

#include <climits>
#include <functional>
#include <limits>

namespace
{
// Writes a known record, damages the resulting tree, reads it back and compares the flag and the
// fields with what the damage should leave. Slash-separated paths name the place: the group
// constants end in a slash so that a child's name can be added, DamagedGroupAt follows a path
// down, and RemoveAt and SetIntAt do the damage. The big table holds its damage as functions that
// run later, on a freshly written tree per case, so cases do not affect one another. The later
// tests go into detail: single float segments, texts in a bare row, and the ROI width.
const std::string kDamagedCtl = "Measure/Measurement_Controller_Group/Measurement_Single_Controller0/";
const std::string kDamagedRuler = kDamagedCtl + "Measurement_Ruler_Group/Measurement_Single_Ruler0/";
const std::string kDamagedResults = kDamagedCtl + "Measurement_Result_Group/";
const std::string kDamagedRow = kDamagedResults + "result_row0/";
const std::string kDamagedSegs = kDamagedCtl + "Measurement_Controller_float_seg/";
// Not a group but the beginning of leaf names, so it has no slash: adding "len" names the length
// of segment 0, and adding "_byte_0" names its first float, with two underscores in a row.
const std::string kDamagedSeg0 = kDamagedSegs + "Measurement_Controller_float_seg_byte_0_";

// The group at a path of direct children ("" for the root itself).
UGroupParaNode* DamagedGroupAt(UGroupParaNode& root, const std::string& str_path)
{
    // An empty path skips the loop and gives the root. For "Measure/Measurement_Controller_Group"
    // the first pass takes "Measure" and moves n_from to 8, and the second takes the rest.
    UGroupParaNode* p_group = &root;
    size_t n_from = 0;
    while (p_group != nullptr && n_from < str_path.size())
    {
        // On the last part n_end is npos, and substr clips the oversized length at the end of the
        // path.
        const size_t n_end = str_path.find('/', n_from);
        const std::string str_name = str_path.substr(n_from, n_end - n_from);
        UGroupParaNode* p_next = nullptr;
        for (UNode* p_node : p_group->GetNodeList())
        {
            // A leaf of the same name is passed over, since the cast below holds just for groups.
            if (p_node->GetElementItem() == str_name && !p_node->IsSingleNode())
            {
                p_next = static_cast<UGroupParaNode*>(p_node);
                break;
            }
        }
        // Null when no child matched, which ends the loop and becomes the result.
        p_group = p_next;
        n_from = n_end == std::string::npos ? str_path.size() : n_end + 1;
    }
    return p_group;
}

// Cuts at the last slash. The path must contain one: with rfind at npos both parts would come out
// as the whole path.
void SplitDamagedPath(const std::string& str_path, std::string& str_parent, std::string& str_name)
{
    const size_t n_slash = str_path.rfind('/');
    str_parent = str_path.substr(0, n_slash);
    str_name = str_path.substr(n_slash + 1);
}

// Returns void because the ASSERT macros return from the function they stand in. A path that does
// not exist thus fails the test instead of silently leaving the tree undamaged, but the caller
// carries on after it.
void RemoveAt(UGroupParaNode& root, const std::string& str_path)
{
    std::string str_parent;
    std::string str_name;
    SplitDamagedPath(str_path, str_parent, str_name);
    UGroupParaNode* p_parent = DamagedGroupAt(root, str_parent);
    ASSERT_NE(p_parent, nullptr) << str_path;
    // RemoveANode asks the direct children first.
    ASSERT_TRUE(p_parent->RemoveANode(str_name.c_str())) << str_path;
}

// The old leaf goes first, so that the group does not end up with two leaves of the name. The leaf
// must therefore already exist in the written tree.
void SetIntAt(UGroupParaNode& root, const std::string& str_path, int32_t n_value)
{
    RemoveAt(root, str_path);
    std::string str_parent;
    std::string str_name;
    SplitDamagedPath(str_path, str_parent, str_name);
    DamagedGroupAt(root, str_parent)->AddNode(new USingleParaNode(str_name.c_str(), n_value));
}

// One row of the big table: what to do to the tree, and what the read must then give. The
// functions are stored, not run, when the table is built.
struct DamageCase
{
    const char* szWhat;
    std::function<void(UGroupParaNode&)> damage;
    // Expected return of ReadMeasFromFrm. False does not mean that nothing was read, so check runs
    // in both cases.
    bool bFlag;
    std::function<void(const UFrmMeasData&)> check;
};

// at() throws when the reader kept no controller, so a wrong case fails instead of reading past
// the vector. Checks that expect an empty list look at m_vecController itself.
const UFrmControllerData& Ctl0(const UFrmMeasData& d) { return *d.m_vecController.at(0); }
const UMeasResultItem& Row0(const UFrmMeasData& d) { return Ctl0(d).m_resultGroup.m_vecItem.at(0); }

std::function<void(UGroupParaNode&)> Remove(const std::string& str_path)
{
    // Captured by value: the path strings are temporaries of the table and are gone when the
    // function runs.
    return [str_path](UGroupParaNode& root) { RemoveAt(root, str_path); };
}

std::function<void(UGroupParaNode&)> SetInt(const std::string& str_path, int32_t n_value)
{
    return [str_path, n_value](UGroupParaNode& root) { SetIntAt(root, str_path, n_value); };
}

class FrmDamagedTest : public frm_test::FrmDataFixture
{
protected:
    // The "every_field" record twice, written into a new root.
    std::unique_ptr<UGroupParaNode> Written()
    {
        const frm_test::Json records = frm_test::LoadRecords();
        // A reference into records, which therefore has to live until the data is filled.
        const frm_test::Json& file = records.at("files").at(0);
        auto root = std::make_unique<UGroupParaNode>("");
        UFrmMeasData data;
        frm_test::FileFrom(file, data);
        // A second copy of the first controller under id 8001. The differing id tells the two
        // apart once the first is missing, and damage inside the first must leave the second
        // readable.
        data.m_vecController.push_back(frm_test::ControllerFrom(file.at("controllers").at(0)));
        data.m_vecController.back()->m_nMeasId = 8001;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(root.get(), data));
        return root;
    }
};
} // namespace

// A missing leaf such as the channel or a size turns the flag false; a missing guid, window
// position or list leaves it true. A count that is merely wrong keeps the flag true: -1 reads as
// empty, and a huge count is bounded by the nodes present. The controller's result id list stores
// three ids and its count, four nodes, so 2^31-1 gives four entries, the last 0. The result
// group's own list differs: the sizes 4, 2^31-1 and -1 each empty it.
TEST_F(FrmDamagedTest, EachRemovedOrChangedNodeGivesItsFlagAndDefault)
{
    const DamageCase cases[] = {
        {"nothing", [](UGroupParaNode&) {}, true,
         [](const UFrmMeasData& d) {
             ASSERT_EQ(d.m_vecController.size(), 2u);
             // The baseline: 3 is the stored value, against the -5 that the loop puts there before
             // the read.
             EXPECT_EQ(d.m_nReserved, 3);
             EXPECT_EQ(Ctl0(d).m_vecRuler.size(), 1u);
         }},
        {"meas type", Remove("Measure/Measurement_Meas_Type"), false,
         [](const UFrmMeasData& d) {
             // The missing leaf leaves the field untouched, so the preset -5 is still there, and
             // the controllers are read all the same.
             EXPECT_EQ(d.m_nReserved, -5);
             EXPECT_EQ(d.m_vecController.size(), 2u);
         }},
        {"version absent reads 5", Remove("Measure/Measurement_Version"), true,
         [](const UFrmMeasData& d) {
             // The fallback 5 goes down to controller, ruler and shape, just as a stored version
             // does in the next case.
             EXPECT_EQ(d.m_nVersion, 5);
             EXPECT_EQ(Ctl0(d).m_nVersion, 5);
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nVersion, 5);
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_apShape[0]->GetFrmVersion(), 5);
         }},
        {"version 4 reaches every record and shape", SetInt("Measure/Measurement_Version", 4), true,
         [](const UFrmMeasData& d) {
             EXPECT_EQ(d.m_nVersion, 4);
             EXPECT_EQ(d.m_vecController.at(1)->m_nVersion, 4);
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nVersion, 4);
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_apShape[1]->GetFrmVersion(), 4);
         }},
        {"controller group", Remove("Measure/Measurement_Controller_Group"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(d.m_vecController.empty()); }},
        {"controller size", Remove("Measure/Measurement_Controller_Group/Measurement_Controller_Size"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(d.m_vecController.empty()); }},
        {"controller size -1", SetInt("Measure/Measurement_Controller_Group/Measurement_Controller_Size", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(d.m_vecController.empty()); }},
        {"controller size 1", SetInt("Measure/Measurement_Controller_Group/Measurement_Controller_Size", 1), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(d.m_vecController.size(), 1u); }},
        {"controller size 2^31-1",
         SetInt("Measure/Measurement_Controller_Group/Measurement_Controller_Size", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(d.m_vecController.size(), 2u); }},
        {"controller size one more", SetInt("Measure/Measurement_Controller_Group/Measurement_Controller_Size", 3),
         true, [](const UFrmMeasData& d) { EXPECT_EQ(d.m_vecController.size(), 2u); }},
        {"first controller missing", Remove("Measure/Measurement_Controller_Group/Measurement_Single_Controller0"),
         true,
         [](const UFrmMeasData& d) {
             // Controllers are looked up by number and a gap is skipped, so the former second one
             // moves to index 0.
             ASSERT_EQ(d.m_vecController.size(), 1u);
             EXPECT_EQ(Ctl0(d).m_nMeasId, 8001);
         }},
        {"channel", Remove(kDamagedCtl + "Measurement_Controller_Channel"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nChannel, 0); }},
        // The depth-first fallback finds the result group's leaf of the name.
        {"meas id", Remove(kDamagedCtl + "Measurement_Meas_Id"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nMeasId, 7005); }},
        {"data handle type", Remove(kDamagedCtl + "Measurement_Data_Handle_Type"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nDataHandleType, 0); }},
        {"ROI width", Remove(kDamagedCtl + "Measurement_ROI_Width"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_fROIWidth, 0.0f); }},
        {"VF diameter", Remove(kDamagedCtl + "Measurement_VFDiam_Op"), false,
         [](const UFrmMeasData& d) { EXPECT_FALSE(Ctl0(d).m_bVFDiamOp); }},
        {"shell thickness", Remove(kDamagedCtl + "Measurement_Shell_Thick"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_fShellThick, 0.0f); }},
        {"shadow", Remove(kDamagedCtl + "Measurement_Shadow"), false,
         [](const UFrmMeasData& d) { EXPECT_FALSE(Ctl0(d).m_bShadow); }},
        {"root controller type", Remove(kDamagedCtl + "Measurement_Root_Controller_Type"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nRootControllerType, 1000); }},
        {"guid", Remove(kDamagedCtl + "Measurement_Guid"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_strGuid, ""); }},
        {"pelvic floor flags", Remove(kDamagedCtl + "Measurement_KeenPF_Result_Display"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nKeenPFResultDisplay, 0); }},
        {"window y", Remove(kDamagedCtl + "Measurement_RESULT_WIN_POS_Y"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_nResultWinY, -1); }},
        {"extension", Remove(kDamagedCtl + "Measurement_ExtendInfo"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_strExtendInfo, ""); }},
        {"result id list", Remove(kDamagedCtl + "Measurement_Result_List"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecResultList.empty()); }},
        {"result id 1", Remove(kDamagedCtl + "Measurement_Result_List/result1"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecResultList, (std::vector<int32_t>{6001, 0, -7})); }},
        {"result num -1", SetInt(kDamagedCtl + "Measurement_Result_List/Measurement_Result_NUM", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecResultList.empty()); }},
        {"result num one more", SetInt(kDamagedCtl + "Measurement_Result_List/Measurement_Result_NUM", 4), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecResultList, (std::vector<int32_t>{6001, 6002, -7, 0})); }},
        {"result num 2^31-1", SetInt(kDamagedCtl + "Measurement_Result_List/Measurement_Result_NUM", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecResultList, (std::vector<int32_t>{6001, 6002, -7, 0})); }},
        {"ruler group", Remove(kDamagedCtl + "Measurement_Ruler_Group"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.empty()); }},
        {"ruler size", Remove(kDamagedCtl + "Measurement_Ruler_Group/Measurement_Ruler_Size"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.empty()); }},
        {"ruler size 2^31-1", SetInt(kDamagedCtl + "Measurement_Ruler_Group/Measurement_Ruler_Size", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.size(), 1u); }},
        {"ruler size -1", SetInt(kDamagedCtl + "Measurement_Ruler_Group/Measurement_Ruler_Size", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.empty()); }},
        {"ruler missing", Remove(kDamagedCtl + "Measurement_Ruler_Group/Measurement_Single_Ruler0"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.empty()); }},
        {"ruler label", Remove(kDamagedRuler + "Measurement_Ruler_Label"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nLabel, 0); }},
        // Type 0 makes no shape: the ruler is dropped.
        {"ruler type", Remove(kDamagedRuler + "Measurement_Ruler_Type"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.empty()); }},
        {"ruler image", Remove(kDamagedRuler + "Measurement_Ruler_Image_Id"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.at(0)->m_imageId.IsNull()); }},
        {"ruler visible", Remove(kDamagedRuler + "Measurement_Ruler_Visible"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.at(0)->m_bVisible); }},
        {"ruler channel", Remove(kDamagedRuler + "Measurement_Ruler_Channel"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nChannel, 0); }},
        {"ruler shape count", Remove(kDamagedRuler + "Measurement_Ruler_Shape_Count"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nShapeCount, 0); }},
        {"ruler meas id", Remove(kDamagedRuler + "Measurement_Ruler_MeasId"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nMeasId, 0); }},
        {"ruler controller type", Remove(kDamagedRuler + "Measurement_Meas_Controller_Type"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_nControllerType, 1000); }},
        {"ruler strain", Remove(kDamagedRuler + "Measurement_Strain_B"), false,
         [](const UFrmMeasData& d) { EXPECT_FALSE(Ctl0(d).m_vecRuler.at(0)->m_bStrain); }},
        {"output items", Remove(kDamagedRuler + "Measurement_Ruler_OutputItem"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_vecRuler.at(0)->m_vecOutputItem.empty()); }},
        {"output item 0", Remove(kDamagedRuler + "Measurement_Ruler_OutputItem/ouputitem0"), true,
         [](const UFrmMeasData& d) {
             // A missing id keeps its place as 0, so the 4 stays at index 1.
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_vecOutputItem, (std::vector<int32_t>{0, 4}));
         }},
        {"output count 2^31-1", SetInt(kDamagedRuler + "Measurement_Ruler_OutputItem/Measurement_Ruler_OI_Num", INT32_MAX),
         true,
         [](const UFrmMeasData& d) {
             // Two ids and the count leaf are three nodes, so the huge count stops at three and
             // the surplus entry is 0.
             EXPECT_EQ(Ctl0(d).m_vecRuler.at(0)->m_vecOutputItem, (std::vector<int32_t>{3, 4, 0}));
         }},
        {"result group", Remove(kDamagedCtl + "Measurement_Result_Group"), true,
         [](const UFrmMeasData& d) {
             // m_bLoaded stays false, the sign that no group was read.
             EXPECT_FALSE(Ctl0(d).m_resultGroup.m_bLoaded);
             EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecItem.empty());
         }},
        {"group id", Remove(kDamagedResults + "Measurement_Result_Group_ID"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_resultGroup.m_nGroupId, 0); }},
        {"group state", Remove(kDamagedResults + "Measurement_Result_State"), false,
         [](const UFrmMeasData& d) { EXPECT_FALSE(Ctl0(d).m_resultGroup.m_bState); }},
        {"group channel", Remove(kDamagedResults + "Measurement_Result_Group_Channel"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_resultGroup.m_nChannel, 1); }},
        {"group mark type", Remove(kDamagedResults + "Measurement_Result_Group_MarkType"), false,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_resultGroup.m_nMarkType, 2); }},
        {"group list size", Remove(kDamagedResults + "Measurement_Result_List_Size"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecResultList.empty()); }},
        {"group list size one more", SetInt(kDamagedResults + "Measurement_Result_List_Size", 4), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecResultList.empty()); }},
        {"group list size 2^31-1", SetInt(kDamagedResults + "Measurement_Result_List_Size", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecResultList.empty()); }},
        {"group list size -1", SetInt(kDamagedResults + "Measurement_Result_List_Size", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecResultList.empty()); }},
        {"group list", Remove(kDamagedResults + "Measurement_Result_List"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecResultList.empty()); }},
        {"group meas id", Remove(kDamagedResults + "Measurement_Meas_Id"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Ctl0(d).m_resultGroup.m_nMeasId, -1); }},
        {"group item size", Remove(kDamagedResults + "Measurement_Result_Item_Size"), false,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_resultGroup.m_vecItem.empty()); }},
        {"group item size one more", SetInt(kDamagedResults + "Measurement_Result_Item_Size", 2), true,
         [](const UFrmMeasData& d) {
             // The second row does not exist, yet its item is added, empty and without a key. A
             // missing controller, by contrast, adds nothing.
             ASSERT_EQ(Ctl0(d).m_resultGroup.m_vecItem.size(), 2u);
             EXPECT_EQ(Ctl0(d).m_resultGroup.m_vecItem[1].m_szKey, nullptr);
         }},
        {"group item size 2^31-1", SetInt(kDamagedResults + "Measurement_Result_Item_Size", INT32_MAX), true,
         [](const UFrmMeasData& d) {
             // As many as the group's nodes at every depth: its 9 and the
             // row's 22.
             EXPECT_EQ(Ctl0(d).m_resultGroup.m_vecItem.size(), 31u);
         }},
        {"row missing", Remove(kDamagedResults + "result_row0"), true,
         [](const UFrmMeasData& d) {
             // The item count decides how many items there are, so a lost row leaves an empty item
             // and not a shorter list.
             EXPECT_EQ(Row0(d).m_szKey, nullptr);
             EXPECT_EQ(Row0(d).m_validRange.m_nFlag, 3);
         }},
        {"row validity", Remove(kDamagedRow + "is_valid"), true,
         [](const UFrmMeasData& d) { EXPECT_FALSE(Row0(d).m_bValid); }},
        {"row range flag", Remove(kDamagedRow + "Valid_Range_Info_FLAG"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_validRange.m_nFlag, 3); }},
        {"row range unit", Remove(kDamagedRow + "Valid_Range_Info_UNIT"), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_validRange.m_nUnit, 13000); }},
        {"row value type", Remove(kDamagedRow + "value_type"), true,
         [](const UFrmMeasData& d) {
             // Read as a float, which the stored four bytes are.
             ASSERT_NE(Row0(d).m_pValue, nullptr);
             EXPECT_EQ(Row0(d).m_pValue->GetType(), MEAS_VALUE_FLOAT);
         }},
        {"row data length short", SetInt(kDamagedRow + "data_len", 3), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_pValue, nullptr); }},
        {"row data length long", SetInt(kDamagedRow + "data_len", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_pValue, nullptr); }},
        {"row data length -1", SetInt(kDamagedRow + "data_len", -1), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_pValue, nullptr); }},
        {"row property 0", Remove(kDamagedRow + "property0"), true,
         [](const UFrmMeasData& d) {
             // The lost property reads as {0, 0} and the one after it keeps its index.
             EXPECT_EQ(Row0(d).m_vecProperty,
                       (std::vector<UMeasResultItemProperty>{{0, 0}, {-1, 65536}}));
         }},
        {"row property count 2^31-1", SetInt(kDamagedRow + "proper_size", INT32_MAX), true,
         [](const UFrmMeasData& d) { EXPECT_EQ(Row0(d).m_vecProperty.size(), 22u); }},
        {"row property count -1", SetInt(kDamagedRow + "proper_size", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Row0(d).m_vecProperty.empty()); }},
        {"row reference id", Remove(kDamagedRow + "ref_item_id0"), true,
         [](const UFrmMeasData& d) {
             // Without an id the entry is filed under -1, and its text is still kept.
             ASSERT_EQ(Row0(d).m_mapRefItem.count(-1), 1u);
             EXPECT_EQ(Row0(d).m_mapRefItem.at(-1).GetQualifier(), "Fetus=A;Loc=Left");
         }},
        {"row reference text", Remove(kDamagedRow + "ref_item_qual0"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Row0(d).m_mapRefItem.at(6002).IsChanged()); }},
        {"row reference count one more", SetInt(kDamagedRow + "ref_items_size", 3), true,
         [](const UFrmMeasData& d) {
             // Two references are stored; the third index finds no id and lands under -1.
             EXPECT_EQ(Row0(d).m_mapRefItem.size(), 3u);
             EXPECT_EQ(Row0(d).m_mapRefItem.count(-1), 1u);
         }},
        {"segments", Remove(kDamagedCtl + "Measurement_Controller_float_seg"), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_mapFloatSeg.empty()); }},
        {"segment count 2^31-1", SetInt(kDamagedSegs + "Measurement_Controller_float_seg_len", INT32_MAX), true,
         [](const UFrmMeasData& d) {
             // Every index past the stored one reads as id -1, length 0.
             EXPECT_EQ(Ctl0(d).m_mapFloatSeg.size(), 2u);
             EXPECT_TRUE(Ctl0(d).m_mapFloatSeg.at(-1).empty());
         }},
        {"segment length 2^31-1", SetInt(kDamagedSeg0 + "len", INT32_MAX), true,
         [](const UFrmMeasData& d) {
             // The group's five nodes bound it; the floats not stored read 0.
             EXPECT_EQ(Ctl0(d).m_mapFloatSeg.at(9).size(), 5u);
             // The five nodes are the count, the segment's id and length, and its two floats;
             // index 4 is therefore past what is stored.
             EXPECT_EQ(Ctl0(d).m_mapFloatSeg.at(9)[4], 0.0f);
         }},
        {"segment length -1", SetInt(kDamagedSeg0 + "len", -1), true,
         [](const UFrmMeasData& d) { EXPECT_TRUE(Ctl0(d).m_mapFloatSeg.at(9).empty()); }},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        auto root = Written();
        c.damage(*root);
        UFrmMeasData read;
        // A value the record does not hold, so a field the reader skipped can be told from one it
        // read.
        read.m_nReserved = -5;
        ScopedAssertRecorder quiet;
        frm_test::ScopedOffMainTask off_main;
        // EXPECT, so that the fields are checked even when the flag is wrong.
        EXPECT_EQ(UFrmMeasDataVisitor::ReadMeasFromFrm(root.get(), read, ""), c.bFlag);
        c.check(read);
    }
}

TEST_F(FrmDamagedTest, MissingMeasureGroupReadsNothing)
{
    UGroupParaNode root("");
    // The right name on a leaf is not enough: the reader wants a group. A null root is likewise
    // answered with false.
    root.AddNode(new USingleParaNode("Measure", 1));
    UFrmMeasData read;
    EXPECT_FALSE(UFrmMeasDataVisitor::ReadMeasFromFrm(&root, read, ""));
    EXPECT_FALSE(UFrmMeasDataVisitor::ReadMeasFromFrm(nullptr, read, ""));
    EXPECT_TRUE(read.m_vecController.empty());
}

// Each missing node of a float segment reports once and leaves its default.
TEST_F(FrmDamagedTest, FloatSegmentNodesMissingReportEach)
{
    // The removed names are added to kDamagedSeg0. A lost id files the segment under -1, and a
    // lost float reads as 0 in its place. A lost length leaves the segment empty, so no float is
    // asked for and just one report comes. The read still succeeds in each case.
    struct SegmentCase
    {
        std::vector<std::string> vecRemoved;
        size_t nReports;
        int32_t nId;
        std::vector<float> vecFloats;
    };
    const SegmentCase cases[] = {
        {{}, 0, 9, {0.123457f, -2.0f}},
        {{"id"}, 1, -1, {0.123457f, -2.0f}},
        {{"len"}, 1, 9, {}},
        {{"_byte_0"}, 1, 9, {0.0f, -2.0f}},
        {{"id", "_byte_0", "_byte_1"}, 3, -1, {0.0f, 0.0f}},
    };
    for (const SegmentCase& c : cases)
    {
        SCOPED_TRACE(c.vecRemoved.size());
        auto root = Written();
        for (const std::string& str_node : c.vecRemoved)
            RemoveAt(*root, kDamagedSeg0 + str_node);
        UFrmMeasData read;
        // This recorder's count is compared below, so it has to stand before the read.
        ScopedAssertRecorder asserts;
        frm_test::ScopedOffMainTask off_main;
        EXPECT_TRUE(UFrmMeasDataVisitor::ReadMeasFromFrm(root.get(), read, ""));
        // Both records hold the segment; only the first lost nodes.
        EXPECT_EQ(asserts.Count(), c.nReports);
        // Fatal, because at() below would throw on a missing id.
        ASSERT_EQ(Ctl0(read).m_mapFloatSeg.count(c.nId), 1u);
        const std::vector<float>& floats = Ctl0(read).m_mapFloatSeg.at(c.nId);
        ASSERT_EQ(floats.size(), c.vecFloats.size());
        for (size_t x = 0; x < floats.size(); ++x)
            EXPECT_NEAR(floats[x], c.vecFloats[x], 1e-6);
    }
}

// A stored text without its terminating zero is ended inside its buffer.
TEST_F(FrmDamagedTest, TextsWithoutTerminatingZeroStayInsideTheirBuffer)
{
    // A buffer of 1024 holds 1023 characters and the zero. So a name of 1024 characters comes back
    // with 1023, while one of 1025 is dropped and m_szName stays null. The reference text has a
    // buffer of 256, which leaves 255.
    struct TextCase
    {
        const char* szLeaf;
        std::string strStored;
        // Looked at for the name cases alone; the key and reference cases check their own outcome.
        bool bKept;
    };
    const TextCase cases[] = {
        {"name", "Dist", true},
        {"name", std::string(1024, 'n'), true},
        {"name", std::string(1025, 'n'), false},
        {"id_str", "12_34", true},
        {"id_str", std::string(1024, '7'), true},
        {"ref_item_qual0", "Fetus=B", true},
        {"ref_item_qual0", std::string(256, 'q'), true},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.szLeaf) + " " + std::to_string(c.strStored.size()));
        UGroupParaNode row("result_row0");
        // The length is passed without the extra one for a zero, so the stored bytes end with the
        // last character.
        row.AddNode(new USingleParaNode(c.szLeaf, reinterpret_cast<const unsigned char*>(c.strStored.data()),
                                        static_cast<int32_t>(c.strStored.size())));
        // Present in each case so that ref_item_qual0 has an entry to belong to; the name and key
        // cases do not look at it.
        row.AddNode(new USingleParaNode("ref_items_size", int32_t(1)));
        row.AddNode(new USingleParaNode("ref_item_id0", int32_t(6002)));
        UMeasResultItem item;
        ScopedAssertRecorder quiet;
        EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::LoadResultItem(item, &row));
        const size_t n_capacity = std::string(c.szLeaf) == "ref_item_qual0" ? 256 : 1024;
        // "Dist" gives min(4, 1023) = 4 and stays whole; 256 times q gives min(256, 255) = 255.
        const std::string str_expected = c.strStored.substr(0, std::min(c.strStored.size(), n_capacity - 1));
        if (std::string(c.szLeaf) == "name")
        {
            ASSERT_EQ(item.m_szName != nullptr, c.bKept);
            if (c.bKept)
            {
                EXPECT_EQ(std::string(item.m_szName), str_expected);
            }
        }
        else if (std::string(c.szLeaf) == "id_str")
        {
            ASSERT_NE(item.m_szKey, nullptr);
            EXPECT_EQ(std::string(item.m_szKey), str_expected);
        }
        else
        {
            // A text that does not parse stays marked to be rebuilt.
            ASSERT_EQ(item.m_mapRefItem.count(6002), 1u);
            const bool b_parses = c.strStored == "Fetus=B";
            EXPECT_EQ(item.m_mapRefItem.at(6002).IsChanged(), !b_parses);
            if (b_parses)
            {
                // The B comes out as 2, which shows that the unterminated text was parsed to its
                // last character.
                EXPECT_EQ(item.m_mapRefItem.at(6002).GetFetusQualifier(), 2);
            }
        }
    }
}

// A width that is no number, or whose rounding leaves int's range, reads
// as a missing width does. The record is a strain histogram of an unknown
// operation with a ruler: the reader then takes the rounded width for the
// operation's id, so the damaged values reach that rounding.
TEST_F(FrmDamagedTest, AWidthThatIsNoNumberOrTooLargeReadsAsNoWidth)
{
    const std::string str_width = kDamagedCtl + "Measurement_ROI_Width";
    // Makes the state in which the width matters: root type 2, an operation id the reader does not
    // know, and the ruler of the written record. The width goes in by hand because SetIntAt would
    // store an int.
    const auto strain_histogram = [&](float f_width) {
        auto root = Written();
        SetIntAt(*root, kDamagedCtl + "Measurement_Root_Controller_Type", 2);
        SetIntAt(*root, kDamagedCtl + "Measurement_Meas_Id", 987654);
        RemoveAt(*root, str_width);
        std::string str_parent;
        std::string str_name;
        SplitDamagedPath(str_width, str_parent, str_name);
        DamagedGroupAt(*root, str_parent)->AddNode(new USingleParaNode(str_name.c_str(), f_width));
        return root;
    };
    // The 1 has no effect, since the leaf is removed at once; going through the helper keeps the
    // rest of the tree equal to the cases below.
    auto missing = strain_histogram(1.0f);
    RemoveAt(*missing, str_width);
    UFrmMeasData without;
    {
        // The inner block ends these guards before the loop sets up its own.
        ScopedAssertRecorder quiet;
        frm_test::ScopedOffMainTask off_main;
        // A missing width turns the flag false, and that is the answer the damaged widths must
        // give too.
        EXPECT_FALSE(UFrmMeasDataVisitor::ReadMeasFromFrm(missing.get(), without, ""));
    }
    ASSERT_EQ(without.m_vecController.size(), 2u);
    ASSERT_EQ(Ctl0(without).m_vecRuler.size(), 1u);
    EXPECT_EQ(Ctl0(without).m_fROIWidth, 0.0f);

    struct WidthCase
    {
        float fStored;
        bool bKept;
    };
    // The steps between floats near 2^31 set the edges. 2147483648 is 2^31, one above the largest
    // int, and the next float below it is 2147483520. On the negative side -2147483648 is still an
    // int, and the next float below it is -2147483904.
    const WidthCase cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
        {-std::numeric_limits<float>::infinity(), false},
        {5.97e23f, false},
        {-5.97e23f, false},
        {2147483648.0f, false},
        {-2147483904.0f, false},
        // The widest that round into int's range, and ordinary widths.
        {2147483520.0f, true},
        {-2147483648.0f, true},
        {3.5f, true},
        {-0.25f, true},
    };
    for (const WidthCase& c : cases)
    {
        SCOPED_TRACE(c.fStored);
        auto root = strain_histogram(c.fStored);
        UFrmMeasData read;
        ScopedAssertRecorder quiet;
        frm_test::ScopedOffMainTask off_main;
        EXPECT_EQ(UFrmMeasDataVisitor::ReadMeasFromFrm(root.get(), read, ""), c.bKept);
        ASSERT_EQ(read.m_vecController.size(), 2u);
        // A kept width comes back exactly. For NaN the comparison is with the 0 of the missing
        // case, as NaN would not equal itself.
        EXPECT_EQ(Ctl0(read).m_fROIWidth, c.bKept ? c.fStored : Ctl0(without).m_fROIWidth);
        // Nothing else of the record changes with the width.
        EXPECT_EQ(Ctl0(read).m_nMeasId, Ctl0(without).m_nMeasId);
        EXPECT_EQ(Ctl0(read).m_vecRuler.size(), 1u);
    }
}
