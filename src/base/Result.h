#pragma once

#include <string>
#include <utility>
#include <variant>

namespace dj {

// The error side of a Result: one message that says what went wrong and where.
struct Failure {
    std::string message;
};

// Either a value or a Failure. Every layer reads outside input (files, the
// command line) through functions that return one of these, and none of
// them throws to its callers.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }

    // Only valid when !ok().
    const std::string& error() const { return std::get<1>(state_).message; }

  private:
    std::variant<T, Failure> state_;
};

// Success without a value.
struct Done {};
using Status = Result<Done>;

}  // namespace dj
