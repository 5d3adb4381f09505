#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"
#include "modules/transport/qbapi/ZRQBAPIWrapper.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zrcm {

// The library's result, and the items that it delivered if that is a success.
template <class Item>
struct ZRQBAPIAnswer
{
    int32_t result;
    std::optional<std::vector<Item>> items{};
};

// How the library is to reach a printer.
struct ZRQBAPITargetInfo
{
    CZRString printerName;
    uint32_t deviceId = 0xFFFFFFFF;
    // The kinds of channel that may be used; 0 allows all.
    uint16_t channelMask = 0;
};

// The device-access commands for one printer. Each returns a reply record of big-endian numbers, in which
// data is a 16-bit length and the bytes. A command that fails raises nothing: its record is the result alone.
class CZRQBAPIDevice
{
public:
    CZRQBAPIDevice(const CZRQBAPIWrapper& library, const ZRQBAPITargetInfo& target, int32_t timeoutMs);

    // 0 and the data.
    ZRBytes getDeviceID() const;
    // A result from 0 up, and the data.
    ZRBytes getStatus() const;
    // For each channel: the number of channels, its id, its attributes and its card information.
    ZRBytes getAvailableChannel() const;
    // 0, the results of the last send and of the receive, and the data.
    ZRBytes sendRecv(ZRBytesView data) const;
    // The result of the last send, which is above 0.
    ZRBytes send(ZRBytesView data) const;
    // A result above 0, and the data.
    ZRBytes recvSync() const;

private:
    ZRQBAPIAnswer<ZRQBChannel> listChannels() const;
    int32_t openAvailableChannel() const;
    ZRBytes onChannel(const std::function<ZRBytes(int32_t channel)>& command) const;
    int32_t sendInPieces(int32_t channel, ZRBytesView data) const;
    ZRQBAPIAnswer<uint8_t> receive(int32_t channel) const;

    const CZRQBAPIWrapper& m_library;
    CZRString m_ansiPrinterName;
    uint32_t m_deviceId;
    uint16_t m_channelMask;
    int32_t m_timeoutMs;
};

} // namespace zrcm
