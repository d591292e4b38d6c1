#include "UPersistShape.h"

#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kPointNum = "point_num";
constexpr const char* kScreenPoints = "screen_points";
constexpr const char* kVelTimePoints = "vel_time_points";
constexpr const char* kImagePoints = "image_points";
constexpr const char* kBCoords = "b_coords";
constexpr const char* kFrmNo = "frm_no";
constexpr const char* kFrmNo2 = "frm_no2";
constexpr const char* kAngle = "angle";
constexpr const char* kValues = "values";

static_assert(sizeof(UPersistScreenPoint) == 4, "two 16-bit coordinates");
static_assert(sizeof(Vect2d) == 16, "two doubles");

// Only direct children count: a record's leaves must not be taken from a
// neighbouring record's group.
UNode* Child(const UGroupParaNode& group, const std::string& name)
{
    for (UNode* node : group.GetNodeList())
    {
        if (node->GetElementItem() == name)
            return node;
    }
    return nullptr;
}

const USingleParaNode* Leaf(const UGroupParaNode& group, const char* name)
{
    UNode* node = Child(group, name);
    return node != nullptr && node->IsSingleNode() ? static_cast<const USingleParaNode*>(node) : nullptr;
}

template <typename T>
void AddBytes(UGroupParaNode& group, const char* name, const T* values, int count)
{
    if (values == nullptr || count <= 0)
        return;
    group.AddNode(new USingleParaNode(name, reinterpret_cast<const unsigned char*>(values),
                                      static_cast<int32_t>(sizeof(T) * size_t(count))));
}

// The bytes of a "byte" leaf and their number; null for a missing leaf or
// one of another kind.
const unsigned char* LeafBytes(const USingleParaNode* leaf, int32_t& stored)
{
    stored = 0;
    if (leaf == nullptr || !leaf->IsByteData())
        return nullptr;
    std::string item;
    std::string type;
    const unsigned char* bytes = nullptr;
    leaf->GetElement(item, bytes, stored, type);
    return bytes;
}

// The bytes of a "byte" leaf when it holds exactly `length` of them, else
// null.
const unsigned char* StoredBytes(const UGroupParaNode& group, const char* name, size_t length)
{
    int32_t stored = 0;
    const unsigned char* bytes = LeafBytes(Leaf(group, name), stored);
    return stored >= 0 && size_t(stored) == length ? bytes : nullptr;
}

// The doubles of the values leaf: none without the leaf; false for a leaf
// that is no whole number of them, or that holds one that is not finite.
// Drawers keep counts, levels, flags and lengths there: a NaN or an
// infinity is no value of theirs (and a NaN would not even equal itself
// once read back), so a record holding one is damaged.
bool ReadValues(const UGroupParaNode& group, std::vector<double>& values)
{
    values.clear();
    const USingleParaNode* leaf = Leaf(group, kValues);
    if (leaf == nullptr)
        return true;
    int32_t stored = 0;
    const unsigned char* bytes = LeafBytes(leaf, stored);
    if (bytes == nullptr || stored <= 0 || size_t(stored) % sizeof(double) != 0)
        return false;
    values.resize(size_t(stored) / sizeof(double));
    std::memcpy(values.data(), bytes, size_t(stored));
    if (std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); }))
        return true;
    values.clear();
    return false;
}

bool ReadInt(const UGroupParaNode& group, const char* name, int32_t& value)
{
    const USingleParaNode* leaf = Leaf(group, name);
    return leaf != nullptr && leaf->GetData(value);
}
} // namespace

UPersistShape::UPersistShape(const char* sz_class_name, std::vector<Param> params)
    : m_szClassName(sz_class_name), m_vecParams(std::move(params))
{
}

UPersistShape::~UPersistShape() = default;

std::string UPersistShape::GroupName(int slot) const
{
    return std::string(m_szClassName) + std::to_string(slot);
}

int32_t UPersistShape::GetParam(const char* sz_leaf) const
{
    for (const Param& param : m_vecParams)
    {
        if (std::strcmp(param.szLeaf, sz_leaf) == 0)
            return param.nValue;
    }
    return 0;
}

bool UPersistShape::Save(UGroupParaNode* group, int slot)
{
    if (group == nullptr)
        return false;
    const std::string name = GroupName(slot);
    // A slot saved again replaces its group, so a reader never meets two.
    for (UNode* old = Child(*group, name); old != nullptr; old = Child(*group, name))
        group->RemoveANode(name.c_str());

    UGroupParaNode* own = new UGroupParaNode(name.c_str());
    own->AddNode(new USingleParaNode(kPointNum, static_cast<int32_t>(m_nPointNum)));
    AddBytes(*own, kScreenPoints, m_pScreenPoints, m_nPointNum);
    AddBytes(*own, kVelTimePoints, m_pVelTimePoints, m_nPointNum);
    AddBytes(*own, kImagePoints, m_pImagePoints, m_nPointNum);
    AddBytes(*own, kBCoords, m_pBCoords, m_nPointNum * 2);
    own->AddNode(new USingleParaNode(kFrmNo, static_cast<int32_t>(m_nFrmNo)));
    own->AddNode(new USingleParaNode(kFrmNo2, static_cast<int32_t>(m_nFrmNo2)));
    own->AddNode(new USingleParaNode(kAngle, static_cast<int32_t>(m_nAngle)));
    AddBytes(*own, kValues, m_vecValues.data(), static_cast<int>(m_vecValues.size()));
    for (const Param& param : m_vecParams)
    {
        switch (param.eKind)
        {
        case Param::Short:
            own->AddNode(new USingleParaNode(param.szLeaf, static_cast<int16_t>(param.nValue)));
            break;
        case Param::Int:
            own->AddNode(new USingleParaNode(param.szLeaf, param.nValue));
            break;
        case Param::Bool:
            own->AddNode(new USingleParaNode(param.szLeaf, param.nValue != 0));
            break;
        }
    }
    return group->AddNode(own);
}

bool UPersistShape::Load(UGroupParaNode* group, int slot)
{
    if (group == nullptr)
        return false;
    UNode* node = Child(*group, GroupName(slot));
    if (node == nullptr || node->IsSingleNode())
        return false;
    const UGroupParaNode& own = *static_cast<const UGroupParaNode*>(node);

    int32_t count = 0;
    if (!ReadInt(own, kPointNum, count) || count < 0)
        return false;
    // A stored count alone decides nothing (a file may claim any number):
    // every array must hold exactly count entries before anything is made.
    const size_t n = size_t(count);
    const unsigned char* screen = nullptr;
    const unsigned char* vel_time = nullptr;
    const unsigned char* image = nullptr;
    const unsigned char* b_coords = nullptr;
    if (count > 0)
    {
        screen = StoredBytes(own, kScreenPoints, n * sizeof(UPersistScreenPoint));
        vel_time = StoredBytes(own, kVelTimePoints, n * sizeof(Vect2d));
        image = StoredBytes(own, kImagePoints, n * sizeof(Vect2d));
        b_coords = StoredBytes(own, kBCoords, n * 2 * sizeof(double));
        if (screen == nullptr || vel_time == nullptr || image == nullptr || b_coords == nullptr)
            return false;
    }
    AllocPoints(count);
    if (count > 0)
    {
        std::memcpy(m_pScreenPoints, screen, n * sizeof(UPersistScreenPoint));
        std::memcpy(m_pVelTimePoints, vel_time, n * sizeof(Vect2d));
        std::memcpy(m_pImagePoints, image, n * sizeof(Vect2d));
        std::memcpy(m_pBCoords, b_coords, n * 2 * sizeof(double));
    }
    bool whole = ReadValues(own, m_vecValues);
    int32_t value = 0;
    const std::pair<const char*, int*> whole_numbers[] = {
        {kFrmNo, &m_nFrmNo}, {kFrmNo2, &m_nFrmNo2}, {kAngle, &m_nAngle}};
    for (auto [leaf, field] : whole_numbers)
    {
        if (ReadInt(own, leaf, value))
            *field = value;
        else
            whole = false;
    }
    for (Param& param : m_vecParams)
    {
        const USingleParaNode* leaf = Leaf(own, param.szLeaf);
        bool read = false;
        if (leaf != nullptr)
        {
            switch (param.eKind)
            {
            case Param::Short: {
                int16_t v = 0;
                read = leaf->GetData(v);
                if (read)
                    param.nValue = v;
                break;
            }
            case Param::Int:
                read = leaf->GetData(param.nValue);
                break;
            case Param::Bool: {
                bool v = false;
                read = leaf->GetData(v);
                if (read)
                    param.nValue = v ? 1 : 0;
                break;
            }
            }
        }
        whole = whole && read;
    }
    return whole;
}
