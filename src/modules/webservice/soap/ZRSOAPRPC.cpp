#include "modules/webservice/soap/ZRSOAPRPC.h"

#include "foundation/error/ZROperation.h"
#include "modules/webservice/soap/ZRMDSOAP.h"

namespace zrcm {
namespace {

constexpr std::pair<std::string_view, ZRSOAPCommand> kCommands[] = {
    {"Command", ZRSOAPCommand::Command},
    {"GetData", ZRSOAPCommand::GetData},
    {"GetFile", ZRSOAPCommand::GetFile},
    {"SetFile", ZRSOAPCommand::SetFile},
    {"TransferWithData", ZRSOAPCommand::TransferWithData},
};

const CZRString& RequireAttribute(const CZRXmlElement& element, std::string_view name)
{
    const CZRString& value = element.GetAttribute(name);
    if (value.IsEmpty())
        ZRRaise<EZRInvalidParamException>(kSOAPModule);
    return value;
}

} // namespace

ZRSOAPRPC::ZRSOAPRPC(const CZRXmlElement& element)
    : definition(element),
      action(RequireAttribute(element, "rpcCommand"))
{
    for (const auto& [name, known] : kCommands) {
        if (ZREqualsNoCase(action, name))
            command = known;
    }
    if (command == ZRSOAPCommand::Command)
        action = action + "?name=" + RequireAttribute(element, "command");
    for (const CZRXmlElement& reply : element.ChildElements("Reply"))
        pReplyTemplate = &reply;
}

} // namespace zrcm
