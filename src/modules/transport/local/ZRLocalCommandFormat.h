#pragma once

#include "modules/transport/local/ZRLocalDataFormat.h"

#include <optional>
#include <vector>

namespace zrcm {

// A `CommandFormat`: the transport's command, with the layouts of its bytes and of its replies.
class CZRLocalCommandFormat
{
public:
    void Analyzes(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    const CZRString& GetPropertyPath() const { return m_propertyPath; }
    const CZRString& GetFunction() const { return m_function; }
    size_t GetSendDataFormatCount() const { return m_sendFormats.size(); }
    size_t GetRecvDataFormatCount() const { return m_recvFormats.size(); }

    // The first layout that matches, or null. Without a result that is the fall-back.
    const CZRLocalDataFormat* findSendDataFormat() const;
    const CZRLocalDataFormat* findRecvDataFormat(std::optional<int32_t> result) const;

private:
    CZRString m_name;
    CZRString m_propertyPath;
    CZRString m_function;
    std::vector<CZRLocalDataFormat> m_sendFormats;
    std::vector<CZRLocalDataFormat> m_recvFormats;
};

} // namespace zrcm
