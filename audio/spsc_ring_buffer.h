#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zv::audio {

// Lock-free ring of float samples between exactly one producer thread and one
// consumer thread. Indices only grow; a sample's slot is its index & mask.
// Writes are all or nothing, so a block that does not fit is dropped whole
// (and counted) and the consumer only ever sees whole blocks.
class alignas(64) SpscRingBuffer {
public:
    // Capacity becomes the smallest power of two >= minCapacity.
    // Throws std::invalid_argument for 0. With releaseReadPages the memory
    // pages a read empties whole go back to the system (Linux), so a large
    // ring that is mostly empty holds little more than what waits in it; the
    // writer then meets fresh pages, so this is not for a real-time producer.
    explicit SpscRingBuffer(std::size_t minCapacity, bool releaseReadPages = false);

    SpscRingBuffer(const SpscRingBuffer&) = delete;
    SpscRingBuffer& operator=(const SpscRingBuffer&) = delete;

    std::size_t capacity() const { return capacity_; }

    // Producer only. False, with nothing written, when fewer than count slots are free.
    bool write(const float* samples, std::size_t count);

    // Consumer only: samples waiting to be read.
    std::size_t readAvailable() const;

    // Consumer only: copies min(maxCount, available) samples in order and frees them.
    std::size_t read(float* dest, std::size_t maxCount);

    // Writes refused since construction, i.e. blocks dropped (any thread may read it).
    std::uint64_t droppedBlocks() const { return dropped_.load(std::memory_order_relaxed); }
    // The samples of those blocks, so a loss can be told as time (any thread may read it).
    std::uint64_t droppedSamples() const { return droppedSamples_.load(std::memory_order_relaxed); }

    // Total samples ever written; the consumer may read it to see the producer's progress.
    std::size_t writePosition() const { return writeIndex_.load(std::memory_order_acquire); }

private:
    struct FreeDeleter {
        void operator()(float* p) const;
    };
    void releasePages(std::size_t start, std::size_t count);

    const std::size_t capacity_;
    const std::size_t mask_;
    const bool releaseReadPages_;
    // Page-aligned, so that the pages of a read lie wholly inside the ring.
    const std::unique_ptr<float[], FreeDeleter> data_;

    // Each index on its own cache line so the two threads never write one line;
    // the drop counters are the producer's and share its line.
    alignas(64) std::atomic<std::size_t> writeIndex_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> droppedSamples_{0};
    alignas(64) std::atomic<std::size_t> readIndex_{0};
};

} // namespace zv::audio
