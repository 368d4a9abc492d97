#include "platform/sdk/worker_answers.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/engine/system/pending_answers.h"
#include "platform/reactive/frame_scheduler.h"
#include "platform/reactive/main_thread_dispatcher.h"

namespace Sdk {

class WorkerAnswers::Worker {
 public:
  Worker() : thread_([this] { Run(); }) {}

  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
  }

  // Main thread.
  void Hand(Work work) {
    const double now = Rx::FrameScheduler::Instance().Now();
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back({std::move(work), now, std::make_unique<Engine::PendingAnswer>(now)});
    }
    wakeUp_.notify_one();
  }

 private:
  struct Job {
    Work work;
    double now;
    std::unique_ptr<Engine::PendingAnswer> pending;
  };

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wakeUp_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      try {
        job.work(job.now);
      } catch (const std::exception& error) {
        Engine::Log::Error(std::string("App platform: an answer failed: ") + error.what());
      }
      job.pending->Settle();
    }
  }

  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

WorkerAnswers::WorkerAnswers() : worker_(std::make_shared<Worker>()) {}

WorkerAnswers::~WorkerAnswers() = default;

void WorkerAnswers::Deliver(double delaySeconds, Work work) {
  // Each hop holds the worker weakly: answers still on their way when the suite goes are dropped.
  std::weak_ptr<Worker> worker = worker_;
  Rx::MainThreadDispatcher::Post([worker, delaySeconds, work = std::move(work)]() mutable {
    auto& scheduler = Rx::FrameScheduler::Instance();
    scheduler.ScheduleAt(scheduler.Now() + delaySeconds, [worker, work = std::move(work)]() mutable {
      // Handing over from the dispatcher, not from the timer, keeps whatever the answer posts back
      // out of this frame's dispatcher run, which may be under way already.
      Rx::MainThreadDispatcher::Post([worker, work = std::move(work)]() mutable {
        if (const auto alive = worker.lock()) alive->Hand(std::move(work));
      });
    });
  });
}

}  // namespace Sdk
