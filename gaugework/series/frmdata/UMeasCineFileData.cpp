/*
 * Saves and restores the state of the measurement result view: window, colours, PW parameter
 * captions, trace switches, VTI graph and image identifiers. Saving gathers it into one record by
 * messages and manager calls, then writes the record as a block of named leaves, followed by the
 * measurements; loading reads the block back into a record and applies that. A reduced loader
 * takes the same path but applies just the calculation parameters. Writer and reader must agree on
 * leaf names, record sizes and counts. The record's entry array is owned outside it, by a vector
 * while saving and a unique_ptr while loading.
 */
#include "UMeasCineFileData.h"

#include "UCinMeasResultViewData.h"
#include "UCineAppDataUtil.h"
#include "UException.h"
#include "UFrmMeasDataVisitor.h"
#include "UFrmMeasMessages.h"
#include "UGroupParaNode.h"
#include "UMeasConfig.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UObject.h"
#include "UPWAutoCalcParamMng.h"
#include "USingleParaNode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSourceFile = "UMeasCineFileData.cpp";

constexpr const char* kBlock = "Measurement_Result_Group";
constexpr const char* kVersion = "Measurement_Version";
constexpr const char* kWinPos = "Measurement_Result_Win_Posi";
constexpr const char* kBGColor = "Measurement_Result_BG_Color";
constexpr const char* kResultResting = "Measurement_Result_Resting_Color";
constexpr const char* kResultActive = "Measurement_Result_Active_Color";
constexpr const char* kRulerResting = "Measurement_Ruler_Resting_Color";
constexpr const char* kRulerActive = "Measurement_Ruler_Active_Color";
constexpr const char* kWinDisplay = "Measurement_Result_Win_Display";
constexpr const char* kAutoTrace = "Measurement_Auto_Trace_Param";
constexpr const char* kPWCount = "Measurement_PW_Param_Count";
constexpr const char* kPWMap = "Measurement_PW_Param_Map";
constexpr const char* kCursorSize = "Measurement_Cursor_Size";
constexpr const char* kLineDisplay = "Measurement_Line_Display";
// The spelling is part of the stored form: with a corrected text, the leaf of files already
// written would not be found and their load would fail.
constexpr const char* kEllipseDisplay = "Measurement_Ellispe_Cursor_Display";
constexpr const char* kDisplayMethod = "Measurement_Result_Display_Method";
constexpr const char* kPWScope = "Measurement_PWSCOPE";
constexpr const char* kGuidsSize = "Measurement_Dimg_Guids_Size";
constexpr const char* kVTIDiam = "Measurement_VTI_CIN_DIAM";
constexpr const char* kVTIGraphOn = "Measurement_VTI_Graph_On";
constexpr const char* kVTIParam = "Measurement_VTI_Param";
constexpr const char* kFollicle = "Measurement_KEENFLC_PARAM_DATA";
constexpr const char* kVTIGraph = "Measurement_VTI_CIN_GRAPH_DATA";
constexpr const char* kGuidPrefix = "Measurement_Dimg_Guids";

constexpr int kLayerId = 2469;
constexpr int kResultViewId = 2476;
constexpr int kVTIGraphSwitchId = 2473;
constexpr int kMsgHasResultView = 26340;
constexpr int kMsgPlacement = 26341;
constexpr int kMsgBackColor = 26342;
constexpr int kMsgShown = 26343;
constexpr int kMsgPosition = 26327;
constexpr int kMsgMoveTo = 26345;
constexpr int kMsgMeasImages = 26189;
constexpr int kMsgPrepareViews = 26300;
constexpr int kMsgVTIGraph = 5468;
constexpr short kVTIGraphAsk = 9;
constexpr short kVTIGraphSet = 4;
constexpr int kMsgVTIGraphRedraw = 5426;
constexpr int kMsgAutoCalcParams = 5446;
constexpr int kMsgCaptionsLoaded = 5445;

// The stored forms.
constexpr int32_t kParamRecordSize = 56;
// The packed record of 56 bytes has the identifier in bytes 8 to 23, the switches in 24 to 54, and
// zero in bytes 0 to 7 and 55.
constexpr int32_t kParamIdOffset = 8;
constexpr int32_t kParamSwitchOffset = 24;
constexpr int32_t kGuidSize = 16;
constexpr int32_t kEntrySize = static_cast<int32_t>(sizeof(UPWParameterUnitCaptionMap::Entry));
constexpr int32_t kGraphPlaces = 6;
constexpr int32_t kGraphEntrySize = static_cast<int32_t>(sizeof(UVTIGraphData));
// A count that no file of real measurements reaches; larger counts are
// damage.
constexpr int32_t kMaxStoredCount = 4096;

// The structs checked here are copied to and from files as raw memory, so a member added to one
// must stop the build rather than change the format unnoticed.
static_assert(kEntrySize == 264, "a parameter entry is stored as it is");
static_assert(kGraphEntrySize == 24, "a graph entry is stored as it is");
static_assert(sizeof(UResultWindowPos) == 20, "the window position is stored as it is");
static_assert(UPWAutoTraceParameterData::SWITCH_NUM == 31, "31 one-byte switches");
static_assert(kParamSwitchOffset + UPWAutoTraceParameterData::SWITCH_NUM + 1 == kParamRecordSize,
              "switches end one byte before the record's end");

using frm_msg::AsLParam;
using frm_msg::Publish;
using frm_msg::Send;

UMeasPresetInfoAccessor* Preset() { return UMeasPresetInfoAccessorMng::Instance()->GetAccessor(); }

// The parameter record carries a framework identifier that is no plain
// bytes in memory, so it is packed field by field.
void PackParam(const UPWAutoTraceParameterData& param, unsigned char* p_out)
{
    // Bytes that no copy below covers would otherwise carry leftover stack content into the file.
    std::memset(p_out, 0, kParamRecordSize);
    std::memcpy(p_out + kParamIdOffset, param.mExamMode.BytePointer(), kGuidSize);
    std::memcpy(p_out + kParamSwitchOffset, param.m_aSwitch, UPWAutoTraceParameterData::SWITCH_NUM);
}

void UnpackParam(const unsigned char* p_in, UPWAutoTraceParameterData& param)
{
    param.mExamMode = UGUID(p_in + kParamIdOffset);
    std::memcpy(param.m_aSwitch, p_in + kParamSwitchOffset, UPWAutoTraceParameterData::SWITCH_NUM);
}

bool AddParam(const char* sz_name, const UPWAutoTraceParameterData& param, UGroupParaNode& group)
{
    unsigned char bytes[kParamRecordSize];
    PackParam(param, bytes);
    return UCineAppDataUtil::AddNode(sz_name, bytes, kParamRecordSize, group);
}

bool ReadParam(const char* sz_name, const UGroupParaNode& group, UPWAutoTraceParameterData& param)
{
    unsigned char bytes[kParamRecordSize];
    if (!UCineAppDataUtil::ReadElement(bytes, kParamRecordSize, sz_name, group))
        return false;
    UnpackParam(bytes, param);
    return true;
}

bool ReadColor(const char* sz_name, const UGroupParaNode& group, uint32_t& n_color)
{
    int32_t n_value = 0;
    if (!UCineAppDataUtil::ReadElement(n_value, sz_name, group))
        return false;
    // Colours are stored in a signed leaf; the cast restores the same bits, so 0xFFFFFFFF is kept
    // as -1 and comes back whole.
    n_color = static_cast<uint32_t>(n_value);
    return true;
}

// The stored bytes of a byte leaf among the group's direct children.
const USingleParaNode* ByteLeaf(const UGroupParaNode& group, const char* sz_name)
{
    for (UNode* p_node : group.GetNodeList())
    {
        // The first leaf of the name decides: if it holds no bytes, the search ends with null
        // instead of trying a later one.
        if (p_node->IsSingleNode() && p_node->GetElementItem() == sz_name)
        {
            const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
            return p_leaf->IsByteData() ? p_leaf : nullptr;
        }
    }
    return nullptr;
}

// A count leaf: a negative or oversized count reads as 0 and fails.
bool ReadCount(const char* sz_name, const UGroupParaNode& group, int32_t& n_count)
{
    int32_t n_value = 0;
    const bool b_read = UCineAppDataUtil::ReadElement(n_value, sz_name, group);
    // 4096 still passes and 4097 fails. The bound also keeps sizes computed from a count small:
    // 4096 entries of 264 bytes are 1081344 bytes.
    if (!b_read || n_value < 0 || n_value > kMaxStoredCount)
    {
        n_count = 0;
        return false;
    }
    n_count = n_value;
    return true;
}

std::string GuidName(int32_t n_index) { return std::string(kGuidPrefix) + std::to_string(n_index); }
} // namespace

// Writes the view block only when the layer answers that there is a result view and the view
// answers the placement message. The answer is that of the measurement part alone, whichever way
// the block went.
bool UMeasCineFileData::SaveToGroup(UGroupParaNode& root, int32_t n_file_type)
{
    if (Send(kLayerId, kMsgHasResultView) != 0)
    {
        UCinMeasResultViewData data;
        data.m_nPWParamCount = UPWParameterUnitCaptionMap::GetInstance()->GetPWParameterCount();
        std::vector<UPWParameterUnitCaptionMap::Entry> vec_entries(static_cast<size_t>(data.m_nPWParamCount));
        data.m_pPWParamMap = vec_entries.data();
        if (CollectResultViewData(data))
            WriteResultViewData(root, data);
        // The vector owns the entries and, declared after the record, is destroyed before it;
        // clearing the pointer keeps the record from naming freed memory.
        data.m_pPWParamMap = nullptr;
    }
    return UFrmMeasDataVisitor::WriteToGroup(root, n_file_type);
}

// Fills the record from the view, the preset, the managers and the layer. Only the first message
// decides the answer, yet the rest is gathered regardless, and a missing preset accessor or image
// interface is no failure. The caller has to set the entry count and buffer beforehand, because
// the last loop writes into that buffer.
bool UMeasCineFileData::CollectResultViewData(UCinMeasResultViewData& data)
{
    const bool b_window = Send(kResultViewId, kMsgPlacement, 0, AsLParam(&data.m_resultWinPos.ImageMode)) != 0;
    data.m_nResultBGColor = static_cast<uint32_t>(Send(kResultViewId, kMsgBackColor));
    data.m_bResultWinDisplay = Send(kResultViewId, kMsgShown) != 0;

    UMeasPresetInfoAccessor* p_preset = Preset();
    if (p_preset != nullptr)
    {
        data.m_nRulerRestingColor = p_preset->GetRestingRulerColor();
        data.m_nRulerActiveColor = p_preset->GetActiveRulerColor();
        data.m_nResultRestingColor = p_preset->GetRestingResultColor();
        data.m_nResultActiveColor = p_preset->GetActiveResultColor();
        data.m_nResultDisplayMethod = p_preset->GetResultWindowDispMethod();
        data.m_nCursorSize = p_preset->GetCursorSize();
        data.m_nLineDisplay = p_preset->IsLineDisplay() ? 1 : 0;
        data.m_nEllipseCursorDisplay = p_preset->IsEllipseCursorDisplay() ? 1 : 0;
        // The preset's position goes in first; Left and Top are then replaced by the view's
        // current ones when it answers an address. Swapping the two steps would save the preset's
        // corner instead.
        p_preset->GetResultWindowPosition(data.m_resultWinPos);
        // The view answers the address of its position: x and y, 16 bits each.
        const auto* p_position =
            reinterpret_cast<const int16_t*>(static_cast<intptr_t>(Send(kResultViewId, kMsgPosition)));
        if (p_position != nullptr)
        {
            data.m_resultWinPos.Left = p_position[0];
            data.m_resultWinPos.Top = p_position[1];
        }
    }

    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID exam_mode = p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0);
    UPWAutoCalcParamMng::Instance()->GetPwParam(exam_mode, &data.m_autoTraceParam, false);
    // Switches 19 to 30 from the VTI switch word (the host's while the
    // manager holds none).
    UPWAutoCalcParamMng::Instance()->GetVTIParam(&data.m_vtiParam, false);

    data.m_bVTIGraphOn = Send(kVTIGraphSwitchId, kMsgVTIGraph, kVTIGraphAsk, 0) != 0;
    // Without a preset accessor the record keeps its graph defaults.
    if (p_preset != nullptr)
    {
        data.m_fVTICinDiam = p_preset->GetDiamValue();
        p_preset->GetVTIGraphData(data.m_vecVTIGraphData);
    }
    data.m_nVersion = 1;
    data.m_nPWScope = UMeasParamMng::GetInstance()->GetPWScope();
    Send(kLayerId, kMsgMeasImages, 0, AsLParam(&data.m_vecImageGuid));

    const UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
    // The caller took its count earlier, when it made the buffer; the smaller of that and the
    // map's present count keeps the loop inside both. Entries left over keep the zeros the vector
    // gave them.
    const int32_t n_entries = std::min(data.m_nPWParamCount, p_map->GetPWParameterCount());
    for (int32_t i = 0; i < n_entries && data.m_pPWParamMap != nullptr; ++i)
    {
        UPWParameterUnitCaptionMap::Entry& entry = data.m_pPWParamMap[i];
        // The entry is saved as raw bytes, so the unused end of the caption has to be zero. The
        // cleared last byte also ends a caption that strncpy cuts: 300 characters become 255 and a
        // zero.
        std::memset(&entry, 0, sizeof(entry));
        entry.nId = p_map->GetIdByIndex(i);
        entry.nUnit = p_map->GetPWParemeterUnitByIndex(i);
        const char* sz_caption = p_map->GetPWParameterCaptionByIndex(i);
        if (sz_caption != nullptr)
            std::strncpy(entry.szCaption, sz_caption, UPWParameterUnitCaptionMap::s_nCaptionSize - 1);
    }
    return b_window;
}

bool UMeasCineFileData::WriteResultViewData(UGroupParaNode& root, const UCinMeasResultViewData& data)
{
    // The root owns the block once AddNode accepts it; a refused block still has to be deleted
    // here. It is attached while empty, so a leaf that fails later lowers the answer but leaves
    // the block in the tree.
    auto* p_block = new UGroupParaNode(kBlock);
    if (!root.AddNode(p_block))
    {
        delete p_block;
        return false;
    }
    UGroupParaNode& g = *p_block;
    using U = UCineAppDataUtil;
    bool b_ok = U::AddNode(kVersion, int32_t{1}, g);
    // The call stands before b_ok in these lines: the other way round, && would skip the remaining
    // leaves after the first failure.
    b_ok = U::AddNode(kWinPos, reinterpret_cast<const unsigned char*>(&data.m_resultWinPos),
                      static_cast<int32_t>(sizeof(UResultWindowPos)), g) && b_ok;
    b_ok = U::AddNode(kBGColor, static_cast<int32_t>(data.m_nResultBGColor), g) && b_ok;
    b_ok = U::AddNode(kResultResting, static_cast<int32_t>(data.m_nResultRestingColor), g) && b_ok;
    b_ok = U::AddNode(kResultActive, static_cast<int32_t>(data.m_nResultActiveColor), g) && b_ok;
    b_ok = U::AddNode(kRulerResting, static_cast<int32_t>(data.m_nRulerRestingColor), g) && b_ok;
    b_ok = U::AddNode(kRulerActive, static_cast<int32_t>(data.m_nRulerActiveColor), g) && b_ok;
    b_ok = U::AddNode(kWinDisplay, data.m_bResultWinDisplay, g) && b_ok;
    b_ok = AddParam(kAutoTrace, data.m_autoTraceParam, g) && b_ok;
    // A missing array counts as no entries, so that the count and map leaves agree. The reader
    // demands exactly 264 bytes per entry, so 3 entries need a leaf of 792.
    const int32_t n_entries = data.m_pPWParamMap != nullptr ? std::max(data.m_nPWParamCount, 0) : 0;
    b_ok = U::AddNode(kPWCount, n_entries, g) && b_ok;
    // A leaf holds at least one byte: no entries, no leaf.
    if (n_entries > 0)
        b_ok = U::AddNode(kPWMap, reinterpret_cast<const unsigned char*>(data.m_pPWParamMap), kEntrySize * n_entries,
                          g) &&
               b_ok;
    b_ok = U::AddNode(kCursorSize, data.m_nCursorSize, g) && b_ok;
    b_ok = U::AddNode(kLineDisplay, data.m_nLineDisplay, g) && b_ok;
    b_ok = U::AddNode(kEllipseDisplay, data.m_nEllipseCursorDisplay, g) && b_ok;
    b_ok = U::AddNode(kDisplayMethod, data.m_nResultDisplayMethod, g) && b_ok;
    b_ok = U::AddNode(kPWScope, data.m_nPWScope, g) && b_ok;
    const auto n_guids = static_cast<int32_t>(data.m_vecImageGuid.size());
    b_ok = U::AddNode(kGuidsSize, n_guids, g) && b_ok;

    // These five do not count for the answer.
    U::AddNode(kVTIDiam, data.m_fVTICinDiam, g);
    U::AddNode(kVTIGraphOn, data.m_bVTIGraphOn, g);
    AddParam(kVTIParam, data.m_vtiParam, g);
    // Only the low byte is stored, so the leaf holds 0 to 255 and cannot be mistaken for the -1
    // the reader uses for a missing leaf.
    U::AddNode(kFollicle, UMeasKeenFLCSettingDataMng::GetInst()->GetSettingData() & 0xFF, g);
    // Unused places are marked by -1 in Date, where the reader stops. Two entries fill places 0
    // and 1 and leave 2 to 5 marked; of eight entries the last two are not saved.
    UVTIGraphData places[kGraphPlaces];
    for (UVTIGraphData& place : places)
    {
        place.SV = place.CO = place.VTI = -1.0f;
        place.Date = place.Time = place.HR = -1;
    }
    const size_t n_graph = std::min(data.m_vecVTIGraphData.size(), static_cast<size_t>(kGraphPlaces));
    std::copy_n(data.m_vecVTIGraphData.begin(), n_graph, places);
    U::AddNode(kVTIGraph, reinterpret_cast<const unsigned char*>(places), kGraphEntrySize * kGraphPlaces, g);

    for (int32_t i = 0; i < n_guids; ++i)
        b_ok = U::AddNode(GuidName(i).c_str(), data.m_vecImageGuid[static_cast<size_t>(i)].BytePointer(), kGuidSize,
                          g) &&
               b_ok;
    return b_ok;
}

// Goes on after a failed leaf, so the record gets whatever is readable while the answer turns
// false. The VTI leaves, the follicle setting and the graph may be missing without failing the
// read. The caller has to free m_pPWParamMap whatever the answer is.
bool UMeasCineFileData::ReadResultViewData(UGroupParaNode& root, UCinMeasResultViewData& data)
{
    // The writer puts the block right under the root; a group of the same
    // name deeper down (a controller's result group) is not it.
    UGroupParaNode* p_block = nullptr;
    for (UNode* p_node : root.GetNodeList())
    {
        if (!p_node->IsSingleNode() && p_node->GetElementItem() == kBlock)
        {
            p_block = static_cast<UGroupParaNode*>(p_node);
            break;
        }
    }
    // A file without the block counts as read: the record keeps its construction values and the
    // loaders go on to apply them.
    if (p_block == nullptr)
        return true;
    const UGroupParaNode& g = *p_block;
    using U = UCineAppDataUtil;
    bool b_ok = U::ReadElement(data.m_nVersion, kVersion, g);
    b_ok = U::ReadElement(reinterpret_cast<unsigned char*>(&data.m_resultWinPos),
                          static_cast<int32_t>(sizeof(UResultWindowPos)), kWinPos, g) &&
           b_ok;
    b_ok = ReadColor(kBGColor, g, data.m_nResultBGColor) && b_ok;
    b_ok = ReadColor(kRulerResting, g, data.m_nRulerRestingColor) && b_ok;
    b_ok = ReadColor(kRulerActive, g, data.m_nRulerActiveColor) && b_ok;
    b_ok = ReadColor(kResultResting, g, data.m_nResultRestingColor) && b_ok;
    b_ok = ReadColor(kResultActive, g, data.m_nResultActiveColor) && b_ok;
    b_ok = U::ReadElement(data.m_bResultWinDisplay, kWinDisplay, g) && b_ok;
    b_ok = ReadParam(kAutoTrace, g, data.m_autoTraceParam) && b_ok;

    // The entries: the stored leaf must hold exactly the stored count.
    int32_t n_entries = 0;
    bool b_entries = ReadCount(kPWCount, g, n_entries);
    if (b_entries && n_entries > 0)
    {
        const USingleParaNode* p_map = ByteLeaf(g, kPWMap);
        std::string str_name;
        std::string str_type;
        const unsigned char* p_bytes = nullptr;
        int32_t n_length = 0;
        if (p_map != nullptr)
            p_map->GetElement(str_name, p_bytes, n_length, str_type);
        // The product is formed in 64 bits and compared before anything is allocated, so the copy
        // below fills the new array exactly. On a mismatch the count drops to 0, and no later loop
        // walks entries that were not stored.
        if (p_bytes == nullptr || static_cast<int64_t>(n_length) != static_cast<int64_t>(kEntrySize) * n_entries)
        {
            b_entries = false;
            n_entries = 0;
        }
        else
        {
            data.m_pPWParamMap = new UPWParameterUnitCaptionMap::Entry[static_cast<size_t>(n_entries)];
            std::memcpy(data.m_pPWParamMap, p_bytes, static_cast<size_t>(n_length));
        }
    }
    data.m_nPWParamCount = n_entries;
    b_ok = b_entries && b_ok;

    b_ok = U::ReadElement(data.m_nCursorSize, kCursorSize, g) && b_ok;
    b_ok = U::ReadElement(data.m_nLineDisplay, kLineDisplay, g) && b_ok;
    b_ok = U::ReadElement(data.m_nEllipseCursorDisplay, kEllipseDisplay, g) && b_ok;
    b_ok = U::ReadElement(data.m_nResultDisplayMethod, kDisplayMethod, g) && b_ok;
    b_ok = U::ReadElement(data.m_nPWScope, kPWScope, g) && b_ok;
    U::ReadElement(data.m_fVTICinDiam, kVTIDiam, g);
    U::ReadElement(data.m_bVTIGraphOn, kVTIGraphOn, g);
    ReadParam(kVTIParam, g, data.m_vtiParam);
    int32_t n_follicle = -1;
    if (!U::ReadElement(n_follicle, kFollicle, g))
        n_follicle = -1;
    // Goes straight to the manager and not into the record, so it takes effect even if this read
    // answers false.
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(n_follicle);
    UVTIGraphData places[kGraphPlaces];
    if (U::ReadElement(reinterpret_cast<unsigned char*>(places), kGraphEntrySize * kGraphPlaces, kVTIGraph, g))
    {
        // Cleared only once the leaf has been read, so the record's default graph data survive a
        // file without it.
        data.m_vecVTIGraphData.clear();
        for (const UVTIGraphData& place : places)
        {
            if (place.Date == -1)
                break;
            data.m_vecVTIGraphData.push_back(place);
        }
    }

    int32_t n_guids = 0;
    b_ok = ReadCount(kGuidsSize, g, n_guids) && b_ok;
    for (int32_t i = 0; i < n_guids; ++i)
    {
        unsigned char bytes[kGuidSize];
        const bool b_guid = U::ReadElement(bytes, kGuidSize, GuidName(i).c_str(), g);
        if (b_guid)
            data.m_vecImageGuid.emplace_back(bytes);
        b_ok = b_guid && b_ok;
    }
    return b_ok;
}

// Applies the stored view state, without reading the measurements themselves. The steps below the
// check do not run for a block that failed to read. A null path is handed on as an empty string.
bool UMeasCineFileData::LoadFromGroup(UGroupParaNode& root, const char* sz_path)
{
    UCinMeasResultViewData data;
    const bool b_read = ReadResultViewData(root, data);
    // Takes over the entry array before the answer is checked, so that a failed read frees it too.
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> entries(data.m_pPWParamMap);
    if (!b_read)
        return false;

    Send(kLayerId, kMsgPrepareViews);
    // The argument 1 hands a value to the view; saving sends the same messages with 0 to ask for
    // it.
    Send(kResultViewId, kMsgBackColor, 1, static_cast<long long>(data.m_nResultBGColor));
    Send(kResultViewId, kMsgShown, 1, data.m_bResultWinDisplay ? 1 : 0);
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Brings the scope into 0 to 2: -1 becomes 2, 3 becomes 0, and 0, 1 and 2 stay.
    p_param->SetPWScope(data.m_nPWScope < 0 ? 2 : (data.m_nPWScope > 2 ? 0 : data.m_nPWScope));

    UMeasPresetInfoAccessor* p_preset = Preset();
    if (p_preset != nullptr)
    {
        p_preset->SetRestingRulerColor(data.m_nRulerRestingColor);
        p_preset->SetActiveRulerColor(data.m_nRulerActiveColor);
        p_preset->SetRestingResultColor(data.m_nResultRestingColor);
        p_preset->SetActiveResultColor(data.m_nResultActiveColor);
        p_preset->SetResultWindowBackColorType(static_cast<int32_t>(data.m_nResultBGColor));
        p_preset->SetCursorSize(data.m_nCursorSize);
        p_preset->SetLineDisplay(data.m_nLineDisplay != 0);
        p_preset->SetEllipseCursorDisplay(data.m_nEllipseCursorDisplay != 0);
        p_preset->SetResultWindowDispMethod(data.m_nResultDisplayMethod);
    }
    Send(kResultViewId, kMsgMoveTo, 0, AsLParam(&data.m_resultWinPos));

    UPWAutoCalcParamMng::Instance()->SetPwParam(data.m_autoTraceParam.mExamMode, &data.m_autoTraceParam, false);
    // Parameters equal to a newly constructed record, as after a missing leaf, are not handed
    // over, so defaults do not replace what the manager holds.
    if (data.m_vtiParam != UPWAutoTraceParameterData())
        UPWAutoCalcParamMng::Instance()->SetVTIParam(&data.m_vtiParam, false);
    Send(kVTIGraphSwitchId, kMsgVTIGraph, kVTIGraphSet, data.m_bVTIGraphOn ? 1 : 0);
    p_param->SetVTICinDiam(data.m_fVTICinDiam);
    p_param->SetCinIsOpen(true);
    p_param->SetVTIGraphData(data.m_vecVTIGraphData);
    // Published after the diameter and graph data are set, so that receivers find the loaded
    // values.
    Publish(kMsgVTIGraphRedraw);
    // Without a preset accessor the body surface area stays as it is.
    if (p_preset != nullptr)
        p_param->SetVTICinBSA(p_preset->GetPatientBSA(sz_path != nullptr ? sz_path : ""));
    ApplyAutoCalc(data, sz_path);

    UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
    for (int32_t i = 0; i < data.m_nPWParamCount; ++i)
    {
        const UPWParameterUnitCaptionMap::Entry& entry = entries[static_cast<size_t>(i)];
        // A negative unit leaves the map's unit alone; the caption is set either way.
        if (entry.nUnit >= 0)
            p_map->SetPWParemeterUnit(entry.nId, entry.nUnit);
        // The stored 256 bytes need not hold a zero.
        char sz_caption[UPWParameterUnitCaptionMap::s_nCaptionSize];
        // Looks at no more than 255 bytes, so a caption that fills all 256 without a zero loses
        // its last byte to the terminator.
        const size_t n_len = strnlen(entry.szCaption, UPWParameterUnitCaptionMap::s_nCaptionSize - 1);
        std::memcpy(sz_caption, entry.szCaption, n_len);
        sz_caption[n_len] = '\0';
        p_map->SetPWParameterCaption(entry.nId, sz_caption);
    }
    Publish(kMsgCaptionsLoaded);
    return true;
}

// Both loaders call this after handing the parameters to their manager, so that receivers of the
// message find the new ones. Without an image interface the message still goes out and only the
// updates per image are dropped.
void UMeasCineFileData::ApplyAutoCalc(const UCinMeasResultViewData& data, const char* sz_path)
{
    Publish(kMsgAutoCalcParams);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
    {
        UException::Assert("p_interface", "", kSourceFile, __LINE__);
        return;
    }
    UMeasZuvavirAccessor* p_zuvavir = UMeasZuvavirAccessorMng::Instance()->GetAccessor();
    const std::string str_path = sz_path != nullptr ? sz_path : "";
    // The loop variable is a copy that can be changed: an identifier the query replaced in it
    // would reach the update, while the record's list stays as read.
    for (UGUID img : data.m_vecImageGuid)
    {
        if (p_zuvavir != nullptr)
            p_zuvavir->QueryNewImageID(img, str_path);
        p_img->UpdateExamModeInRulerAutoCalc(img, data.m_autoTraceParam.mExamMode);
    }
}

// Applies only the calculation parameters, the VTI switches and the graph switch, and leaves
// window, colours, PW scope and captions as they are. Outside the back application it reads
// nothing and answers false. As in LoadFromGroup, a file without the block succeeds with the
// record's defaults.
bool UMeasCineFileData::LoadAutoCalcParam(UGroupParaNode& root, const char* sz_path)
{
    if (!UMeasConfig::Instance()->IsBackApp())
        return false;
    UCinMeasResultViewData data;
    const bool b_read = ReadResultViewData(root, data);
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> entries(data.m_pPWParamMap);
    if (!b_read)
        return false;
    UPWAutoCalcParamMng::Instance()->SetPwParam(data.m_autoTraceParam.mExamMode, &data.m_autoTraceParam, false);
    if (data.m_vtiParam != UPWAutoTraceParameterData())
        UPWAutoCalcParamMng::Instance()->SetVTIParam(&data.m_vtiParam, false);
    Send(kVTIGraphSwitchId, kMsgVTIGraph, kVTIGraphSet, data.m_bVTIGraphOn ? 1 : 0);
    ApplyAutoCalc(data, sz_path);
    return true;
}
