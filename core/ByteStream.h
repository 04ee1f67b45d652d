/*
 * Packs typed values into one run of bytes and reads them back in order. ByteWriter appends to a
 * ByteBuffer it does not own, and ByteReader walks a span of such bytes with its own position. No
 * type tags are stored, so a reader must ask for the types in the order they were written; a wrong
 * type that still fits gives a wrong value, not an error.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glumhop {

// Growable byte buffer with room for a few arguments inline, so a raise with
// small arguments allocates nothing.
class ByteBuffer {
public:
    static constexpr std::size_t kInline = 48;

    ByteBuffer() = default;
    // data_ may point at this object's own inline_, so a member-wise copy would point into the
    // other buffer.
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Empty, the storage kept.
    void Clear() { size_ = 0; }
    // Empty, back to the inline storage.
    void Release() {
        heap_.reset();
        data_ = inline_;
        capacity_ = kInline;
        size_ = 0;
    }
    // Fixed-size values: the copy is inlined, no call to memcpy.
    template <class T>
    void AppendValue(const T& v) {
        // Filling the storage exactly does not grow it: 44 bytes plus an int32 makes 48 and stays
        // inline, and one byte more moves to 96.
        if (size_ + sizeof(T) > capacity_) Grow(size_ + sizeof(T));
        std::memcpy(data_ + size_, &v, sizeof(T));
        size_ += sizeof(T);
    }
    void Append(const void* p, std::size_t n) {
        if (size_ + n > capacity_) Grow(size_ + n);
        std::memcpy(data_ + size_, p, n);
        size_ += n;
    }

private:
    void Grow(std::size_t need) {
        // Doubles until the need fits: from 48, a need of 200 goes through 96 and 192 to 384.
        std::size_t cap = capacity_ * 2;
        while (cap < need) cap *= 2;
        auto bigger = std::make_unique<std::uint8_t[]>(cap);
        // The old bytes are copied before heap_ is replaced, because data_ may point into the
        // block that the assignment frees.
        std::memcpy(bigger.get(), Data(), size_);
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = cap;
    }
    std::uint8_t inline_[kInline];
    std::unique_ptr<std::uint8_t[]> heap_;
    // inline_ or heap_: no branch on every access. The buffer never moves.
    std::uint8_t* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInline;
};

// Sequential writer: fixed-width little-endian-in-memory values and
// length-prefixed strings. The bytes never leave the process.
class ByteWriter {
public:
    explicit ByteWriter(ByteBuffer& b) : buf_(b) {}
    void PutI32(std::int32_t v) { buf_.AppendValue(v); }
    void PutI64(std::int64_t v) { buf_.AppendValue(v); }
    void PutF32(float v) { buf_.AppendValue(v); }
    void PutF64(double v) { buf_.AppendValue(v); }
    void PutBool(bool v) { buf_.AppendValue(static_cast<std::uint8_t>(v ? 1 : 0)); }
    void PutString(std::string_view s) {
        // The length takes four bytes and no terminator follows, so "abc" occupies seven.
        PutI32(static_cast<std::int32_t>(s.size()));
        buf_.Append(s.data(), s.size());
    }
    ByteBuffer& Buffer() { return buf_; }

private:
    ByteBuffer& buf_;
};

// Reading past the end of what was written.
class ByteReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    ByteReader() = default;
    // A start past the end is pulled back to the end; otherwise the unsigned subtraction in
    // Remaining would wrap to a huge number.
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t pos = 0)
        : bytes_(bytes), pos_(pos <= bytes.size() ? pos : bytes.size()) {}

    std::int32_t GetI32() { return Get<std::int32_t>("int"); }
    std::int64_t GetI64() { return Get<std::int64_t>("long"); }
    float GetF32() { return Get<float>("float"); }
    double GetF64() { return Get<double>("double"); }
    bool GetBool() { return Get<std::uint8_t>("bool") != 0; }
    std::string GetString() {
        const std::int32_t n = GetI32();
        // The sign is tested before the cast, which would turn a negative length into a huge one.
        // On a throw the four length bytes are already consumed.
        if (n < 0 || static_cast<std::size_t>(n) > Remaining())
            throw ByteReadError(Describe("string", static_cast<std::size_t>(n < 0 ? 0 : n)));
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_),
                      static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return s;
    }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    void Rewind() { pos_ = 0; }

private:
    template <class T>
    T Get(const char* what) {
        if (Remaining() < sizeof(T)) throw ByteReadError(Describe(what, sizeof(T)));
        T v;
        // Copied bytewise because values are not aligned: an int written after a bool starts at
        // offset 1.
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    std::string Describe(const char* what, std::size_t need) const {
        return "read of " + std::string(what) + " past the end of the arguments (" +
               std::to_string(need) + " bytes wanted at offset " + std::to_string(pos_) + " of " +
               std::to_string(bytes_.size()) + ")";
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace glumhop
