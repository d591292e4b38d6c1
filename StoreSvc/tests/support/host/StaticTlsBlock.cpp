// A library whose thread-local block is read straight off the thread
// pointer (initial-exec) and takes STATIC_TLS_BYTES of the process's static
// block: loaded first, it uses up the room a host has left for libraries
// loaded late, as the modules a Python host imports do.

#include <cstddef>

namespace
{
[[gnu::tls_model("initial-exec")]] thread_local char t_aBlock[STATIC_TLS_BYTES];
} // namespace

extern "C" __attribute__((visibility("default"))) char* StaticTlsBlock()
{
    return t_aBlock;
}
