#pragma once

// One fuzz input for the frame-file entry's own walks over a file's tree:
// the bytes are a tree program as the "Measure" group's fuzz target reads
// them (FrameMeasureGroupFuzz.h), over the names these walks look for. The
// tree goes through the image-id rewrite (with a program that answers every
// id with another) and the automatic-trace record's shortening.
//
// Neither walk crashes, reads past a stored buffer, adds or removes a node
// or changes the length of an id record; a full record is left in its
// short form. Shared by the fuzz program and the test that replays its
// inputs.

#include "FrameMeasureGroupFuzz.h"
#include "UFrmMeasNodeNames.h"
#include "UGUID.h"
#include "UGroupParaNode.h"
#include "UMeasFrmFileInterface.h"
#include "UMeasZuvavirAccessor.h"
#include "USingleParaNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace frame_file_fuzz
{
namespace N = frm_node;

inline constexpr const char* kAutoTraceParam = "Measurement_Auto_Trace_Param";

inline const std::vector<std::string>& Names()
{
    static const std::vector<std::string> s_names = {
        N::kMeasure,    N::kControllerGroup, N::kControllerSize, N::kSingleController, N::kRulerGroup,
        N::kRulerSize,  N::kSingleRuler,     N::kRulerImageId,   N::kResultGroup,      kAutoTraceParam,
        N::kRulerType,  "other"};
    return s_names;
}

// Answers every id with its bytes reversed.
class ReversingHost : public UMeasZuvavirAccessor
{
public:
    void QueryNewImageID(UGUID& id, const std::string&) override
    {
        unsigned char* p = id.BytePointer();
        for (int i = 0; i < UGUID::ByteSize() / 2; ++i)
            std::swap(p[i], p[UGUID::ByteSize() - 1 - i]);
    }
};

struct Shape
{
    int32_t nNodes = 0;
    // The length of every leaf of the id name, in walk order.
    std::vector<int32_t> vecIdLengths;
};

inline int32_t LeafLength(const USingleParaNode* p_leaf)
{
    std::string str_name;
    std::string str_type;
    const unsigned char* p_bytes = nullptr;
    int32_t n_length = -1;
    if (p_leaf->IsByteData())
        p_leaf->GetElement(str_name, p_bytes, n_length, str_type);
    return n_length;
}

inline void Measure(const UGroupParaNode& group, Shape& shape)
{
    for (UNode* p_node : group.GetNodeList())
    {
        ++shape.nNodes;
        if (!p_node->IsSingleNode())
            Measure(*static_cast<UGroupParaNode*>(p_node), shape);
        else if (p_node->GetElementItem() == N::kRulerImageId)
            shape.vecIdLengths.push_back(LeafLength(static_cast<USingleParaNode*>(p_node)));
    }
}

// The record the shortening works on, when the tree's first result group
// holds one as a byte leaf; null otherwise.
inline USingleParaNode* TraceRecord(UGroupParaNode& root)
{
    auto* p_results = dynamic_cast<UGroupParaNode*>(root.FindNode(N::kResultGroup));
    if (p_results == nullptr)
        return nullptr;
    auto* p_leaf = dynamic_cast<USingleParaNode*>(p_results->FindNode(kAutoTraceParam));
    return p_leaf != nullptr && p_leaf->IsByteData() ? p_leaf : nullptr;
}

inline void CheckOneInput(const uint8_t* p_data, size_t n_size)
{
    UGroupParaNode root("");
    frame_measure_fuzz::BuildTree(p_data, n_size, root, &Names());
    Shape before;
    Measure(root, before);
    UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/fuzz/img.frm");
    Shape after;
    Measure(root, after);
    frame_measure_fuzz::Require(after.nNodes == before.nNodes);
    frame_measure_fuzz::Require(after.vecIdLengths == before.vecIdLengths);

    USingleParaNode* p_record = TraceRecord(root);
    const int32_t n_length = p_record != nullptr ? LeafLength(p_record) : -1;
    UMeasFrmFileInterface::UpdateAutoTraceParam(root);
    Shape last;
    Measure(root, last);
    frame_measure_fuzz::Require(last.nNodes == before.nNodes);
    if (p_record != nullptr)
    {
        const bool b_full = n_length > UMeasFrmFileInterface::s_nAutoTraceShortBytes &&
                            n_length <= UMeasFrmFileInterface::s_nAutoTraceFullBytes;
        frame_measure_fuzz::Require(LeafLength(p_record) ==
                                    (b_full ? UMeasFrmFileInterface::s_nAutoTraceShortBytes : n_length));
    }
}
} // namespace frame_file_fuzz
