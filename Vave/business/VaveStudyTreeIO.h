#pragma once

#include "UPoint.h"

#include <cstdint>
#include <vector>

class QRectF;
class UDataTree;
class UFile;
class UVaveExamDataMng;

// What the studies' Save and Load share over the data tree. Saved trees and
// their raw-data files are outside input: every count is checked against
// what the file can hold before anything is allocated for it.

// Collects a conjunction without stopping at the first failure: every
// element is still written or read.
class UStudyTreeResult
{
public:
    bool Keep(bool ok)
    {
        m_bAll = ok && m_bAll;
        return ok;
    }
    bool All() const { return m_bAll; }

private:
    bool m_bAll = true;
};

// A stored count of indexed elements cut to the number of children the
// tree holds, so that no loop over a damaged count runs on past the tree;
// 0 for a negative count or a null tree.
int32_t StoredCount(const UDataTree* tree, int32_t count);

// Whether `bytes` could be the length of a large element of the raw-data
// file (never more than the file holds).
bool RawFileCanHold(UFile* raw, int64_t bytes);

// Whether a loaded region's outline (its rectangle or a polygon's bounding
// rectangle) can be the exam's: finite, every edge within 16 bits and no
// larger than the contrast image (the first image region). The region's
// pixels are collected by painting it: a damaged file must not make the
// painting any larger.
bool FitsContrastImage(const UVaveExamDataMng* exam, const QRectF& outline);

// Writes the points as the count element and the array of signed 16-bit x
// then y per point.
bool WriteStudyPoints(UDataTree* tree, const char* countName, const char* arrayName, const std::vector<UPoint>& points,
                      UFile* raw);
// Reads `count` points of the array element; false (points untouched) for a
// negative count, one the file cannot hold or a failed read.
bool ReadStudyPoints(const UDataTree* tree, const char* arrayName, int32_t count, UFile* raw,
                     std::vector<UPoint>& points);
