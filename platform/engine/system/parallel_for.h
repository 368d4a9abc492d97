#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Runs body(i) for every i in 0 .. count - 1, spread over the processor's cores, and returns when all
// have run. Each index runs once, on some thread, in no fixed order; the calling thread takes its share
// and all of it where no helper joins in time, in a process forked after the helpers started, and in a
// call made from inside a body. Calls from several threads take turns: a call waits until the one under
// way has finished, then has the helpers to itself. At most maxThreads threads take part, the caller
// included; 0 means one a core. The first exception a body throws is rethrown here once the others have
// finished. Helper threads are started once and kept.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads = 0);

}  // namespace Engine
