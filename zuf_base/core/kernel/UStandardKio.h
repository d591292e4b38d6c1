#pragma once

#include <cstddef>
#include <cstdint>

// The kinds of raw input record. The queues only count and move records;
// what a kind means belongs to the code that puts it and the code that takes
// it out. The kinds with a fixed meaning in the framework are named.
enum SKIOHead : std::int32_t
{
    SKIO_KEY = 0,          // a key: value = key code
    SKIO_HEAD_1 = 1,
    SKIO_HEAD_2 = 2,
    SKIO_MOUSE_MOVE = 3,   // value: x movement in bits 0-15, y movement in bits 16-31
    SKIO_MOUSE_BUTTON = 4, // value = action, code = button, byte = modifier keys
    SKIO_HEAD_5 = 5,
    SKIO_HEAD_6 = 6,
    SKIO_HEAD_7 = 7,
    SKIO_GESTURE = 8,      // value = address of a gesture record
    SKIO_HEAD_9 = 9,
    SKIO_HEAD_10 = 10,
    SKIO_HEAD_11 = 11,
    SKIO_HEAD_COUNT = 12,
};

// One raw input record: kind, a 64-bit value, a 16-bit value and a byte.
struct UStandardKio
{
    SKIOHead head;
    std::int64_t value;
    std::int16_t code;
    std::uint8_t ext;

    bool operator==(const UStandardKio& o) const
    {
        return head == o.head && value == o.value && code == o.code && ext == o.ext;
    }
};

static_assert(sizeof(SKIOHead) == 4, "the record kind is a 32-bit enumeration");
static_assert(offsetof(UStandardKio, head) == 0);
static_assert(offsetof(UStandardKio, value) == 8);
static_assert(offsetof(UStandardKio, code) == 16);
static_assert(offsetof(UStandardKio, ext) == 18);
static_assert(sizeof(UStandardKio) == 24);
