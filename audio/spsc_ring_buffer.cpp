#include "audio/spsc_ring_buffer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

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

std::size_t pageBytes()
{
#ifdef __linux__
    static const std::size_t bytes = [] {
        const long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<std::size_t>(p) : std::size_t(4096);
    }();
    return bytes;
#else
    return 4096;
#endif
}

// Left unwritten: a large ring costs memory only as audio reaches its pages.
float* allocatePages(std::size_t count)
{
    const std::size_t page = pageBytes();
    if (count > (std::numeric_limits<std::size_t>::max() - page) / sizeof(float))
        throw std::bad_alloc();
    const std::size_t bytes = (count * sizeof(float) + page - 1) / page * page;
    return static_cast<float*>(::operator new(bytes, std::align_val_t(page)));
}

} // namespace

void SpscRingBuffer::FreeDeleter::operator()(float* p) const
{
    ::operator delete(p, std::align_val_t(pageBytes()));
}

SpscRingBuffer::SpscRingBuffer(std::size_t minCapacity, bool releaseReadPages)
    : capacity_(roundedCapacity(minCapacity))
    , mask_(capacity_ - 1)
    , releaseReadPages_(releaseReadPages)
    , data_(allocatePages(capacity_))
{
}

// The pages wholly inside slots [start, start + count) of one run: only read
// samples lie there, and the writer cannot reach them before the read index
// moves on. A page shared with unread or not yet read slots stays.
void SpscRingBuffer::releasePages(std::size_t start, std::size_t count)
{
#ifdef __linux__
    const auto page = static_cast<std::uintptr_t>(pageBytes());
    const auto from = reinterpret_cast<std::uintptr_t>(data_.get() + start);
    const auto to = reinterpret_cast<std::uintptr_t>(data_.get() + start + count);
    const std::uintptr_t first = (from + page - 1) / page * page;
    const std::uintptr_t last = to / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)start;
    (void)count;
#endif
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
    // Before the read index moves: until then the writer keeps off these slots.
    if (releaseReadPages_) {
        releasePages(start, first);
        if (n > first)
            releasePages(0, n - first);
    }
    readIndex_.store(r + n, std::memory_order_release);
    return n;
}

} // namespace zv::audio
