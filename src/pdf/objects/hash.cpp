/*
 * Fills a byte string with an MD5 digest, in one call or step by step.
 */
#include "pdf/objects/hash.h"

namespace pdf {

void PdfHash::Init()
{
    Alloc(MD5Context::kDigestSize);
    m_objContext.MD5Init();
}

void PdfHash::Final()
{
    MD5Context::Digest digest;
    m_objContext.MD5Final(digest);
    Append(digest);
}

void PdfHash::Compute(ByteView bytes)
{
    // Empties the string before the input is read, so `bytes` must not view this object's own
    // contents.
    Init();
    Update(bytes);
    Final();
}

} // namespace pdf
