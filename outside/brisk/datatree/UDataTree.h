#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BriskExport.h"

class UFile;

// A tree of named, typed elements and named sub-trees, saved as one file.
// Large arrays do not live in the tree: each is written to a raw-data file
// that the caller keeps open, and the tree records where (offset, length).
//
// A tree made by the constructor is for writing; LoadFromFile gives a
// read-only tree, which belongs to the library until the process ends (the
// caller never frees it, and pointers into it stay valid).
//
// Names are unique within one tree: adding an element or sub-tree under a
// name that the tree already holds fails. A read answers false, leaving its
// destination as it was, for a missing name and for an element of another
// type.
//
// File layout (every number little-endian): the 8 bytes "UDTREE\r\n", the
// format version (uint32), then the root node. A node is its name, then its
// children in the order added: a kind byte, the child's name, its value. A
// name or text is a uint32 byte count and the bytes; a name holds no zero
// byte (a file with one is refused). Values: int32, a bool
// byte (0 or 1), float as its IEEE bits, int64, a text, a large element's
// raw-data offset and length (uint64 each), or a sub-tree (a uint32 child
// count and its children), uint32, int16, int8, double as its IEEE bits, or
// an array of int32 or uint32 (a uint32 count and the values). A node opens
// with its child count.
class BRISK_EXPORT UDataTree {
public:
    // The format version this library writes and reads.
    static constexpr std::uint32_t s_nFormatVersion = 1;
    // The deepest a sub-tree may lie below its root (the root's children
    // lie at 1): deeper sub-trees are neither added nor read.
    static constexpr std::int32_t s_nMaxDepth = 128;

    // An empty tree for writing; `file_path` is kept as the tree's path.
    UDataTree(const char* root_name, const char* file_path);
    ~UDataTree();

    UDataTree(const UDataTree&) = delete;
    UDataTree& operator=(const UDataTree&) = delete;

    // Writes the whole tree to `path` in one step (the old file stays whole
    // when the write fails). False for a null or empty path.
    bool SaveToFile(const char* path) const;

    // The tree of the file, read-only and owned by the library; null (with a
    // log line) for a missing, damaged or unknown file.
    static const UDataTree* LoadFromFile(const char* path);
    // The tree of the bytes of a tree file, owned by the caller; null for
    // bytes that are no complete tree.
    static std::unique_ptr<UDataTree> LoadFromBytes(const void* data, std::size_t size);
    // The bytes SaveToFile writes.
    std::string ToBytes() const;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // The new sub-tree, owned by this tree; null for a read-only tree, a
    // name already held or a sub-tree that would lie too deep.
    UDataTree* AddSubTree(const char* name);
    // The sub-tree of that name, or null.
    UDataTree* GetSubTree(const char* name);
    const UDataTree* GetSubTree(const char* name) const;

    // False for a read-only tree, a null name or a name already held.
    bool AddElement(const char* name, std::int32_t value);
    bool AddElement(const char* name, bool value);
    bool AddElement(const char* name, float value);
    bool AddElement(const char* name, std::int64_t value);
    bool AddElement(const char* name, const std::string& value);
    // A text; without this a literal would be taken as a bool.
    bool AddElement(const char* name, const char* value);
    bool AddElement(const char* name, std::uint32_t value);
    bool AddElement(const char* name, std::int16_t value);
    bool AddElement(const char* name, std::int8_t value);
    bool AddElement(const char* name, double value);
    // Arrays of `count` values; false as above and for a negative count or a
    // null array with a positive count.
    bool AddElement(const char* name, const std::int32_t* values, std::int32_t count);
    bool AddElement(const char* name, const std::uint32_t* values, std::int32_t count);

    bool GetElement(const char* name, std::int32_t& value) const;
    bool GetElement(const char* name, bool& value) const;
    bool GetElement(const char* name, float& value) const;
    bool GetElement(const char* name, std::int64_t& value) const;
    bool GetElement(const char* name, std::string& value) const;
    bool GetElement(const char* name, std::uint32_t& value) const;
    bool GetElement(const char* name, std::int16_t& value) const;
    bool GetElement(const char* name, std::int8_t& value) const;
    bool GetElement(const char* name, double& value) const;
    // Exactly `count` values into the array; false, the array untouched,
    // when the element is missing, of another type or holds another count.
    bool GetElement(const char* name, std::int32_t* values, std::int32_t count) const;
    bool GetElement(const char* name, std::uint32_t* values, std::int32_t count) const;
    // The value, or `default_value` when it is missing; true when found.
    bool GetElement(const char* name, std::int32_t& value, std::int32_t default_value) const;
    bool GetElement(const char* name, float& value, float default_value) const;
    // The text cut to at most `max_length` bytes (never inside a UTF-8
    // character), or `default_text` (null: empty) when it is missing; true
    // when found.
    bool GetElement(const char* name, std::string& value, std::size_t max_length,
                    const char* default_text) const;

    // Appends `count` bytes to the end of the open raw-data file and records
    // their place under the name. A null buffer is allowed with count 0.
    // False (nothing recorded) for a read-only tree, a name already held, a
    // null file, a negative count or a failed write.
    bool AddLargeRawDataElement(const char* name, const void* bytes, std::int64_t count, UFile* file);
    // Reads the element's bytes from the raw-data file into the buffer.
    // False, the buffer untouched, when the name holds no large element, its
    // length is not `count`, or its bytes do not lie inside the file; a
    // failed read may have filled part of the buffer.
    bool GetLargeRawDataElement(const char* name, void* buffer, std::int64_t count, UFile* file) const;
    // Where the element's bytes lie in the raw-data file, for a reader that
    // maps the file; false, both untouched, when the name holds no large
    // element.
    bool GetLargeRawDataPlace(const char* name, std::int64_t& offset, std::int64_t& count) const;

    // The names of the children in the order added (for listing a tree).
    std::vector<std::string> GetChildNames() const;

private:
    enum class Kind : std::uint8_t {
        SubTree = 0,
        Int32 = 1,
        Bool = 2,
        Float = 3,
        Int64 = 4,
        Text = 5,
        LargeRaw = 6,
        UInt32 = 7,
        Int16 = 8,
        Int8 = 9,
        Double = 10,
        Int32Array = 11,
        UInt32Array = 12,
    };
    struct Child {
        Kind kind = Kind::Int32;
        std::string name;
        std::int64_t nInt = 0;     // the integers and Bool; the raw offset; Double's bits
        float fValue = 0.0f;       // Float
        std::string strText;       // Text
        std::uint64_t nLength = 0; // the raw length
        std::vector<std::uint32_t> vArray; // both arrays, as their bits
        std::unique_ptr<UDataTree> pSubTree;
    };
    class Reader;

    UDataTree(std::string name, bool read_only, std::int32_t depth);

    const Child* Find(const char* name) const;
    const Child* FindOf(const char* name, Kind kind) const;
    Child* AddChild(const char* name, Kind kind);
    void Encode(std::string& out) const;
    bool AddInteger(const char* name, Kind kind, std::int64_t value);
    bool AddArray(const char* name, Kind kind, const std::uint32_t* bits, std::int32_t count);
    bool GetArray(const char* name, Kind kind, std::uint32_t* bits, std::int32_t count) const;

    std::string m_strName;
    std::string m_strFilePath;
    bool m_bReadOnly = false;
    // How far below its root the tree lies (0 for a root).
    std::int32_t m_nDepth = 0;
    std::vector<Child> m_vChildren;
};
