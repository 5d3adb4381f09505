#include "platform/LogChannel.h"

namespace zrcm::platform {

bool HasGlobalNames()
{
    return false;
}

bool CreateMarkerMutex(std::string_view /*name*/, bool /*requireNew*/)
{
    return false;
}

bool MarkerMutexExists(std::string_view /*name*/)
{
    return false;
}

bool PublishSharedBytes(std::string_view /*name*/, std::span<const uint8_t> /*bytes*/)
{
    return false;
}

std::vector<uint8_t> ReadSharedBytes(std::string_view /*name*/, size_t /*size*/)
{
    return {};
}

bool StartHiddenProgram(std::string_view /*fileName*/, std::string_view /*parameters*/)
{
    return false;
}

bool Mailslot::Create(std::string_view /*name*/, uint32_t /*readTimeoutMs*/)
{
    return false;
}

bool Mailslot::Open(std::string_view /*name*/)
{
    return false;
}

void Mailslot::Close() {}

bool Mailslot::Write(std::span<const uint8_t> /*message*/) const
{
    return false;
}

Result<size_t> Mailslot::Read(std::span<uint8_t> /*buffer*/) const
{
    return {0, kErrorNotSupported};
}

Result<size_t> Mailslot::GetNextSize() const
{
    return {0, kErrorNotSupported};
}

} // namespace zrcm::platform
