// The exports that work on a stream or its collection. ZRCreateStream is in ZRAssembly.cpp.

#include "api/common/ZRResult.h"
#include "api/stream/ZRStreamAPI.h"

#include <zrcm/zrcm.h>

namespace {

zrcm::CZRStreamAPI* Own(ZRStream* stream)
{
    return static_cast<zrcm::CZRStreamAPI*>(stream);
}

zrcm::CZRDeviceInfoCollection* Own(ZRDeviceCollection* collection)
{
    return static_cast<zrcm::CZRDeviceInfoCollection*>(collection);
}

} // namespace

// A stream that refuses to terminate is running this very call on one of its threads, and has to stay.
int32_t ZRDeleteStream(ZRStream* stream)
{
    if (!stream)
        return ZR_ERROR_INVALID_ARGUMENT;
    if (Own(stream)->Terminate() == ZR_ERROR_FAILED)
        return ZR_ERROR_FAILED;
    delete Own(stream);
    return ZR_OK;
}

int32_t ZRInitialize(ZRStream* stream, const char* path)
{
    return stream ? Own(stream)->Initialize(path) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRTerminate(ZRStream* stream)
{
    return stream ? Own(stream)->Terminate() : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRSetProbeMode(ZRStream* stream, const char* settings)
{
    return stream ? Own(stream)->SetProbeMode(settings) : ZR_ERROR_INVALID_ARGUMENT;
}

ZRDeviceCollection* ZRProbe(ZRStream* stream, ZRProbeCallback callback, void* context)
{
    return stream ? Own(stream)->Probe(callback, context) : nullptr;
}

void ZRStopProbe(ZRStream* stream)
{
    if (stream)
        Own(stream)->StopProbe();
}

ZRDeviceCollection* ZRGetDeviceInfoCollection(ZRStream* stream)
{
    return stream ? Own(stream)->GetDeviceInfoCollection() : nullptr;
}

int32_t ZRFindFirst(ZRDeviceCollection* collection)
{
    return collection ? Own(collection)->FindFirst() : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRFindNext(ZRDeviceCollection* collection)
{
    return collection ? Own(collection)->FindNext() : ZR_ERROR_INVALID_ARGUMENT;
}

void ZRClean(ZRDeviceCollection* collection)
{
    if (collection)
        zrcm::ZRIgnoreFailure([&] { Own(collection)->Clean(); });
}

bool ZRGetDeviceCapability(ZRStream* stream, int32_t id, char** text)
{
    return stream && Own(stream)->GetDeviceCapability(id, text);
}

int32_t ZRCreateDeviceHandle(ZRStream* stream, const char* name, const char* settings)
{
    return stream ? Own(stream)->CreateDeviceHandle(name, settings) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRDeleteDeviceHandle(ZRStream* stream, int32_t id)
{
    return stream ? Own(stream)->DeleteDeviceHandle(id) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRGetDeviceHandleSetting(ZRStream* stream, int32_t id, char** text)
{
    return stream ? Own(stream)->GetDeviceHandleSetting(id, text) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRSetDeviceHandleSetting(ZRStream* stream, int32_t id, const char* settings)
{
    return stream ? Own(stream)->SetDeviceHandleSetting(id, settings) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRSendStream(ZRStream* stream, int32_t id, const char* request)
{
    return stream ? Own(stream)->SendStream(id, request) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRRecvStream(ZRStream* stream, int32_t id, char** buffer, uint32_t size, ZRReceiveCallback callback)
{
    return stream ? Own(stream)->RecvStream(id, buffer, size, callback) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRSendRecvStream(ZRStream* stream, int32_t id, const char* request, char** buffer,
                         ZRReceiveCallback callback)
{
    return stream ? Own(stream)->SendRecvStream(id, request, buffer, callback) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRRecvCancel(ZRStream* stream, int32_t id)
{
    return stream ? Own(stream)->RecvCancel(id) : ZR_ERROR_INVALID_ARGUMENT;
}

// This and the next answer a null stream unlike all others, and callers may rely on that.
int32_t ZRGetRecvStatus(ZRStream* stream, int32_t id)
{
    return stream ? Own(stream)->GetRecvStatus(id) : 0;
}

int32_t ZRGetRecvDataSize(ZRStream* stream, int32_t id)
{
    return stream ? Own(stream)->GetRecvDataSize(id) : ZR_ERROR_OUT_OF_MEMORY;
}

int32_t ZRDeleteBuffer(ZRStream* stream, int32_t id, void** buffer)
{
    return stream ? Own(stream)->DeleteBuffer(id, buffer) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRSetStatePolling(ZRStream* stream, int32_t id, const char* settings, ZRPollingCallback callback)
{
    return stream ? Own(stream)->SetStatePolling(id, settings, callback) : ZR_ERROR_INVALID_ARGUMENT;
}
