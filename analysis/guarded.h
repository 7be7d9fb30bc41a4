#pragma once

// State shared by the analysis thread and the window, reachable only through
// a lock, so every reader and writer is found by the compiler.

#include <mutex>
#include <utility>

namespace zv::analysis {

template <class T>
class Guarded {
public:
    template <class... Args>
    explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...)
    {
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    template <class V>
    class Access {
    public:
        Access(std::mutex& m, V& v) : lock_(m), value_(&v) {}
        Access(std::mutex& m, V& v, std::try_to_lock_t) : lock_(m, std::try_to_lock), value_(lock_.owns_lock() ? &v : nullptr) {}
        V* operator->() const { return value_; }
        V& operator*() const { return *value_; }
        // False when tryLock found the lock taken: then nothing may be read.
        explicit operator bool() const { return value_ != nullptr; }

    private:
        std::unique_lock<std::mutex> lock_;
        V* value_;
    };

    // Held for as long as the returned object lives: keep it short, and
    // never paint, wait or take another screen's lock while holding it.
    Access<T> lock() { return Access<T>(mutex_, value_); }
    Access<const T> lock() const { return Access<const T>(mutex_, value_); }
    // The lock only if it is free now, for a reader that must not wait for
    // the analysis: test the result before using it.
    Access<T> tryLock() { return Access<T>(mutex_, value_, std::try_to_lock); }

private:
    mutable std::mutex mutex_;
    T value_;
};

} // namespace zv::analysis
