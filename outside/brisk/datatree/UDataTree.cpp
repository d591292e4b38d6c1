/*
 * Builds trees of named, typed values, turns them into bytes and reads them back. Adding goes
 * through AddChild into m_vChildren, which Encode walks recursively for ToBytes and SaveToFile.
 * Loading runs the other way: LoadFromFile takes the bytes into memory, LoadFromBytes checks the
 * header, and Reader fills m_vChildren, giving up the whole tree at the first bad field. Typed
 * reads find their child by name and exact kind through FindOf. Encode and Reader::OneChild are
 * two halves of one format and have to change together. Large raw data stays in a separate file,
 * of which the tree holds only offset and length.
 */
#include "UDataTree.h"

#include "UAtomicFileReplace.h"
#include "UFile.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {
constexpr const char* kLogger = "brisk.datatree";
// No terminating zero is part of the array, so its size must be passed along wherever it is used.
constexpr char kMagic[8] = {'U', 'D', 'T', 'R', 'E', 'E', '\r', '\n'};
// UFile moves at most this many bytes per call.
constexpr std::int64_t kIoChunk = 1 << 30;
// A tree file is read whole into memory; larger ones are refused.
constexpr std::uint64_t kMaxTreeFileSize = std::uint64_t{1} << 30;

// Shifting puts the lowest byte first whatever the machine's own byte order: 0x01020304 goes out
// as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, const std::string& text)
{
    // The count has 32 bits; AddElement refuses a text too long for it.
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// The loaded trees: handed out as read-only pointers and kept until the
// process ends, so that every pointer into them stays valid.
struct LoadedTrees {
    // Guards `trees` only. The trees themselves are not locked, which works because they are
    // read-only once they are in the list.
    std::mutex lock;
    std::vector<std::unique_ptr<UDataTree>> trees;
};

LoadedTrees& Loaded()
{
    // Made on first use and never deleted, so no destructor at exit frees trees that other code
    // may still point to.
    static LoadedTrees* loaded = new LoadedTrees();
    return *loaded;
}

// The longest prefix of the text of at most `max` bytes that does not end
// inside a UTF-8 character.
std::size_t Utf8Cut(const std::string& text, std::size_t max)
{
    if (text.size() <= max)
        return text.size();
    // text[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back. For the bytes 61 C3 A9 and max 2, text[2] is A9,
    // so the cut goes to 1, where C3 starts a character, and only 61 is kept.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

// Reads a tree file's bytes; every count is checked against the bytes left
// before anything is taken or reserved.
class UDataTree::Reader {
public:
    // The bytes are not copied; they must stay in place while the reader is in use.
    Reader(const unsigned char* data, std::size_t size) : m_pData(data), m_nLeft(size) {}

    bool U8(std::uint8_t& value)
    {
        if (m_nLeft < 1)
            return false;
        // m_pData and m_nLeft move together, so that m_nLeft is always the number of bytes still
        // readable at m_pData.
        value = *m_pData++;
        --m_nLeft;
        return true;
    }
    bool U32(std::uint32_t& value) { return Unsigned(value); }
    bool U64(std::uint64_t& value) { return Unsigned(value); }
    bool Text(std::string& text)
    {
        std::uint32_t length = 0;
        // Checked before the assign, so a false length neither reads past the end nor causes a
        // huge allocation.
        if (!U32(length) || length > m_nLeft)
            return false;
        text.assign(reinterpret_cast<const char*>(m_pData), length);
        Skip(length);
        return true;
    }
    // A name is asked for as a C string: one holding a zero byte could never
    // be asked for, and the part before the zero would answer for another
    // child.
    bool Name(std::string& name) { return Text(name) && name.find('\0') == std::string::npos; }
    bool Magic()
    {
        // The size test comes first so that memcmp never looks beyond a short input.
        if (m_nLeft < sizeof(kMagic) || std::memcmp(m_pData, kMagic, sizeof(kMagic)) != 0)
            return false;
        Skip(sizeof(kMagic));
        return true;
    }
    bool AtEnd() const { return m_nLeft == 0; }

    // The children of a node; `depth` counts the nodes above it.
    bool Children(UDataTree& tree, std::int32_t depth)
    {
        std::uint32_t count = 0;
        // Each child takes at least a kind byte and a name length.
        if (depth > UDataTree::s_nMaxDepth || !U32(count) || count > m_nLeft / 5)
            return false;
        // The count is already bounded by the input, so the reservation is too: with 100 bytes
        // left, a count above 20 has been refused. The depth test likewise bounds the recursion
        // through OneChild, since a sub-tree at level 129 fails before its children are read.
        tree.m_vChildren.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            if (!OneChild(tree, depth))
                return false;
        return true;
    }

private:
    // Builds the number from its lowest byte up, matching PutU32 and PutU64: 2C 01 00 00 gives
    // 0x012C = 300. Nothing is consumed when too few bytes are left.
    template <class T>
    bool Unsigned(T& value)
    {
        if (m_nLeft < sizeof(T))
            return false;
        value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(m_pData[i]) << (8 * i));
        Skip(sizeof(T));
        return true;
    }

    // Makes no check of its own; callers compare the count with m_nLeft first.
    void Skip(std::size_t count)
    {
        m_pData += count;
        m_nLeft -= count;
    }

    // Reads kind, name and value, and appends the child only when all of it was good. The Find
    // call keeps names unique in loaded trees as AddChild does in built ones.
    bool OneChild(UDataTree& tree, std::int32_t depth)
    {
        std::uint8_t kind = 0;
        std::string name;
        if (!U8(kind) || !Name(name) || tree.Find(name.c_str()) != nullptr)
            return false;
        Child child;
        // The enum has a fixed underlying type, so any byte may be cast; an unknown kind ends in
        // the default case and fails the load.
        child.kind = static_cast<Kind>(kind);
        child.name = std::move(name);
        std::uint32_t u32 = 0;
        std::uint64_t u64 = 0;
        std::uint8_t u8 = 0;
        switch (child.kind) {
        case Kind::SubTree:
            // Sub-trees get the read-only flag as well, since each tree checks only its own flag
            // when something is added.
            child.pSubTree.reset(new UDataTree(child.name, true, depth + 1));
            if (!Children(*child.pSubTree, depth + 1))
                return false;
            break;
        case Kind::Int32:
            if (!U32(u32))
                return false;
            child.nInt = static_cast<std::int32_t>(u32);
            break;
        case Kind::Bool:
            if (!U8(u8) || u8 > 1)
                return false;
            child.nInt = u8;
            break;
        case Kind::Float:
            if (!U32(u32))
                return false;
            // Copies the bits rather than converting the number, so every float, NaN included,
            // comes back as it was saved.
            std::memcpy(&child.fValue, &u32, sizeof(u32));
            break;
        case Kind::Int64:
            if (!U64(u64))
                return false;
            child.nInt = static_cast<std::int64_t>(u64);
            break;
        case Kind::Text:
            if (!Text(child.strText))
                return false;
            break;
        case Kind::UInt32:
            if (!U32(u32))
                return false;
            // Widened without a sign: 4294967295 stays positive in the 64-bit field.
            child.nInt = u32;
            break;
        case Kind::Int16:
            if (!U32(u32) || u32 > 0xFFFF)
                return false;
            // Goes through uint16 to get the sign back: -2 is stored as 0x0000FFFE, read as 65534
            // and turned into -2 again.
            child.nInt = static_cast<std::int16_t>(static_cast<std::uint16_t>(u32));
            break;
        case Kind::Int8:
            if (!U8(u8))
                return false;
            child.nInt = static_cast<std::int8_t>(u8);
            break;
        case Kind::Double:
            if (!U64(u64))
                return false;
            // Stays a bit pattern in nInt; the double overload of GetElement turns it back.
            child.nInt = static_cast<std::int64_t>(u64);
            break;
        case Kind::Int32Array:
        case Kind::UInt32Array:
            // Bounds the resize by the bytes present, and also ensures that the U32 calls below
            // cannot fail, which is why their results are not tested.
            if (!U32(u32) || u32 > m_nLeft / 4)
                return false;
            child.vArray.resize(u32);
            for (std::uint32_t& value : child.vArray)
                U32(value);
            break;
        case Kind::LargeRaw:
            // Offset and length must each fit in int64, and so must their sum. Subtracting the
            // offset from the maximum tests the sum without overflowing.
            if (!U64(u64) || !U64(child.nLength) || u64 > static_cast<std::uint64_t>(INT64_MAX) ||
                child.nLength > static_cast<std::uint64_t>(INT64_MAX) - u64)
                return false;
            child.nInt = static_cast<std::int64_t>(u64);
            break;
        default:
            return false;
        }
        tree.m_vChildren.push_back(std::move(child));
        return true;
    }

    const unsigned char* m_pData;
    std::size_t m_nLeft;
};

UDataTree::UDataTree(const char* root_name, const char* file_path)
    : m_strName(root_name != nullptr ? root_name : ""), m_strFilePath(file_path != nullptr ? file_path : "")
{
}

// For trees made inside the library: sub-trees of either sort and loaded roots. These start with
// an empty file path.
UDataTree::UDataTree(std::string name, bool read_only, std::int32_t depth)
    : m_strName(std::move(name)), m_bReadOnly(read_only), m_nDepth(depth)
{
}

UDataTree::~UDataTree() = default;

// ---- Files -----------------------------------------------------------------------

std::string UDataTree::ToBytes() const
{
    // Magic, version, root name, children: LoadFromBytes expects exactly this order.
    std::string out(kMagic, sizeof(kMagic));
    PutU32(out, s_nFormatVersion);
    PutText(out, m_strName);
    Encode(out);
    return out;
}

// Writes the child count and then each child, calling itself for sub-trees. A new kind needs a
// case here and in OneChild; without one here, its kind byte and name would be written with no
// value, and the reader would lose its place.
void UDataTree::Encode(std::string& out) const
{
    PutU32(out, static_cast<std::uint32_t>(m_vChildren.size()));
    for (const Child& child : m_vChildren) {
        out.push_back(static_cast<char>(child.kind));
        PutText(out, child.name);
        switch (child.kind) {
        case Kind::SubTree:
            child.pSubTree->Encode(out);
            break;
        case Kind::Int32:
            // Narrowed back to the width it was added with, so no bits are lost.
            PutU32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(child.nInt)));
            break;
        case Kind::Bool:
            out.push_back(child.nInt != 0 ? 1 : 0);
            break;
        case Kind::Float: {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &child.fValue, sizeof(bits));
            PutU32(out, bits);
            break;
        }
        case Kind::Int64:
            PutU64(out, static_cast<std::uint64_t>(child.nInt));
            break;
        case Kind::Text:
            PutText(out, child.strText);
            break;
        case Kind::LargeRaw:
            PutU64(out, static_cast<std::uint64_t>(child.nInt));
            PutU64(out, child.nLength);
            break;
        case Kind::UInt32:
            PutU32(out, static_cast<std::uint32_t>(child.nInt));
            break;
        case Kind::Int16:
            // Kept in four bytes as its 16 bits, so that a reader refuses the rest.
            PutU32(out, static_cast<std::uint16_t>(child.nInt));
            break;
        case Kind::Int8:
            // One byte holds the two's complement value: -1 is written as FF.
            out.push_back(static_cast<char>(static_cast<std::uint8_t>(child.nInt)));
            break;
        case Kind::Double:
            PutU64(out, static_cast<std::uint64_t>(child.nInt));
            break;
        case Kind::Int32Array:
        case Kind::UInt32Array:
            PutU32(out, static_cast<std::uint32_t>(child.vArray.size()));
            // The vector holds bits, so signed and unsigned arrays are written alike and only the
            // kind byte tells them apart.
            for (std::uint32_t value : child.vArray)
                PutU32(out, value);
            break;
        }
    }
}

bool UDataTree::SaveToFile(const char* path) const
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // The whole file image is built in memory before anything is written.
    if (!UAtomicFileReplace::Replace(path, ToBytes())) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDataTree::SaveToFile, cannot write %s", path));
        return false;
    }
    return true;
}

std::unique_ptr<UDataTree> UDataTree::LoadFromBytes(const void* data, std::size_t size)
{
    if (data == nullptr)
        return nullptr;
    Reader reader(static_cast<const unsigned char*>(data), size);
    std::uint32_t version = 0;
    std::string name;
    // The order matters: each test consumes its field, and the version has to match before the
    // rest is read in this layout.
    if (!reader.Magic() || !reader.U32(version) || version != s_nFormatVersion || !reader.Name(name))
        return nullptr;
    std::unique_ptr<UDataTree> tree(new UDataTree(std::move(name), true, 0));
    // Bytes left over after the root's last child also make the input invalid.
    if (!reader.Children(*tree, 0) || !reader.AtEnd())
        return nullptr;
    return tree;
}

const UDataTree* UDataTree::LoadFromFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) {
        in.seekg(0, std::ios::end);
        // tellg answers -1 on failure, which the size test below turns away before the cast to
        // unsigned.
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size >= 0 && static_cast<std::uint64_t>(size) <= kMaxTreeFileSize) {
            bytes.resize(static_cast<std::size_t>(size));
            // A short read leaves a partly filled buffer; clearing it makes this count as no tree.
            if (!in.read(bytes.data(), size))
                bytes.clear();
        }
    }
    // Empty bytes stand for a file that is missing, empty, too large or unreadable, so all these
    // cases share the one log line below.
    std::unique_ptr<UDataTree> tree = bytes.empty() ? nullptr : LoadFromBytes(bytes.data(), bytes.size());
    if (tree == nullptr) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDataTree::LoadFromFile, no tree in %s", path));
        return nullptr;
    }
    // Set before the tree enters the shared list, after which it is handed out as const.
    tree->m_strFilePath = path;
    LoadedTrees& loaded = Loaded();
    // Reading and parsing are done by now, so the lock is held only for the list. Loading a path
    // twice adds two separate trees.
    std::lock_guard<std::mutex> lock(loaded.lock);
    loaded.trees.push_back(std::move(tree));
    // Growing the vector moves the unique_ptrs, not the trees, so pointers given out earlier stay
    // good. The lock is still held while back() is read.
    return loaded.trees.back().get();
}

// ---- Children ----------------------------------------------------------------------

const UDataTree::Child* UDataTree::Find(const char* name) const
{
    // Comparing a std::string with a null pointer is undefined, so null is answered here for all
    // the lookups built on this one.
    if (name == nullptr)
        return nullptr;
    for (const Child& child : m_vChildren)
        if (child.name == name)
            return &child;
    return nullptr;
}

// The kind must match exactly, with no conversion: an element added as int32 is not found when
// read as int64.
const UDataTree::Child* UDataTree::FindOf(const char* name, Kind kind) const
{
    const Child* child = Find(name);
    return child != nullptr && child->kind == kind ? child : nullptr;
}

// The gate for adding children: it enforces read-only trees, non-null names and unique names. The
// result must be filled in before the next add, which may move the children.
UDataTree::Child* UDataTree::AddChild(const char* name, Kind kind)
{
    if (m_bReadOnly || name == nullptr || Find(name) != nullptr)
        return nullptr;
    Child& child = m_vChildren.emplace_back();
    child.kind = kind;
    child.name = name;
    return &child;
}

std::vector<std::string> UDataTree::GetChildNames() const
{
    std::vector<std::string> names;
    names.reserve(m_vChildren.size());
    for (const Child& child : m_vChildren)
        names.push_back(child.name);
    return names;
}

UDataTree* UDataTree::AddSubTree(const char* name)
{
    // Tested before AddChild, so a refusal does not leave a child without a sub-tree, which Encode
    // would dereference.
    if (m_nDepth >= s_nMaxDepth)
        return nullptr;
    Child* child = AddChild(name, Kind::SubTree);
    if (child == nullptr)
        return nullptr;
    child->pSubTree.reset(new UDataTree(child->name, false, m_nDepth + 1));
    return child->pSubTree.get();
}

UDataTree* UDataTree::GetSubTree(const char* name)
{
    // The pointer is writable even when this tree is read-only; the sub-tree's own flag then
    // refuses additions.
    const Child* child = FindOf(name, Kind::SubTree);
    return child != nullptr ? child->pSubTree.get() : nullptr;
}

const UDataTree* UDataTree::GetSubTree(const char* name) const
{
    const Child* child = FindOf(name, Kind::SubTree);
    return child != nullptr ? child->pSubTree.get() : nullptr;
}

// ---- Elements ------------------------------------------------------------------------

bool UDataTree::AddElement(const char* name, std::int32_t value)
{
    Child* child = AddChild(name, Kind::Int32);
    if (child != nullptr)
        child->nInt = value;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, bool value)
{
    Child* child = AddChild(name, Kind::Bool);
    if (child != nullptr)
        child->nInt = value ? 1 : 0;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, float value)
{
    Child* child = AddChild(name, Kind::Float);
    if (child != nullptr)
        child->fValue = value;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, std::int64_t value)
{
    Child* child = AddChild(name, Kind::Int64);
    if (child != nullptr)
        child->nInt = value;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, const std::string& value)
{
    // A file stores the length in 32 bits. The test precedes AddChild so that a refused text does
    // not take up the name.
    if (value.size() > UINT32_MAX)
        return false;
    Child* child = AddChild(name, Kind::Text);
    if (child != nullptr)
        child->strText = value;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, const char* value)
{
    // Null is caught before the std::string is made, as constructing one from null is undefined.
    return value != nullptr && AddElement(name, std::string(value));
}

bool UDataTree::GetElement(const char* name, std::int32_t& value) const
{
    const Child* child = FindOf(name, Kind::Int32);
    if (child != nullptr)
        value = static_cast<std::int32_t>(child->nInt);
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, bool& value) const
{
    const Child* child = FindOf(name, Kind::Bool);
    if (child != nullptr)
        value = child->nInt != 0;
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, float& value) const
{
    const Child* child = FindOf(name, Kind::Float);
    if (child != nullptr)
        value = child->fValue;
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, std::int64_t& value) const
{
    const Child* child = FindOf(name, Kind::Int64);
    if (child != nullptr)
        value = child->nInt;
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, std::string& value) const
{
    const Child* child = FindOf(name, Kind::Text);
    if (child != nullptr)
        value = child->strText;
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, std::int32_t& value, std::int32_t default_value) const
{
    if (GetElement(name, value))
        return true;
    // Unlike the overload without a default, this one writes the destination in both cases. A
    // value of another type also counts as missing.
    value = default_value;
    return false;
}

bool UDataTree::GetElement(const char* name, float& value, float default_value) const
{
    if (GetElement(name, value))
        return true;
    value = default_value;
    return false;
}

bool UDataTree::GetElement(const char* name, std::string& value, std::size_t max_length,
                           const char* default_text) const
{
    const Child* child = FindOf(name, Kind::Text);
    // Copied before `value` is assigned, so the default may point into the text that `value`
    // holds.
    const std::string fallback = default_text != nullptr ? default_text : "";
    const std::string& text = child != nullptr ? child->strText : fallback;
    // The default text is cut to the limit in the same way as a stored one.
    value.assign(text, 0, Utf8Cut(text, max_length));
    return child != nullptr;
}

// Shared by the kinds kept in nInt. Callers' values widen to 64 bits with their sign, and a double
// arrives as its bits; Encode takes back the width that the kind calls for.
bool UDataTree::AddInteger(const char* name, Kind kind, std::int64_t value)
{
    Child* child = AddChild(name, kind);
    if (child != nullptr)
        child->nInt = value;
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, std::uint32_t value) { return AddInteger(name, Kind::UInt32, value); }
bool UDataTree::AddElement(const char* name, std::int16_t value) { return AddInteger(name, Kind::Int16, value); }
bool UDataTree::AddElement(const char* name, std::int8_t value) { return AddInteger(name, Kind::Int8, value); }

bool UDataTree::AddElement(const char* name, double value)
{
    std::int64_t bits = 0;
    // The bits are carried over unchanged; a numeric cast to int64 would drop the fraction.
    std::memcpy(&bits, &value, sizeof(bits));
    return AddInteger(name, Kind::Double, bits);
}

bool UDataTree::AddArray(const char* name, Kind kind, const std::uint32_t* bits, std::int32_t count)
{
    // Checked before AddChild, so a bad call does not use up the name. A null array with count 0
    // passes and adds an empty array.
    if (count < 0 || (bits == nullptr && count > 0))
        return false;
    Child* child = AddChild(name, kind);
    if (child != nullptr && count > 0)
        child->vArray.assign(bits, bits + count);
    return child != nullptr;
}

bool UDataTree::AddElement(const char* name, const std::int32_t* values, std::int32_t count)
{
    // A negative count gives an empty copy here and is then refused by AddArray, which receives
    // the original count.
    std::vector<std::uint32_t> bits(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (values != nullptr && !bits.empty())
        std::memcpy(bits.data(), values, bits.size() * sizeof(std::uint32_t));
    // A null array is passed on as null, so that AddArray can tell it from a real one.
    return AddArray(name, Kind::Int32Array, values != nullptr ? bits.data() : nullptr, count);
}

bool UDataTree::AddElement(const char* name, const std::uint32_t* values, std::int32_t count)
{
    return AddArray(name, Kind::UInt32Array, values, count);
}

bool UDataTree::GetElement(const char* name, std::uint32_t& value) const
{
    const Child* child = FindOf(name, Kind::UInt32);
    if (child != nullptr)
        value = static_cast<std::uint32_t>(child->nInt);
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, std::int16_t& value) const
{
    const Child* child = FindOf(name, Kind::Int16);
    if (child != nullptr)
        value = static_cast<std::int16_t>(child->nInt);
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, std::int8_t& value) const
{
    const Child* child = FindOf(name, Kind::Int8);
    if (child != nullptr)
        value = static_cast<std::int8_t>(child->nInt);
    return child != nullptr;
}

bool UDataTree::GetElement(const char* name, double& value) const
{
    const Child* child = FindOf(name, Kind::Double);
    if (child != nullptr)
        std::memcpy(&value, &child->nInt, sizeof(value));
    return child != nullptr;
}

bool UDataTree::GetArray(const char* name, Kind kind, std::uint32_t* bits, std::int32_t count) const
{
    const Child* child = FindOf(name, kind);
    // The sign is tested before the cast, since a negative count would turn into a huge size. An
    // array of 3 values cannot be read with count 2 or 4.
    if (child == nullptr || count < 0 || child->vArray.size() != static_cast<std::size_t>(count) ||
        (bits == nullptr && count > 0))
        return false;
    // With no values either pointer may be null, which memcpy does not allow even for zero bytes.
    if (count > 0)
        std::memcpy(bits, child->vArray.data(), child->vArray.size() * sizeof(std::uint32_t));
    return true;
}

bool UDataTree::GetElement(const char* name, std::int32_t* values, std::int32_t count) const
{
    // The values' bits are copied as they are: int32 and uint32 share the layout.
    return GetArray(name, Kind::Int32Array, reinterpret_cast<std::uint32_t*>(values), count);
}

bool UDataTree::GetElement(const char* name, std::uint32_t* values, std::int32_t count) const
{
    return GetArray(name, Kind::UInt32Array, values, count);
}

// ---- Large raw data ------------------------------------------------------------------------

bool UDataTree::AddLargeRawDataElement(const char* name, const void* bytes, std::int64_t count, UFile* file)
{
    // Repeats AddChild's tests because the bytes are written first: a name refused only afterwards
    // would leave unreferenced data in the file.
    if (m_bReadOnly || name == nullptr || Find(name) != nullptr || file == nullptr || count < 0 ||
        (bytes == nullptr && count > 0))
        return false;
    // The end of the file before the write is where this element starts, and it is the offset
    // recorded.
    const std::int64_t offset = file->SeekToEnd();
    if (offset < 0)
        return false;
    const unsigned char* source = static_cast<const unsigned char*>(bytes);
    // Write takes a 32-bit count, so large data goes in parts: 2.5 GiB is written as 1, 1 and 0.5
    // GiB. With count 0 the loop does not run and an element of length 0 is still recorded.
    for (std::int64_t done = 0; done < count;) {
        const std::int32_t part = static_cast<std::int32_t>(std::min(count - done, kIoChunk));
        // UFile's Write takes a writable pointer but only reads from it.
        const std::int32_t written = file->Write(const_cast<unsigned char*>(source + done), part);
        if (written != part) {
            // What was written stays unreferenced; the next element goes after it.
            USysLog::Instance()->Error(kLogger, UStrLogItem("UDataTree::AddLargeRawDataElement, cannot write %s",
                                                            name));
            return false;
        }
        done += part;
    }
    // Not null here, as the conditions AddChild tests were met above and nothing has changed them
    // since. Recording comes last, so the tree never refers to bytes that failed to write.
    Child* child = AddChild(name, Kind::LargeRaw);
    child->nInt = offset;
    child->nLength = static_cast<std::uint64_t>(count);
    return true;
}

bool UDataTree::GetLargeRawDataPlace(const char* name, std::int64_t& offset, std::int64_t& count) const
{
    const Child* child = FindOf(name, Kind::LargeRaw);
    if (child == nullptr || child->nLength > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    offset = child->nInt;
    count = static_cast<std::int64_t>(child->nLength);
    return true;
}

bool UDataTree::GetLargeRawDataElement(const char* name, void* buffer, std::int64_t count, UFile* file) const
{
    const Child* child = FindOf(name, Kind::LargeRaw);
    // The caller must know the exact length; GetLargeRawDataPlace gives it.
    if (child == nullptr || file == nullptr || count < 0 || child->nLength != static_cast<std::uint64_t>(count) ||
        (buffer == nullptr && count > 0))
        return false;
    const std::int64_t length = file->GetLength();
    // Subtracting avoids overflow in offset + count, and testing the offset first keeps the
    // difference from going negative. In a file of 100 bytes, offset 90 with count 20 is refused
    // because 20 > 10.
    if (length < 0 || child->nInt > length || count > length - child->nInt)
        return false;
    // Returns before the file is touched, so an empty element can be read with a null buffer.
    if (count == 0)
        return true;
    // The reads below go on from this position, so nothing else may move it on the same file until
    // they are done.
    if (file->Seek(child->nInt, 0) != child->nInt)
        return false;
    unsigned char* target = static_cast<unsigned char*>(buffer);
    for (std::int64_t done = 0; done < count;) {
        const std::int32_t part = static_cast<std::int32_t>(std::min(count - done, kIoChunk));
        if (file->Read(target + done, part) != part)
            return false;
        done += part;
    }
    return true;
}
