#pragma once

class UGraphObject;

// What a drag carries, as far as the display tree looks at it: its kind
// (1 a located-widget drag) and the object being dragged. The drag-and-drop
// code builds the rest on this.
struct UDragData
{
    int kind = 0;
    UGraphObject* object = nullptr; // not owned
};
