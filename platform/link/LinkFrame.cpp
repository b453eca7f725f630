/*
 * Turns messages into length-prefixed frames and back. LinkFrameReader keeps whatever feed()
 * brings, and next() cuts at most one frame off the front per call, so callers repeat it until it
 * returns nothing. An oversized length sets m_failed for good; from then on feed() drops its input
 * and next() returns nothing.
 */
#include "LinkFrame.h"

namespace platform::link {
namespace {

void appendLittleEndian(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t readLittleEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the cast, a byte of 0x80 or more would be sign-extended over the higher bits
        // where char is signed.
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

constexpr std::size_t kHeaderSize = 8;

} // namespace

std::string encodeLinkFrame(const LinkMessage& message)
{
    std::string frame;
    appendLittleEndian(frame, message.tag);
    appendLittleEndian(frame, static_cast<std::uint32_t>(message.bytes.size()));
    frame += message.bytes;
    return frame;
}

void LinkFrameReader::feed(std::string_view bytes)
{
    if (!m_failed) {
        m_buffer.append(bytes);
    }
}

std::optional<LinkMessage> LinkFrameReader::next()
{
    if (m_failed || m_buffer.size() < kHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t length = readLittleEndian(std::string_view(m_buffer).substr(4, 4));
    // Tested before the body has arrived, so a huge announced length never makes the reader
    // collect towards it.
    if (length > kMaxLinkBytes) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() < kHeaderSize + length) {
        return std::nullopt;
    }
    LinkMessage message{readLittleEndian(m_buffer), m_buffer.substr(kHeaderSize, length)};
    m_buffer.erase(0, kHeaderSize + length);
    return message;
}

LinkMessage textMessage(std::string_view text, std::uint32_t tag)
{
    LinkMessage message{tag, std::string(text)};
    message.bytes += '\0';
    return message;
}

std::string messageText(const LinkMessage& message)
{
    // With no zero byte, find() returns npos and substr() takes everything.
    return message.bytes.substr(0, message.bytes.find('\0'));
}

} // namespace platform::link
