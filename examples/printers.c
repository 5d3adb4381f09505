/*
 * Lists printers with their status and supplies, then reports changes of their status.
 *
 *   printers             looks for them on the local networks
 *   printers NAME...     opens them by address, host name or print queue
 */
#include <zrcm/zrcm.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define REQUEST(service) "<GetData><DataInfo><Data><Group id='" service "'/></Data></DataInfo></GetData>"

typedef struct
{
    char text[128];
} Value;

/* A polling callback is given no context. */
static ZRStream* stream;

/*
 * The text of the first element whose start tag contains `name`; empty if there is none. A real program
 * would use an XML parser, which also undoes escapes such as &amp;.
 */
static Value ValueOf(const char* document, const char* name)
{
    Value value = {""};
    const char* tag = document ? strstr(document, name) : NULL;
    if (tag)
        sscanf(tag, "%*[^>]>%127[^<\r\n]", value.text);
    return value;
}

static Value Capability(int32_t id, const char* name)
{
    char* document = NULL;
    ZRGetDeviceCapability(stream, id, &document);
    const Value value = ValueOf(document, name);
    ZRDeleteBuffer(stream, id, (void**)&document);
    return value;
}

/* Puts the two status numbers of RFC 2790 into words. */
static Value Status(int32_t id)
{
    static const char* const device[] = {"unknown", "running", "warning", "testing", "down"};
    static const char* const printer[] = {"not ready", "unknown", "idle", "printing", "warming up"};

    Value status;
    char* response = NULL;
    const int32_t result = ZRSendRecvStream(stream, id, REQUEST("GetStatus"), &response, NULL);
    const int d = atoi(ValueOf(response, "hrDeviceStatus").text);
    const int p = atoi(ValueOf(response, "hrPrinterStatus").text);
    if (result != ZR_OK)
        snprintf(status.text, sizeof status.text, "error %d", (int)result);
    else
        snprintf(status.text, sizeof status.text, "%s, %s", d >= 1 && d <= 5 ? device[d - 1] : "unknown",
                 p >= 1 && p <= 5 ? printer[p - 1] : "unknown");
    ZRDeleteBuffer(stream, id, (void**)&response);
    return status;
}

static void PrintSupplies(int32_t id)
{
    char* response = NULL;
    const int32_t result = ZRSendRecvStream(stream, id, REQUEST("GetSupplies"), &response, NULL);
    if (result != ZR_OK) {
        printf("  supplies       error %d\n", (int)result);
        return;
    }
    for (const char* row = response; (row = strstr(row + 1, "prtMarkerSuppliesEntry")) != NULL;) {
        const Value name = ValueOf(row, "prtMarkerSuppliesDescription");
        const double level = atof(ValueOf(row, "prtMarkerSuppliesLevel").text);
        const double capacity = atof(ValueOf(row, "prtMarkerSuppliesMaxCapacity").text);
        /* Negative numbers mark rows that the printer lacks and supplies that it cannot measure. */
        if (level >= 0 && capacity > 0)
            printf("  %-14s %.0f%%\n", name.text, 100 * level / capacity);
    }
    ZRDeleteBuffer(stream, id, (void**)&response);
}

static void PrintPrinter(int32_t id)
{
    printf("\n%s\n", Capability(id, "Device_Name").text);
    printf("  address        %s\n", Capability(id, "IPV4_Address").text);
    printf("  protocols      %s\n", Capability(id, "SupportProtocol").text);
    printf("  status         %s\n", Status(id).text);
    PrintSupplies(id);
}

/* A blocking request cannot be made from here, so the printers are read when the probe is over. */
static void OnProbe(ZRDeviceCollection* collection, int32_t id, int32_t code, void* context)
{
    (void)collection, (void)context;
    if (code == ZR_PROBE_NEW_DEVICE)
        printf("Found %s\n", Capability(id, "Device_Name").text);
    fflush(stdout);
}

static void OnStatusChange(uint32_t id, const char* item, void* reserved)
{
    (void)item, (void)reserved;
    printf("%s: %s\n", Capability((int32_t)id, "Device_Name").text, Status((int32_t)id).text);
    fflush(stdout);
}

static void AwaitEnter(void)
{
    fflush(stdout);
    for (int c = 0; c != '\n' && c != EOF;)
        c = getchar();
}

static bool Succeeded(const char* what, int32_t result)
{
    if (result < 0)
        fprintf(stderr, "printers: %s: error %d\n", what, (int)result);
    return result >= 0;
}

static bool Discover(void)
{
    puts("Looking for printers; press Enter to go on.");
    if (!Succeeded("probe settings", ZRSetProbeMode(stream, "<Probe><Mode Type='IP'/></Probe>")) ||
        !Succeeded("probe", ZRProbe(stream, OnProbe, NULL) ? ZR_OK : ZR_ERROR_FAILED))
        return false;
    AwaitEnter();
    ZRStopProbe(stream);
    return true;
}

static bool ListAndWatch(void)
{
    const char* watch = "<DeviceWatchSetting><Status Interval='500'>ON</Status></DeviceWatchSetting>";
    ZRDeviceCollection* printers = ZRGetDeviceInfoCollection(stream);
    for (int32_t id = ZRFindFirst(printers); id > 0; id = ZRFindNext(printers))
        PrintPrinter(id);

    puts("\nWatching their status; press Enter to quit.");
    for (int32_t id = ZRFindFirst(printers); id > 0; id = ZRFindNext(printers)) {
        if (!Succeeded("polling", ZRSetStatePolling(stream, id, watch, OnStatusChange)))
            return false;
    }
    AwaitEnter();
    return true;
}

int main(int argc, char** argv)
{
    stream = ZRCreateStream();
    bool ok = Succeeded("start", ZRInitialize(stream, NULL));
    if (ok && argc == 1)
        ok = Discover();
    for (int i = 1; ok && i < argc; ++i)
        ok = Succeeded(argv[i], ZRCreateDeviceHandle(stream, argv[i], NULL));
    ok = ok && ListAndWatch();
    ZRDeleteStream(stream);
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
