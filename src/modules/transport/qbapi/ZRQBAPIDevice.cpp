#include "modules/transport/qbapi/ZRQBAPIDevice.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "modules/transport/qbapi/ZRMDQBAPI.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace zrcm {
namespace {

constexpr int32_t kBufferNeeded = CZRQBAPIWrapper::kBufferNeeded;
// Stands in for a result of the library that the record's reader would take for a success.
constexpr int32_t kFailed = -1;

constexpr size_t kMaxSendPiece = 2048;
// A library that asks for more is not believed.
constexpr size_t kMaxBufferSize = size_t{16} << 20;

constexpr uint16_t kChannelUsable = 0x0004;

struct ChannelKind
{
    uint32_t id;
    uint16_t maskBit;
};

constexpr ChannelKind kChannelKinds[] = {
    {0x10000005, 0x0400}, {0x10000007, 0x0400}, {0x10010002, 0x0100},
    {0x10010003, 0x0200}, {0x10010004, 0x0800},
};

bool IsAvailable(const ZRQBChannel& channel, uint16_t mask)
{
    const auto allows = [&](const ChannelKind& kind) {
        return kind.id == channel.id && (mask & kind.maskBit);
    };
    return (channel.attributes & kChannelUsable) && (mask == 0 || std::ranges::any_of(kChannelKinds, allows));
}

// Calls the library for the number of items, and again with a buffer for them. What it says to have written
// is held to that buffer.
template <class Item>
ZRQBAPIAnswer<Item> Fetch(const auto& call, const auto& isSuccess)
{
    uint32_t count = 0;
    const int32_t sizeResult = call(nullptr, &count);
    if (sizeResult != kBufferNeeded)
        return {sizeResult};

    // With one to spare, so that even an empty buffer is not null.
    const size_t capacity = count;
    std::vector<Item> items;
    if (capacity > kMaxBufferSize / sizeof(Item) || ZRTry(kQBAPIModule, [&] { items.resize(capacity + 1); }))
        return {kBufferNeeded};

    const int32_t result = call(items.data(), &count);
    if (!isSuccess(result))
        return {result};
    items.resize(std::min<size_t>(count, capacity));
    return {result, std::move(items)};
}

ZRBytes ResultRecord(int32_t result)
{
    CZRByteWriter record;
    record.Write(result);
    return record.TakeBytes();
}

ZRBytes DataRecord(const ZRQBAPIAnswer<uint8_t>& answer, std::initializer_list<int32_t> leadingResults = {})
{
    if (!answer.items)
        return ResultRecord(answer.result);
    if (!std::in_range<uint16_t>(answer.items->size()))
        return ResultRecord(kBufferNeeded);

    CZRByteWriter record;
    for (const int32_t result : leadingResults)
        record.Write(result);
    record.Write(answer.result);
    record.WriteU16(static_cast<uint16_t>(answer.items->size()));
    record.WriteBytes(*answer.items);
    return record.TakeBytes();
}

} // namespace

CZRQBAPIDevice::CZRQBAPIDevice(const CZRQBAPIWrapper& library, const ZRQBAPITargetInfo& target,
                               int32_t timeoutMs)
    : m_library(library),
      m_deviceId(target.deviceId),
      m_channelMask(target.channelMask),
      m_timeoutMs(timeoutMs)
{
    m_ansiPrinterName.AssignUTF8AsACP(target.printerName);
}

ZRBytes CZRQBAPIDevice::getDeviceID() const
{
    const auto call = [&](uint8_t* pBuffer, uint32_t* pSize) {
        return m_library.GetDeviceID(m_deviceId, m_ansiPrinterName.GetBuffer(), pBuffer, pSize);
    };
    return DataRecord(Fetch<uint8_t>(call, [](int32_t result) { return result == 0; }));
}

ZRBytes CZRQBAPIDevice::getStatus() const
{
    return onChannel([&](int32_t channel) {
        const auto call = [&](uint8_t* pBuffer, uint32_t* pSize) {
            return m_library.GetStatus(channel, pBuffer, pSize);
        };
        return DataRecord(Fetch<uint8_t>(call, [](int32_t result) { return result >= 0; }));
    });
}

ZRBytes CZRQBAPIDevice::getAvailableChannel() const
{
    const auto [result, channels] = listChannels();
    if (!channels)
        return ResultRecord(result);

    CZRByteWriter record;
    for (const ZRQBChannel& channel : *channels) {
        record.WriteU32(static_cast<uint32_t>(channels->size()));
        record.WriteU32(channel.id);
        record.WriteU32(channel.attributes);
        record.WriteU32(channel.cardInfo);
    }
    return record.TakeBytes();
}

ZRBytes CZRQBAPIDevice::sendRecv(ZRBytesView data) const
{
    return onChannel([&](int32_t channel) {
        const int32_t sendResult = sendInPieces(channel, data);
        if (sendResult < 1)
            return ResultRecord(std::min(sendResult, kFailed));
        return DataRecord(receive(channel), {0, sendResult});
    });
}

ZRBytes CZRQBAPIDevice::send(ZRBytesView data) const
{
    return onChannel([&](int32_t channel) { return ResultRecord(sendInPieces(channel, data)); });
}

ZRBytes CZRQBAPIDevice::recvSync() const
{
    return onChannel([&](int32_t channel) { return DataRecord(receive(channel)); });
}

// Here it is the result that says how many were written.
ZRQBAPIAnswer<ZRQBChannel> CZRQBAPIDevice::listChannels() const
{
    const auto call = [&](ZRQBChannel* pChannels, uint32_t* pCount) {
        const int32_t result =
            m_library.GetAvailableChannel(m_deviceId, m_ansiPrinterName.GetBuffer(), pChannels, pCount);
        if (result >= 0)
            *pCount = static_cast<uint32_t>(result);
        return result;
    };
    return Fetch<ZRQBChannel>(call, [](int32_t result) { return result >= 0; });
}

// The handle of the first channel that may be used, or a negative result.
int32_t CZRQBAPIDevice::openAvailableChannel() const
{
    const auto [result, channels] = listChannels();
    if (!channels)
        return std::min(result, kFailed);
    for (const ZRQBChannel& channel : *channels) {
        if (IsAvailable(channel, m_channelMask))
            return m_library.OpenChannel(m_deviceId, m_ansiPrinterName.GetBuffer(), channel.id);
    }
    return kFailed;
}

ZRBytes CZRQBAPIDevice::onChannel(const std::function<ZRBytes(int32_t channel)>& command) const
{
    const int32_t channel = openAvailableChannel();
    if (channel < 0)
        return ResultRecord(channel);

    ZRBytes record;
    CZRFirstFailure failures(kQBAPIModule);
    failures.Run([&] { record = command(channel); });
    m_library.CloseChannel(channel);
    failures.RethrowIfFailed();
    return record;
}

// The result of the last piece sent; below 1 for a failure, which having no data is too.
int32_t CZRQBAPIDevice::sendInPieces(int32_t channel, ZRBytesView data) const
{
    int32_t result = kBufferNeeded;
    while (!data.empty()) {
        const size_t size = std::min(data.size(), kMaxSendPiece);
        result = m_library.Send(channel, data.data(), static_cast<uint32_t>(size));
        if (result < 1)
            break;
        data = data.subspan(size);
    }
    return result;
}

ZRQBAPIAnswer<uint8_t> CZRQBAPIDevice::receive(int32_t channel) const
{
    const auto call = [&](uint8_t* pBuffer, uint32_t* pSize) {
        return m_library.Receive(channel, pBuffer, pSize, m_timeoutMs);
    };
    return Fetch<uint8_t>(call, [](int32_t result) { return result > 0; });
}

} // namespace zrcm
