#pragma once

#include <sched.h>

#include <stdexcept>

// How many processors the calling thread may run on.
inline int CpusAllowedNow() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) throw std::runtime_error("cannot read the affinity mask");
  return CPU_COUNT(&set);
}

// Keeps the calling thread to the first few processors it may use, as taskset does a process, until the end
// of the scope.
class AllowedCpus {
 public:
  explicit AllowedCpus(int cpus) {
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) throw std::runtime_error("cannot read the affinity mask");
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &narrowed);
        ++taken;
      }
    }
    if (sched_setaffinity(0, sizeof narrowed, &narrowed) != 0) throw std::runtime_error("cannot narrow the mask");
  }
  ~AllowedCpus() { sched_setaffinity(0, sizeof before_, &before_); }
  AllowedCpus(const AllowedCpus&) = delete;
  AllowedCpus& operator=(const AllowedCpus&) = delete;

 private:
  cpu_set_t before_;
};
