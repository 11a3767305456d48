#pragma once

#include <cstdint>

namespace dj::nrbf {

// Content of the data-version file.
struct DataVersion {
    std::int32_t major = 1;
    std::int32_t minor = 0;

    bool operator==(const DataVersion&) const = default;
};

}  // namespace dj::nrbf
