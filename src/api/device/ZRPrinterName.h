#pragma once

namespace zrcm {

class CZRProperty;
class CZRTarget;
struct ZRShownFields;

// A printer names itself in up to three SNMP objects, which the SNMP definitions store below
// "MIB.nameSource", and not every printer fills the one it has. These two run under the target's lock.

// Forgets the names of an earlier request, so that what is found afterwards is what the device has just
// answered.
void ForgetPrinterNames(CZRProperty& root);

// Makes "MIB.prtPrinterName" the first of hrDeviceDescr, prtGeneralPrinterName and sysDescr that is not empty
// once cut at its first zero byte, or the empty text if none is. True when the device gave any of them: then
// it speaks SNMP. Without any, "MIB.prtPrinterName" keeps what another protocol may have put there.
bool NamePrinter(CZRProperty& root);

// As NamePrinter, after an exchange that answered for the names, and where none is left "MIB.prtPrinterName"
// is emptied too, unless another protocol wrote it in the same exchange. After any other exchange the name is
// left alone.
void NamePrinterAfterExchange(CZRTarget& target);

// Where "MIB.prtPrinterName" is shown, so are the names that it is made of.
void ShowNameSources(ZRShownFields& shown);

} // namespace zrcm
