/// What the engine's few users of files share.
#pragma once

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace pdf {

struct FileCloser
{
    void operator()(FILE* file) const { fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

/// What the system says about the call that failed last.
inline std::string LastSystemError()
{
    return std::generic_category().message(errno);
}

} // namespace pdf
