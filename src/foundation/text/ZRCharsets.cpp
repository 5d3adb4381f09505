#include "foundation/text/ZRCharsets.h"

namespace zrcm {
namespace {

using namespace platform;

// The position is the id, and ids are stored in files: never reorder the rows.
constexpr Charset kCharsets[] = {
    {"ASCII", kCodePageAscii}, // 0
    {"ISO-8859-1", 28591},
    {"ISO-8859-2", 28592},
    {"ISO-8859-3", 28593},
    {"ISO-8859-4", 28594},
    {"ISO-8859-5", 28595},
    {"ISO-8859-7", 28597},
    {"ISO-8859-9", 28599},
    {"ISO-8859-10"},
    {"ISO-8859-13", 28603},
    {"ISO-8859-14"}, // 10
    {"ISO-8859-15", 28605},
    {"ISO-8859-16"},
    {"KOI8-R", 20866},
    {"KOI8-U", 21866},
    {"KOI8-RU"},
    {"CP1250", 1250},
    {"CP1251", 1251},
    {"CP1252", 1252},
    {"CP1253", 1253},
    {"CP1254", 1254}, // 20
    {"CP1257", 1257},
    {"CP850", 850},
    {"CP866", 866},
    {"MacRoman", 10000},
    {"MacCentralEurope", 10029},
    {"MacIceland", 10079},
    {"MacCroatian", 10082},
    {"MacRomania", 10010},
    {"MacCyrillic", 10007},
    {"MacUkraine", 10017}, // 30
    {"MacGreek", 10006},
    {"MacTurkish", 10081},
    {"Macintosh", 10000},
    {"ISO-8859-6", 28596},
    {"ISO-8859-8", 28598},
    {"CP1255", 1255},
    {"CP1256", 1256},
    {"CP862", 862},
    {"MacHebrew", 10005},
    {"MacArabic", 10004}, // 40
    {"EUC-JP", 20932},
    {"SHIFT_JIS", 932},
    {"CP932", 932},
    {"ISO-2022-JP", 50220},
    {"ISO-2022-JP-2"},
    {"ISO-2022-JP-1"},
    {"EUC-CN", 20936},
    {"HZ", 52936},
    {"GBK", 936},
    {"GB18030", 54936}, // 50
    {"EUC-TW"},
    {"BIG5", 950},
    {"CP950", 950},
    {"BIG5-HKSCS"},
    {"ISO-2022-CN"},
    {"ISO-2022-CN-EXT"},
    {"EUC-KR", 51949},
    {"CP949", 949},
    {"ISO-2022-KR", 50225},
    {"JOHAB", 1361}, // 60
    {"ARMSCII-8"},
    {"Georgian-Academy"},
    {"Georgian-PS"},
    {"KOI8-T"},
    {"TIS-620", 874},
    {"CP874", 874},
    {"MacThai", 10021},
    {"MuleLao-1"},
    {"CP1133"},
    {"HP-ROMAN8"}, // 70
    {"NEXTSTEP"},
    {"UTF-8", kCodePageUtf8},
    {"UCS-2", kCodePageUcs2BE, 2},
    {"UCS-2BE", kCodePageUcs2BE, 2},
    {"UCS-2LE", kCodePageUcs2LE, 2},
    {"UCS-4", kCodePageUtf32BE, 4},
    {"UCS-4BE", kCodePageUtf32BE, 4},
    {"UCS-4LE", kCodePageUtf32LE, 4},
    {"UTF-16", kCodePageUtf16BE, 2},
    {"UTF-16BE", kCodePageUtf16BE, 2}, // 80
    {"UTF-16LE", kCodePageUtf16LE, 2},
    {"UTF-32", kCodePageUtf32BE, 4},
    {"UTF-32BE", kCodePageUtf32BE, 4},
    {"UTF-32LE", kCodePageUtf32LE, 4},
    {"UTF-7", 65000},
    {"C99"},
    {"JAVA"},
    {"UCS-2-INTERNAL", kCodePageUcs2LE, 2},
    {"UCS-4-INTERNAL", kCodePageUtf32LE, 4},
    {"CP437", 437}, // 90
    {"CP737", 737},
    {"CP775", 775},
    {"CP852", 852},
    {"CP853"},
    {"CP855", 855},
    {"CP857", 857},
    {"CP858", 858},
    {"CP860", 860},
    {"CP861", 861},
    {"CP863", 863}, // 100
    {"CP865", 865},
    {"CP869", 869},
    {"CP1125"},
    {"CP864", 864},
    {"EUC-JISX0213"},
    {"Shift_JISX0213"},
    {"ISO-2022-JP-3"},
    {"TDS565"},
    {"RISCOS-LATIN1"},
};

static_assert(std::size(kCharsets) == 110);

} // namespace

std::span<const platform::Charset> ZRGetCharsets()
{
    return kCharsets;
}

} // namespace zrcm
