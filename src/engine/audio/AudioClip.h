#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dj {

// A sound: mono 16-bit samples at `sampleRate`. The game synthesises its clips;
// a clip without samples is still a valid, silent clip of `length` seconds.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    float length = 0.0f;  // seconds

    float duration() const {
        return samples.empty() ? length : static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace dj
