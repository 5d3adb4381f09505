#include "foundation/error/ZROperation.h"

#include <exception>
#include <new>
#include <type_traits>

namespace zrcm {
namespace {

// Reports the lack of memory when there is not even enough for an exception. Shared, and never freed.
class EZROutOfMemory final : public EZRMemoryAllocException
{
public:
    void Delete() override {}
};

// Translates the exception being handled when it is one of the given integers, or anything else.
template <class Integer, class... Others>
ZRFailure TranslateInteger(const ZRLocation& where)
{
    try {
        throw;
    } catch (Integer code) {
        using Code = std::conditional_t<std::is_signed_v<Integer>, int32_t, uint32_t>;
        return ZRMakeFailure<EZRUnexpectedException>(where, static_cast<Code>(code));
    } catch (...) {
        if constexpr (sizeof...(Others) > 0)
            return TranslateInteger<Others...>(where);
        else
            return ZRMakeFailure<EZRUnexpectedException>(where);
    }
}

ZRFailure Translate(const ZRLocation& where)
{
    try {
        throw;
    } catch (EZRException* pException) {
        return ZRFailure(pException);
    } catch (const std::bad_alloc&) {
        return ZRMakeFailure<EZRMemoryAllocException>(where);
    } catch (const std::exception& exception) {
        return ZRMakeFailure<EZRUnexpectedException>(where, exception.what());
    } catch (const char* pText) {
        return ZRMakeFailure<EZRUnexpectedException>(where, pText);
    } catch (...) {
        return TranslateInteger<long, unsigned long, int, unsigned int, short, unsigned short, char,
                                unsigned char>(where);
    }
}

} // namespace

void ZRRethrow(ZRFailure failure)
{
    throw failure.release();
}

ZRFailure ZRTakeCurrentFailure(const ZRLocation& where) noexcept
{
    try {
        return Translate(where);
    } catch (...) {
        static EZROutOfMemory s_outOfMemory;
        return ZRFailure(&s_outOfMemory);
    }
}

} // namespace zrcm
