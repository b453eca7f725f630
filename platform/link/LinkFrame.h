#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::link {

// One copy-data message between two programs: a 32-bit tag and its bytes. On the socket it travels as the tag and
// the byte count (each 4 bytes, least significant first) followed by the bytes.
struct LinkMessage {
    std::uint32_t tag = 0;
    std::string bytes;
};

// A message longer than this is refused: no program of the suite sends more than a few dozen bytes.
inline constexpr std::uint32_t kMaxLinkBytes = 64 * 1024;

// Tag of the frame that asks the receiving program to bring its window to the top; never delivered as a message.
inline constexpr std::uint32_t kRaiseTag = 0x45534952; // "RISE"

std::string encodeLinkFrame(const LinkMessage& message);

// Collects frames from the bytes of a stream as they arrive, in pieces of any size.
class LinkFrameReader {
public:
    void feed(std::string_view bytes);
    // The next complete message, if one has arrived.
    std::optional<LinkMessage> next();
    // A frame announced more than kMaxLinkBytes: the stream cannot be trusted any more.
    bool failed() const { return m_failed; }

private:
    std::string m_buffer;
    bool m_failed = false;
};

// A copy-data text: the text and its terminating zero.
LinkMessage textMessage(std::string_view text, std::uint32_t tag = 0);
// The text of a message: its bytes up to the first zero byte, or all of them when none ends it.
std::string messageText(const LinkMessage& message);

} // namespace platform::link
