#pragma once

#include "foundation/stream/ZRMemoryStream.h"
#include "framework/module/ZRStreamCollection.h"
#include "modules/webservice/soap/ZRMDSOAP.h"
#include "support/Failures.h"
#include "support/Framework.h"

namespace zrcm::test {

// A SOAP instance between a parent that the test plays and an HTTP instance that gives scripted responses.
class ScriptedSOAP
{
public:
    // `definitions` is the content of the "SOAPRPC" document. A list "Request" of the calls "A" and "B" is
    // added; they need not be defined.
    explicit ScriptedSOAP(std::string_view definitions)
    {
        const std::string document =
            R"(<SOAPRPC xmlns:env="e" xmlns:zrws="w" xmlns:zrcm="c">)" + std::string(definitions) +
            R"(<PacketList name="Request"><RPC name="A"/><RPC name="B"/></PacketList></SOAPRPC>)";
        framework.Add<CZRMDSOAP>("ZRMDSOAP").Add("HTTP", std::make_unique<HTTPModule>(*this));
        framework.Load({kMapping, document});
    }

    // A response that reports the code, with more elements inside its result.
    static std::string Result(std::string_view code, std::string_view content = {})
    {
        return Envelope("<zrws:GetFileResponse><rpc:result>zrws:Result</rpc:result><zrws:Result><zrws:Code>" +
                        std::string(code) + "</zrws:Code>" + std::string(content) +
                        "</zrws:Result></zrws:GetFileResponse>");
    }

    static std::string Envelope(const std::string& body)
    {
        return R"(<env:Envelope xmlns:env="e" xmlns:zrws="w" xmlns:rpc="r" xmlns:xop="x"><env:Body>)" + body +
               "</env:Body></env:Envelope>";
    }

    void SetConst(std::string_view name, std::string_view value)
    {
        framework.Controller().SetConst(name, value);
    }

    // Runs the list with the parent holding the receive stream open. Returns the exception's text, if any.
    std::string Run(std::string_view data = {}, std::string_view method = "Request")
    {
        std::string failure;
        framework.fake.onCall = [&](CZRModuleInstance& parent) {
            CZRModuleInstance& soap = *parent.PrepareFirstChild();
            soap.GetSendStream().Open(ZR_OPEN_WRITE);
            soap.GetSendStream().WriteText(data);
            soap.GetRecvStream().Open(ZR_OPEN_READWRITE_CREATE);
            failure = FailureText([&] { soap.CallMethod(method); });
            ZRBytes buffer(soap.GetRecvStream().GetSize());
            received = buffer.empty() ? "" : ZRAsText({buffer.data(), soap.GetRecvStream().Read(buffer)});
        };
        options.pInitParams = &framework.params;
        framework.Target().ExecFunction("Call", options);
        return failure;
    }

    Framework framework;
    CZRStreamCollection streams;
    ZRCallOptions options{.packetListName = "Request", .pStreamCollection = &streams};
    // One for each request. Once they run out, every call succeeds.
    std::deque<std::string> responses;
    std::vector<std::string> requests;
    std::string received;

private:
    static constexpr std::string_view kMapping = R"(
        <ModuleMapping>
          <Instance name="Call" module="Fake">
            <Instance name="SOAP" module="ZRMDSOAP"><Instance name="HTTP" module="HTTP"/></Instance>
          </Instance>
        </ModuleMapping>)";

    class HTTPInstance final : public IZRModInstanceIF
    {
    public:
        explicit HTTPInstance(ScriptedSOAP& script) : m_script(script) {}

        void CallMethod(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override
        {
            m_script.requests.emplace_back(ZRAsText(m_request.GetBytes()));
            if (m_script.responses.empty())
                m_script.responses.push_back(Result("0"));
            m_response.Open(ZR_OPEN_WRITE);
            m_response.WriteText(m_script.responses.front());
            m_response.Close();
            m_script.responses.pop_front();
        }
        IZRStream& GetSendStream() override { return m_request; }
        IZRStream& GetRecvStream() override { return m_response; }

    private:
        ScriptedSOAP& m_script;
        CZRMemoryStream m_request;
        CZRMemoryStream m_response;
    };

    class HTTPModule final : public CZRModule
    {
    public:
        explicit HTTPModule(ScriptedSOAP& script) : m_script(script) {}

    private:
        std::unique_ptr<IZRModInstanceIF> onNew() override
        {
            return std::make_unique<HTTPInstance>(m_script);
        }

        ScriptedSOAP& m_script;
    };
};

} // namespace zrcm::test
