#include "platform/linux/KeptHeap.h"

#include <malloc.h>

namespace zob {

void KeepFreedHeap() {
    // Setting either fixes both: the C library's moving threshold no longer applies.
    mallopt(M_MMAP_THRESHOLD, kHeapBlockMost);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptMost);
}

}  // namespace zob
