#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

// Answers that simulated SDKs deliver from worker threads, through Rx::MainThreadDispatcher.
//
// A headless run must be deterministic, yet a worker thread may be slow to post. So a simulation
// announces each such answer before handing the work to its thread, with the virtual time at which
// the answer is due, and settles it once the answer has been posted (or given up):
//
//   auto pending = std::make_shared<Engine::PendingAnswer>(Engine::Time::realtimeSinceStartup() + latency);
//   std::thread([pending] {
//     Rx::MainThreadDispatcher::Post([] { ... });
//     pending->Settle();  // also done by the destructor, so an exception cannot leave it open
//   }).detach();
//
// Before each headless frame the backend waits (for a few seconds at most) until every answer due
// by that frame's time is settled; the posted action then runs in that very frame on every run.
// The worker should therefore post at or after the announced due time, as measured on the clock the
// main thread sees, or simply post at once: an early post runs in the frame after it arrives.
// Header-only and below the backend, so that the simulations neither link nor include it. Safe from
// any thread.
namespace Engine {

namespace Detail {
struct PendingAnswerBook {
  std::mutex mutex;
  std::condition_variable settled;
  std::map<std::uint64_t, double> dueTimes;
  std::uint64_t nextTicket = 0;

  // Never destroyed, on purpose: a worker settles into it from its own thread whenever its job ends,
  // and a job dropped with its worker settles as it goes, so a book that went with the other statics
  // at exit would be written after it was freed. Its memory stays reachable, so it is no leak.
  static PendingAnswerBook& Instance() {
    static PendingAnswerBook* const book = new PendingAnswerBook;
    return *book;
  }

  bool AnyDueBy(double time) const {
    for (const auto& [ticket, due] : dueTimes)
      if (due <= time) return true;
    return false;
  }
};
}  // namespace Detail

class PendingAnswer {
 public:
  explicit PendingAnswer(double dueTime) {
    auto& book = Detail::PendingAnswerBook::Instance();
    const std::lock_guard lock(book.mutex);
    ticket_ = ++book.nextTicket;
    book.dueTimes.emplace(ticket_, dueTime);
  }
  ~PendingAnswer() { Settle(); }
  PendingAnswer(const PendingAnswer&) = delete;
  PendingAnswer& operator=(const PendingAnswer&) = delete;

  // Harmless when called again.
  void Settle() {
    auto& book = Detail::PendingAnswerBook::Instance();
    {
      const std::lock_guard lock(book.mutex);
      if (book.dueTimes.erase(ticket_) == 0) return;
    }
    book.settled.notify_all();
  }

 private:
  std::uint64_t ticket_ = 0;
};

// Blocks while an announced answer due by `time` (virtual seconds) is unsettled, for at most
// `timeout` of real time. Answers false when it gave up; the answers it gave up on are not waited
// for again, so one stuck worker slows down one frame, not every frame after it.
inline bool WaitForDueAnswers(double time, std::chrono::milliseconds timeout) {
  auto& book = Detail::PendingAnswerBook::Instance();
  std::unique_lock lock(book.mutex);
  if (book.settled.wait_for(lock, timeout, [&] { return !book.AnyDueBy(time); })) return true;
  std::erase_if(book.dueTimes, [time](const auto& entry) { return entry.second <= time; });
  return false;
}

}  // namespace Engine
