// Any reply is stored by every layout, or is refused as too short; what was stored can be sent again.

#include "modules/transport/local/ZRLocalCommandData.h"
#include "modules/transport/local/ZRLocalDataFormat.h"
#include "support/Framework.h"
#include "xml/ZRXmlDocument.h"

#include <cstdlib>

namespace zrcm {
namespace {

// All fields share one name, so only the property paths keep their values apart. Some sizes, such
// as 9 for a UShort, do not match the type's usual width, and only some fields have a default.
constexpr std::string_view kLayouts = R"(
    <Layouts>
      <Layout>
        <Field name="F" type="Integer" propertyPath="A"/>
        <Field name="F" type="VarByteArray" propertyPath="B" defaultValue="0A0B"/>
        <Field name="F" type="NullString" propertyPath="C"/>
        <Field name="F" type="LengthString" propertyPath="D" defaultValue="none"/>
        <Field name="F" type="NullByteArray" propertyPath="E"/>
        <Field name="F" type="VarString" propertyPath="F"/>
        <Field name="F" type="OctetString" propertyPath="G" size="5"/>
        <Field name="F" type="ByteArray" propertyPath="H" size="3"/>
        <Field name="F" type="ULong" propertyPath="I" size="1"/>
        <Field name="F" type="UShort" propertyPath="J" size="9" defaultValue="1"/>
        <Field name="F" type="Byte" propertyPath="K"/>
      </Layout>
      <Layout table="true">
        <Field name="F" type="Integer" propertyPath="Rows.A"/>
        <Field name="F" type="LengthString" propertyPath="Rows.B"/>
        <Field name="F" type="NullByteArray" propertyPath="Rows.C"/>
      </Layout>
    </Layouts>)";

// The layouts are parsed once and serve every input, while each input gets a new target, so that
// no stored value carries over to the next.
class Decoder
{
public:
    Decoder()
    {
        m_framework.Load({"<ModuleMapping/>"});
        CZRXmlDocument document;
        document.LoadText(kLayouts);
        for (const CZRXmlElement& element : document.GetDocumentElement()->ChildElements())
            m_layouts.emplace_back().Analyzes(element);
    }

    void Decode(const CZRLocalCommandData& reply)
    {
        const ZRTargetPtr target = m_framework.api.CreateTarget();
        for (const CZRLocalDataFormat& layout : m_layouts) {
            // The layouts share one target, so the table is expanded into what the first layout
            // left there.
            const ZRFailure failure = ZRTry("fuzz", [&] {
                layout.ExpandCommandData(reply, target.get(), static_cast<uint32_t>(reply.GetResult()));
            });
            // Only EZRInvalidParamException counts as a refusal; any other failure aborts, which
            // the fuzzer reports as a crash.
            if (failure && !ZRAs<EZRInvalidParamException>(failure))
                std::abort();
            // This also runs after a refusal, so a target that was filled in part or not at all
            // must still give a command. It stands outside ZRTry, so an exception here ends the
            // run.
            layout.MakeCommandData(target.get());
        }
    }

private:
    test::Framework m_framework;
    std::vector<CZRLocalDataFormat> m_layouts;
};

} // namespace
} // namespace zrcm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zrcm::Decoder decoder;
    decoder.Decode(zrcm::CZRLocalCommandData({data, size}));
    return 0;
}
