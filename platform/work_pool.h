// A small pool of worker threads that share the tasks of one job with the thread that starts it: the
// redraw hands its parts to it. The threads wait between jobs and end with the program.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace planorex {

class WorkPool {
  public:
    // A task: its number (0..tasks - 1) and the number of the thread that runs it (0 is the thread
    // that called Run, 1..Threads() - 1 the workers), with the job's context.
    using Task = void (*)(void* context, int task, int thread);

    // threads: how many share a job, the calling thread included (at least 1).
    explicit WorkPool(int threads);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs tasks 0..tasks - 1, each once, on the calling thread and the workers, and returns when all
    // are done. Tasks are handed out in their order; which thread takes which is not fixed.
    void Run(int tasks, Task task, void* context);

  private:
    void Work(int thread);
    // Takes and runs tasks of the current job until none is left.
    void RunTasks(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t job_ = 0;  // counts the jobs started, so that a worker takes each once
    bool stopping_ = false;
    int busy_ = 0;  // workers still in the current job
    Task task_ = nullptr;
    void* context_ = nullptr;
    int tasks_ = 0;
    int next_ = 0;  // the next task to hand out (under the mutex)
};

// The number of processors this process may run on (its affinity mask), at least 1.
int UsableProcessors();

// The pool the redraw shares its work with: as many threads as UsableProcessors (at most 16), or as
// SetSharedWorkThreads asked for; made at first use.
WorkPool& SharedWorkPool();
// How many threads the shared pool is to have from now on (0: as many as processors); tests use it
// to see that the pictures do not depend on it.
void SetSharedWorkThreads(int threads);

}  // namespace planorex
