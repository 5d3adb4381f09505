#pragma once

#include "modules/transport/local/ZRMDLocalManager.h"
#include "modules/transport/qbapi/ZRMDQBAPI.h"
#include "modules/transport/qbapi/ZRQBAPIWrapper.h"
#include "support/DeviceAccess.h"
#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace zrcm::test {

inline const std::string kNoLibrary = "EZROpenException: File path=CZRQBAPI: System ErrorCode=1";

// The built-in local commands over the device-access module, with no library loaded yet.
class QBAPIFixture : public testing::Test
{
protected:
    QBAPIFixture()
    {
        std::ifstream file(ZRCM_SOURCE_DIR "/definitions/Local.xml");
        const std::string local(std::istreambuf_iterator<char>(file), {});
        framework.Add<CZRMDLocalManager>("ZRMDLocal").Add<CZRMDQBAPI>("ZRMDQBAPI").Load({local, R"(
            <ModuleMapping>
              <Instance name="Stream" module="ZRMDQBAPI"/>
              <Instance name="Local" module="ZRMDLocal" method="Operation">
                <Instance name="Stream" module="ZRMDQBAPI"/>
              </Instance>
            </ModuleMapping>)"});
        framework.Target().SetPrinterName("Desk");
    }
    ~QBAPIFixture() override { CZRQBAPIWrapper::GetInstance().Unload(); }

    static std::string Data(CZRTarget& target, std::string_view path)
    {
        return std::string(ZRAsText(ZRReadProperty(&target, path).GetBinary()));
    }

    const DeviceAccess driver;
    Framework framework;
};

} // namespace zrcm::test
