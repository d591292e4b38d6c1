#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <vector>

// The framework's ordered list of texts, duplicates allowed. Copying an
// array copies the string handles, which share their bodies.
class ZUF_BASE_EXPORT UStringArray
{
public:
    enum SortOrder : int
    {
        UNSORTED = 0,
        ASCENDING = 1,
        DESCENDING = 2, // any value other than 0 and 1 sorts descending
    };

    UStringArray();
    UStringArray(const UStringArray& other);
    UStringArray& operator=(const UStringArray& other);
    ~UStringArray();

    int size() const;
    // The text of element i, or null when i is outside the array.
    const char* operator[](int i) const;

    // Appends a copy.
    void insert(const UString& text);
    // Appends the first count bytes (all of them for a negative count); the
    // element is appended even when empty.
    void insert(const UString& text, int count);
    // Inserts before element pos; nothing happens unless 0 <= pos < size(),
    // so this form never appends.
    void insert(int pos, const UString& text);
    void insert(const UStringArray& other);

    // Removes the first element equal to text.
    bool remove(const UString& text);
    bool remove(int pos);
    // Removes first to last, both included.
    bool remove(int first, int last);
    void clear();

    bool HasString(const UString& text) const;
    // Byte order (unsigned); not stable.
    void Sort(SortOrder order);

private:
    static bool StringLess(const UString& a, const UString& b);
    static bool StringGreater(const UString& a, const UString& b);

    std::vector<UString> m_Items;
};
