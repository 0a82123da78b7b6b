/*
 * Reports used and total heap through one interface from two sources, each converting bytes to
 * whole MiB at the end.
 */
#include "core/display/gc_tools.h"

#include <dlfcn.h>
#include <malloc.h>

#include <stdexcept>
#include <string>

#include "engine/device/heap_measure.h"

namespace Framework {

namespace {

using MallInfo2 = struct mallinfo2 (*)();

// Bound once and kept for the run.
MallInfo2 BoundQuery() {
  // If the initializer throws, the static stays uninitialized and the next call tries to bind
  // again.
  static MallInfo2 query = [] {
    // RTLD_NOLOAD returns a handle only when the library is already in the process; the next line
    // loads it otherwise.
    void* library = dlopen(GCKorbit::DLL_IMPORT_SYMBOL, RTLD_NOW | RTLD_NOLOAD);
    if (!library) library = dlopen(GCKorbit::DLL_IMPORT_SYMBOL, RTLD_NOW);
    if (!library) throw std::runtime_error(std::string("cannot load ") + GCKorbit::DLL_IMPORT_SYMBOL);
    void* symbol = dlsym(library, "mallinfo2");
    if (!symbol) throw std::runtime_error("cannot bind mallinfo2");
    return reinterpret_cast<MallInfo2>(symbol);
  }();
  return query;
}

}  // namespace

long long GCKorbit::used_size() {
  struct mallinfo2 info = BoundQuery()();
  // The allocator counts directly mapped blocks apart from its arenas, so hblkhd is added here and
  // in heap_size.
  return BytesToMiB(static_cast<long long>(info.uordblks + info.hblkhd));
}

long long GCKorbit::heap_size() {
  struct mallinfo2 info = BoundQuery()();
  return BytesToMiB(static_cast<long long>(info.arena + info.hblkhd));
}

long long GCProfiler::used_size() { return BytesToMiB(engine::HeapMeasure::AllocatedBytes()); }

long long GCProfiler::heap_size() { return BytesToMiB(engine::HeapMeasure::HeapSizeBytes()); }

}  // namespace Framework
