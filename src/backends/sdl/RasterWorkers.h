#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/RasterPieces.h"

namespace dj {

// Rasterises SVG art on threads of its own, so that art can be made ready
// before it is drawn while the frames go on. The threads start with the first
// job; where none can be started, submit() does the job itself. Only
// surfaces are made (and cut into pieces) here; textures belong to the renderer's thread.
class RasterWorkers {
  public:
    struct Job {
        std::shared_ptr<const std::string> svg;
        int width = 0;
        int height = 0;
        int degrees = 0;        // turned counter-clockwise
        PiecedRaster raster;    // once done; none if the art could not be rasterised
        bool done = false;      // read through RasterWorkers::done
        std::size_t bytes = 0;  // of the raster being made, before it is cut
        bool counted = false;   // its bytes count against the limit until released
    };

    explicit RasterWorkers(int threads);
    ~RasterWorkers();  // jobs not begun are dropped
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    std::shared_ptr<Job> submit(std::shared_ptr<const std::string> svg, int width, int height,
                                int degrees = 0);
    bool done(const Job& job) const;
    // Until the job is done; one not begun yet is done on this thread.
    void wait(const std::shared_ptr<Job>& job);

    // Each worker rasterises in a malloc arena of its own, which keeps the
    // pages of the rasters freed since (some 12 MB over a preparation): once
    // the last raster has been taken, this gives them back to the system.
    static void returnFreedMemory();

    // At most this many bytes of rasters in the making or made and not yet
    // released at once (one job is
    // always let through): large art is made one at a time rather than side
    // by side, each with its rasteriser's pixels.
    void limitBytesInMaking(std::size_t bytes);
    // The job's raster has been taken (or is not wanted): its bytes no
    // longer count against the limit. A made raster counts until then, as
    // it holds its pixels until it becomes a texture.
    void release(Job& job);

    // A thread count for this machine: one less than its cores, one to four.
    static int threadsForThisMachine();

  private:
    void work();
    static void run(Job& job);
    // The first job that may start now; the queue's end when none may.
    std::deque<std::shared_ptr<Job>>::iterator nextToStart();

    int threads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the end
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    std::size_t bytesInMaking_ = 0;
    std::size_t bytesLimit_ = static_cast<std::size_t>(-1);
};

}  // namespace dj
