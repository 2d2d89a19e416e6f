/*
 * Wraps Asio behind two job runners: a pool whose threads start with it, and a queue that borrows
 * the thread calling run(). Both keep their Asio objects in an Impl, so users of the header need
 * not include Asio.
 */
#include "base/task_pool.hpp"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

namespace tindo {

struct TaskPool::Impl {
  explicit Impl(unsigned threads) : pool(threads) {}
  asio::thread_pool pool;
};

TaskPool::TaskPool(unsigned threads) : impl_(std::make_unique<Impl>(threads)) {}

TaskPool::~TaskPool() { impl_->pool.join(); }

void TaskPool::post(std::function<void()> job) { asio::post(impl_->pool, std::move(job)); }

std::function<void()> TaskPool::post_after(std::chrono::milliseconds delay,
                                           std::function<void()> job) {
  auto timer = std::make_shared<asio::steady_timer>(impl_->pool, delay);
  // The handler holds the timer's shared pointer, which keeps the timer alive until it fires or is
  // cancelled. Cancelling completes the wait with an error, and the job is then skipped.
  timer->async_wait([timer, job = std::move(job)](const std::error_code& error) {
    if (!error) job();
  });
  // A timer is not safe to touch from two threads: the cancel runs on the pool as well.
  return [timer] { asio::post(timer->get_executor(), [timer] { timer->cancel(); }); };
}

void TaskPool::wait() { impl_->pool.join(); }

struct SerialQueue::Impl {
  asio::io_context context;
  // Counts as outstanding work, so run() blocks while the queue is empty instead of returning.
  asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
};

SerialQueue::SerialQueue() : impl_(std::make_unique<Impl>()) {}
SerialQueue::~SerialQueue() = default;

void SerialQueue::post(std::function<void()> job) { asio::post(impl_->context, std::move(job)); }

void SerialQueue::run() { impl_->context.run(); }

// Jobs still queued when the context stops are not run by that run() call.
void SerialQueue::stop() {
  impl_->guard.reset();
  impl_->context.stop();
}

}  // namespace tindo
