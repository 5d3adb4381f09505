// The header that source written by CZRDefineLoader::WriteDefineSource includes.

#pragma once

#include "foundation/ZRTypes.h"

using zrcm::ZR_BYTE;
using zrcm::ZR_SIZE_T;

extern ZR_SIZE_T g_ZRCMDEFLen;
extern ZR_BYTE g_ZRCMDEF[];
