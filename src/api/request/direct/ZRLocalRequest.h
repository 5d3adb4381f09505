#pragma once

#include "api/request/direct/ZRDirectRequest.h"

namespace zrcm {

// Direct access to a printer on a cable: its status reply, or its answer to the caller's own bytes. It is
// meant to have one record. Of several, the last one's command is run and the first one's is reported.
class CZRLocalRequest final : public CZRDirectRequest
{
public:
    using CZRDirectRequest::CZRDirectRequest;

    ZRFunctionCall Prepare() override;

private:
    ZRDirectResults ReadResults(CZRProperty& root) const override;
};

} // namespace zrcm
