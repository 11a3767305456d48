#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dj::nrbf {

// A string member that the stream may hold as null. Game code uses it as a
// plain string (null reads as ""); only the codec and the save tool ask
// isNull().
class NullableString {
  public:
    NullableString() = default;  // null
    NullableString(std::string text) : text_(std::move(text)), null_(false) {}
    NullableString(const char* text) : text_(text), null_(false) {}
    explicit NullableString(std::string_view text) : text_(text), null_(false) {}

    bool isNull() const { return null_; }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }

    bool operator==(const NullableString&) const = default;
    bool operator==(std::string_view text) const { return !null_ && text_ == text; }
    bool operator==(const std::string& text) const { return !null_ && text_ == text; }
    bool operator==(const char* text) const { return !null_ && text_ == text; }

  private:
    std::string text_;
    bool null_ = true;
};

}  // namespace dj::nrbf
