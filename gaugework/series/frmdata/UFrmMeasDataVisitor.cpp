/*
 * Turns the measurements on screen into a tree of named groups and leaves inside a frame or cine
 * file, and rebuilds them from it. When saving, the controllers found under the manager are
 * filtered and ordered, copied into plain records, and the records written group by group; loading
 * reads the records back and sends each one to the manager to be rebuilt. Lists are stored as a
 * count plus entries whose names carry their index, so writer and reader must use the same names.
 * The stored tree version travels down to every record and decides which older values are
 * converted while loading. Other objects are reached by messages to fixed ids, and the order of
 * those messages matters.
 */
#include "UFrmMeasDataVisitor.h"

#include "CStringFunctions.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCineAppDataUtil.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmMeasData.h"
#include "UFrmMeasMessages.h"
#include "UFrmMeasNodeNames.h"
#include "UFrmNodeLookup.h"
#include "UFrmRulerData.h"
#include "UFindAllControllerFunctor.h"
#include "UFrmRulerShapeTable.h"
#include "UGPCalculator.h"
#include "UGroupParaNode.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMeasValue.h"
#include "UMeasValueConvert.h"
#include "UOBCalculator.h"
#include "UOBDataValue.h"
#include "UObject.h"
#include "UShapePersistObject.h"
#include "UStepController.h"
#include "USingleParaNode.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace N = frm_node;

constexpr const char* kSourceFile = "UFrmMeasDataVisitor.cpp";
constexpr const char* kMissingSegmentNode = "Meas data no existed!!!";

// The reading buffers of a result row.
constexpr int32_t kTextBufSize = 1024;
constexpr int32_t kItemGuidBufSize = 100;
constexpr int32_t kQualBufSize = 256;
// A property leaf is two little-endian 32-bit integers: the category in bytes 0 to 3 and the value
// in bytes 4 to 7.
constexpr int32_t kPropertyBytes = 8;
// The encoding buffer of the value kinds of no length of their own.
constexpr int kValueBufSize = 512;

// Root controller type that opens both the histogram value conversion in LoadOneController and the
// operation id correction in CheckMeasIdForElasOp. Records of another type pass through both
// unchanged.
constexpr int32_t kRootTypeStrainHist = 2;
constexpr int32_t kElastoTypeShearWave = 1;
// Range marks of the first item that mark a shear-wave histogram (11, 12)
// and an elastography text record (12).
constexpr int32_t kRangeMarkSWEIHist = 11;
constexpr int32_t kRangeMarkElasText = 12;
// Shares the value 12 with the text mark, so a group whose first item carries 12 satisfies both
// the test in ConvertSWEIHistResultGroup and the one for trees before version 3 in
// CheckMeasIdForElasOp.
constexpr int32_t kRangeMarkSWEIHistOther = kRangeMarkElasText;
constexpr const char* kStrainTextOp = "B.MOPID.GEN.Strain.Gen.Strain.Text.OP";
constexpr const char* kElasTextOp = "B.MOPID.GEN.Elas.Gen.Elas.Text.OP";

// Obstetric percentiles.
constexpr int32_t kObFormulaServiceId = 2475;
constexpr int32_t kMsgDefaultGrowthFormula = 26418;
constexpr UnitCategoryType kLengthCategory = 3000;
constexpr UnitType kMillimetre = 3002;
constexpr UnitType kDays = 21000;
// The class decides whether a percentile is computed at all, and is also handed to the calculator
// as the flag of the age, so these numbers are more than local labels.
constexpr int32_t kGAClassNone = 0;
constexpr int32_t kGAClassInvalid = 1;
constexpr int32_t kGAClassValid = 2;

// Shear-wave units: kilopascal and metres per second.
constexpr int32_t kUnitKPa = 4004;
constexpr int32_t kUnitMPerS = 5000;

// Makes the name of entry n_index in a counted list; IndexOfName is its inverse and must follow
// any change of the format.
std::string Indexed(const char* sz_prefix, int64_t n_index) { return sz_prefix + std::to_string(n_index); }

// What the names of float segment j start with.
std::string SegmentPrefix(int64_t n_segment)
{
    // The underscore after the number keeps the leaves of segment 1 apart from those of segment
    // 12: one starts with the prefix and "_1_", the other with the prefix and "_12_".
    return std::string(N::kFloatSegPrefix) + "_" + std::to_string(n_segment) + "_";
}

// A count from a file bounds a loop over its entries: a negative one reads
// as 0, and one above the nodes the group holds (a whole file holds at
// least one per entry) as that many.
int32_t CountOf(int32_t n_stored, int32_t n_bound)
{
    // In a group of 12 nodes a stored 5 stays 5, a stored 1000000 becomes 12 and a stored -3
    // becomes 0, so the reserves and loops of the callers stay in proportion to the tree.
    if (n_stored < 0)
        return 0;
    return std::min(n_stored, n_bound);
}

// An ROI width also names a strain histogram operation by its rounded
// value (see CheckMeasIdForElasOp): one that is not finite, or whose
// rounding leaves int's range, can be neither and reads as no width.
bool UsableROIWidth(float f_width)
{
    // INT_MAX itself has no exact float and would round up to 2^31, so the upper test compares
    // with 2^31 and is strict. The lower limit -2^31 is a valid int and is therefore included.
    constexpr float kIntLimit = 2147483648.0f; // 2^31, exact in a float
    return std::isfinite(f_width) && f_width + 0.5f >= -kIntLimit && f_width + 0.5f < kIntLimit;
}

// Integers inside byte leaves are 32-bit little-endian whatever the host.
void PutLE32(unsigned char* p_out, int32_t n_value)
{
    // Shifting the unsigned form gives defined bytes for negative values too. 4004 is 0x0FA4 and
    // is stored as A4 0F 00 00.
    const auto u = static_cast<uint32_t>(n_value);
    p_out[0] = static_cast<unsigned char>(u);
    p_out[1] = static_cast<unsigned char>(u >> 8);
    p_out[2] = static_cast<unsigned char>(u >> 16);
    p_out[3] = static_cast<unsigned char>(u >> 24);
}

int32_t GetLE32(const unsigned char* p_in)
{
    // Each byte is widened to uint32_t before the shift, because an unsigned char would otherwise
    // promote to int and a top byte of 0x80 or more would shift into the sign bit. A4 0F 00 00
    // comes back as 4004.
    const uint32_t u = uint32_t(p_in[0]) | uint32_t(p_in[1]) << 8 | uint32_t(p_in[2]) << 16 | uint32_t(p_in[3]) << 24;
    return static_cast<int32_t>(u);
}

// The index of an indexed name: the prefix directly followed by decimal
// digits as the writer makes them (no sign, no leading zero).
bool IndexOfName(const std::string& str_name, const char* sz_prefix, int32_t& n_index)
{
    const size_t n_prefix = std::strlen(sz_prefix);
    // A name that is just the prefix carries no index and is refused, as is a name with another
    // beginning. On every refusal n_index keeps its old value.
    if (str_name.size() <= n_prefix || str_name.compare(0, n_prefix, sz_prefix) != 0)
        return false;
    const size_t n_digits = str_name.size() - n_prefix;
    // Ten digits are enough for 2147483647 and keep the 64-bit sum below from overflowing.
    // Refusing a leading zero gives each index a single spelling: "0" is accepted and "07" is not,
    // so two names cannot claim index 7.
    if (n_digits > 10 || (n_digits > 1 && str_name[n_prefix] == '0'))
        return false;
    int64_t n_value = 0;
    for (size_t i = n_prefix; i < str_name.size(); ++i)
    {
        if (str_name[i] < '0' || str_name[i] > '9')
            return false;
        n_value = n_value * 10 + (str_name[i] - '0');
    }
    if (n_value > INT32_MAX)
        return false;
    n_index = static_cast<int32_t>(n_value);
    return true;
}

// The groups "prefix" + i for every i below the count that a lookup of the
// name finds as a group, in index order. Only the names the tree holds are
// tried, so a count from a damaged file costs nothing.
std::vector<UGroupParaNode*> IndexedGroups(UFrmNodeLookup& lookup, const char* sz_prefix, int32_t n_count)
{
    // Works from the names present instead of counting up to n_count. With a count of 4 and
    // entries 0, 2 and 7 in the tree it returns the groups 0 and 2: entry 7 is beyond the count,
    // and the absent 1 and 3 are passed over without an error.
    std::vector<UGroupParaNode*> vec_groups;
    if (n_count <= 0)
        return vec_groups;
    std::vector<int32_t> vec_index;
    // Gathers the indexes of one node map into vec_index. It looks only at names, so a leaf that
    // happens to have such a name gets in here and is dropped later, when the lookup finds no
    // group for it.
    auto collect = [&](const UFrmNodeLookup::NodeMap& nodes) {
        int32_t n_index = 0;
        for (const auto& [str_name, p_node] : nodes)
        {
            if (IndexOfName(str_name, sz_prefix, n_index) && n_index < n_count)
                vec_index.push_back(n_index);
        }
    };
    collect(lookup.DirectNodes());
    // A present index is found among the direct children; only a group
    // missing there can be found deeper.
    if (static_cast<int64_t>(vec_index.size()) < n_count)
        collect(lookup.DeepNodes());
    // The map order is no use for the result, as text order puts 10 before 9. Sorting the numbers
    // restores the saved order, which matters because later code gives the first ruler a special
    // role.
    std::sort(vec_index.begin(), vec_index.end());
    // The same name can occur among the direct nodes and again among the deep ones; without this
    // step its group would be returned, and its record loaded, twice.
    vec_index.erase(std::unique(vec_index.begin(), vec_index.end()), vec_index.end());
    for (int32_t n_index : vec_index)
    {
        if (UGroupParaNode* p_group = lookup.Group(Indexed(sz_prefix, n_index)))
            vec_groups.push_back(p_group);
    }
    return vec_groups;
}

// Copies a text leaf of a result row into a buffer of its reading limit
// and ends it after its stored length inside that buffer: a stored text
// without its terminating zero must not be read past. A leaf longer than
// the buffer counts as absent.
bool ReadText(UFrmNodeLookup& lookup, std::string_view str_name, char* p_buf, int32_t n_capacity)
{
    int32_t n_length = 0;
    const unsigned char* p_bytes = lookup.Bytes(str_name, n_length);
    // On failure the buffer is left untouched. Callers depend on that and prepare it beforehand
    // with zeros or an empty text when an absent leaf must read as empty.
    if (p_bytes == nullptr || n_length <= 0 || n_length > n_capacity)
        return false;
    std::memcpy(p_buf, p_bytes, static_cast<size_t>(n_length));
    // A text shorter than the buffer gets its zero right after the stored bytes, while one that
    // fills all 1024 bytes gives up its last byte. Texts written by AddText lose nothing, since
    // their last stored byte is already the zero.
    p_buf[std::min(n_length, n_capacity - 1)] = '\0';
    return true;
}

bool AddText(const char* sz_name, const char* sz_text, UGroupParaNode& group)
{
    // A null text is stored like an empty one, as a single zero byte. The size includes the
    // terminator, so the leaf never has length 0, which ReadText would take as absent.
    const std::string str_text = sz_text != nullptr ? sz_text : "";
    return UCineAppDataUtil::AddNode(sz_name, reinterpret_cast<const unsigned char*>(str_text.c_str()),
                                     static_cast<int32_t>(str_text.size() + 1), group);
}

// The bytes the encoding of a value is given, by its kind.
int EncodingBufferSize(const UMeasValue& value)
{
    switch (value.GetType())
    {
    case MEAS_VALUE_FLOAT:
    case MEAS_VALUE_HR:
    case MEAS_VALUE_OB:
    case MEAS_VALUE_CHECKLIST:
        return kValueBufSize;
    case MEAS_VALUE_STR:
        // The text kinds need one byte beyond their characters for the terminating zero.
        return static_cast<const UStrMeasValue&>(value).GetStrLength() + 1;
    case MEAS_VALUE_MULTI_STR:
        return static_cast<int>(static_cast<const UMultiStrMeasValue&>(value).GetJoinedText().size()) + 1;
    case MEAS_VALUE_FLOAT_ARRAY:
    case MEAS_VALUE_INT_ARRAY:
        // Four bytes for each element. An empty array gives 0, which is why SaveResultItem
        // allocates at least one byte while still passing the true length to the encoder.
        return 4 * value.GetArrayLength();
    default:
        // A kind not listed above is reported, then still given the common buffer size so that the
        // caller can go on.
        UException::Assert("false", "", kSourceFile, __LINE__);
        return kValueBufSize;
    }
}

UMeasDefManagerEx* Definitions() { return UMeasDefManagerEx::GetInstance(); }

std::string UniqueNameOf(int32_t n_id)
{
    std::string str_name;
    // Without the definitions, or if the id gives no name, the result is an empty text; callers
    // compare it or test it for emptiness and do not treat it as an error.
    if (UMeasDefManagerEx* p_defs = Definitions())
        p_defs->GetUniqueNameById(str_name, n_id);
    return str_name;
}

// Null covers three cases alike: no definitions, an unknown id and a study. CheckMeasIdForElasOp
// takes each of them as "this id names no operation" and then tries the ROI width.
UBaseMeasOpDef* OperationOf(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = Definitions();
    UBaseMeasOpDef* p_op = p_defs != nullptr ? p_defs->GetOpItemById(n_id) : nullptr;
    // Studies are no operations here.
    if (p_op == nullptr || p_op->IsStudyOp())
        return nullptr;
    return p_op;
}

UMeasImgInterface* ImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

bool OnMainTask() { return OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID(); }

void SetKeyText(UMeasResultItem& item, const std::string& str_key)
{
    // The item holds a key text of its own, and the previous one is released here. An item passed
    // in must therefore not share its key pointer with another item, or the other would be left
    // with a released text.
    char* sz_copy = Strdup(str_key.c_str());
    ReleaseStrArr(item.m_szKey);
    item.m_szKey = sz_copy;
}
} // namespace

// ---------------------------------------------------------------- the group

bool UFrmMeasDataVisitor::WriteMeasToFrm(UGroupParaNode* p_parent, UFrmMeasData& data)
{
    if (p_parent == nullptr)
        return false;
    auto* p_measure = new UGroupParaNode(N::kMeasure);
    // The parent takes the node over only if AddNode succeeds; after a refusal it still belongs to
    // this method and has to be deleted.
    if (!p_parent->AddNode(p_measure))
    {
        delete p_measure;
        return false;
    }
    // The version is stamped into the record as well as the tree, so the data in memory names the
    // format it was just written in, whatever it held before.
    data.m_nVersion = s_nFrmVersion;
    bool b_ok = UCineAppDataUtil::AddNode(N::kMeasType, data.m_nReserved, *p_measure);
    // Here and in the methods below the write stands before "&& b_ok" on purpose. With the
    // operands swapped, one failed leaf would keep all following leaves from being written.
    b_ok = UCineAppDataUtil::AddNode(N::kVersion, data.m_nVersion, *p_measure) && b_ok;
    auto* p_controllers = new UGroupParaNode(N::kControllerGroup);
    if (p_measure->AddNode(p_controllers))
        SaveFrmControllerData(*p_controllers, data.m_vecController);
    else
        delete p_controllers;
    return b_ok;
}

bool UFrmMeasDataVisitor::ReadMeasFromFrm(UGroupParaNode* p_parent, UFrmMeasData& data, const char* sz_img_path)
{
    if (p_parent == nullptr)
        return false;
    UFrmNodeLookup parent(*p_parent);
    UGroupParaNode* p_measure = parent.Group(N::kMeasure);
    if (p_measure == nullptr)
        return false;
    UFrmNodeLookup measure(*p_measure);
    bool b_ok = measure.Read(data.m_nReserved, N::kMeasType);
    // A tree without a version leaf is read as the current version, so the conversions for older
    // trees apply only if that version calls for them. The number is passed on to the controllers,
    // rulers, shapes and result groups.
    int32_t n_version = s_nFrmVersion;
    measure.Read(n_version, N::kVersion);
    data.m_nVersion = n_version;
    // A tree without a controller group is still a successful read with an empty record list,
    // which ReadFromGroup tells apart from a failed one.
    if (UGroupParaNode* p_controllers = measure.Group(N::kControllerGroup))
        b_ok = LoadFrmControllerData(*p_controllers, data.m_vecController, sz_img_path, n_version) && b_ok;
    return b_ok;
}

// ----------------------------------------------------------- the controllers

bool UFrmMeasDataVisitor::SaveFrmControllerData(UGroupParaNode& group,
                                                const std::vector<UFrmControllerData*>& vec_controller)
{
    bool b_ok =
        UCineAppDataUtil::AddNode(N::kControllerSize, static_cast<int32_t>(vec_controller.size()), group);
    for (size_t i = 0; i < vec_controller.size(); ++i)
    {
        UFrmControllerData* p_controller = vec_controller[i];
        ZUF_ASSERT(NULL != p_controller);
        // A null entry is counted in the stored size but gets no record, so the numbering has a
        // gap: three controllers with a null second one give size 3 and the records 0 and 2.
        // IndexedGroups steps over such gaps.
        if (p_controller == nullptr)
            continue;
        UFrmControllerData& c = *p_controller;
        auto* p_record = new UGroupParaNode(Indexed(N::kSingleController, static_cast<int64_t>(i)).c_str());
        // The breast ruler record has a short layout of guid and rulers only. LoadOneController
        // branches on the same guid, so a leaf added here has to be read in its branch as well.
        if (c.m_strGuid == N::kBreastRulerGuid)
        {
            b_ok = UCineAppDataUtil::AddNode(N::kGuid, c.m_strGuid.c_str(), *p_record) && b_ok;
            auto* p_rulers = new UGroupParaNode(N::kRulerGroup);
            SaveFrmRulerData(*p_rulers, c.m_vecRuler);
            p_record->AddNode(p_rulers);
            group.AddNode(p_record);
            continue;
        }
        UGroupParaNode& r = *p_record;
        b_ok = UCineAppDataUtil::AddNode(N::kControllerChannel, c.m_nChannel, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kMeasId, c.m_nMeasId, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kDataHandleType, c.m_nDataHandleType, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kROIWidth, c.m_fROIWidth, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kVFDiamOp, c.m_bVFDiamOp, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kShellThick, c.m_fShellThick, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kShadow, c.m_bShadow, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kGuid, c.m_strGuid.c_str(), r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kRootControllerType, c.m_nRootControllerType, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kKeenPFResultDisplay, c.m_nKeenPFResultDisplay, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kResultWinPosX, c.m_nResultWinX, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kResultWinPosY, c.m_nResultWinY, r) && b_ok;
        b_ok = UCineAppDataUtil::AddNode(N::kExtendInfo, c.m_strExtendInfo.c_str(), r) && b_ok;

        // A group of single integer leaves. The same name is used for a byte leaf inside the
        // result group, where SaveResultGroup packs its list differently, so the two must be read
        // by their own loaders.
        auto* p_list = new UGroupParaNode(N::kResultList);
        UCineAppDataUtil::AddNode(N::kResultNum, static_cast<int32_t>(c.m_vecResultList.size()), *p_list);
        for (size_t j = 0; j < c.m_vecResultList.size(); ++j)
            UCineAppDataUtil::AddNode(Indexed(N::kResult, static_cast<int64_t>(j)).c_str(), c.m_vecResultList[j],
                                      *p_list);
        r.AddNode(p_list);

        auto* p_rulers = new UGroupParaNode(N::kRulerGroup);
        SaveFrmRulerData(*p_rulers, c.m_vecRuler);
        r.AddNode(p_rulers);

        auto* p_results = new UGroupParaNode(N::kResultGroup);
        SaveResultGroup(*p_results, c.m_resultGroup);
        r.AddNode(p_results);

        auto* p_segments = new UGroupParaNode(N::kFloatSegGroup);
        SaveFloatSegments(*p_segments, c);
        r.AddNode(p_segments);

        group.AddNode(p_record);
    }
    return b_ok;
}

void UFrmMeasDataVisitor::SaveFloatSegments(UGroupParaNode& group, const UFrmControllerData& controller)
{
    UCineAppDataUtil::AddNode(N::kFloatSegLen, static_cast<int32_t>(controller.m_mapFloatSeg.size()), group);
    // In id order, so that the same record always writes the same tree.
    std::vector<int32_t> vec_ids;
    vec_ids.reserve(controller.m_mapFloatSeg.size());
    for (const auto& segment : controller.m_mapFloatSeg)
        vec_ids.push_back(segment.first);
    std::sort(vec_ids.begin(), vec_ids.end());
    // Segments are flat leaves, not subgroups. For segment 0 with two floats the group receives
    // the id, the count and two float leaves ending in 0 and 1, all starting with
    // SegmentPrefix(0). The position j goes into the names, and the real map key is stored as the
    // id leaf.
    for (size_t j = 0; j < vec_ids.size(); ++j)
    {
        const std::vector<float>& vec_floats = controller.m_mapFloatSeg.at(vec_ids[j]);
        const std::string str_prefix = SegmentPrefix(static_cast<int64_t>(j));
        UCineAppDataUtil::AddNode((str_prefix + N::kFloatSegId).c_str(), vec_ids[j], group);
        UCineAppDataUtil::AddNode((str_prefix + N::kFloatSegCount).c_str(), static_cast<int32_t>(vec_floats.size()),
                                  group);
        const std::string str_float = str_prefix + N::kFloatSegFloat;
        for (size_t x = 0; x < vec_floats.size(); ++x)
            UCineAppDataUtil::AddNode((str_float + std::to_string(x)).c_str(), vec_floats[x], group);
    }
}

bool UFrmMeasDataVisitor::LoadFrmControllerData(UGroupParaNode& group, std::vector<UFrmControllerData*>& vec_controller,
                                                const char* sz_img_path, int32_t n_version)
{
    UFrmNodeLookup controllers(group);
    int32_t n_size = 0;
    bool b_ok = controllers.Read(n_size, N::kControllerSize);
    for (UGroupParaNode* p_record : IndexedGroups(controllers, N::kSingleController, n_size))
    {
        auto* p_controller = new UFrmControllerData();
        // The version has to be in the record before LoadOneController runs, because the loading
        // of rulers and results and both corrections at its end read it from there.
        p_controller->m_nVersion = n_version;
        // A record that was read only in part is still appended; the failure shows in the result
        // alone.
        b_ok = LoadOneController(*p_record, *p_controller, sz_img_path) && b_ok;
        vec_controller.push_back(p_controller);
    }
    return b_ok;
}

bool UFrmMeasDataVisitor::LoadOneController(UGroupParaNode& record, UFrmControllerData& c, const char* sz_img_path)
{
    UFrmNodeLookup r(record);
    // The guid comes first because it decides which layout the rest of the record has. Its absence
    // does not count as a failure, and the record is then read in the full layout.
    r.Read(c.m_strGuid, N::kGuid);
    if (c.m_strGuid == N::kBreastRulerGuid)
    {
        if (UGroupParaNode* p_rulers = r.Group(N::kRulerGroup))
            return LoadFrmRulerData(*p_rulers, c.m_vecRuler, sz_img_path, c.m_nVersion);
        return true;
    }
    bool b_ok = r.Read(c.m_nChannel, N::kControllerChannel);
    b_ok = r.Read(c.m_nMeasId, N::kMeasId) && b_ok;
    // A record without the leaf had no data handler of a known kind.
    c.m_nDataHandleType = 0;
    b_ok = r.Read(c.m_nDataHandleType, N::kDataHandleType) && b_ok;
    // CheckMeasIdForElasOp later rounds this width and casts it to int, so a value outside int's
    // range must not get past this point. Such a width and an absent one both become 0, which that
    // method never accepts as an operation id.
    if (!r.Read(c.m_fROIWidth, N::kROIWidth) || !UsableROIWidth(c.m_fROIWidth))
    {
        c.m_fROIWidth = 0.0f;
        b_ok = false;
    }
    b_ok = r.Read(c.m_bVFDiamOp, N::kVFDiamOp) && b_ok;
    b_ok = r.Read(c.m_fShellThick, N::kShellThick) && b_ok;
    b_ok = r.Read(c.m_bShadow, N::kShadow) && b_ok;
    b_ok = r.Read(c.m_nRootControllerType, N::kRootControllerType) && b_ok;
    // This leaf and the three after it are optional: if one is absent, its field keeps the value
    // it had and the record does not count as failed.
    r.Read(c.m_nKeenPFResultDisplay, N::kKeenPFResultDisplay);
    r.Read(c.m_nResultWinX, N::kResultWinPosX);
    r.Read(c.m_nResultWinY, N::kResultWinPosY);
    r.Read(c.m_strExtendInfo, N::kExtendInfo);

    if (UGroupParaNode* p_list = r.Group(N::kResultList))
    {
        UFrmNodeLookup list(*p_list);
        int32_t n_num = 0;
        list.Read(n_num, N::kResultNum);
        const int32_t n_count = CountOf(n_num, list.NodeCount());
        c.m_vecResultList.reserve(static_cast<size_t>(n_count));
        for (int32_t j = 0; j < n_count; ++j)
        {
            // An entry without a leaf is kept as 0, so the entries after it stay at their saved
            // positions in the list.
            int32_t n_id = 0;
            list.Read(n_id, Indexed(N::kResult, j));
            c.m_vecResultList.push_back(n_id);
        }
    }
    if (UGroupParaNode* p_rulers = r.Group(N::kRulerGroup))
        b_ok = LoadFrmRulerData(*p_rulers, c.m_vecRuler, sz_img_path, c.m_nVersion) && b_ok;
    UGroupParaNode* p_results = r.Group(N::kResultGroup);
    if (p_results != nullptr)
        b_ok = LoadResultGroup(p_results, c.m_resultGroup, c.m_nVersion) && b_ok;
    // Only version 1 trees have histogram values converted on loading. The rulers and the result
    // group must already be loaded, since the kind may depend on the image of the first ruler and
    // the conversion works on the loaded items.
    if (p_results != nullptr && c.m_nVersion == 1 && c.m_nRootControllerType == kRootTypeStrainHist)
    {
        // Kind 0 means that no shear-wave conversion applies, and the values then stay as stored.
        const int32_t n_kind = HistConversionKind(c);
        if (n_kind != 0)
            ConvertSWEIHistResultGroup(c.m_resultGroup, n_kind);
    }
    if (UGroupParaNode* p_segments = r.Group(N::kFloatSegGroup))
        LoadFloatSegments(*p_segments, c);
    // Runs last because it may replace the record's operation id and guid, judging by the root
    // type, the ROI width, the first ruler and the first result item, all of which must be in
    // place.
    CheckMeasIdForElasOp(c);
    return b_ok;
}

void UFrmMeasDataVisitor::LoadFloatSegments(UGroupParaNode& group, UFrmControllerData& controller)
{
    UFrmNodeLookup segments(group);
    int32_t n_stored = 0;
    segments.Read(n_stored, N::kFloatSegLen);
    const int32_t n_count = CountOf(n_stored, segments.NodeCount());
    for (int32_t j = 0; j < n_count; ++j)
    {
        const std::string str_prefix = SegmentPrefix(j);
        // A segment whose id leaf is absent is reported and filed under -1, so the loop can go on
        // with the remaining segments.
        int32_t n_id = -1;
        if (!segments.Read(n_id, str_prefix + N::kFloatSegId))
            UException::Assert("false", kMissingSegmentNode, kSourceFile, __LINE__);
        int32_t n_length = 0;
        if (!segments.Read(n_length, str_prefix + N::kFloatSegCount))
            UException::Assert("false", kMissingSegmentNode, kSourceFile, __LINE__);
        // The float count is bounded like the segment count: each float has a leaf of its own in
        // this group, so a count larger than the number of nodes cannot be true and would only
        // cost memory.
        n_length = CountOf(n_length, segments.NodeCount());
        // Segments are keyed by id, so two stored segments with one id share this vector. The
        // later one sets the length and writes over the floats that it has leaves for.
        std::vector<float>& vec_floats = controller.m_mapFloatSeg[n_id];
        vec_floats.resize(static_cast<size_t>(n_length), 0.0f);
        const std::string str_float = str_prefix + N::kFloatSegFloat;
        for (int32_t x = 0; x < n_length; ++x)
        {
            // A float without a leaf is reported and leaves its place in the vector as it was,
            // which is 0 for an id seen for the first time; the floats after it keep their index.
            if (!segments.Read(vec_floats[static_cast<size_t>(x)], str_float + std::to_string(x)))
                UException::Assert("false", kMissingSegmentNode, kSourceFile, __LINE__);
        }
    }
}

// ------------------------------------------------------------------ rulers

bool UFrmMeasDataVisitor::SaveFrmRulerData(UGroupParaNode& group, const std::vector<UFrmRulerData*>& vec_ruler)
{
    bool b_ok = UCineAppDataUtil::AddNode(N::kRulerSize, static_cast<int32_t>(vec_ruler.size()), group);
    for (size_t k = 0; k < vec_ruler.size(); ++k)
    {
        ZUF_ASSERT(NULL != vec_ruler[k]);
        // As with the controllers, a null ruler leaves a gap in the numbering that IndexedGroups
        // skips on loading.
        if (vec_ruler[k] == nullptr)
            continue;
        auto* p_record = new UGroupParaNode(Indexed(N::kSingleRuler, static_cast<int64_t>(k)).c_str());
        b_ok = SaveOneRuler(*p_record, *vec_ruler[k]) && b_ok;
        group.AddNode(p_record);
    }
    return b_ok;
}

bool UFrmMeasDataVisitor::SaveOneRuler(UGroupParaNode& r, UFrmRulerData& ruler)
{
    bool b_ok = UCineAppDataUtil::AddNode(N::kRulerLabel, ruler.m_nLabel, r);
    b_ok = UCineAppDataUtil::AddNode(N::kRulerType, ruler.m_nRulerType, r) && b_ok;
    // The image id is stored as its raw bytes. RecoverMeas later uses it to decide whether the
    // image a ruler was drawn on can still take the measurement.
    b_ok = UCineAppDataUtil::AddNode(N::kRulerImageId, ruler.m_imageId.BytePointer(), UGUID::ByteSize(), r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kRulerVisible, ruler.m_bVisible, r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kRulerChannel, ruler.m_nChannel, r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kRulerShapeCount, ruler.m_nShapeCount, r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kRulerMeasId, ruler.m_nMeasId, r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kMeasControllerType, ruler.m_nControllerType, r) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kStrainB, ruler.m_bStrain, r) && b_ok;
    auto* p_outputs = new UGroupParaNode(N::kRulerOutputItem);
    UCineAppDataUtil::AddNode(N::kRulerOINum, static_cast<int32_t>(ruler.m_vecOutputItem.size()), *p_outputs);
    for (size_t n = 0; n < ruler.m_vecOutputItem.size(); ++n)
        UCineAppDataUtil::AddNode(Indexed(N::kOutputItem, static_cast<int64_t>(n)).c_str(), ruler.m_vecOutputItem[n],
                                  *p_outputs);
    r.AddNode(p_outputs);
    // The shapes write straight into the ruler's own group, told apart by slot number, so there is
    // no shape group to look for on loading.
    return SaveShape(r, ruler.m_apShape, UFrmRulerData::s_nShapeSlotNum, 0) && b_ok;
}

bool UFrmMeasDataVisitor::LoadFrmRulerData(UGroupParaNode& group, std::vector<UFrmRulerData*>& vec_ruler,
                                           const char* sz_img_path, int32_t n_version)
{
    (void)sz_img_path;
    UFrmNodeLookup rulers(group);
    int32_t n_size = 0;
    bool b_ok = rulers.Read(n_size, N::kRulerSize);
    for (UGroupParaNode* p_record : IndexedGroups(rulers, N::kSingleRuler, n_size))
    {
        // The pointer owns the ruler until it is accepted. One without a first shape is freed at
        // the end of its turn, so the loaded list can be shorter than the stored size and a later
        // ruler can move to the front.
        auto p_ruler = std::make_unique<UFrmRulerData>();
        p_ruler->m_nVersion = n_version;
        // Must come before LoadShape, because the ruler type read here selects the kinds of shapes
        // that are made.
        b_ok = LoadOneRuler(*p_record, *p_ruler) && b_ok;
        // A ruler whose type makes no first shape cannot be drawn again.
        if (LoadShape(*p_record, p_ruler->m_apShape, UFrmRulerData::s_nShapeSlotNum, p_ruler->m_nRulerType,
                      n_version) != nullptr)
            vec_ruler.push_back(p_ruler.release());
    }
    return b_ok;
}

bool UFrmMeasDataVisitor::LoadOneRuler(UGroupParaNode& record, UFrmRulerData& ruler)
{
    UFrmNodeLookup r(record);
    bool b_ok = r.Read(ruler.m_nLabel, N::kRulerLabel);
    b_ok = r.Read(ruler.m_nRulerType, N::kRulerType) && b_ok;
    const USingleParaNode* p_image = r.Leaf(N::kRulerImageId);
    b_ok = p_image != nullptr && p_image->GetData(ruler.m_imageId.BytePointer(), UGUID::ByteSize()) && b_ok;
    b_ok = r.Read(ruler.m_bVisible, N::kRulerVisible) && b_ok;
    b_ok = r.Read(ruler.m_nChannel, N::kRulerChannel) && b_ok;
    b_ok = r.Read(ruler.m_nShapeCount, N::kRulerShapeCount) && b_ok;
    b_ok = r.Read(ruler.m_nMeasId, N::kRulerMeasId) && b_ok;
    b_ok = r.Read(ruler.m_nControllerType, N::kMeasControllerType) && b_ok;
    b_ok = r.Read(ruler.m_bStrain, N::kStrainB) && b_ok;
    if (UGroupParaNode* p_outputs = r.Group(N::kRulerOutputItem))
    {
        UFrmNodeLookup outputs(*p_outputs);
        int32_t n_num = 0;
        outputs.Read(n_num, N::kRulerOINum);
        const int32_t n_count = CountOf(n_num, outputs.NodeCount());
        for (int32_t n = 0; n < n_count; ++n)
        {
            int32_t n_item = 0;
            // An output item without a leaf is kept as 0 for the sake of the positions of the
            // others.
            outputs.Read(n_item, Indexed(N::kOutputItem, n));
            ruler.m_vecOutputItem.push_back(n_item);
        }
    }
    return b_ok;
}

// ------------------------------------------------------------------ shapes

UShapePersistObject* UFrmMeasDataVisitor::LoadShape(UGroupParaNode& ruler_group, UShapePersistObject** pp_shapes,
                                                    int n_slot_num, int32_t n_ruler_type, int32_t n_version)
{
    if (pp_shapes == nullptr || n_slot_num <= 0)
        return nullptr;
    const UFrmRulerShapeTable::SlotKinds& kinds = UFrmRulerShapeTable::KindsOf(n_ruler_type);
    UFrmNodeLookup ruler(ruler_group);
    UFrmRulerShapeTable::MakeContext context;
    context.nFrmVersion = n_version;
    // Some shapes need a limit or a count before they can be made. This pass only fills the
    // context from the tree, and the shapes are made afterwards; a value that is not in the tree
    // leaves the context at its default.
    for (UFrmRulerShapeTable::ShapeKind e_kind : kinds)
    {
        if (e_kind == UFrmRulerShapeTable::SHAPE_SPLINE)
        {
            if (UGroupParaNode* p_limit = ruler.Group(N::kSplineGroup))
                UCineAppDataUtil::ReadElement(context.nSplineLimit, N::kSplineLimit, *p_limit);
        }
        else if (e_kind == UFrmRulerShapeTable::SHAPE_PW_SPLINE)
        {
            if (UGroupParaNode* p_limit = ruler.Group(N::kPWSplineGroup))
                UCineAppDataUtil::ReadElement(context.nPWSplineLimit, N::kPWSplineLimit, *p_limit);
        }
        else if (e_kind == UFrmRulerShapeTable::SHAPE_SECOND_EROSE)
        {
            ruler.Read(context.nShapeCount, N::kRulerShapeCount);
        }
    }
    // The table and the caller's array may differ in size, and only the slots that both have are
    // made.
    const int n_made = std::min(n_slot_num, UFrmRulerShapeTable::s_nTableSlots);
    for (int slot = 0; slot < n_made; ++slot)
    {
        UShapePersistObject* p_shape = UFrmRulerShapeTable::Make(kinds[static_cast<size_t>(slot)], context);
        // A slot for which the table makes nothing keeps whatever shape it already held; the
        // loading loop below still loads that one.
        if (p_shape == nullptr)
            continue;
        delete pp_shapes[slot];
        pp_shapes[slot] = p_shape;
    }
    // Goes over all slots of the caller, not just those made above. The version is set before Load
    // so that a shape can choose how to read its leaves.
    for (int slot = 0; slot < n_slot_num; ++slot)
    {
        if (pp_shapes[slot] == nullptr)
            continue;
        // A shape that reads only part of itself keeps what it read.
        pp_shapes[slot]->SetFrmVersion(n_version);
        pp_shapes[slot]->Load(&ruler_group, slot);
    }
    // The first shape is the sign of success: with null here LoadFrmRulerData drops the whole
    // ruler, even if other slots were filled.
    return pp_shapes[0];
}

bool UFrmMeasDataVisitor::SaveShape(UGroupParaNode& ruler_group, UShapePersistObject* const* pp_shapes,
                                    int n_slot_num, int n_unused)
{
    (void)n_unused;
    bool b_ok = true;
    // A null array writes nothing and counts as success. Empty slots are skipped while the slot
    // number goes on counting, so a shape in slot 2 is found in slot 2 again.
    for (int slot = 0; pp_shapes != nullptr && slot < n_slot_num; ++slot)
    {
        if (pp_shapes[slot] != nullptr)
            b_ok = pp_shapes[slot]->Save(&ruler_group, slot) && b_ok;
    }
    return b_ok;
}

// ----------------------------------------------------------------- results

bool UFrmMeasDataVisitor::SaveResultGroup(UGroupParaNode& node, UMeasResultGroup& g)
{
    bool b_ok = UCineAppDataUtil::AddNode(N::kResultGroupId, g.m_nGroupId, node);
    b_ok = UCineAppDataUtil::AddNode(N::kResultState, g.m_bState, node) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kResultGroupChannel, g.m_nChannel, node) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kResultGroupMarkType, g.m_nMarkType, node) && b_ok;
    const auto n_list = static_cast<int32_t>(g.m_vecResultList.size());
    b_ok = UCineAppDataUtil::AddNode(N::kResultListSize, n_list, node) && b_ok;
    // An empty list stores only its size 0 and no byte leaf. A list of 5 and 4004 gives one leaf
    // of eight bytes, 05 00 00 00 A4 0F 00 00.
    if (n_list > 0)
    {
        std::vector<unsigned char> vec_bytes(4 * static_cast<size_t>(n_list));
        for (int32_t i = 0; i < n_list; ++i)
            PutLE32(&vec_bytes[4 * static_cast<size_t>(i)], g.m_vecResultList[static_cast<size_t>(i)]);
        b_ok = UCineAppDataUtil::AddNode(N::kResultList, vec_bytes.data(), static_cast<int32_t>(vec_bytes.size()),
                                         node) &&
               b_ok;
    }
    b_ok = UCineAppDataUtil::AddNode(N::kMeasId, g.m_nMeasId, node) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kResultItemSize, static_cast<int32_t>(g.m_vecItem.size()), node) && b_ok;
    for (size_t i = 0; i < g.m_vecItem.size(); ++i)
    {
        auto* p_row = new UGroupParaNode(Indexed(N::kResultRow, static_cast<int64_t>(i)).c_str());
        // The row is filled before it is added to the group. An item without a key, name or value
        // still gets a row, so the row count matches the item count.
        SaveResultItem(g.m_vecItem[i], *p_row);
        node.AddNode(p_row);
    }
    return b_ok;
}

bool UFrmMeasDataVisitor::LoadResultGroup(UGroupParaNode* p_node, UMeasResultGroup& g, int32_t n_version)
{
    if (p_node == nullptr)
        return false;
    // Set before the first leaf is read, so a group that turns out to be incomplete is marked as
    // loaded too.
    g.m_bLoaded = true;
    UFrmNodeLookup node(*p_node);
    bool b_ok = node.Read(g.m_nGroupId, N::kResultGroupId);
    b_ok = node.Read(g.m_bState, N::kResultState) && b_ok;
    b_ok = node.Read(g.m_nChannel, N::kResultGroupChannel) && b_ok;
    b_ok = node.Read(g.m_nMarkType, N::kResultGroupMarkType) && b_ok;
    int32_t n_list = 0;
    b_ok = node.Read(n_list, N::kResultListSize) && b_ok;
    if (n_list > 0)
    {
        // Only a list of exactly the stored size is whole.
        int32_t n_stored = 0;
        const unsigned char* p_bytes = node.Bytes(N::kResultList, n_stored);
        // The product is formed in 64 bits because the size comes from a file: 4 times 1073741824
        // is 2^32 and would not fit an int32_t. If the sizes disagree, no entry is taken from the
        // list.
        if (p_bytes != nullptr && static_cast<int64_t>(n_stored) == 4 * static_cast<int64_t>(n_list))
        {
            g.m_vecResultList.reserve(static_cast<size_t>(n_list));
            for (int32_t i = 0; i < n_list; ++i)
                g.m_vecResultList.push_back(GetLE32(p_bytes + 4 * static_cast<size_t>(i)));
        }
    }
    node.Read(g.m_nMeasId, N::kMeasId);
    int32_t n_items = 0;
    b_ok = node.Read(n_items, N::kResultItemSize) && b_ok;
    const int32_t n_count = CountOf(n_items, node.NodeCount());
    g.m_vecItem.reserve(g.m_vecItem.size() + static_cast<size_t>(n_count));
    for (int32_t i = 0; i < n_count; ++i)
    {
        // The item is appended before its row is looked up. If the row is absent the item stays at
        // its defaults and the rest keep their order, which matters because the range tag of the
        // first item decides how a whole group is treated.
        g.m_vecItem.emplace_back();
        UMeasResultItem& item = g.m_vecItem.back();
        LoadResultItem(item, node.Group(Indexed(N::kResultRow, i)));
        // Must run before items are derived below, since the derived ones are copies and take over
        // the refreshed range tag.
        UpdateResultItem(item);
        int32_t n_swei_kind = -1;
        if (n_version <= 1 && item.m_bValid && UMeasDefFacade::GetSWEIMeasItemType(item.GetItemId(), n_swei_kind) &&
            n_swei_kind == UMeasDefFacade::SWEI_E)
        {
            // The derived items go into the same list: work from a copy.
            const UMeasResultItem source(item);
            // This appends to m_vecItem and may move its storage, so the reference item must not
            // be used after the call within this pass.
            AddSWEICsGMetricResult(source, g);
        }
    }
    return b_ok;
}

bool UFrmMeasDataVisitor::SaveResultItem(UMeasResultItem& item, UGroupParaNode& row)
{
    bool b_ok = true;
    if (item.m_szKey != nullptr)
    {
        b_ok = AddText(N::kIdStr, item.m_szKey, row) && b_ok;
        // The unique name is stored beside the key because the number in the key is not enough to
        // identify a custom item. CheckItemId compares the two when the row is read.
        b_ok = AddText(N::kItemGuid, UniqueNameOf(item.GetItemId()).c_str(), row) && b_ok;
    }
    UCineAppDataUtil::AddNode(N::kIsValid, item.m_bValid, row);
    if (item.m_szName != nullptr)
        b_ok = AddText(N::kName, item.m_szName, row) && b_ok;
    // A unit of 0 is not written, nor is a range tag of 0 below; on loading, the absent leaf
    // leaves the new item's own value in place.
    if (item.m_nUnit != 0)
        b_ok = UCineAppDataUtil::AddNode(N::kUnit, item.m_nUnit, row) && b_ok;
    if (item.m_nValueRangeTag != 0)
        b_ok = UCineAppDataUtil::AddNode(N::kValueRange, item.m_nValueRangeTag, row) && b_ok;
    if (item.m_pValue != nullptr)
    {
        b_ok = UCineAppDataUtil::AddNode(N::kValueType, static_cast<int32_t>(item.m_pValue->GetType()), row) && b_ok;
        const int n_buf_len = EncodingBufferSize(*item.m_pValue);
        // At least one byte, so that an empty array value still gives the encoder a real pointer
        // although the length passed with it is 0.
        std::vector<char> vec_buf(static_cast<size_t>(std::max(n_buf_len, 1)));
        int n_data_len = 0;
        // The encoder reports a value that does not fit its buffer; the
        // item is then stored without one.
        if (UMeasValueConvert::ToString(item.m_pValue, vec_buf.data(), n_buf_len, n_data_len) &&
            n_data_len <= n_buf_len)
        {
            // The length is stored as a leaf of its own next to the data, and LoadResultItem
            // rebuilds the value only if it equals the size of the data leaf. Both are written
            // from n_data_len to keep them equal.
            b_ok = UCineAppDataUtil::AddNode(N::kDataLen, static_cast<int32_t>(n_data_len), row) && b_ok;
            b_ok = UCineAppDataUtil::AddNode(N::kData, reinterpret_cast<const unsigned char*>(vec_buf.data()),
                                             static_cast<int32_t>(n_data_len), row) &&
                   b_ok;
        }
    }
    const auto n_props = static_cast<int32_t>(item.m_vecProperty.size());
    b_ok = UCineAppDataUtil::AddNode(N::kProperSize, n_props, row) && b_ok;
    for (int32_t j = 0; j < n_props; ++j)
    {
        unsigned char a_bytes[kPropertyBytes];
        PutLE32(a_bytes, item.m_vecProperty[static_cast<size_t>(j)].m_nCategory);
        PutLE32(a_bytes + 4, item.m_vecProperty[static_cast<size_t>(j)].m_nValue);
        b_ok = UCineAppDataUtil::AddNode(Indexed(N::kProperty, j).c_str(), a_bytes, kPropertyBytes, row) && b_ok;
    }
    b_ok = UCineAppDataUtil::AddNode(N::kRefItemsSize, static_cast<int32_t>(item.m_mapRefItem.size()), row) && b_ok;
    int32_t j = 0;
    for (auto& [n_ref_id, qualifier] : item.m_mapRefItem)
    {
        // The qualifier's text can lag behind its fields, so it is rebuilt first if it is marked
        // as changed. This is also a reason why saving takes the item as non-const.
        if (qualifier.IsChanged())
            qualifier.CreateQualifierString();
        b_ok = UCineAppDataUtil::AddNode(Indexed(N::kRefItemId, j).c_str(), n_ref_id, row) && b_ok;
        b_ok = AddText(Indexed(N::kRefItemQual, j).c_str(), qualifier.GetQualifier().c_str(), row) && b_ok;
        ++j;
    }
    b_ok = UCineAppDataUtil::AddNode(N::kValidRangeFlag, item.m_validRange.m_nFlag, row) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kValidRangeDep, item.m_validRange.m_bGADependent, row) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kValidRangeMin, item.m_validRange.m_fMin, row) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kValidRangeMax, item.m_validRange.m_fMax, row) && b_ok;
    b_ok = UCineAppDataUtil::AddNode(N::kValidRangeUnit, static_cast<int32_t>(item.m_validRange.m_nUnit), row) && b_ok;
    return b_ok;
}

bool UFrmMeasDataVisitor::LoadResultItem(UMeasResultItem& item, UGroupParaNode* p_row)
{
    // An absent row is not an error: the item that LoadResultGroup has already appended simply
    // keeps its defaults.
    if (p_row == nullptr)
        return true;
    UFrmNodeLookup row(*p_row);
    std::vector<char> vec_text(kTextBufSize, '\0');
    if (ReadText(row, N::kIdStr, vec_text.data(), kTextBufSize))
    {
        std::string str_key = vec_text.data();
        // The key is checked before it is given to the item, because the check may change the item
        // id within it and everything later in the row's handling asks the item for that id.
        CheckItemId(str_key, row);
        SetKeyText(item, str_key);
    }
    row.Read(item.m_bValid, N::kIsValid);
    if (ReadText(row, N::kName, vec_text.data(), kTextBufSize))
        item.SetName(vec_text.data());
    row.Read(item.m_nUnit, N::kUnit);
    row.Read(item.m_nValueRangeTag, N::kValueRange);
    int32_t n_value_type = 0;
    row.Read(n_value_type, N::kValueType);
    int32_t n_data_len = 0;
    row.Read(n_data_len, N::kDataLen);
    // The value is rebuilt only from exactly the bytes stored.
    int32_t n_stored = 0;
    const unsigned char* p_data = row.Bytes(N::kData, n_stored);
    UMeasValue* p_value = nullptr;
    // Length 0 covers an absent length leaf, an empty value and a value that could not be encoded
    // when saving. Only the kind is then available to build a value from; a negative length builds
    // none.
    if (n_data_len == 0)
        UMeasValueConvert::ToValue(p_value, nullptr, 0, n_value_type);
    else if (n_data_len > 0 && p_data != nullptr && n_stored == n_data_len)
        UMeasValueConvert::ToValue(p_value, reinterpret_cast<const char*>(p_data), n_data_len, n_value_type);
    if (p_value != nullptr)
        item.SetValue(p_value);

    int32_t n_props = 0;
    row.Read(n_props, N::kProperSize);
    n_props = CountOf(n_props, row.NodeCount());
    item.m_vecProperty.reserve(static_cast<size_t>(n_props));
    for (int32_t j = 0; j < n_props; ++j)
    {
        // Starts as zeros, so a property whose leaf cannot be read becomes category 0 with value 0
        // and the properties after it keep their index.
        unsigned char a_bytes[kPropertyBytes] = {};
        row.ReadBytes(a_bytes, kPropertyBytes, Indexed(N::kProperty, j));
        UMeasResultItemProperty property;
        property.m_nCategory = GetLE32(a_bytes);
        property.m_nValue = GetLE32(a_bytes + 4);
        item.m_vecProperty.push_back(property);
    }

    int32_t n_refs = 0;
    row.Read(n_refs, N::kRefItemsSize);
    n_refs = CountOf(n_refs, row.NodeCount());
    char a_qual[kQualBufSize];
    for (int32_t j = 0; j < n_refs; ++j)
    {
        // The entries are keyed by id, so all those without an id leaf fall together under -1, the
        // last one winning.
        int32_t n_ref_id = -1;
        row.Read(n_ref_id, Indexed(N::kRefItemId, j));
        // The buffer is reused from one entry to the next and ReadText leaves it alone on failure;
        // without this reset an entry without text would take over the qualifier of the one
        // before.
        a_qual[0] = '\0';
        ReadText(row, Indexed(N::kRefItemQual, j), a_qual, kQualBufSize);
        UMeasQualifier qualifier(a_qual);
        // An empty text, or one that does not parse, stays marked for
        // rebuilding.
        qualifier.ParseQualifierString();
        if (a_qual[0] == '\0')
            qualifier.SetChanged(true);
        item.m_mapRefItem[n_ref_id] = qualifier;
    }

    // Flag 3 stands for an item without a stored valid range: UpdateResultItem stops at it and
    // leaves the stored range tag as it is. Without the preset, a row lacking this leaf would be
    // judged against a range that was never stored.
    item.m_validRange.m_nFlag = 3;
    row.Read(item.m_validRange.m_nFlag, N::kValidRangeFlag);
    row.Read(item.m_validRange.m_bGADependent, N::kValidRangeDep);
    row.Read(item.m_validRange.m_fMin, N::kValidRangeMin);
    row.Read(item.m_validRange.m_fMax, N::kValidRangeMax);
    int32_t n_range_unit = 13000;
    row.Read(n_range_unit, N::kValidRangeUnit);
    item.m_validRange.m_nUnit = n_range_unit;
    return true;
}

// ------------------------------------------------------------- conversions

void UFrmMeasDataVisitor::CheckItemId(std::string& str_key, UFrmNodeLookup& row)
{
    // A key without "_" names item -1, which no definition has.
    const int32_t n_item_id = UMeasResultItem::GetMeasItemId(str_key.c_str());
    UMeasDefManagerEx* p_defs = Definitions();
    UBaseMeasItemDefEx* p_item = p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
    // Only custom items are checked against the stored name. For other items, and for an id
    // without a definition, the key is left as it is.
    if (p_item == nullptr || (p_item->GetType() & UBaseMeasItemDefEx::ITEM_CUSTOM) == 0)
        return;
    char a_guid[kItemGuidBufSize];
    // ReadText leaves the buffer alone if the leaf is absent, so it has to hold a terminated text
    // before the comparison.
    std::memset(a_guid, 0, sizeof(a_guid));
    ReadText(row, N::kItemGuid, a_guid, kItemGuidBufSize);
    // Equal names mean that the id still stands for the item that was saved, and the key can stay.
    if (UniqueNameOf(n_item_id) == a_guid)
        return;
    const size_t n_split = str_key.find('_');
    // Puts a minus sign in front of the item part: "12_345" becomes "12_-345", so the result no
    // longer points at item 345, which is now a different one. The size test leaves room for the
    // extra character: at most 1022 characters become 1023, which with the terminator fill the
    // 1024-byte reading buffer.
    if (str_key.size() < static_cast<size_t>(kTextBufSize - 1) && n_split != std::string::npos)
        str_key.insert(n_split + 1, "-");
}

void UFrmMeasDataVisitor::UpdateResultItem(UMeasResultItem& item)
{
    // Off the main task nothing is recalculated, and the item keeps the percentile and range tag
    // that were read from the file.
    if (!OnMainTask())
        return;
    // The percentile is refreshed before the range is looked at, so it also happens for items
    // without a valid range. It needs a key with "_", as the item id is taken from the key.
    if (item.m_pValue != nullptr && item.m_pValue->GetType() == MEAS_VALUE_OB && item.m_szKey != nullptr &&
        std::strchr(item.m_szKey, '_') != nullptr && !UMeasConfig::Instance()->IsBackApp())
        UpdatePercentValue(item.m_pValue, item.GetItemId(), item.m_nUnit);
    if (item.m_validRange.m_nFlag == 3)
        return;

    UMeasUniversalValue value;
    float f_number = 0.0f;
    bool b_number = false;
    if (item.m_pValue != nullptr)
    {
        item.m_pValue->GetUniversalValue(value);
        if (value.nKind == MEAS_VALUE_FLOAT)
        {
            // Numbers at or beyond 1e15 in size do not count as a result, and NaN fails both
            // comparisons. Such an item ends with range tag 0.
            b_number = value.fValue > -1e15f && value.fValue < 1e15f;
            f_number = value.fValue;
        }
        else if (value.nKind == MEAS_VALUE_INT)
        {
            b_number = true;
            f_number = static_cast<float>(value.nValue);
        }
        else if (value.nKind == MEAS_VALUE_HR)
        {
            // INT32_MIN is the mark for no value and leads to tag 0 further down. Another negative
            // value gets tag 2 at once without a range lookup: -5 gives 2, while 72 goes on to the
            // range check as 72.
            if (value.nValue < 0 && value.nValue != INT32_MIN)
            {
                item.m_nValueRangeTag = 2;
                return;
            }
            b_number = value.nValue != INT32_MIN;
            f_number = static_cast<float>(value.nValue);
        }
    }
    // Without a number there is nothing to judge, so a tag left over from the file is cleared.
    if (!b_number)
    {
        item.m_nValueRangeTag = 0;
        return;
    }
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    const int32_t n_item_id = item.GetItemId();
    // The range check may need stored data, which is why the strategy gets its data source first.
    // Tag 0 means the check passed; otherwise tag 1 marks a number that still fits its unit's
    // range and tag 2 one that does not.
    if (UMeasResultConvertor::GetClinicRangeFlag(n_item_id, f_number, item.m_nUnit, &strategy, item.m_validRange))
        item.m_nValueRangeTag = 0;
    else
        item.m_nValueRangeTag = UUnitConverter::InUnitRange(f_number, item.m_nUnit) ? 1 : 2;
}

void UFrmMeasDataVisitor::UpdatePercentValue(UMeasValue* p_value, int32_t n_item_id, int32_t n_unit)
{
    auto* p_ob = dynamic_cast<UOBDataValue*>(p_value);
    if (p_ob == nullptr)
        return;
    // A temporary object serves only as the sender of the request. The reply is a pointer to the
    // formula's text, or null if there is none.
    UObject asker(nullptr, 0);
    const auto* sz_formula = reinterpret_cast<const char*>(
        asker.SendSyncMessage(kObFormulaServiceId, kMsgDefaultGrowthFormula, 0, n_item_id));
    // Copied at once, so that the calls below work on a text of their own and not on memory that
    // belongs to the service.
    const std::string str_formula = sz_formula != nullptr ? sz_formula : "";

    UMeasPatientInfoDataDef patient;
    if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
        p_store->GetPatientInfo(patient);
    const int32_t n_ga = patient.GetGA();
    // The cycle decides nothing of an age's validity; the calculator is
    // made with the preset's, or the standard one off the main task.
    const UOBCalculator calculator(UMeasPatientInfoDataDef::CurrentGACycle());
    (void)calculator;
    int32_t n_class = kGAClassNone;
    // An age of -1 stands for no age and keeps the class "none"; other ages are split into valid
    // and invalid, and only a valid one leads to a computation.
    if (n_ga != -1)
        n_class = UOBCalculator::IsValidGA(n_ga) ? kGAClassValid : kGAClassInvalid;

    UMeasValue* p_inner = nullptr;
    UOBGaData ga;
    UOBEddData edd;
    UOBSdData sd;
    UOBSdData efw_sd;
    UOBPercentData percent;
    // The value is taken apart into its pieces so that SetValue at the end can put them all back
    // with only the percentile changed. A piece left out here would be overwritten with its
    // default.
    p_ob->GetOBDataValue(p_inner, ga, edd, sd, efw_sd, percent);
    std::unique_ptr<UMeasValue> inner(p_inner);
    float f_number = 0.0f;
    p_ob->GetFloatValue(f_number);
    // The formula is given lengths in millimetres: 5 cm goes in as 50. Numbers of other unit
    // categories are used as they are.
    if (UUnitConverter::GetUnitCatType(n_unit) == kLengthCategory)
        f_number = UUnitConverter::Convert(n_unit, f_number, kMillimetre);

    bool b_computed = false;
    float f_percent = -1.0f;
    int32_t n_sd_type = 0;
    // Both a valid age and a usable formula are needed. Otherwise b_computed stays false and
    // StorePercent marks the percentile as not available, which also clears an outdated one from
    // the file.
    if (n_class == kGAClassValid && UGPCalculator::IsValidGP(str_formula.c_str()))
    {
        UDBIntData age;
        age.SetValue(n_ga);
        age.SetFlag(n_class);
        age.SetUnit(kDays);
        b_computed = UGPCalculator::CalcPercent(age, str_formula.c_str(), f_number, f_percent, n_sd_type);
    }
    StorePercent(percent, b_computed, f_percent, n_sd_type);
    p_ob->SetValue(inner.get(), ga, edd, sd, efw_sd, percent);
}

void UFrmMeasDataVisitor::StorePercent(UOBPercentData& percent, bool b_computed, float f_percent, int32_t n_sd_type)
{
    // Not computed gives value -1 and flag 1. A computed 45 on a record with flag 1 gives value
    // 45, flag 0 and the new type. A computed 0 or 100 is stored as the value, but flag and type
    // stay as they were, because both ends are excluded.
    percent.fValue = b_computed ? f_percent : -1.0f;
    if (!b_computed)
    {
        percent.nFlag = 1;
        return;
    }
    if (percent.nFlag != 0 && f_percent > 0.0f && f_percent < 100.0f)
    {
        percent.nFlag = 0;
        percent.nType = n_sd_type;
    }
}

void UFrmMeasDataVisitor::AddSWEICsGMetricResult(const UMeasResultItem& item, UMeasResultGroup& g)
{
    const int32_t n_item_id = item.GetItemId();
    int32_t n_kind = -1;
    // Repeats the caller's test, so the method is harmless for items of other kinds: they return
    // here with the group unchanged.
    if (!UMeasDefFacade::GetSWEIMeasItemType(n_item_id, n_kind) || n_kind != UMeasDefFacade::SWEI_E)
        return;
    if (item.m_pValue == nullptr)
        return;
    const int32_t n_op_id = item.GetOpId();
    // The speed item is appended before the modulus item, and each is made from its own copy of
    // the source.
    for (const bool b_speed : {true, false})
    {
        int32_t n_derived = 0;
        // If the source has no linked item of this kind only that one is left out, and the other
        // is still tried.
        if (!UMeasDefFacade::GetSWEILinkedItemId(n_item_id, b_speed ? UMeasDefFacade::SWEI_CS : UMeasDefFacade::SWEI_G,
                                                 n_derived))
            continue;
        UMeasResultItem copy(item);
        if (b_speed && item.m_nUnit == kUnitKPa)
            copy.m_nUnit = kUnitMPerS;
        float f_value = 0.0f;
        if (copy.m_pValue->GetType() == MEAS_VALUE_FLOAT && copy.m_pValue->GetFloatValue(f_value) &&
            item.m_nUnit == kUnitKPa)
        {
            // For soft tissue the modulus E is three times G, and G is the density times the
            // squared speed. With kilopascals and a density of 1000 kg per cubic metre the factors
            // cancel, so the root gives metres per second directly: E of 27 kPa gives G of 9 kPa
            // and a speed of 3 m/s.
            const float f_third = f_value / 3.0f;
            copy.SetValue(new UFloatMeasValue(b_speed ? std::sqrt(f_third) : f_third));
        }
        char a_key[32];
        // The key has the usual form of operation id, underscore and item id. Two 32-bit numbers
        // of up to 11 characters, the underscore and the terminator need 24 bytes at most, so 32
        // are enough.
        std::snprintf(a_key, sizeof(a_key), "%d_%d", n_op_id, n_derived);
        SetKeyText(copy, a_key);
        g.m_vecItem.push_back(copy);
        // The derived id also goes into the group's result list, so that the list and the items
        // name the same results.
        g.m_vecResultList.push_back(n_derived);
    }
}

int32_t UFrmMeasDataVisitor::HistConversionKind(const UFrmControllerData& controller)
{
    UMeasImgInterface* p_img = ImgInterface();
    // Returns 0, meaning no conversion, if there is no image interface or the elastography type is
    // not shear wave.
    if (p_img == nullptr || p_img->GetElastoType() != kElastoTypeShearWave)
        return 0;
    // With two images on screen each may show another quantity, so the image that the first ruler
    // lies on decides. Without such a ruler the general setting is used.
    if (p_img->IsSWEIDualImageMode() && !controller.m_vecRuler.empty() && controller.m_vecRuler[0] != nullptr)
        return p_img->GetSWEIElasType(controller.m_vecRuler[0]->m_imageId);
    return p_img->GetSWEIElasType();
}

void UFrmMeasDataVisitor::ConvertSWEIHistResultGroup(UMeasResultGroup& g, int32_t n_kind)
{
    if (g.m_vecItem.empty())
        return;
    // The mark of the first item speaks for the whole group; the other items are not asked for
    // theirs.
    const int32_t n_first_mark = g.m_vecItem.front().m_nValueRangeTag;
    if (n_first_mark != kRangeMarkSWEIHist && n_first_mark != kRangeMarkSWEIHistOther)
        return;
    for (UMeasResultItem& item : g.m_vecItem)
    {
        auto* p_array = dynamic_cast<UFloatArrMeasValue*>(item.m_pValue);
        // Items that hold no float array, such as single numbers, pass through unchanged.
        if (p_array == nullptr)
            continue;
        std::vector<float> vec_values = p_array->GetValues();
        for (float& f_x : vec_values)
        {
            // Kind 1 turns a modulus into a speed and kind 2 into G, by the same relation as in
            // AddSWEICsGMetricResult: 27 becomes 3 or 9. For another kind the values are written
            // back unchanged.
            if (n_kind == 1)
                f_x = std::sqrt(f_x / 3.0f);
            else if (n_kind == 2)
                f_x = f_x / 3.0f;
        }
        p_array->SetValue(static_cast<int>(vec_values.size()), vec_values.data());
    }
}

void UFrmMeasDataVisitor::CheckMeasIdForElasOp(UFrmControllerData& c)
{
    if (c.m_nRootControllerType != kRootTypeStrainHist)
        return;
    // From version 3 on the id is checked against the definitions, the guid and the first ruler.
    // Older trees are judged below by the range mark of the first item and the current
    // elastography type.
    if (c.m_nVersion >= 3)
    {
        if (c.m_vecRuler.empty() || c.m_vecRuler[0] == nullptr)
            return;
        const int32_t n_id = c.m_nMeasId;
        bool b_by_width = false;
        UBaseMeasOpDef* p_op = OperationOf(n_id);
        if (p_op == nullptr)
            b_by_width = true;
        else if (p_op->IsCustomOp())
            b_by_width = UniqueNameOf(n_id) != c.m_strGuid;
        else
        {
            const int32_t n_ruler_id = c.m_vecRuler[0]->m_nMeasId;
            if (n_ruler_id == n_id)
                return;
            UBaseMeasOpDef* p_ruler_op = OperationOf(n_ruler_id);
            // The first ruler may name a pseudo operation that belongs to the record's operation.
            // The record then takes the ruler's more precise id and, if it has a name, the guid
            // with it, so that id and guid keep matching.
            if (p_ruler_op != nullptr && p_ruler_op->IsPseudoOp() && p_ruler_op->GetContextId() == n_id)
            {
                c.m_nMeasId = n_ruler_id;
                const std::string str_name = UniqueNameOf(n_ruler_id);
                if (!str_name.empty())
                    c.m_strGuid = str_name;
            }
            return;
        }
        if (!b_by_width)
            return;
        // The width doubles as an operation id here: 2350.4 rounds to 2350. The cast cannot
        // overflow for loaded records, because LoadOneController has replaced unusable widths with
        // 0.
        const auto n_width_id = static_cast<int32_t>(std::floor(c.m_fROIWidth + 0.5f));
        // The rounded width is taken only if it really names a strain histogram operation; an
        // ordinary width leaves the id as it was.
        if (n_width_id > 0 && UMeasDefFacade::IsStrainHistOp(n_width_id))
            c.m_nMeasId = n_width_id;
        return;
    }
    if (c.m_resultGroup.m_vecItem.empty() || c.m_vecRuler.empty() ||
        c.m_resultGroup.m_vecItem.front().m_nValueRangeTag != kRangeMarkElasText)
        return;
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->IsElastoOn())
        return;
    UMeasDefManagerEx* p_defs = Definitions();
    if (p_defs == nullptr)
        return;
    // The tree does not tell which text operation was meant, so the elastography type in use now
    // decides: 0 selects the strain text and 1 the elastography text. Another type leaves the id
    // alone.
    const int32_t n_elasto_type = p_img->GetElastoType();
    if (n_elasto_type == 0)
        c.m_nMeasId = p_defs->GetIdByUniqueName(kStrainTextOp);
    else if (n_elasto_type == 1)
        c.m_nMeasId = p_defs->GetIdByUniqueName(kElasTextOp);
}

// ---------------------------------------------------------------------------
// Saving the measurements on screen and rebuilding them from a file.

namespace
{
constexpr int kLayerId = 2469;
constexpr int kManagerId = 2471;
constexpr int kResultWindowId = 2477;
constexpr int kActiveMeasObjectId = 2485;
constexpr int kBreastRulerId = 2492;
constexpr int kMouseObjectId = 16781322;

// The announcements before and after saving or recovering carry the file type and a pointer to the
// data. That pointer is only good during the call, as the data lives on the stack of WriteToGroup
// or ReadFromGroup.
constexpr int kMsgBeforeSave = 5578;
constexpr int kMsgAfterSave = 5579;
constexpr int kMsgBeforeRecover = 5580;
constexpr int kMsgAfterRecover = 5581;
constexpr int kMsgStrainPrepare = 5490;
constexpr int kMsgAutoCalcRefresh = 5444;
constexpr int kMsgBreastAppendRecord = 5533;
constexpr int kMsgBreastTakeContour = 5534;
constexpr int kMsgReleaseInput = 5365;
constexpr int kMsgFinishCurrent = 26161;
constexpr int kMsgRefreshPending = 26272;
constexpr int kMsgIsActive = 26123;
constexpr int kMsgDeactivate = 26208;
constexpr int kMsgMeasType = 26336;
constexpr int kMsgVisitTree = 26157;
constexpr int kMsgCurrentControllerSaved = 26178;
constexpr int kMsgPointerInside = 26120;
constexpr int kMsgMouseMove = 16781364;
constexpr int kMsgRestartMeas = 26159;
constexpr int kMsgWindowRowGroups = 26309;
constexpr int kMsgClearResultView = 26335;
constexpr int kMsgResultViewScope = 26321;
constexpr int kMsgRestoreStudyState = 26337;
constexpr int kMsgRebuildController = 26338;
constexpr int kMsgResetChannel = 26305;
constexpr int kMsgCreateBreastRuler = 26630;
constexpr int kMsgPassMouseInput = 26509;
constexpr int kMsgFollowCineFrame = 26357;

// The two file types differ in what is saved and recovered: visibility matters for a frame, while
// a cine needs related rulers and recoverable images. RecoverMeas rebuilds nothing for another
// type.
constexpr int32_t kFrameFile = 1;
constexpr int32_t kCineFile = 2;
constexpr int32_t kMergeRulerType = 130;

using frm_msg::AsLParam;
using frm_msg::Publish;
using frm_msg::Send;

bool IsRecoverableImage(UMeasImgInterface& img_interface, const UGUID& img)
{
    const int n_type = static_cast<int>(img_interface.GetImgType(img));
    return n_type == 0 || n_type == 3;
}
} // namespace

bool UFrmMeasDataVisitor::WriteToGroup(UGroupParaNode& root, int32_t n_file_type)
{
    UFrmMeasData data;
    SaveMeas(data, n_file_type);
    // Without records no measure group is written at all. ReadFromGroup then finds none, takes the
    // read as failed and clears the result view.
    if (!data.m_vecController.empty())
        WriteMeasToFrm(&root, data);
    // Sent whether or not a group was written, and only after the records have been taken from the
    // controllers.
    Send(kManagerId, kMsgCurrentControllerSaved);
    if (Send(kManagerId, kMsgPointerInside) == 1)
        Send(kMouseObjectId, kMsgMouseMove, 0, 0);
    // The restart is posted and not sent, so that it is handled after this save has returned
    // instead of in the middle of it.
    UObject sender(nullptr, 0);
    sender.PostMessage(kManagerId, kMsgRestartMeas, -1, 0);
    return true;
}

void UFrmMeasDataVisitor::SaveMeas(UFrmMeasData& data, int32_t n_file_type)
{
    Publish(kMsgBeforeSave, static_cast<short>(n_file_type), AsLParam(&data));
    // Open input is finished and pending results are refreshed before the tree is visited, so that
    // the records hold final values. Collecting the controllers first would save what stood there
    // before.
    Send(kLayerId, kMsgFinishCurrent);
    Send(kLayerId, kMsgRefreshPending);
    Publish(kMsgStrainPrepare, n_file_type == kFrameFile ? 1 : 0, 0);
    if (Send(kActiveMeasObjectId, kMsgIsActive) != 0)
        Send(kActiveMeasObjectId, kMsgDeactivate, 2, 0);
    // The manager's answer is kept in the record as is; RecoverMeas hands it back to the manager
    // before the controllers are rebuilt.
    data.m_nReserved = static_cast<int32_t>(Send(kManagerId, kMsgMeasType));
    data.m_vecController.clear();

    UFindAllControllerFunctor functor(false);
    Send(kManagerId, kMsgVisitTree, 0, AsLParam(&functor));
    std::vector<UStepController*> vec_controllers = functor.m_vecFound;
    SortControllers(vec_controllers);

    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // A cine saved while the image is live takes no controllers. The breast ruler is still asked
    // for its record, and both announcements are still made.
    const bool b_live_cine = n_file_type == kCineFile && p_img != nullptr && p_img->IsRealTime();
    if (!b_live_cine)
    {
        for (UStepController* p_controller : vec_controllers)
        {
            // A frame leaves out an invisible measurement only if its result is hidden too or its
            // operation is of the KeenPF kind. An invisible one with a shown result is saved.
            if (n_file_type == kFrameFile && !p_controller->IsVisibleMeas() &&
                (p_controller->IsResultIsHidden() || UMeasDefFacade::IsKeenPFOp(p_controller->GetMeasId())))
                continue;
            if (n_file_type == kCineFile && p_controller->IsNoRelativeRuler())
                continue;
            if (!p_controller->HasValidValue())
                continue;
            // A negative operation id marks a volume flow controller that shares its record with
            // others of the same channel, so it is not saved on its own.
            if (p_controller->IsVolFlowController() && p_controller->GetMeasId() < 0)
                SaveVolFlowAssignControllerData(vec_controllers, p_controller, data);
            else
                SaveControllerData(p_controller, data);
        }
    }
    // The breast ruler adds its record to the list itself, after those of the controllers.
    // RecoverMeas finds it by its guid and not by its place.
    Send(kBreastRulerId, kMsgBreastAppendRecord, 0, AsLParam(&data));
    Publish(kMsgAfterSave, static_cast<short>(n_file_type), AsLParam(&data));
}

bool UFrmMeasDataVisitor::CompareController(const UStepController* p_controller1,
                                            const UStepController* p_controller2)
{
    if (p_controller1 == nullptr)
        UException::Assert("p_controller1", "", kSourceFile, __LINE__);
    if (p_controller2 == nullptr)
        UException::Assert("p_controller2", "", kSourceFile, __LINE__);
    // Null pointers have been reported above and compare as "not less", so that the call returns
    // without touching them.
    if (p_controller1 == nullptr || p_controller2 == nullptr)
        return false;
    return p_controller1->GetGroupId() < p_controller2->GetGroupId();
}

void UFrmMeasDataVisitor::SortControllers(std::vector<UStepController*>& vec_controllers)
{
    // A null entry compares neither less nor greater than anything, which
    // is no strict weak order: sorting with it in the list may run past
    // the ends. It is reported and left out before sorting.
    const auto it_null = std::remove(vec_controllers.begin(), vec_controllers.end(), nullptr);
    // Called with two nulls only for its report, once for each entry removed. The entries behind
    // it_null have unspecified contents after std::remove and must not be read, so just their
    // number is used.
    for (auto it = it_null; it != vec_controllers.end(); ++it)
        CompareController(nullptr, nullptr);
    vec_controllers.erase(it_null, vec_controllers.end());
    std::sort(vec_controllers.begin(), vec_controllers.end(), CompareController);

    std::vector<int> vec_window_ids;
    // The result window fills in the group ids of its rows, in the order in which it shows them.
    Send(kResultWindowId, kMsgWindowRowGroups, 0, AsLParam(&vec_window_ids));
    std::vector<UStepController*> vec_shown;
    for (const int n_id : vec_window_ids)
    {
        for (UStepController* p_controller : vec_controllers)
        {
            if (p_controller->GetGroupId() == n_id)
                vec_shown.push_back(p_controller);
        }
    }
    for (UStepController* p_shown : vec_shown)
    {
        const auto it = std::find(vec_controllers.begin(), vec_controllers.end(), p_shown);
        if (it != vec_controllers.end())
            vec_controllers.erase(it);
    }
    // The shown controllers move to the end in the window's order. With the sorted ids 1, 2, 3, 4
    // and the window showing 3 and then 1, the saved order is 2, 4, 3, 1. Since records are
    // rebuilt in saved order, the rows come back in the same sequence.
    vec_controllers.insert(vec_controllers.end(), vec_shown.begin(), vec_shown.end());
}

void UFrmMeasDataVisitor::SaveControllerData(UStepController* p_controller, UFrmMeasData& data)
{
    auto* p_record = new UFrmControllerData();
    p_controller->Save(*p_record);
    data.m_vecController.push_back(p_record);
}

void UFrmMeasDataVisitor::SaveVolFlowAssignControllerData(const std::vector<UStepController*>& vec_controllers,
                                                          UStepController* p_controller, UFrmMeasData& data)
{
    const auto it_self = std::find(vec_controllers.begin(), vec_controllers.end(), p_controller);
    // If an earlier controller of this channel has a valid value, nothing is done here; so just
    // the first such controller can open the shared record, and the ones after it do not add
    // another.
    for (auto it = vec_controllers.begin(); it != it_self; ++it)
    {
        if (*it != nullptr && (*it)->HasValidValue() && (*it)->GetChannel() == p_controller->GetChannel())
            return;
    }
    auto* p_record = new UFrmControllerData();
    // All valid controllers of the channel from this one on save into the same record, in list
    // order, so a later one builds on what the earlier ones have put there.
    for (auto it = it_self; it != vec_controllers.end(); ++it)
    {
        if (*it != nullptr && (*it)->HasValidValue() && (*it)->GetChannel() == p_controller->GetChannel())
            (*it)->Save(*p_record);
    }
    data.m_vecController.push_back(p_record);
}

bool UFrmMeasDataVisitor::ReadFromGroup(UGroupParaNode& root, const char* sz_path, int32_t n_file_type)
{
    UFrmMeasData data;
    const bool b_read = ReadMeasFromFrm(&root, data, sz_path != nullptr ? sz_path : "");
    // There are three outcomes: a full read with records is recovered, a full read without records
    // does nothing, and a failed read clears the result view. A required leaf that could not be
    // read makes the read count as failed.
    if (b_read && !data.m_vecController.empty())
        RecoverMeas(data, n_file_type);
    else if (!b_read)
        Send(kLayerId, kMsgClearResultView);
    Send(kLayerId, kMsgResultViewScope);
    return true;
}

void UFrmMeasDataVisitor::RecoverMeas(UFrmMeasData& data, int32_t n_file_type)
{
    Publish(kMsgBeforeRecover, static_cast<short>(n_file_type), AsLParam(&data));
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    bool b_image_filter = false;
    if (n_file_type == kCineFile)
    {
        if (p_img == nullptr)
            return;
        std::vector<UGUID> vec_imgs;
        p_img->GetGlobalImgList(vec_imgs);
        // A cine is recovered only if at least one of its images is of a kind that can take
        // measurements and elastography is off. The flag set below then makes the loop test each
        // record's own image too.
        const bool b_any = std::any_of(vec_imgs.begin(), vec_imgs.end(),
                                       [&](const UGUID& img) { return IsRecoverableImage(*p_img, img); });
        if (!b_any || p_img->IsElastoOn())
            return;
        b_image_filter = true;
    }
    else if (n_file_type != kFrameFile)
    {
        return;
    }

    // The manager gets its saved state back before the first controller is rebuilt, so that they
    // are created under it.
    Send(kManagerId, kMsgRestoreStudyState, 0, data.m_nReserved);
    UFrmControllerData* p_breast = nullptr;
    for (UFrmControllerData* p_record : data.m_vecController)
    {
        // The breast record goes to another object than the manager, so it is held back until the
        // other controllers stand. If there were several, the last one would be used.
        if (p_record->m_strGuid == N::kBreastRulerGuid)
        {
            p_breast = p_record;
            continue;
        }
        if (b_image_filter)
        {
            // A record without rulers cannot be tied to an image, so in a cine it is left out; in
            // a frame file this test does not apply.
            if (p_record->m_vecRuler.empty())
                continue;
            const UFrmRulerData& ruler = *p_record->m_vecRuler.front();
            // A ruler drawn on the merged view carries a fixed id in place of a real image's, so
            // asking for its image type would tell nothing; it is let through without that test.
            const bool b_merge = ruler.m_nRulerType == kMergeRulerType &&
                                 ruler.m_imageId == UFrmRulerData::MERGE_VIEW_ID;
            if (!b_merge && !IsRecoverableImage(*p_img, ruler.m_imageId))
                continue;
        }
        // Sent and not posted: the record must still exist while the manager works on it, and it
        // is rebuilt completely before the next one begins.
        Send(kManagerId, kMsgRebuildController, 0, AsLParam(p_record));
    }
    Send(kManagerId, kMsgResetChannel, 1, 0);

    // A breast record whose rulers were all lost has no contour to hand
    // over; it is treated as no breast record.
    if (p_breast != nullptr && !p_breast->m_vecRuler.empty())
    {
        // The breast ruler has to be created first, because the next message is addressed to it
        // and hands it the contour of the first ruler.
        Send(kLayerId, kMsgCreateBreastRuler, 0, 1);
        Send(kBreastRulerId, kMsgBreastTakeContour, 0, AsLParam(p_breast->m_vecRuler.front()));
        if (n_file_type == kCineFile)
        {
            // For a cine the breast ruler is told to pass mouse input on and the layer to release
            // its input before the refresh, so that the restored ruler does not hold on to the
            // mouse.
            Send(kBreastRulerId, kMsgPassMouseInput, 1, 1);
            Send(kLayerId, kMsgReleaseInput);
            Publish(kMsgAutoCalcRefresh, 0, 0);
            Send(kLayerId, kMsgFollowCineFrame);
        }
        else
        {
            Publish(kMsgAutoCalcRefresh, 0, 0);
        }
    }
    else
    {
        Publish(kMsgAutoCalcRefresh, 0, 0);
        // As in the branch above, following the cine frames starts only after the refresh has been
        // announced.
        if (n_file_type == kCineFile)
            Send(kLayerId, kMsgFollowCineFrame);
    }
    Publish(kMsgAfterRecover, static_cast<short>(n_file_type), AsLParam(&data));
}
