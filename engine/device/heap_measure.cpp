#include "engine/device/heap_measure.h"

#include <malloc.h>

namespace engine {

long long HeapMeasure::AllocatedBytes() {
  struct mallinfo2 info = mallinfo2();
  // Small blocks in the arenas plus the large ones mapped on their own.
  return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long HeapMeasure::HeapSizeBytes() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.arena + info.hblkhd);
}

}  // namespace engine
