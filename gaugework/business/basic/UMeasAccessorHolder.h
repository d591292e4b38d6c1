#pragma once

// A process-wide holder of one host accessor. The holder owns what it
// holds: registering another accessor frees the old one first, registering
// the one it holds changes nothing (freeing it would leave the caller's
// pointer dangling), registering null frees the old one and leaves the
// holder empty. What it holds at the end is freed with the holder, at
// process end.
template <class Accessor>
class UMeasAccessorHolder
{
public:
    UMeasAccessorHolder() = default;
    ~UMeasAccessorHolder() { delete m_pAccessor; }
    UMeasAccessorHolder(const UMeasAccessorHolder&) = delete;
    UMeasAccessorHolder& operator=(const UMeasAccessorHolder&) = delete;

    void RegisterAccessor(Accessor* p_accessor)
    {
        if (p_accessor == m_pAccessor)
            return;
        Accessor* p_old = m_pAccessor;
        m_pAccessor = p_accessor;
        delete p_old;
    }
    // Null until a program registers one.
    Accessor* GetAccessor() const { return m_pAccessor; }

private:
    Accessor* m_pAccessor = nullptr;
};
