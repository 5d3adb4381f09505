#pragma once

#include <cstdint>

namespace zrcm::platform {

// A Win32 or Winsock error number. Scripts test these numbers and exception texts show them, so
// the POSIX back end translates to them as well.
using SystemError = uint32_t;

inline constexpr SystemError kNoError = 0;
inline constexpr SystemError kErrorFileNotFound = 2;
inline constexpr SystemError kErrorPathNotFound = 3;
inline constexpr SystemError kErrorAccessDenied = 5;
inline constexpr SystemError kErrorWriteFault = 29;
inline constexpr SystemError kErrorGeneralFailure = 31;
inline constexpr SystemError kErrorNotSupported = 50;
inline constexpr SystemError kErrorInvalidName = 123;
inline constexpr SystemError kErrorAlreadyExists = 183;
inline constexpr SystemError kErrorFileTooLarge = 223;

inline constexpr SystemError kErrorInvalidArgument = 10022;
inline constexpr SystemError kErrorWouldBlock = 10035;
inline constexpr SystemError kErrorNotSocket = 10038;
inline constexpr SystemError kErrorMessageSize = 10040;
inline constexpr SystemError kErrorFamilyNotSupported = 10047;
inline constexpr SystemError kErrorAddressInUse = 10048;
inline constexpr SystemError kErrorAddressNotAvailable = 10049;
inline constexpr SystemError kErrorNetworkUnreachable = 10051;
inline constexpr SystemError kErrorConnectionReset = 10054;
inline constexpr SystemError kErrorNoBufferSpace = 10055;
inline constexpr SystemError kErrorNotConnected = 10057;
inline constexpr SystemError kErrorTimedOut = 10060;
inline constexpr SystemError kErrorConnectionRefused = 10061;
inline constexpr SystemError kErrorHostUnreachable = 10065;
inline constexpr SystemError kErrorHostNotFound = 11001;
inline constexpr SystemError kErrorTryAgain = 11002;

// The outcome of a call that yields something. The value counts only when there is no error.
template <typename T>
struct Result
{
    T value{};
    SystemError error = kNoError;
};

} // namespace zrcm::platform
