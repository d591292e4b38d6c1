#pragma once

// One fuzz input for the reader of a file's "Measure" group: the bytes are
// a small program that builds a parameter tree, read then as a file's root.
// Each step starts with an opcode byte:
//   0 open a group (a name follows), 1 add a leaf (a name, a type byte and
//   a value follow), 2 close the current group; any other opcode is
//   skipped.
// A name is a byte picking one of the names the group uses, then a byte
// that, with its top bit set, appends its low seven bits as a decimal
// index; the name byte 255 instead takes a length byte and that many raw
// bytes. A value has the size of its type (int and float 4 bytes, short 2,
// bool 1, texts and bytes a length byte and the bytes). Input that runs
// out ends the program.
//
// Reading never crashes, never reads past a stored buffer and allocates no
// more than the tree justifies; what was read is written and read again.
// Shared by the fuzz program, the test that replays its inputs, and the
// fuzz targets of neighbouring readers of the same trees.

#include "../tests/support/FrmMeasDataVisitorAccess.h"
#include "UFrmMeasData.h"
#include "UFrmMeasDataVisitor.h"
#include "UFrmMeasNodeNames.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace frame_measure_fuzz
{
namespace N = frm_node;

inline const std::vector<std::string>& Names()
{
    static const std::vector<std::string> s_names = {
        N::kMeasure, N::kMeasType, N::kVersion, N::kControllerGroup, N::kControllerSize, N::kSingleController,
        N::kControllerChannel, N::kMeasId, N::kDataHandleType, N::kROIWidth, N::kVFDiamOp, N::kShellThick,
        N::kShadow, N::kGuid, N::kRootControllerType, N::kKeenPFResultDisplay, N::kResultWinPosX,
        N::kResultWinPosY, N::kExtendInfo, N::kBreastRulerGuid, N::kResultList, N::kResultNum, N::kResult,
        N::kRulerGroup, N::kRulerSize, N::kSingleRuler, N::kRulerLabel, N::kRulerType, N::kRulerImageId,
        N::kRulerVisible, N::kRulerChannel, N::kRulerShapeCount, N::kRulerMeasId, N::kMeasControllerType,
        N::kStrainB, N::kRulerOutputItem, N::kRulerOINum, N::kOutputItem, N::kSplineGroup, N::kSplineLimit,
        N::kPWSplineGroup, N::kPWSplineLimit, N::kResultGroup, N::kResultGroupId, N::kResultState,
        N::kResultGroupChannel, N::kResultGroupMarkType, N::kResultListSize, N::kResultItemSize, N::kResultRow,
        N::kIdStr, N::kItemGuid, N::kIsValid, N::kName, N::kUnit, N::kValueRange, N::kValueType, N::kDataLen,
        N::kData, N::kProperSize, N::kProperty, N::kRefItemsSize, N::kRefItemId, N::kRefItemQual,
        N::kValidRangeFlag, N::kValidRangeDep, N::kValidRangeMin, N::kValidRangeMax, N::kValidRangeUnit,
        N::kFloatSegGroup, N::kFloatSegLen, std::string(N::kFloatSegPrefix) + "_0_id",
        std::string(N::kFloatSegPrefix) + "_0_len", std::string(N::kFloatSegPrefix) + "_0__byte_",
        std::string(N::kFloatSegPrefix) + "_1_id", std::string(N::kFloatSegPrefix) + "_1_len",
        "UPersistBLine", "UPersistErose", "UPersistSpline", "point_num", "screen_points", "vel_time_points",
        "image_points", "b_coords", "frm_no", "frm_no2", "angle", "value0", "value1", "limit", "flag"};
    return s_names;
}

enum LeafType : uint8_t
{
    LEAF_INT,
    LEAF_SHORT,
    LEAF_FLOAT,
    LEAF_BOOL,
    LEAF_STRING,
    LEAF_BYTE,
    LEAF_TYPE_COUNT
};

class Decoder
{
public:
    // The name bytes pick from `names` (the "Measure" group's own when none
    // is given), so that readers of neighbouring groups reuse the program.
    Decoder(const uint8_t* p_data, size_t n_size, const std::vector<std::string>* p_names = nullptr)
        : m_p(p_data), m_nLeft(n_size), m_names(p_names != nullptr ? *p_names : Names())
    {
    }

    bool Byte(uint8_t& b)
    {
        if (m_nLeft == 0)
            return false;
        b = *m_p++;
        --m_nLeft;
        return true;
    }
    bool Raw(void* p_out, size_t n)
    {
        if (n > m_nLeft)
            return false;
        std::memcpy(p_out, m_p, n);
        m_p += n;
        m_nLeft -= n;
        return true;
    }
    bool Name(std::string& str_name)
    {
        uint8_t b = 0;
        if (!Byte(b))
            return false;
        if (b == 255)
        {
            uint8_t n_length = 0;
            if (!Byte(n_length))
                return false;
            str_name.assign(n_length, '\0');
            return Raw(str_name.data(), n_length);
        }
        str_name = m_names[b % m_names.size()];
        uint8_t n_index = 0;
        if (!Byte(n_index))
            return false;
        if ((n_index & 0x80) != 0)
            str_name += std::to_string(n_index & 0x7f);
        return true;
    }
    UNode* Leaf(const std::string& str_name)
    {
        uint8_t n_type = 0;
        if (!Byte(n_type))
            return nullptr;
        switch (n_type % LEAF_TYPE_COUNT)
        {
        case LEAF_INT: {
            int32_t n = 0;
            return Raw(&n, 4) ? new USingleParaNode(str_name.c_str(), n) : nullptr;
        }
        case LEAF_SHORT: {
            int16_t n = 0;
            return Raw(&n, 2) ? new USingleParaNode(str_name.c_str(), n) : nullptr;
        }
        case LEAF_FLOAT: {
            float f = 0;
            return Raw(&f, 4) ? new USingleParaNode(str_name.c_str(), f) : nullptr;
        }
        case LEAF_BOOL: {
            uint8_t b = 0;
            return Byte(b) ? new USingleParaNode(str_name.c_str(), (b & 1) != 0) : nullptr;
        }
        case LEAF_STRING: {
            std::string str_text;
            uint8_t n_length = 0;
            if (!Byte(n_length))
                return nullptr;
            str_text.assign(n_length, '\0');
            if (!Raw(str_text.data(), n_length))
                return nullptr;
            // A text leaf holds no zero of its own.
            str_text = str_text.c_str();
            return new USingleParaNode(str_name.c_str(), str_text.c_str());
        }
        default: {
            uint8_t n_length = 0;
            if (!Byte(n_length))
                return nullptr;
            std::vector<unsigned char> vec_bytes(n_length + 1u, 0);
            if (!Raw(vec_bytes.data(), n_length))
                return nullptr;
            // Byte leaves hold at least one byte.
            return new USingleParaNode(str_name.c_str(), vec_bytes.data(), std::max<int32_t>(n_length, 1));
        }
        }
    }

private:
    const uint8_t* m_p;
    size_t m_nLeft;
    const std::vector<std::string>& m_names;
};

// Builds the tree the input describes under the root.
inline void BuildTree(const uint8_t* p_data, size_t n_size, UGroupParaNode& root,
                      const std::vector<std::string>* p_names = nullptr)
{
    constexpr size_t kMaxDepth = 24;
    Decoder in(p_data, n_size, p_names);
    std::vector<UGroupParaNode*> vec_open{&root};
    uint8_t n_op = 0;
    while (in.Byte(n_op))
    {
        std::string str_name;
        switch (n_op % 4)
        {
        case 0:
            if (!in.Name(str_name))
                return;
            if (vec_open.size() < kMaxDepth)
            {
                auto* p_group = new UGroupParaNode(str_name.c_str());
                vec_open.back()->AddNode(p_group);
                vec_open.push_back(p_group);
            }
            break;
        case 1: {
            if (!in.Name(str_name))
                return;
            UNode* p_leaf = in.Leaf(str_name);
            if (p_leaf == nullptr)
                return;
            vec_open.back()->AddNode(p_leaf);
            break;
        }
        case 2:
            if (vec_open.size() > 1)
                vec_open.pop_back();
            break;
        default:
            break;
        }
    }
}

inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

// Reads the tree of the input, writes what was read and reads that again:
// the second reading finds every record of the first.
inline void CheckOneInput(const uint8_t* p_data, size_t n_size)
{
    UGroupParaNode root("");
    BuildTree(p_data, n_size, root);
    UFrmMeasData first;
    UFrmMeasDataVisitor::ReadMeasFromFrm(&root, first, "");
    UGroupParaNode again("");
    UFrmMeasData copy;
    copy.m_nReserved = first.m_nReserved;
    copy.m_vecController.swap(first.m_vecController);
    UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&again, copy);
    UFrmMeasData second;
    Require(UFrmMeasDataVisitor::ReadMeasFromFrm(&again, second, ""));
    Require(second.m_vecController.size() == copy.m_vecController.size());
}
} // namespace frame_measure_fuzz
