#pragma once

class USlidingBlockWidget;

// What a pair of range editors asks of the widget that holds them (their
// parent): its "Min" and "Max" editors and whether it sets the range itself.
class USlidingBlockOwner
{
public:
    virtual USlidingBlockWidget* GetMinEditor() const = 0;
    virtual USlidingBlockWidget* GetMaxEditor() const = 0;
    virtual bool IsAutoMode() const = 0;

protected:
    ~USlidingBlockOwner() = default;
};
