// The program keeps the memory it frees for its own next use, rather than give it back to the system.
#pragma once

namespace zob {

// From here on, blocks below kHeapBlockMost come from the heap, and the heap's free top is given back to
// the system only past kHeapKeptMost. The C library's own rule gives back any free top past a threshold
// that moves with the blocks freed, and takes large blocks from the system each time: every page of them
// is then new, and its first touch costs a page fault. Whether memory just freed was used again or faulted
// in anew was chance: each start after the first in one process (the start-up benchmark) faulted in
// some 3.5 MB that the one before had freed, 5 to 20 ms on a virtual machine; a log opened or rebuilt and
// the reference files read again free and take their memory the same way. Safe to call more than once.
void KeepFreedHeap();

inline constexpr int kHeapBlockMost = 16 << 20;
inline constexpr int kHeapKeptMost = 64 << 20;

}  // namespace zob
