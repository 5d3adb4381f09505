#pragma once

namespace zrcm {

class CZRCMApi;
class CZRModuleController;

// The base of every object that has to find its way back to the framework that made it. The facade is
// borrowed, and outlives the object.
class CZRApiObject
{
public:
    explicit CZRApiObject(CZRCMApi* pApi = nullptr) : m_api(pApi) {}
    CZRApiObject(const CZRApiObject&) = delete;
    CZRApiObject& operator=(const CZRApiObject&) = delete;
    virtual ~CZRApiObject() = default;

    void SetApi(CZRCMApi* pApi) { m_api = pApi; }
    CZRCMApi* GetApi() const { return m_api; }
    CZRApiObject& CopyApi(const CZRApiObject& other);

    // Null without a facade.
    CZRModuleController* GetController() const;

protected:
    // Raises `EZRInvalidCallException` without a facade.
    CZRModuleController& RequireController() const;

private:
    CZRCMApi* m_api;
};

} // namespace zrcm
