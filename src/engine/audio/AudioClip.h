#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dj {

// A sound: 16-bit samples at `sampleRate`, mono or stereo (interleaved left,
// right). The game synthesises its clips; a clip without samples is still a
// valid, silent clip of `length` seconds.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    float length = 0.0f;  // seconds

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    float duration() const {
        return samples.empty() ? length : static_cast<float>(frames()) / static_cast<float>(sampleRate);
    }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace dj
