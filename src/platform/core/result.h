#pragma once
// A value or the reason there is none. Runtime refusals at the engine's boundary come back as
// one of these instead of an exception.

#include <optional>
#include <string>
#include <utility>

namespace platform {

template <typename T>
class Result {
  public:
    static Result ok(T value) { return Result(std::move(value), {}); }
    static Result fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool has_value() const { return value_.has_value(); }
    explicit operator bool() const { return has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

  private:
    Result(std::optional<T> v, std::string e) : value_(std::move(v)), error_(std::move(e)) {}
    std::optional<T> value_;
    std::string error_;
};

/// Success or an error text, for operations that return nothing.
class Status {
  public:
    static Status ok() { return Status({}); }
    static Status fail(std::string error) { return Status(std::move(error)); }
    bool is_ok() const { return failed_ == false; }
    explicit operator bool() const { return is_ok(); }
    const std::string& error() const { return error_; }

  private:
    explicit Status(std::string e) : failed_(!e.empty()), error_(std::move(e)) {}
    bool failed_;
    std::string error_;
};

}  // namespace platform
