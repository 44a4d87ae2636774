// The program keeps the memory it frees for its own next use, rather than give it back to the system.
#pragma once

namespace zob {

// From here on, blocks below kHeapBlockMost come from the heap, and the heap's free top is given back to
// the system only past kHeapKeptMost. The C library's own rule gives back any free top past a threshold
// that moves with the blocks freed, and takes large blocks from the system each time: every page of them
// is then new, and each first touch of one costs a page fault. A log opened or rebuilt, the reference
// files read again and every start after the first in one process (the start-up benchmark) then paid
// those faults for memory they had just freed: several milliseconds for a start's few megabytes, more on
// a virtual machine. Safe to call more than once.
void KeepFreedHeap();

inline constexpr int kHeapBlockMost = 16 << 20;
inline constexpr int kHeapKeptMost = 64 << 20;

}  // namespace zob
