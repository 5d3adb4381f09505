"""A computer that shares a printer: either a network printer, reached over SNMP, or one on a cable."""

import struct

import httpudp
import legacy
import slp
import soap
from device import Device
from relay import ask_agent
from text import to_bytes, to_text

SHARE_AGENT = "VorlanTessik"
NO_SUCH_PRINTER = 2
CHANNEL_USABLE = 0x4


def _counted(data):
    return struct.pack(">H", len(data)) + data


class SharingComputer(Device):
    DEFAULTS = {
        "agent": "",
        "shareName": "",
        "soapFault": "",
        "sidSuffix": "",
        "tellsTotal": "true",
        "rangeSize": str(httpudp.LARGEST_DATAGRAM),
        "deviceId": legacy.DEVICE_ID,
        "statusCode": str(legacy.READY),
        "status": "",
        "channels": "0x10010002 0x10010003",
        "response": "",
        "localError": "",
        "lastCall": "",
        "lastData": "",
    }

    def protocols(self):
        return [slp.Responder(self), httpudp.Server(self.settings, self._transfer)]

    def slp_attributes(self):
        return {"x-32473-product": SHARE_AGENT, "x-32473-share-port": str(httpudp.PORT)}

    def _transfer(self, body, finish):
        try:
            call = soap.read_transfer(body)
        except ValueError:
            finish(soap.fault("env:Sender"))
            return
        self.settings["lastCall"] = f"{call.target} {call.port} {call.request}".strip()
        self.settings["lastData"] = to_text(call.data)

        route, _, share = call.target.partition(":")
        agent = self.settings["agent"]
        if self.settings["soapFault"]:
            finish(soap.fault(self.settings["soapFault"]))
        elif route != ("SNMP" if agent else "Local") or self.settings["shareName"] not in ("", share):
            finish(soap.failure(NO_SUCH_PRINTER))
        elif agent:
            ask_agent(self, agent, call.data, lambda answer: finish(soap.success(answer)))
        else:
            finish(soap.success(self._run_locally(call.request, call.data)))

    def _run_locally(self, command_list, data):
        """The reply record of the printer on the cable, laid out as in definitions/Local.xml."""
        settings = self.settings
        if settings["localError"]:
            return struct.pack(">i", int(settings["localError"]))
        match command_list:
            case "ExecGetDeviceID":
                return struct.pack(">i", 0) + _counted(to_bytes(settings["deviceId"]))
            case "ExecGetAvailableChannel":
                channels = [int(each, 0) for each in settings["channels"].split()]
                rows = (struct.pack(">4I", len(channels), each, CHANNEL_USABLE, 0) for each in channels)
                return b"".join(rows)
            case "ExecSendRecv":
                response = to_bytes(settings["response"]) or data
                return struct.pack(">3i", 0, len(data), len(response)) + _counted(response)
        # Every other list, whichever service it is named for, reads the status.
        status = settings["status"] or legacy.page_status(int(settings["statusCode"]))
        return struct.pack(">i", 0) + _counted(to_bytes(status))
