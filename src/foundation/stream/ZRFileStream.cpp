#include "foundation/stream/ZRFileStream.h"

#include "foundation/error/ZROperation.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>

namespace zrcm {
namespace {

using platform::FileAccess;
using platform::FileCreation;

struct FileMode
{
    FileAccess access;
    FileCreation creation;
};

// Indexed by ZR_OPEN_MODE.
constexpr std::array<FileMode, 5> kFileModes = {{
    {FileAccess::Read, FileCreation::OpenExisting},
    {FileAccess::Write, FileCreation::CreateOrTruncate},
    {FileAccess::Write, FileCreation::OpenOrCreate},
    {FileAccess::ReadWrite, FileCreation::OpenExisting},
    {FileAccess::ReadWrite, FileCreation::CreateOrTruncate},
}};

} // namespace

CZRString CZRFileStream::GetClassName() const
{
    return "CZRFileStream";
}

ZR_CONST_STR CZRFileStream::GetStreamType() const
{
    return "File";
}

void CZRFileStream::Open(ZR_OPEN_MODE mode)
{
    ZROperation(kStdModule, [&] {
        Close();
        if (mode >= kFileModes.size())
            ZRRaise<EZRInvalidParamException>(kStdModule);

        const auto [access, creation] = kFileModes[mode];
        if (const auto error = m_file.Open(GetName(), access, creation))
            ZRRaise<EZROpenException>(kStdModule, GetName(), error);
        if (mode != ZR_OPEN_APPEND)
            return;
        // Left open at its start, the file would be overwritten.
        if (ZRFailure failure = ZRTry(kStdModule, [&] { Seek(GetSize()); })) {
            Close();
            ZRRethrow(std::move(failure));
        }
    });
}

ZR_SIZE_T CZRFileStream::Read(std::span<uint8_t> buffer)
{
    RequireOpen();
    const auto [count, error] = m_file.Read(buffer.first(std::min<size_t>(buffer.size(), kMaxStreamSize)));
    Check(error);
    return static_cast<ZR_SIZE_T>(count);
}

void CZRFileStream::Write(ZRBytesView bytes)
{
    RequireOpen();
    if (bytes.size() > kMaxStreamSize)
        Check(platform::kErrorFileTooLarge);
    // After a short write it is the next call that tells why.
    do {
        const auto [count, error] = m_file.Write(bytes);
        Check(error);
        if (count == 0 && !bytes.empty())
            Check(platform::kErrorWriteFault);
        bytes = bytes.subspan(count);
    } while (!bytes.empty());
}

void CZRFileStream::Flush()
{
    RequireOpen();
    Check(m_file.Flush());
}

void CZRFileStream::Seek(ZR_SIZE_T position)
{
    RequireOpen();
    Check(position > kMaxStreamSize ? platform::kErrorFileTooLarge : m_file.Seek(position));
}

ZR_SIZE_T CZRFileStream::GetSize()
{
    RequireOpen();
    const auto [size, error] = m_file.GetSize();
    Check(size > kMaxStreamSize ? platform::kErrorFileTooLarge : error);
    return static_cast<ZR_SIZE_T>(size);
}

void CZRFileStream::Clear()
{
    Close();
    Check(platform::RemoveFile(GetName()));
}

void CZRFileStream::RequireOpen() const
{
    if (!IsOpen())
        ZRRaise<EZROpenException>(kStdModule, GetName(), 0U);
}

void CZRFileStream::Check(platform::SystemError error) const
{
    if (error)
        ZRRaise<EZRIOException>(kStdModule, GetName(), error);
}

} // namespace zrcm
