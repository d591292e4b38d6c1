#pragma once

// Which of the four sides of a table or cell show a border.
struct UBorderFlags
{
    bool left;
    bool right;
    bool top;
    bool bottom;

    void Set(bool l, bool r, bool t, bool b)
    {
        left = l;
        right = r;
        top = t;
        bottom = b;
    }
    bool All() const { return left && right && top && bottom; }
};
