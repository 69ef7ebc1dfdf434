// A value shared with another thread (Allegro's timer or input thread, a
// signal handler): a std::atomic that can still be copied and
// value-initialised with the record holding it, so that a record is reset
// or saved whole. Each copy is one load and one store; a record copied
// while another thread writes to it may mix old and new fields.
#pragma once

#include <atomic>

template <typename T>
struct mwk_shared : std::atomic<T> {
    using std::atomic<T>::operator=;
    constexpr mwk_shared() noexcept : std::atomic<T>(T{}) {}
    constexpr mwk_shared(T value) noexcept : std::atomic<T>(value) {}
    mwk_shared(const mwk_shared &other) noexcept : std::atomic<T>(other.load()) {}
    mwk_shared &operator=(const mwk_shared &other) noexcept
    {
        this->store(other.load());
        return *this;
    }
};
