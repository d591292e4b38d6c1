#include "UMeasFrmFileInterface.h"

#include "UCineAppDataUtil.h"
#include "UFrmMeasDataVisitor.h"
#include "UFrmMeasNodeNames.h"
#include "UFrmRulerData.h"
#include "UGUID.h"
#include "UGroupParaNode.h"
#include "UMeasCineFileData.h"
#include "UMeasZuvavirAccessor.h"
#include "USingleParaNode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace
{
namespace N = frm_node;

constexpr const char* kAutoTraceParam = "Measurement_Auto_Trace_Param";

static_assert(UMeasFrmFileInterface::s_nAutoTraceSettingsAt + UMeasFrmFileInterface::s_nAutoTraceParamSwitches <=
                  UMeasFrmFileInterface::s_nAutoTraceShortBytes,
              "the short form holds the identifier block and every parameter switch");

UGroupParaNode* GroupIn(const UGroupParaNode& parent, const char* sz_name)
{
    UNode* p_node = parent.FindNode(sz_name);
    return p_node != nullptr && !p_node->IsSingleNode() ? static_cast<UGroupParaNode*>(p_node) : nullptr;
}

// The index the name carries after the prefix: plain decimal digits as the
// writer makes them (no sign, no leading zero but for "0"); -1 otherwise.
int64_t IndexAfter(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int64_t n_index = 0;
    const auto [p_end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n_index);
    if (ec != std::errc() || p_end != digits.data() + digits.size() || n_index < 0)
        return -1;
    return n_index;
}

// The groups "<prefix><i>" for i from 0 below the group's count leaf, in
// index order, missing indexes skipped. Only the groups that exist are
// visited: a count read from a file may claim far more records than the
// file holds. A record is the group's first direct child of its name, the
// one a lookup by name finds in every file the writer makes.
std::vector<UGroupParaNode*> IndexedGroups(const UGroupParaNode& group, const char* sz_count, const char* sz_prefix)
{
    int32_t n_count = 0;
    UCineAppDataUtil::ReadElement(n_count, sz_count, group);
    std::vector<UGroupParaNode*> vec_found;
    if (n_count <= 0)
        return vec_found;
    std::map<int64_t, UGroupParaNode*> map_by_index;
    for (UNode* p_node : group.GetNodeList())
    {
        if (p_node == nullptr || p_node->IsSingleNode())
            continue;
        const int64_t n_index = IndexAfter(p_node->GetElementItem(), sz_prefix);
        if (n_index >= 0 && n_index < n_count)
            map_by_index.emplace(n_index, static_cast<UGroupParaNode*>(p_node));
    }
    vec_found.reserve(map_by_index.size());
    for (const auto& [n_index, p_group] : map_by_index)
        vec_found.push_back(p_group);
    return vec_found;
}

// The cine settings block sits directly under the root; a result group
// deeper down belongs to a controller.
bool HoldsCineSettings(const UGroupParaNode& tree)
{
    for (UNode* p_node : tree.GetNodeList())
        if (p_node != nullptr && !p_node->IsSingleNode() && p_node->GetElementItem() == N::kResultGroup)
            return true;
    return false;
}

void RewriteRulerImageId(UGroupParaNode& ruler, const std::string& str_path)
{
    UNode* p_node = ruler.FindNode(N::kRulerImageId);
    if (p_node == nullptr || !p_node->IsSingleNode())
        return;
    auto* p_leaf = static_cast<USingleParaNode*>(p_node);
    std::string str_name;
    std::string str_type;
    const unsigned char* p_bytes = nullptr;
    int32_t n_length = 0;
    if (!p_leaf->IsByteData())
        return;
    p_leaf->GetElement(str_name, p_bytes, n_length, str_type);
    // A damaged record too short for an id is left alone: reading an id
    // from it would run past its bytes.
    if (p_bytes == nullptr || n_length < UGUID::ByteSize())
        return;
    UGUID id(p_bytes);
    if (id == UFrmRulerData::MERGE_VIEW_ID || id == UFrmRulerData::ANATOMY_MVIEW_ID)
        return;
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->QueryNewImageID(id, str_path);
    // In place: the id's bytes over the first bytes of the record, whatever
    // follows them kept.
    std::vector<unsigned char> vec_bytes(p_bytes, p_bytes + n_length);
    std::memcpy(vec_bytes.data(), id.BytePointer(), UGUID::ByteSize());
    p_leaf->ResetByteData(vec_bytes.data(), n_length);
}
} // namespace

bool UMeasFrmFileInterface::SaveFrameFile(UGroupParaNode& tree, FILE_TYPE e_type)
{
    // The cine result settings first; the answer is that of the
    // measurements, which the settings' writer already answers.
    return UMeasCineFileData::SaveToGroup(tree, static_cast<int32_t>(e_type));
}

bool UMeasFrmFileInterface::LoadFrameFile(UGroupParaNode& tree, const char* sz_path, FILE_TYPE e_type)
{
    const char* sz_file = sz_path != nullptr ? sz_path : "";
    // The settings count as restored only when the tree holds them: their
    // reader also answers true for a tree without them, having applied the
    // defaults.
    const bool b_held = HoldsCineSettings(tree);
    const bool b_param = UMeasCineFileData::LoadFromGroup(tree, sz_file) && b_held;
    // Taken or not, the measurements are still read.
    UMeasCineFileData::LoadAutoCalcParam(tree, sz_file);
    const bool b_meas = UFrmMeasDataVisitor::ReadFromGroup(tree, sz_file, static_cast<int32_t>(e_type));
    return b_param && b_meas;
}

bool UMeasFrmFileInterface::OnFrameFileImageIdChanged(UGroupParaNode& tree, const char* sz_path)
{
    UGroupParaNode* p_measure = GroupIn(tree, N::kMeasure);
    if (p_measure == nullptr)
        return false;
    UGroupParaNode* p_controllers = GroupIn(*p_measure, N::kControllerGroup);
    if (p_controllers == nullptr)
        return false;
    const std::string str_path = sz_path != nullptr ? sz_path : "";
    for (UGroupParaNode* p_controller : IndexedGroups(*p_controllers, N::kControllerSize, N::kSingleController))
    {
        UGroupParaNode* p_rulers = GroupIn(*p_controller, N::kRulerGroup);
        if (p_rulers == nullptr)
            continue;
        for (UGroupParaNode* p_ruler : IndexedGroups(*p_rulers, N::kRulerSize, N::kSingleRuler))
            RewriteRulerImageId(*p_ruler, str_path);
    }
    return true;
}

bool UMeasFrmFileInterface::UpdateAutoTraceParam(UGroupParaNode& node)
{
    UGroupParaNode* p_results = GroupIn(node, N::kResultGroup);
    if (p_results == nullptr)
        return false;
    UNode* p_node = p_results->FindNode(kAutoTraceParam);
    if (p_node == nullptr)
        return false;
    if (!p_node->IsSingleNode())
        return true;
    auto* p_leaf = static_cast<USingleParaNode*>(p_node);
    if (!p_leaf->IsByteData())
        return true;
    std::string str_name;
    std::string str_type;
    const unsigned char* p_bytes = nullptr;
    int32_t n_length = 0;
    p_leaf->GetElement(str_name, p_bytes, n_length, str_type);
    // A record already short has nothing to drop; one longer than the full
    // record is of no layout known here, and rewriting it from a partial
    // read would put zeros in place of its settings.
    if (p_bytes == nullptr || n_length <= s_nAutoTraceShortBytes || n_length > s_nAutoTraceFullBytes)
        return true;
    std::array<unsigned char, s_nAutoTraceFullBytes> a_full{};
    std::memcpy(a_full.data(), p_bytes, static_cast<size_t>(n_length));
    std::array<unsigned char, s_nAutoTraceShortBytes> a_short{};
    std::memcpy(a_short.data(), a_full.data(), s_nAutoTraceSettingsAt + s_nAutoTraceParamSwitches);
    p_leaf->ResetByteData(a_short.data(), s_nAutoTraceShortBytes);
    return true;
}
