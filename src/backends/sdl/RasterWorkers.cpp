#include "backends/sdl/RasterWorkers.h"

#include <algorithm>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dj {

namespace {
// A raster is made in a worker's malloc arena and freed on the renderer's
// thread once it is a texture. glibc raises its threshold for giving large
// blocks a mapping of their own as such blocks are freed, and from then on
// rasters are carved out of the arenas, which keep their pages (12 MB and
// more at 540x960). A fixed threshold keeps every raster of over 128 KiB in
// a mapping that goes back to the system when it is freed.
void mapLargeBlocksOnTheirOwn() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
#endif
}
}  // namespace

RasterWorkers::RasterWorkers(int threads) : threads_(std::max(1, threads)) {
    mapLargeBlocksOnTheirOwn();
}

RasterWorkers::~RasterWorkers() {
    {
        // The flag is set under the lock so that a worker about to sleep cannot miss it. A job
        // already running is finished before join() returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

int RasterWorkers::threadsForThisMachine() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 7, clamped to 4; an unknown count of 0 gives -1, raised to 1.
    return std::clamp(cores - 1, 1, 4);
}

std::shared_ptr<RasterWorkers::Job> RasterWorkers::submit(std::shared_ptr<const std::string> svg, int width,
                                                          int height, int degrees) {
    auto job = std::make_shared<Job>();
    job->svg = std::move(svg);
    job->width = width;
    job->height = height;
    job->degrees = degrees;
    int boxWidth = width, boxHeight = height;
    if (degrees) turnedSize(width, height, degrees, boxWidth, boxHeight);
    job->bytes = static_cast<std::size_t>(boxWidth) * static_cast<std::size_t>(boxHeight) * 4;
    bool here = false;
    {
        std::lock_guard lock(mutex_);
        if (static_cast<int>(workers_.size()) < threads_) {
            try {
                workers_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // No more threads to be had (none at all in a browser page
                // without them): the ones there are do the work.
                threads_ = static_cast<int>(workers_.size());
            }
        }
        here = workers_.empty();
        if (!here) queue_.push_back(job);
    }
    if (here) {
        // Without a worker, the job is done on the caller's thread now.
        run(*job);
        std::lock_guard lock(mutex_);
        job->done = true;
        return job;
    }
    wake_.notify_one();
    return job;
}

bool RasterWorkers::done(const Job& job) const {
    std::lock_guard lock(mutex_);
    return job.done;
}

void RasterWorkers::wait(const std::shared_ptr<Job>& job) {
    std::unique_lock lock(mutex_);
    if (job->done) return;
    if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
        // Taking the job out under the lock ensures that no worker picks it up as well.
        queue_.erase(it);
        lock.unlock();
        run(*job);
        lock.lock();
        job->done = true;
        return;
    }
    finished_.wait(lock, [&] { return job->done; });
}

void RasterWorkers::run(Job& job) {
    job.raster = cutIntoPieces(job.degrees ? rasterizeSvgTurned(*job.svg, job.width, job.height, job.degrees)
                                           : rasterizeSvg(*job.svg, job.width, job.height));
}

void RasterWorkers::release(Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (!job.counted) return;
        job.counted = false;
        bytesInMaking_ -= job.bytes;
    }
    wake_.notify_all();  // a job that waited for room may start
}

void RasterWorkers::limitBytesInMaking(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    bytesLimit_ = bytes;
}

std::deque<std::shared_ptr<RasterWorkers::Job>>::iterator RasterWorkers::nextToStart() {
    if (bytesInMaking_ == 0) return queue_.begin();
    return std::find_if(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Job>& job) {
        return bytesInMaking_ + job->bytes <= bytesLimit_;
    });
}

void RasterWorkers::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || nextToStart() != queue_.end(); });
        if (stopping_) return;
        const auto next = nextToStart();
        auto job = std::move(*next);
        queue_.erase(next);
        bytesInMaking_ += job->bytes;
        job->counted = true;
        lock.unlock();
        run(*job);
        lock.lock();
        job->done = true;
        finished_.notify_all();
    }
}

void RasterWorkers::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace dj
