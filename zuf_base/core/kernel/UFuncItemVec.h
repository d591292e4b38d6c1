#pragma once

#include "UFuncItem.h"
#include "ZufBaseExport.h"

#include <vector>

// A growable list of function records, held as copies.
class ZUF_BASE_EXPORT UFuncItemVec
{
public:
    UFuncItemVec();
    UFuncItemVec(const UFuncItemVec& other);
    UFuncItemVec& operator=(const UFuncItemVec& other);
    ~UFuncItemVec();

    int Size() const;
    // A copy of the element; an index outside 0..Size()-1 throws
    // std::out_of_range.
    UFuncItem At(int index) const;
    // A copy of the element. An index outside 0..Size()-1 is reported and
    // gives an empty record instead of reading past the end.
    UFuncItem operator[](int index) const;
    void PushBack(const UFuncItem& item);
    // Removes the element; later ones move down. An invalid index is
    // reported and removes nothing.
    void Erase(int index);
    void Clear();

private:
    bool IsValidIndex(int index) const;

    std::vector<UFuncItem>* m_pItems;
};
