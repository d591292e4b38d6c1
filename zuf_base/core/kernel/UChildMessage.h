#pragma once

// Mail and requests from a child to its ancestors: the child's id rides along
// so that an ancestor can tell its children apart.
struct UChildMessage
{
    int ChildId;
    int Message;
    short WParam;
    long long LParam;
    long long Result;
};
