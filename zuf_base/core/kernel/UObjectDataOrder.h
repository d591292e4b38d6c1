#pragma once

class UObjectData;

// The node after this one in painting order (see ZOrder_Iterator): its last
// child when it has children; else the sibling in front of it, or in front
// of its nearest ancestor that is not a frontmost child. A climb that ends
// at the root of the whole tree gives the root. Reads the sibling ring in
// place: a painting walk takes a step for every object of the tree. Inside
// the kernel only.
UObjectData* NextInPaintingOrder(UObjectData* node);
