// CZRScript::CallBuiltin: the functions that every script can call. docs/script-language.md lists them.

#include "script/ZRScript.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "script/ZRScriptException.h"
#include "script/ZRScriptParams.h"

#include <algorithm>

namespace zrcm {
namespace {

// One call of a built-in function: its arguments in the forms that the functions take, and its result.
class CZRBuiltinCall
{
public:
    // Holds references only, so it must not outlive the frame; CallBuiltin keeps it on the stack
    // for one call.
    CZRBuiltinCall(const CZRScript& caller, CZRScriptParams& frame, uint32_t position)
        : m_caller(caller),
          m_frame(frame),
          m_position(position)
    {}

    bool Has(uint32_t index) const { return index < m_frame.GetCount(); }
    // Does not check the index. CallBuiltin guarantees the arguments up to the function's minimum;
    // an optional one must be tested with Has first.
    const CZRVariant& Argument(int32_t index) const { return *m_frame.GetAt(index); }
    CZRString Text(int32_t index) const { return Argument(index).ToString(); }
    int32_t Int(int32_t index) const { return Argument(index).ToInt(); }

    // A string gives its own bytes, even when it reads as a time, which ToBinary would encode.
    ZRBytes Bytes(int32_t index) const
    {
        const CZRVariant& argument = Argument(index);
        const CZRByteArray array = argument.GetValueType() == ZRVariantType::String
                                       ? CZRByteArray(argument.ToString().Bytes())
                                       : argument.ToBinary();
        // Copied out because the array is a local of this method.
        return {array.Bytes().begin(), array.Bytes().end()};
    }

    // The byte order that the second argument names, if there is one and it does.
    ZRByteOrder Order(ZRByteOrder fallback) const
    {
        // A missing argument becomes an empty name, which matches neither word and so leads to the
        // fallback, as does any other text. Case is ignored, so "big" works.
        const CZRString name = Has(1) ? Text(1) : CZRString();
        if (name.CompareNoCase("Big") == 0)
            return ZRByteOrder::Big;
        return name.CompareNoCase("Little") == 0 ? ZRByteOrder::Little : fallback;
    }

    // Gives write access although the method is const, because the frame is held by reference.
    // That is how the functions below can take the call as const and still store a result.
    CZRVariant& Result() const { return m_frame.GetReturnValue(); }

    [[noreturn]] void RefuseArguments() const
    {
        // The code position is turned into a script line only here, when an error needs it.
        ZRRaise<EZRScriptException>(kScriptModule, ZRScriptError::ParamsCountError, m_caller.GetScriptName(),
                                    m_caller.GetLine(m_position), true);
    }

private:
    const CZRScript& m_caller;
    CZRScriptParams& m_frame;
    uint32_t m_position;
};

using Call = const CZRBuiltinCall&;

// No bytes for a text that is not hexadecimal.
ZRBytes DecodeHex(const CZRString& text)
{
    // The buffer has one byte more than half the digits, so an odd count still has room: three
    // digits give 3 / 2 + 1 = 2 bytes. The resize then cuts it to the number of bytes that
    // HexToBinary reports.
    ZRBytes bytes(text.View().size() / 2 + 1);
    bytes.resize(static_cast<size_t>(text.HexToBinary(bytes)));
    return bytes;
}

// The number of bytes written follows from the type of the value, so the conversion chosen in the
// table entry decides the width. The default is the byte order of the host, which makes the result
// differ between platforms unless the script names an order.
template <class Number>
void NumberToBinary(Call call, Number value)
{
    CZRByteWriter bytes;
    bytes.Write(value, call.Order(CZRByteOrder::GetHostOrder()));
    call.Result().SetBinary(bytes.GetBytes());
}

// Unlike the writers, the readers default to big-endian. Too few bytes give 0.
template <class Number>
Number BinaryToNumber(Call call)
{
    // With default orders the two directions do not mirror each other on a little-endian host:
    // UShortToBinary(1) gives the bytes 01 00, which BinaryToUShort reads as 256. A script has to
    // name the same order in both calls.
    const ZRBytes bytes = call.Bytes(0);
    return CZRByteReader(bytes).Read<Number>(call.Order(ZRByteOrder::Big));
}

void Mid(Call call)
{
    const CZRString text = call.Text(0);
    // Start and length count characters here, to match Len; MidB below counts bytes, to match
    // LenB.
    call.Result().SetString(call.Has(2) ? text.MidChars(call.Int(1), call.Int(2))
                                        : text.MidChars(call.Int(1)));
}

void MidB(Call call)
{
    const CZRString text = call.Text(0);
    call.Result().SetString(call.Has(2) ? text.Mid(call.Int(1), call.Int(2)) : text.Mid(call.Int(1)));
}

void SubBinary(Call call)
{
    const ZRBytes bytes = call.Bytes(0);
    CZRByteReader reader(bytes);
    const int32_t start = call.Int(1);
    // A negative start skips all bytes and so gives an empty result instead of an error.
    reader.Skip(start < 0 ? bytes.size() : static_cast<size_t>(start));

    size_t count = reader.GetRemaining();
    // With nothing left the length is not looked at, so a negative one raises an error only when
    // there are bytes to take.
    if (count > 0 && call.Has(2)) {
        const int32_t wanted = call.Int(2);
        // Must be tested before the cast: -1 as size_t would be huge, and min would then return
        // all the remaining bytes.
        if (wanted < 0)
            ZRRaise<EZRInvalidParamException>(kScriptModule);
        // A length beyond the end is cut, not refused: with 5 bytes, start 2 and length 10, the
        // smaller of 3 and 10 gives 3 bytes.
        count = std::min(count, static_cast<size_t>(wanted));
    }
    call.Result().SetBinary(reader.Take(count));
}

void Convert(Call call)
{
    // Without the third argument, discarding is on; a script must pass a false value to turn it
    // off.
    const bool discardInvalid = !call.Has(2) || call.Argument(2).ToBool();
    call.Result().SetString(call.Text(0).ConvertTo(call.Text(1).View(), discardInvalid));
}

void ConvertNetworkAddress(Call call)
{
    CZRSocketAddress address = call.Argument(0).ToSocketAddress();
    // Changes a local address, which then becomes the result; the script's own argument is left
    // alone.
    address.MakeNetworkAddress(call.Argument(1).ToSocketAddress());
    call.Result().SetSocketAddress(address);
}

void BinaryToString(Call call)
{
    CZRString text;
    text.Assign(call.Bytes(0), call.Has(1) ? call.Text(1) : CZRString("UTF-8"));
    call.Result().SetString(text);
}

void BinaryToByte(Call call)
{
    const ZRBytes bytes = call.Bytes(0);
    // Exactly one byte is required, and any other size is reported as a wrong argument count. This
    // is stricter than BinaryToNumber, where too few bytes give 0, and it makes front() valid.
    if (bytes.size() != 1)
        call.RefuseArguments();
    call.Result().SetByte(bytes.front());
}

void MergeBinary(Call call)
{
    CZRByteWriter merged;
    merged.WriteBytes(call.Bytes(0));
    merged.WriteBytes(call.Bytes(1));
    call.Result().SetBinary(merged.GetBytes());
}

// Nothing is validated: a missing dot restarts the search, and a piece above 255 spills into its neighbour.
void IPv4StringToULong(Call call)
{
    constexpr int kDots = 3;
    const CZRString text = call.Text(0);
    uint32_t address = 0;
    int32_t start = 0;
    for (int piece = 0; piece <= kDots; ++piece) {
        // The first three pieces end at the next dot and the last one at the end of the text.
        const int32_t end = piece < kDots ? text.Find('.', start) : text.GetByteLength();
        address = address << 8U | static_cast<uint32_t>(text.Mid(start, end - start).ToLong());
        start = end + 1;
    }
    call.Result().SetULong(address);
}

// One row of the table. Both argument limits are inclusive, and a function whose minimum is below
// its maximum has to ask Has about the optional arguments.
struct Builtin
{
    std::string_view name;
    uint32_t minArguments;
    uint32_t maxArguments;
    // A plain function pointer, so a lambda used in the table must not capture anything.
    void (*run)(Call);
};

// To add a function, add a row; the limits given here are the only check of the argument count
// before run is called. Names are matched with exact case, so "mid" is not found.
constexpr Builtin kBuiltins[] = {
    {"Mid", 2, 3, Mid},
    {"MidB", 2, 3, MidB},
    {"Len", 1, 1, [](Call call) { call.Result().SetInt(call.Text(0).GetLength()); }},
    {"LenB", 1, 1, [](Call call) { call.Result().SetInt(call.Text(0).GetByteLength()); }},
    {"SubBinary", 2, 3, SubBinary},
    {"DataLength", 1, 1,
     [](Call call) { call.Result().SetLong(static_cast<int32_t>(call.Bytes(0).size())); }},
    {"Convert", 2, 3, Convert},
    {"Compare", 2, 2, [](Call call) { call.Result().SetInt(call.Text(0).Compare(call.Text(1))); }},
    {"CompareNoCase", 2, 2,
     [](Call call) { call.Result().SetInt(call.Text(0).CompareNoCase(call.Text(1))); }},
    {"StringToHexString", 1, 1,
     [](Call call) { call.Result().SetString(ZRHexText(call.Text(0).Bytes(), true)); }},
    {"HexStringToString", 1, 1,
     [](Call call) { call.Result().SetString(CZRString(DecodeHex(call.Text(0)))); }},
    {"ConvertNetworkAddress", 2, 2, ConvertNetworkAddress},
    {"BinaryToHexString", 1, 1, [](Call call) { call.Result().SetString(ZRHexText(call.Bytes(0), true)); }},
    {"HexStringToBinary", 1, 1, [](Call call) { call.Result().SetBinary(DecodeHex(call.Text(0))); }},
    {"StringToBinary", 1, 2, [](Call call) { call.Result().SetBinary(call.Bytes(0)); }},
    {"BinaryToString", 1, 2, BinaryToString},
    {"ByteToBinary", 1, 1, [](Call call) { NumberToBinary(call, call.Argument(0).ToByte()); }},
    {"BinaryToByte", 1, 1, BinaryToByte},
    {"UShortToBinary", 1, 2, [](Call call) { NumberToBinary(call, call.Argument(0).ToUShort()); }},
    {"BinaryToUShort", 1, 2, [](Call call) { call.Result().SetUShort(BinaryToNumber<uint16_t>(call)); }},
    {"ULongToBinary", 1, 2, [](Call call) { NumberToBinary(call, call.Argument(0).ToULong()); }},
    {"BinaryToULong", 1, 2, [](Call call) { call.Result().SetULong(BinaryToNumber<uint32_t>(call)); }},
    {"StringToUInt", 1, 1, [](Call call) { call.Result().SetUInt(call.Argument(0).ToUInt()); }},
    {"MergeBinary", 2, 2, MergeBinary},
    {"IsIPv4String", 1, 1,
     [](Call call) { call.Result().SetBool(CZRSocketAddress::IsIPv4Literal(call.Text(0))); }},
    {"IPv4StringToULong", 1, 1, IPv4StringToULong},
};

} // namespace

bool CZRScript::CallBuiltin(std::string_view name, CZRScriptParams& frame, uint32_t position) const
{
    const auto* const builtin = std::ranges::find(kBuiltins, name, &Builtin::name);
    // An unknown name is no error here. The frame is still untouched, so the caller is free to
    // handle the name in another way.
    if (builtin == std::end(kBuiltins))
        return false;

    const CZRBuiltinCall call(*this, frame, position);
    // Comes before run because the functions read their required arguments unchecked. Mid, for
    // example, accepts two or three, so one or four raise ParamsCountError with the line of the
    // call.
    if (frame.GetCount() < builtin->minArguments || frame.GetCount() > builtin->maxArguments)
        call.RefuseArguments();
    builtin->run(call);
    // True only says that the name was a built-in; the value itself is in the frame's return
    // value. Failures leave as exceptions, not as false.
    return true;
}

} // namespace zrcm
