#pragma once
// The one way a run tests its fault flags once per block of nodes instead
// of after every value: reading the flags costs about as much as a pass's
// step.
#include <cfenv>

#include "model/FloatFault.h"

namespace vantrel {

// Nodes first..last, inclusive, worked in that order (downward when
// first > last).
struct NodeBlock {
    int first;
    int last;
};

// Works the nodes from..to in blocks of `blockSize`, in that order. Each
// block goes through work.Fast(block), which tests no flag, and then one
// test of the flags; a block that raised a fault is put back as
// work.Save(block) found it (work.Restore) and worked again by
// work.Plain(block), the per-node form that tests after every stored value
// and throws at the first fault. So the state afterwards, and the fault
// thrown, are those of the plain form over all the nodes. Save runs before
// Fast; a block starts with the flags clear, since every test before it
// found them so.
template <class Work>
void RunInCheckedBlocks(int from, int to, int blockSize, Work& work) {
    const int step = from <= to ? 1 : -1;
    for (int first = from;; first += step * blockSize) {
        const int remaining = (to - first) * step;  // nodes after `first`
        if (remaining < 0) return;
        const NodeBlock block{first, remaining < blockSize ? to : first + step * (blockSize - 1)};
        work.Save(block);
        work.Fast(block);
        // Every value of the block must be formed before the flags are read.
        asm volatile("" : : : "memory");
        if (RaisedFaultFlags() != 0) [[unlikely]] {
            work.Restore(block);
            std::feclearexcept(FaultFlags);
            work.Plain(block);
        }
        if (block.last == to) return;
    }
}

}  // namespace vantrel
