/// A byte string that holds an MD5 digest.
#pragma once

#include "pdf/objects/md5.h"
#include "pdf/objects/stream.h"

namespace pdf {

class PdfHash : public PdfStream
{
public:
    /// Empties the string and starts a digest.
    void Init();
    void Update(ByteView bytes) { m_objContext.MD5Update(bytes); }
    void Update(ByteView bytes, size_t length) { m_objContext.MD5Update(bytes, length); }
    void Update(const PdfStream& stream) { Update(stream.View()); }
    /// Appends the digest.
    void Final();

    void Compute(ByteView bytes);
    void Compute(const PdfStream& stream) { Compute(stream.ToBytes()); }
    /// Replaces the contents by their digest.
    void HashItself() { Compute(*this); }

private:
    MD5Context m_objContext;
};

} // namespace pdf
