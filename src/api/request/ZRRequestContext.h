#pragma once

#include "api/request/ZRRequestRoute.h"

namespace zrcm {

class CZRCMApi;

// By the request's root element. One of any other name counts as GetData.
enum class ZRRequestType { GetData, SetData };

// What every kind of request knows besides its own content.
struct ZRRequestContext
{
    CZRCMApi& api;
    int32_t id;
    ZRRequestType type;
    CZRRequestRoute route;
};

} // namespace zrcm
