#include "audio/spsc_ring_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace zv::audio {

namespace {

std::size_t roundedCapacity(std::size_t minCapacity)
{
    if (minCapacity == 0)
        throw std::invalid_argument("SpscRingBuffer capacity must be > 0");
    // No power of two above this fits in size_t (and no such block could be allocated).
    if (minCapacity > (std::numeric_limits<std::size_t>::max() / 2 + 1))
        throw std::bad_alloc();
    return std::bit_ceil(minCapacity);
}

} // namespace

SpscRingBuffer::SpscRingBuffer(std::size_t minCapacity)
    : capacity_(roundedCapacity(minCapacity))
    , mask_(capacity_ - 1)
    // Left unwritten: a large ring costs memory only as audio reaches its pages.
    , data_(std::make_unique_for_overwrite<float[]>(capacity_))
{
}

bool SpscRingBuffer::write(const float* samples, std::size_t count)
{
    const std::size_t w = writeIndex_.load(std::memory_order_relaxed);
    const std::size_t r = readIndex_.load(std::memory_order_acquire);
    if (capacity_ - (w - r) < count) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        droppedSamples_.fetch_add(count, std::memory_order_relaxed);
        return false;
    }
    if (count == 0)
        return true;
    const std::size_t start = w & mask_;
    const std::size_t first = std::min(count, capacity_ - start);
    std::memcpy(data_.get() + start, samples, first * sizeof(float));
    if (count > first)
        std::memcpy(data_.get(), samples + first, (count - first) * sizeof(float));
    writeIndex_.store(w + count, std::memory_order_release);
    return true;
}

std::size_t SpscRingBuffer::readAvailable() const
{
    const std::size_t w = writeIndex_.load(std::memory_order_acquire);
    const std::size_t r = readIndex_.load(std::memory_order_relaxed);
    return w - r;
}

std::size_t SpscRingBuffer::read(float* dest, std::size_t maxCount)
{
    const std::size_t w = writeIndex_.load(std::memory_order_acquire);
    const std::size_t r = readIndex_.load(std::memory_order_relaxed);
    const std::size_t n = std::min(maxCount, w - r);
    if (n == 0)
        return 0;
    const std::size_t start = r & mask_;
    const std::size_t first = std::min(n, capacity_ - start);
    std::memcpy(dest, data_.get() + start, first * sizeof(float));
    if (n > first)
        std::memcpy(dest + first, data_.get(), (n - first) * sizeof(float));
    readIndex_.store(r + n, std::memory_order_release);
    return n;
}

} // namespace zv::audio
