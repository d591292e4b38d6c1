#pragma once

class UObjectData;

// Whether a tree node is a framework object (a UObject) at this moment: set
// by UObject's constructor and cleared at the end of its destructor, so it
// answers as a cast to UObject would, without searching the class hierarchy
// on every step of a request up the tree. Inside the kernel only.
void SetIsFrameworkObject(UObjectData* node, bool is);
bool IsFrameworkObject(const UObjectData* node);
