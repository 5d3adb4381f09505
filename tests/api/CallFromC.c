/* Built as C99, to show that the public header is C and that its functions link by their plain names. */

#include <zrcm/zrcm.h>

#include <stddef.h>

/* Whether the exports whose answer to null is not ZR_ERROR_INVALID_ARGUMENT give their own. */
int CallFromC(void)
{
    char* text = NULL;
    ZRStopProbe(NULL);
    ZRClean(NULL);
    ZRDeleteStream(NULL);
    return ZRGetRecvStatus(NULL, 1) == 0 && ZRGetRecvDataSize(NULL, 1) == ZR_ERROR_OUT_OF_MEMORY &&
           !ZRGetDeviceCapability(NULL, 1, &text) && !ZRGetDeviceInfoCollection(NULL) &&
           !ZRProbe(NULL, NULL, NULL);
}
