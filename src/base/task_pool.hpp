#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tindo {

// A fixed pool of worker threads for commands that run as tasks. Jobs run detached;
// the destructor waits for those already started.
class TaskPool {
 public:
  explicit TaskPool(unsigned threads);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void post(std::function<void()> job);
  // Runs `job` on the pool once `delay` has passed, unless the function it answers is called
  // first. The cancel runs on the pool too, so on a pool of one thread it never races the
  // timer.
  std::function<void()> post_after(std::chrono::milliseconds delay, std::function<void()> job);
  // Waits for every job posted so far; the pool takes no more work after it.
  void wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs jobs one at a time on the thread that calls run(), as a window's main thread does.
class SerialQueue {
 public:
  SerialQueue();
  ~SerialQueue();
  void post(std::function<void()> job);
  // Runs jobs until stop() is called.
  void run();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tindo
