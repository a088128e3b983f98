/// A cursor into someone else's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace raster {

/// The cursor may stand anywhere; touching a byte outside the array throws std::out_of_range.
class RavenColorPtr
{
public:
    RavenColorPtr() = default;
    /// Only the low 32 bits of an offset count.
    explicit RavenColorPtr(std::span<uint8_t> bytes, int64_t offset = 0) { Set(bytes, offset); }
    RavenColorPtr(const RavenColorPtr& other, int64_t offset) : RavenColorPtr(other) { Inc(offset); }

    void Set(std::span<uint8_t> bytes, int64_t offset);
    void Set(const RavenColorPtr& other) { *this = other; }

    void Inc(int64_t offset) { Set(m_pData, int64_t{m_nPtr} + static_cast<int32_t>(offset)); }
    RavenColorPtr& operator++();
    void minusminus() { Inc(-1); }
    /// The byte at the cursor, which then steps on.
    uint8_t plusplus();

    uint8_t& ptr() const { return (*this)[0]; }
    uint8_t& operator[](int i) const;
    std::span<uint8_t> buffer() const { return m_pData; }
    void setBuffer(std::span<uint8_t> bytes) { m_pData = bytes; }
    int offset() const { return m_nPtr; }

    /// The bytes from the cursor to the end.
    std::vector<uint8_t> ToBytes() const;

    /// 0 when the next `count` bytes equal the first `count` of `other`, else -1.
    int MemCmp(std::span<const uint8_t> other, int count) const;
    /// Orders the next bytes against UTF-8 text; -1 when fewer are left than the text has.
    int Compare(std::string_view text) const;
    /// As Compare, with A to Z and a to z alike.
    int CompareNoCase(std::string_view text) const;

private:
    bool hasLeft(size_t count) const;
    std::span<uint8_t> rest() const;

    std::span<uint8_t> m_pData;
    int32_t m_nPtr = 0;
};

} // namespace raster
