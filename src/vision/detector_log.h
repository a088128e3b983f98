/// What a detector has to say about its photo, for the report.
#pragma once

#include <string>
#include <string_view>

namespace vision {

class DetectorLog
{
public:
    explicit DetectorLog(bool even) : m_even(even) {}

    /// Appends a line. The first one says which of the face's two photos this is.
    void Log(std::string_view message)
    {
        if (m_strLog.empty())
            m_strLog = m_even ? "Image 0: " : "Image 1: ";
        m_strLog.append(message).append("\r\n");
    }

    const std::string& Text() const { return m_strLog; }

private:
    bool m_even;
    std::string m_strLog;
};

} // namespace vision
