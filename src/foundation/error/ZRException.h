#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/trace/ZRTrace.h"

#include <utility>

namespace zrcm {

class IZRXmlNode;

// The base of every failure. An exception lives on the heap, is thrown as a pointer and belongs to whoever
// catches it, who throws it on or calls Delete. ZROperation.h has the functions that do all of this.
class EZRException
{
public:
    explicit EZRException(const ZRLocation& where) : EZRException(where, "EZRException") {}
    virtual ~EZRException() = default;
    EZRException(const EZRException&) = delete;
    EZRException& operator=(const EZRException&) = delete;

    virtual void Delete() { delete this; }

    CZRString GetClassName() const { return m_className; }
    const CZRString& GetModuleName() const { return m_moduleName; }
    const CZRString& GetFileName() const { return m_fileName; }
    uint32_t GetLine() const { return m_line; }

    // False for the failures that are too ordinary to be worth a trace record.
    bool IsTraced() const { return m_traced; }

    // One line: the class name, followed by the fields of the subclass.
    virtual CZRString ToString() const { return GetClassName(); }

protected:
    EZRException(const ZRLocation& where, ZR_CONST_STR className, bool traced = true);
    explicit EZRException(ZR_CONST_STR className) noexcept : m_className(className) {}

private:
    ZR_CONST_STR m_className;
    CZRString m_moduleName;
    CZRString m_fileName;
    uint32_t m_line = 0;
    bool m_traced = false;
};

// An argument, index or operand is outside what the operation takes.
class EZRInvalidParamException final : public EZRException
{
public:
    explicit EZRInvalidParamException(const ZRLocation& where)
        : EZRException(where, "EZRInvalidParamException")
    {}
};

class EZRMemoryAllocException : public EZRException
{
public:
    explicit EZRMemoryAllocException(const ZRLocation& where) : EZRException(where, kClassName) {}

protected:
    // Without a location, which would need memory.
    EZRMemoryAllocException() noexcept : EZRException(kClassName) {}

private:
    static constexpr ZR_CONST_STR kClassName = "EZRMemoryAllocException";
};

// The module instance that was doing the work has been stopped.
class EZRStopFunctionException final : public EZRException
{
public:
    explicit EZRStopFunctionException(const ZRLocation& where)
        : EZRException(where, "EZRStopFunctionException")
    {}
};

// Ends a module's thread without a report.
class EZRTerminateException final : public EZRException
{
public:
    explicit EZRTerminateException(const ZRLocation& where) : EZRException(where, "EZRTerminateException") {}
};

class EZRNullObjectException final : public EZRException
{
public:
    explicit EZRNullObjectException(const ZRLocation& where) : EZRException(where, "EZRNullObjectException")
    {}
};

class EZRTimeoutException final : public EZRException
{
public:
    explicit EZRTimeoutException(const ZRLocation& where, bool traced = false)
        : EZRException(where, "EZRTimeoutException", traced)
    {}
};

// The object is not of the type, or not in the state, that the call needs.
class EZRInvalidCallException final : public EZRException
{
public:
    explicit EZRInvalidCallException(const ZRLocation& where) : EZRException(where, "EZRInvalidCallException")
    {}
};

class EZRLockException final : public EZRException
{
public:
    explicit EZRLockException(const ZRLocation& where) : EZRException(where, "EZRLockException") {}
};

class EZRUnlockException final : public EZRException
{
public:
    explicit EZRUnlockException(const ZRLocation& where) : EZRException(where, "EZRUnlockException") {}
};

class EZRStartThreadException final : public EZRException
{
public:
    explicit EZRStartThreadException(const ZRLocation& where) : EZRException(where, "EZRStartThreadException")
    {}
};

// Something was thrown that is not of this family.
class EZRUnexpectedException final : public EZRException
{
public:
    explicit EZRUnexpectedException(const ZRLocation& where, CZRString message = {});
    EZRUnexpectedException(const ZRLocation& where, int32_t signedCode);
    EZRUnexpectedException(const ZRLocation& where, uint32_t unsignedCode);

    CZRString ToString() const override;

private:
    uint32_t m_unsignedCode = 0;
    int32_t m_signedCode = 0;
    CZRString m_message;
};

// Nothing is defined under the name that was looked for.
class EZRNotExistException final : public EZRException
{
public:
    EZRNotExistException(const ZRLocation& where, CZRString name);

    CZRString ToString() const override;

private:
    CZRString m_name;
};

// The object does not offer the operation.
class EZRUnsupportedException final : public EZRException
{
public:
    EZRUnsupportedException(const ZRLocation& where, CZRString methodName);

    const CZRString& GetMethodName() const { return m_methodName; }
    CZRString ToString() const override;

private:
    CZRString m_methodName;
};

// A stream or file cannot be read, written or positioned, or a stored file is malformed.
class EZRIOException final : public EZRException
{
public:
    EZRIOException(const ZRLocation& where, CZRString filePath, uint32_t systemErrorCode);

    const CZRString& GetFilePath() const { return m_filePath; }
    uint32_t GetSystemErrorCode() const { return m_systemErrorCode; }
    CZRString ToString() const override;

private:
    CZRString m_filePath;
    uint32_t m_systemErrorCode;
};

// A file, library, device channel or socket cannot be opened.
class EZROpenException final : public EZRException
{
public:
    EZROpenException(const ZRLocation& where, CZRString filePath, uint32_t systemErrorCode);

    const CZRString& GetFilePath() const { return m_filePath; }
    uint32_t GetSystemErrorCode() const { return m_systemErrorCode; }
    CZRString ToString() const override;

private:
    CZRString m_filePath;
    uint32_t m_systemErrorCode;
};

// A protocol exchange ended with an error code.
class EZRErrorResultException final : public EZRException
{
public:
    EZRErrorResultException(const ZRLocation& where, CZRString protocolName, uint32_t resultCode);

    const CZRString& GetProtocolName() const { return m_protocolName; }
    uint32_t GetResultCode() const { return m_resultCode; }
    CZRString ToString() const override;

private:
    CZRString m_protocolName;
    uint32_t m_resultCode;
};

// A socket operation failed. The code is Winsock's on every platform.
class EZRCommunicationException final : public EZRException
{
public:
    EZRCommunicationException(const ZRLocation& where, uint32_t systemErrorCode, CZRString address,
                              bool traced = false);

    uint32_t GetSystemErrorCode() const { return m_systemErrorCode; }
    const CZRString& GetAddress() const { return m_address; }
    CZRString ToString() const override;

private:
    CZRString m_address;
    uint32_t m_systemErrorCode;
};

class EZRXmlException final : public EZRException
{
public:
    // The XML error codes.
    static constexpr uint32_t kBadVersion = 1;
    static constexpr uint32_t kIndexOutOfRange = 2;
    static constexpr uint32_t kMissingNode = 4;
    static constexpr uint32_t kParserFailed = 5; // the parser error code says how

    EZRXmlException(const ZRLocation& where, uint32_t xmlErrorCode, uint32_t parserErrorCode = 0,
                    CZRString text = {});

    // Also keeps the XML text of the node, if there is one. Defined in xml/.
    EZRXmlException(const ZRLocation& where, uint32_t xmlErrorCode, uint32_t parserErrorCode, CZRString text,
                    const IZRXmlNode* pNode, uint32_t documentLine = 0);

    uint32_t GetXmlErrorCode() const { return m_xmlErrorCode; }
    uint32_t GetParserErrorCode() const { return m_parserErrorCode; }
    const CZRString& GetText() const { return m_text; }
    const CZRString& GetXml() const { return m_xml; }
    // The line at which a load gave up; 0 for other failures.
    uint32_t GetDocumentLine() const { return m_documentLine; }
    CZRString ToString() const override;

private:
    uint32_t m_xmlErrorCode;
    uint32_t m_parserErrorCode;
    CZRString m_text;
    CZRString m_xml;
    uint32_t m_documentLine = 0;
};

} // namespace zrcm
