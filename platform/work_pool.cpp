// The work pool: the tasks of a job are handed out one by one under a mutex; a job's tasks are few
// (tens), each a large piece of work, so the hand-out costs nothing worth a lock-free queue.
#include "platform/work_pool.h"

#include <algorithm>
#include <memory>
#if defined(__linux__)
#include <sched.h>
#endif

namespace planorex {

WorkPool::WorkPool(int threads) {
    const int workers = std::max(threads, 1) - 1;
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i) {
        workers_.emplace_back([this, i] { Work(i + 1); });
    }
}

WorkPool::~WorkPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkPool::RunTasks(int thread) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (next_ < tasks_) {
        const int task = next_++;
        lock.unlock();
        task_(context_, task, thread);
        lock.lock();
    }
}

void WorkPool::Run(int tasks, Task task, void* context) {
    if (tasks <= 0) {
        return;
    }
    if (workers_.empty() || tasks == 1) {
        for (int i = 0; i < tasks; ++i) {
            task(context, i, 0);
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = task;
        context_ = context;
        tasks_ = tasks;
        next_ = 0;
        busy_ = static_cast<int>(workers_.size());
        ++job_;
    }
    wake_.notify_all();
    RunTasks(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    tasks_ = 0;
}

void WorkPool::Work(int thread) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_) {
                return;
            }
            seen = job_;
        }
        RunTasks(thread);
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) {
            done_.notify_one();
        }
    }
}

int UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

namespace {

int gRequestedThreads = 0;
std::unique_ptr<WorkPool> gPool;

}  // namespace

WorkPool& SharedWorkPool() {
    const int wanted = gRequestedThreads > 0 ? gRequestedThreads : std::min(UsableProcessors(), 16);
    if (gPool == nullptr || gPool->Threads() != wanted) {
        gPool.reset();
        gPool = std::make_unique<WorkPool>(wanted);
    }
    return *gPool;
}

void SetSharedWorkThreads(int threads) {
    gRequestedThreads = std::max(threads, 0);
}

}  // namespace planorex
