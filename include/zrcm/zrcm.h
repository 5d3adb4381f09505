/*
 * zrcm finds printers on the network and behind the computer's print queues, reads their status and
 * exchanges data with them. This header is the whole interface; it compiles as C99 and as C++.
 *
 * Documents are zero-terminated UTF-8 XML. Every function may be called from any thread. Unless its
 * comment says otherwise, a function does not block, and one that takes a stream returns
 *
 *   ZR_ERROR_INVALID_ARGUMENT   for a null stream or another null pointer that it needs,
 *   ZR_ERROR_NOT_INITIALIZED    before ZRInitialize and after ZRTerminate,
 *   ZR_ERROR_NOT_FOUND          for an id that is not in use,
 *   ZR_ERROR_OUT_OF_MEMORY      when memory runs out, and
 *   ZR_ERROR_FAILED             for any failure that has no code of its own.
 *
 * Callbacks run on the library's threads, with none of its locks held, and may call every function but
 * ZRTerminate and ZRDeleteStream of their own stream. A function that puts an end to callbacks returns
 * when those in progress have returned, so do not call it while holding a lock that they take. Called
 * from within a callback, it does not wait for them.
 */
#ifndef ZRCM_ZRCM_H
#define ZRCM_ZRCM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

/* One user of the library: its definitions, its devices and its threads. */
typedef struct ZRStream ZRStream;

/* The ids of a stream's devices. It belongs to the stream. */
typedef struct ZRDeviceCollection ZRDeviceCollection;

/* A list of named binary parts. It needs no stream. */
typedef struct ZRMIMEUtil ZRMIMEUtil;

/* Result codes. */
enum {
    ZR_OK = 0,
    ZR_ERROR_NOT_FOUND = -11,           /* No such id or device, or the end of a list. */
    ZR_ERROR_BAD_DOCUMENT = -12,        /* Malformed, or asks for what the device cannot do. */
    ZR_ERROR_BUFFER_TOO_SMALL = -13,    /* The response does not fit the caller's buffer. */
    ZR_ERROR_ALREADY_INITIALIZED = -14, /* ZRInitialize twice without ZRTerminate. */
    ZR_ERROR_NOT_INITIALIZED = -15,
    ZR_ERROR_INVALID_ARGUMENT = -16,
    ZR_ERROR_OUT_OF_MEMORY = -17,
    ZR_ERROR_NO_SUCH_PART = -18,  /* No MIME part has that name. */
    ZR_ERROR_COMMUNICATION = -51, /* The exchange could not be started. */
    ZR_ERROR_TIMEOUT = -52,
    ZR_ERROR_DEVICE = -53,  /* The device answered with an error, or the exchange broke down. */
    ZR_ERROR_STOPPED = -54, /* Cancelled, or displaced by a newer request. */
    ZR_ERROR_FAILED = -101
};

/* What a probe callback reports. The id is 0 with ZR_PROBE_FAILED and ZR_PROBE_DONE. */
enum {
    ZR_PROBE_NEW_DEVICE = 0,
    ZR_PROBE_FAILED = -1, /* A request could not be sent or received; the probe goes on as it can. */
    ZR_PROBE_DONE = -2,   /* Never reported with the built-in definitions. */
    ZR_PROBE_MERGED = -3  /* A known device answered again; only with MergeNotification="TRUE". */
};

/* Ids run from 1 to ZR_MAX_ID. The smallest free one is given out first. */
enum { ZR_MAX_ID = 16384 };

/*
 * Reports of a network probe arrive one at a time on the thread that also completes the stream's
 * exchanges, so return quickly. ZRCreateDeviceHandle and the blocking forms of ZRSendRecvStream and
 * ZRRecvStream can only time out there; the forms with a callback work. Reports of a LOCAL or SHARE
 * probe arrive on a thread of their own, where every form works.
 */
typedef void (*ZRProbeCallback)(ZRDeviceCollection* collection, int32_t id, int32_t code, void* context);

/*
 * Called exactly once for each call that was given it and returned ZR_OK, on a thread made for that
 * call. `buffer` holds the response when `status` is ZR_OK. The result is ignored.
 */
typedef int32_t (*ZRReceiveCallback)(uint32_t id, void* buffer, int32_t status);

/* Called on the stream's polling thread. `item` is "Status", "DeviceID" or "ConnectState". */
typedef void (*ZRPollingCallback)(uint32_t id, const char* item, void* reserved);

/* ---- Streams ---- */

/* Returns a new stream, which is the caller's until ZRDeleteStream, or null when memory runs out. */
ZRStream* ZRCreateStream(void);

/*
 * Terminates the stream if it is initialised, then frees it. Blocks as ZRTerminate does.
 *
 * Returns ZR_OK, or ZR_ERROR_FAILED from one of the stream's own callbacks, which run on the threads that
 * it would have to end: the stream then stays as it was. Delete a stream outside its callbacks.
 */
int32_t ZRDeleteStream(ZRStream* stream);

/*
 * Loads the definitions and makes the stream ready for use. `path`, in the ANSI code page, names a
 * list file (".xml") or a container (".bin"); null or "" selects the built-in definitions.
 *
 * Returns ZR_OK; ZR_ERROR_ALREADY_INITIALIZED; ZR_ERROR_INVALID_ARGUMENT for another extension or a
 * file that cannot be opened; ZR_ERROR_FAILED for malformed definitions.
 */
int32_t ZRInitialize(ZRStream* stream, const char* path);

/*
 * Stops the probe and polling, cancels every exchange, deletes every id with its buffers and blocks
 * until all threads of the stream have ended. The stream can then be initialised again.
 *
 * Returns ZR_OK, or ZR_ERROR_FAILED, with nothing changed, from one of the stream's own callbacks.
 */
int32_t ZRTerminate(ZRStream* stream);

/* ---- Discovery ---- */

/*
 * Chooses what the next ZRProbe looks for. The root element may have any name:
 *
 *   <Probe>
 *     <Mode Type="IP" OverRouter="TRUE" MergeNotification="FALSE">
 *       <SubnetAddressList>
 *         <Subnet networkAddress="192.0.2.0" subnetMask="255.255.255.0"/>
 *       </SubnetAddressList>
 *     </Mode>
 *     <Protocol p="ZRPC;SLP" ip="IPv4;IPv6"/>
 *     <TimeOut>30000</TimeOut> <Retry>3</Retry> <RetryInterval>10000</RetryInterval>
 *     <ExtendInfo>FALSE</ExtendInfo>
 *   </Probe>
 *
 * Only Mode and its Type are required. With the types NAME, ID, IP and MACADDRESS the text of Mode, if
 * there is one, is what a device must match exactly. IPRANGE takes the IPv4 addresses Start and End as
 * attributes and bounds each byte on its own: 10.0.1.200 is not in the range 10.0.0.1 to 10.0.2.100.
 * LOCAL and SHARE list print queues instead of asking the network. Subnets stay in force until another
 * SubnetAddressList replaces them.
 *
 * Returns ZR_OK; ZR_ERROR_BAD_DOCUMENT when something required is missing or unknown; ZR_ERROR_FAILED
 * for malformed XML. After a failure the settings are the defaults plus what had been read.
 */
int32_t ZRSetProbeMode(ZRStream* stream, const char* settings);

/*
 * Stops a running probe as ZRStopProbe does, deletes every id as ZRClean does, also those from
 * ZRCreateDeviceHandle, and starts a new probe. A network probe runs until it is stopped. The stream
 * keeps the first callback it is given for life; later calls change only the context.
 *
 * Returns the stream's collection, or null on any failure.
 */
ZRDeviceCollection* ZRProbe(ZRStream* stream, ZRProbeCallback callback, void* context);

/* Stops the probe and blocks until it has ended. No report follows; identified devices stay. */
void ZRStopProbe(ZRStream* stream);

/* Returns the stream's collection, or null when the stream is not initialised. */
ZRDeviceCollection* ZRGetDeviceInfoCollection(ZRStream* stream);

/*
 * Walk the ids in the order in which they were given out; a collection has one walk at a time. While a
 * probe runs, the walk includes devices that are still being identified and may yet be dropped.
 *
 * Return an id, or ZR_ERROR_NOT_FOUND at the end.
 */
int32_t ZRFindFirst(ZRDeviceCollection* collection);
int32_t ZRFindNext(ZRDeviceCollection* collection);

/* Deletes every id, and blocks, as ZRDeleteDeviceHandle does. */
void ZRClean(ZRDeviceCollection* collection);

/*
 * Stores in `*text` a Capability document with what is known of the device, without asking it. With
 * ExtendInfo, a MIME part that holds the device's location may follow the XML. The text belongs to the
 * id and is valid until ZRDeleteBuffer or the next call for that id.
 *
 * Returns false on any failure.
 */
bool ZRGetDeviceCapability(ZRStream* stream, int32_t id, char** text);

/* ---- Device handles ---- */

/*
 * Opens a device by its address, its host name, or the name, share name or port of a print queue.
 * `name` is UTF-8; if it is not valid as such, it is read in the ANSI code page. `settings` is null or
 * a DeviceHandleSetting document, of which TimeOut, Retry and RetryInterval are read; a queue that is
 * already open gets a further id with the settings it has. The id of a probed device needs no opening.
 *
 * Blocks while the name is resolved (up to 30 s for some kinds of port) and, for up to TimeOut, while
 * the device is identified. Returns the new id; ZR_ERROR_NOT_FOUND when the name leads nowhere or the
 * device does not answer; ZR_ERROR_BAD_DOCUMENT; ZR_ERROR_FAILED when all ids are in use.
 */
int32_t ZRCreateDeviceHandle(ZRStream* stream, const char* name, const char* settings);

/*
 * Ends the id's polling, cancels its exchange and frees its buffers; the device goes with its last id.
 * Blocks until the exchange has ended and its callback has returned. Returns ZR_OK.
 */
int32_t ZRDeleteDeviceHandle(ZRStream* stream, int32_t id);

/*
 * Stores in `*text` the id's settings. The text belongs to the id and is valid until ZRDeleteBuffer or
 * the next call for that id. Times are in milliseconds. Returns ZR_OK.
 *
 *   <DeviceHandleSetting>
 *     <Route>IP</Route> <UseProtocol>SNMP;ZRPC</UseProtocol> <IPVer>IPv4</IPVer>
 *     <TimeOut>20000</TimeOut> <Retry>1</Retry> <RetryInterval>10000</RetryInterval>
 *     <OverRouter>TRUE</OverRouter>
 *   </DeviceHandleSetting>
 */
int32_t ZRGetDeviceHandleSetting(ZRStream* stream, int32_t id, char** text);

/*
 * Replaces all of the id's settings, from its next exchange on. Route and UseProtocol are required;
 * what is left out returns to the value with which the device was opened.
 *
 * Returns ZR_OK, or ZR_ERROR_BAD_DOCUMENT with nothing changed.
 */
int32_t ZRSetDeviceHandleSetting(ZRStream* stream, int32_t id, const char* settings);

/* ---- Exchanges ----
 *
 * An id has one exchange at a time: a new request first ends the id's earlier one, and its pending
 * callback, with ZR_ERROR_STOPPED, and blocks until that is done. Exchanges on several ids of one
 * device take turns. The id's TimeOut bounds an exchange, the wait for its turn included.
 *
 * The status of an exchange is ZR_OK, ZR_ERROR_TIMEOUT, ZR_ERROR_DEVICE or ZR_ERROR_STOPPED, or one of
 * the failures of ZRSendStream if it had to wait for its turn. Only ZR_OK comes with a response.
 *
 * A response in the library's buffer is zero-terminated. It belongs to the id and is valid until
 * ZRDeleteBuffer, until the id hands out its next response, or until the id is deleted.
 */

/*
 * Starts a GetData or SetData request, whose response ZRRecvStream collects.
 *
 * Returns ZR_OK; ZR_ERROR_BAD_DOCUMENT; or ZR_ERROR_COMMUNICATION, ZR_ERROR_TIMEOUT or ZR_ERROR_DEVICE
 * when the exchange could not be started.
 */
int32_t ZRSendStream(ZRStream* stream, int32_t id, const char* request);

/*
 * Collects the outcome of ZRSendStream, waiting up to the id's TimeOut. With `size` 0, `*buffer` is set
 * to the library's buffer. Otherwise the response is copied to `*buffer`, without a terminator.
 *
 * A buffer that any id of the stream has lent out, of any kind, and that is still valid counts as the
 * library's, whatever `size` says: `*buffer` is set to a new buffer, and nothing is written into the old
 * one.
 *
 * Without a callback it blocks and returns the status, or ZR_ERROR_BUFFER_TOO_SMALL, which keeps the
 * response for another try. With one it returns ZR_OK at once; the callback gets `*buffer` (null instead
 * of a buffer that the library had lent out) and the status, or ZR_ERROR_BUFFER_TOO_SMALL, which discards
 * the response. `buffer` must stay valid until then.
 */
int32_t ZRRecvStream(ZRStream* stream, int32_t id, char** buffer, uint32_t size, ZRReceiveCallback callback);

/*
 * Sends a request and collects its outcome. Set `*buffer` to null to be given the library's buffer:
 *
 *   char* response = NULL;
 *   if (ZRSendRecvStream(stream, id, request, &response, NULL) == ZR_OK)
 *       puts(response);
 *   ZRDeleteBuffer(stream, id, (void**)&response);
 *
 * A buffer that any id of the stream has lent out, of any kind, and that is still valid counts as null:
 * `*buffer` is set to a new buffer, and nothing is written into the old one. WARNING: any other `*buffer`,
 * one that is no longer valid included, is taken for the caller's memory, and the response and its
 * terminator are written there without a limit. The device decides how long the response is.
 *
 * Without a callback it blocks for up to the id's TimeOut and returns the status. With one it returns
 * ZR_OK at once; the callback gets `*buffer` (null once TimeOut has passed, and instead of a buffer that
 * the library had lent out) and the status, and `buffer` must stay valid until then. Either form may fail
 * as ZRSendStream does.
 */
int32_t ZRSendRecvStream(ZRStream* stream, int32_t id, const char* request, char** buffer,
                         ZRReceiveCallback callback);

/* Ends the id's running exchange, and any wait for it, with ZR_ERROR_STOPPED. Returns ZR_OK. */
int32_t ZRRecvCancel(ZRStream* stream, int32_t id);

/*
 * Returns 1 when ZRRecvStream has an outcome to collect and 0 when it has none, but ZR_ERROR_NOT_FOUND and
 * ZR_ERROR_NOT_INITIALIZED as other functions do: compare the result with 1 rather than test it for truth.
 * A null stream gives 0.
 */
int32_t ZRGetRecvStatus(ZRStream* stream, int32_t id);

/*
 * Returns the length, without a terminator, of the response that is ready to be collected; 0 when there
 * is none. A null stream gives ZR_ERROR_OUT_OF_MEMORY.
 */
int32_t ZRGetRecvDataSize(ZRStream* stream, int32_t id);

/*
 * Frees the id's response, capability text or settings text and sets `*buffer` to null. Any other
 * pointer is left alone. Returns ZR_OK.
 */
int32_t ZRDeleteBuffer(ZRStream* stream, int32_t id, void** buffer);

/* ---- Status polling ---- */

/*
 * Switches the polling of items on or off. An item is first polled one interval, in milliseconds, after
 * it was switched on; the callback hears of its first value and of every change, not of failed polls.
 * Switching an item off blocks until its callback, if one is in progress, has returned.
 *
 * Status is the printer's state and DeviceID its IEEE 1284 device ID. ConnectState watches the same state
 * as Status, and is called back when it changes, as Status is. A value that goes away has changed, and so
 * has one that comes back. No item tells that the device has stopped answering: the caller learns that
 * from the results of its own calls, which then fail with ZR_ERROR_TIMEOUT, or with ZR_ERROR_DEVICE where
 * the repeats of an SNMP request run out before the id's TimeOut or a printer on a cable cannot be read.
 *
 *   <DeviceWatchSetting>
 *     <Status Interval="1000">ON</Status> <DeviceID>OFF</DeviceID> <ConnectState>OFF</ConnectState>
 *   </DeviceWatchSetting>
 *
 * Returns ZR_OK; ZR_ERROR_BAD_DOCUMENT for malformed XML; ZR_ERROR_INVALID_ARGUMENT for another root
 * element, or for an item switched on without a callback.
 */
int32_t ZRSetStatePolling(ZRStream* stream, int32_t id, const char* settings, ZRPollingCallback callback);

/* ---- MIME parts ----
 *
 * Binary data travels behind the XML text of a request or response as a multipart/related document.
 * Buffers that these functions hand out are the caller's, to be freed with ZRMIMEDeleteBuffer. Those
 * with a result code return ZR_OK, ZR_ERROR_INVALID_ARGUMENT for any null pointer,
 * ZR_ERROR_OUT_OF_MEMORY or ZR_ERROR_FAILED.
 */

/* Returns an empty list, which is the caller's until ZRDeleteMIMEUtil, or null when memory runs out. */
ZRMIMEUtil* ZRCreateMIMEUtil(void);

/* Frees the list. No other call on it may be in progress. */
void ZRDeleteMIMEUtil(ZRMIMEUtil* mime);

/* Appends a part with a copy of the data. Names may repeat. */
int32_t ZRMIMEAdd(ZRMIMEUtil* mime, const char* name, const void* data, int32_t size);

/* Hands out a copy of the first part of that name, unterminated, or returns ZR_ERROR_NO_SUCH_PART. */
int32_t ZRMIMEGetData(ZRMIMEUtil* mime, const char* name, uint8_t** data, int32_t* size);

/*
 * Returns the name of the part at `index`, counted from 1 (0 also gives the first), or null. The name
 * belongs to the list and is valid until the part is removed.
 */
const char* ZRMIMEGetIDName(ZRMIMEUtil* mime, int32_t index);

/* Returns the number of parts, or ZR_ERROR_INVALID_ARGUMENT for a null list. */
int32_t ZRMIMEGetCount(ZRMIMEUtil* mime);

/* Removes the first part of that name, or returns ZR_ERROR_NO_SUCH_PART. */
int32_t ZRMIMEDelete(ZRMIMEUtil* mime, const char* name);

/* Removes every part. */
void ZRMIMEClear(ZRMIMEUtil* mime);

/* Hands out the MIME document of all parts. `*size` counts its terminator. */
int32_t ZRMIMEEncode(ZRMIMEUtil* mime, char** document, int32_t* size);

/* Replaces the parts by those of a MIME document. */
int32_t ZRMIMEDecode(ZRMIMEUtil* mime, const char* document);

/* Hands out the XML text, a line feed and the MIME document as one text. `*size` counts its terminator. */
int32_t ZRMIMEJoinData(ZRMIMEUtil* mime, const char* xml, const char* document, char** text, int32_t* size);

/*
 * Undoes ZRMIMEJoinData: cuts the text at its first "content-type" and hands out both halves. The sizes
 * count the terminator; a MIME document that is not empty has two.
 */
int32_t ZRMIMESplitData(ZRMIMEUtil* mime, const char* text, char** xml, int32_t* xmlSize, char** document,
                        int32_t* documentSize);

/* Frees a buffer that one of these functions handed out and sets `*buffer` to null. */
void ZRMIMEDeleteBuffer(ZRMIMEUtil* mime, void** buffer);

#ifdef __cplusplus
}
#endif

#endif
