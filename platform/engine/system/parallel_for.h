#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// How many processors the calling thread may run on (its affinity mask, which a phone's scheduler narrows
// for an app in the background), at least 1; the machine's count where the mask cannot be read. Cheap
// enough to ask before every piece of work that is split by it.
std::size_t UsableCpuCount();

// Runs body(i) for every i in 0 .. count - 1, spread over the processors the calling thread may use
// (UsableCpuCount, read at each call), and returns when all have run. Each index runs once, on some
// thread, in no fixed order; the calling thread takes its share and all of it where it may use one
// processor only, where no helper joins in time, in a process forked after the helpers started, and in a
// call made from inside a body. Calls from several threads take turns: a call waits until the one under
// way has finished, then has the helpers to itself. At most maxThreads threads take part, the caller
// included, and never more than there are usable processors; 0 means one a processor. The first
// exception a body throws is rethrown here once the others have finished. Helper threads are started
// when first needed and kept.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads = 0);

}  // namespace Engine
