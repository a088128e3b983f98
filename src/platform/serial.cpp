#include "platform/serial.h"

#include <stdexcept>
#include <utility>

namespace platform {

struct SerialPort::Reply
{
    size_t length = 0;
    std::vector<uint8_t> bytes;
    std::exception_ptr failure;
    Event ended;
    Timer timer;

    /// Only the clock wakes the asker, who is thus free to close the port, and is never resumed by its destructor.
    void EndAfter(Clock& clock, Milliseconds delay)
    {
        timer = clock.After(delay, [event = ended] { event.Signal(); });
    }
};

SerialPort::~SerialPort()
{
    OnBroken(std::make_exception_ptr(std::runtime_error("The serial port was closed.")));
}

Task<> SerialPort::Write(std::vector<uint8_t> bytes)
{
    Send(bytes);
    co_await m_clock.Delay(Milliseconds::zero());
}

Task<std::vector<uint8_t>> SerialPort::Ask(std::vector<uint8_t> request, size_t replyLength)
{
    Send(request);
    const auto reply = std::make_shared<Reply>();
    reply->length = replyLength;
    reply->EndAfter(m_clock, kReplyTimeout);
    m_owed.push_back(reply);

    co_await reply->ended;
    if (reply->failure)
        std::rethrow_exception(reply->failure);
    if (reply->bytes.size() < replyLength)
    {
        // Were its reply lost, the next one would be taken for it, and so on down the line.
        OnBroken(std::make_exception_ptr(std::runtime_error("The serial device did not reply within a second.")));
        std::rethrow_exception(m_broken);
    }
    co_return reply->bytes;
}

void SerialPort::Send(std::span<const uint8_t> bytes)
{
    if (!m_broken)
        Transmit(bytes);
    if (m_broken)
        std::rethrow_exception(m_broken);
}

void SerialPort::OnReceived(std::span<const uint8_t> bytes)
{
    for (const uint8_t byte : bytes)
    {
        if (m_owed.empty())
            return;
        Reply& reply = *m_owed.front();
        reply.bytes.push_back(byte);
        if (reply.bytes.size() == reply.length)
        {
            reply.EndAfter(m_clock, Milliseconds::zero());
            m_owed.pop_front();
        }
    }
}

void SerialPort::OnBroken(std::exception_ptr cause)
{
    m_broken = std::move(cause);
    for (const auto& reply : std::exchange(m_owed, {}))
    {
        reply->failure = m_broken;
        reply->EndAfter(m_clock, Milliseconds::zero());
    }
}

} // namespace platform
