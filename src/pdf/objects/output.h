/// The target that objects write themselves into.
#pragma once

#include "pdf/objects/numbers.h"
#include "pdf/objects/stream.h"

namespace pdf {

/// Collects the bytes in memory. A subclass sends them elsewhere by overriding the virtual operations.
class PdfOutput : public PdfStream
{
public:
    explicit PdfOutput(size_t initialSize = 0) : PdfStream(initialSize) {}

    virtual void Open() {}
    virtual void Flush() {}
    virtual void Close() {}
    /// The offset at which the next byte will be written.
    virtual size_t CurrentLocation() const { return get_Length(); }

    /// Every other Write ends here.
    virtual void Write(ByteView bytes) { Append(bytes); }
    void Write(ByteView bytes, size_t start, size_t count) { Write(Slice(bytes, start, count)); }
    void Write(const PdfStream& stream) { Write(stream.View()); }
    void Write(std::string_view text) { Write(AsBytes(text)); }
    void Write(int32_t number) { Write(std::to_string(number)); }
    void Write(double number) { Write(FormatNumber(number)); }

    std::optional<size_t> m_nSignatureLocation; ///< The location just after the last signature object.

    // What a subclass that encrypts would need. This class writes in the clear, whatever they say.
    bool m_bEncrypt = false;
    std::optional<PdfStream> m_pMasterKey;
    std::optional<PdfStream> m_pEncKey;
};

} // namespace pdf
