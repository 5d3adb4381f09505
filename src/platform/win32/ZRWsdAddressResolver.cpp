#include "platform/win32/ZRWsdAddressResolver.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <objbase.h>
#include <servprov.h>
#include <winspool.h>

// MinGW says for each interface in this header that its layout is unverified; see FunctionInstance.
#undef __MINGW_BROKEN_INTERFACE
#define __MINGW_BROKEN_INTERFACE(name)
#include <functiondiscoveryapi.h>

#include <memory>
#include <span>
#include <vector>

namespace zrcm::platform {

// Windows derives IFunctionInstance from IServiceProvider, whereas MinGW's declaration puts that interface's
// method last and so every other in the wrong slot. This is not in the unnamed namespace, where the compiler
// would take the lack of a subclass as proof that it is never called.
struct FunctionInstance : IServiceProvider
{
    virtual HRESULT STDMETHODCALLTYPE GetID(WCHAR** ppIdentity) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProviderInstanceID(WCHAR** ppIdentity) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD access, IPropertyStore** ppStore) = 0;
};

namespace {

constexpr CLSID kFunctionDiscoveryClass = {
    0xC72BE2EC, 0x8E90, 0x452C, {0xB2, 0x9A, 0xAB, 0x8F, 0xF1, 0xC0, 0x71, 0xFC}};
constexpr IID kFunctionDiscoveryInterface = {
    0x4DF99B70, 0xE148, 0x4432, {0xB0, 0x04, 0x4C, 0x9E, 0xEB, 0x53, 0x5A, 0x5E}};
constexpr GUID kPnpxProperties = {
    0x656A3BB3, 0xECC0, 0x43FD, {0x84, 0x77, 0x4A, 0xE0, 0x40, 0x4A, 0x96, 0xCD}};
constexpr PROPERTYKEY kPnpxId = {kPnpxProperties, 4101};
constexpr PROPERTYKEY kPnpxIpAddress = {kPnpxProperties, 12297};

constexpr const wchar_t* kPnpCategory = LR"(Provider\Microsoft.Base.PnP)";

// A device whose addresses together are longer than one IPv6 address is not used.
constexpr size_t kMaxAddressesLength = 39;

// Holds one reference to a COM object.
template <class Interface>
struct ComPointer
{
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer()
    {
        if (pointer)
            pointer->Release();
    }

    Interface* operator->() const { return pointer; }

    Interface* pointer = nullptr;
};

// A property of a store; of the type VT_EMPTY when it cannot be read.
struct Property : PROPVARIANT
{
    Property(IPropertyStore& store, const PROPERTYKEY& key) : PROPVARIANT() { store.GetValue(key, this); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() { PropVariantClear(this); }
};

struct Apartment
{
    Apartment() = default;
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment()
    {
        if (entered)
            CoUninitialize();
    }

    const bool entered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
};

} // namespace

std::wstring CZRWsdAddressResolver::GetPnPXID(std::string_view port)
{
    HANDLE handle = nullptr;
    if (!OpenPrinterW((L",XcvPort " + ToWide(port)).data(), &handle, nullptr))
        return {};
    const std::unique_ptr<void, decltype(&ClosePrinter)> printer(handle, ClosePrinter);

    DWORD size = 0;
    DWORD status = 0;
    if (!XcvDataW(handle, L"PnPXID", nullptr, 0, nullptr, 0, &size, &status) ||
        status != ERROR_INSUFFICIENT_BUFFER)
        return {};
    // The spare characters end an id that lacks its terminator.
    std::vector<wchar_t> id(size / sizeof(wchar_t) + 2);
    if (!XcvDataW(handle, L"PnPXID", nullptr, 0, reinterpret_cast<BYTE*>(id.data()), size, &size, &status) ||
        status != ERROR_SUCCESS)
        return {};
    return id.data();
}

std::string CZRWsdAddressResolver::MatchInstance(IFunctionInstance* pInstance) const
{
    ComPointer<IPropertyStore> store;
    if (FAILED(reinterpret_cast<FunctionInstance*>(pInstance)->OpenPropertyStore(STGM_READ, &store.pointer)))
        return {};
    const Property id(*store.pointer, kPnpxId);
    const Property addresses(*store.pointer, kPnpxIpAddress);
    if (id.vt != VT_LPWSTR || !id.pwszVal || m_pnpxId != id.pwszVal ||
        addresses.vt != (VT_VECTOR | VT_LPWSTR))
        return {};

    std::wstring_view last;
    size_t length = 0;
    for (const wchar_t* pAddress : std::span(addresses.calpwstr.pElems, addresses.calpwstr.cElems)) {
        last = pAddress ? pAddress : L"";
        length += last.size();
    }
    return length <= kMaxAddressesLength ? FromWide(last) : std::string();
}

std::string CZRWsdAddressResolver::Discover(IFunctionDiscovery& discovery) const
{
    // A PROPVARIANT points to text that it may change.
    std::wstring pnpxId = m_pnpxId;
    PROPVARIANT wanted{};
    wanted.vt = VT_LPWSTR;
    wanted.pwszVal = pnpxId.data();

    ComPointer<IFunctionInstanceCollectionQuery> query;
    if (FAILED(discovery.CreateInstanceCollectionQuery(kPnpCategory, nullptr, TRUE, nullptr, nullptr,
                                                       &query.pointer)) ||
        FAILED(query->AddPropertyConstraint(kPnpxId, &wanted, QC_EQUALS)))
        return {};

    ComPointer<IFunctionInstanceCollection> instances;
    const HRESULT executed = query->Execute(&instances.pointer);
    DWORD count = 0;
    if ((executed != S_OK && executed != E_PENDING) || !instances.pointer ||
        FAILED(instances->GetCount(&count)))
        return {};

    std::string address;
    for (DWORD index = 0; index < count && address.empty(); ++index) {
        ComPointer<IFunctionInstance> instance;
        if (SUCCEEDED(instances->Item(index, &instance.pointer)))
            address = MatchInstance(instance.pointer);
    }
    return address;
}

std::string CZRWsdAddressResolver::Resolve(std::string_view port)
{
    m_pnpxId = GetPnPXID(port);
    if (m_pnpxId.empty())
        return {};
    const Apartment apartment;
    ComPointer<IFunctionDiscovery> discovery;
    if (!apartment.entered ||
        FAILED(CoCreateInstance(kFunctionDiscoveryClass, nullptr, CLSCTX_ALL, kFunctionDiscoveryInterface,
                                reinterpret_cast<void**>(&discovery.pointer))))
        return {};
    return Discover(*discovery.pointer);
}

} // namespace zrcm::platform
