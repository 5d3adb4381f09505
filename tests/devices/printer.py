"""A network printer that speaks ZRPC, SLP and SNMP, all from one set of objects."""

import models
import slp
import snmp
import zrpc
from device import Device
from objects import format_value

PROTOCOLS = {"zrpc": zrpc.Server, "slp": slp.Responder, "snmp": snmp.Agent}
# Settings that name objects, separated by blanks. A name that is no object is refused when it is set, as it
# would make the agent fail to answer at all.
OBJECT_LISTS = ("genErrAt", "tooBigWith")


class Printer(Device):
    DEFAULTS = {
        "protocols": " ".join(PROTOCOLS),
        "model": "full",
        "communities": snmp.COMMUNITIES,
        "endless": "",
        "nextOf": "",
        "errorIndex": "right",
        "errorBindings": "echo",
        "genErrAbove": "",
        "noSuchNameAbove": "",
        "genErrAt": "",
        "tooBigAbove": "",
        "tooBigWith": "",
        "oneFewerAbove": "",
        "oneMoreAbove": "",
        "nicName": "Example NIC",
        "cipher": "none",
        "key": zrpc.ARC4_KEY,
        "version": "1",
        "capabilities": "0x301",
        "product": "ColorPage",
        "resolved": "true",
    }

    def __init__(self, reactor, networks, address, settings):
        model = settings.get("model", self.DEFAULTS["model"])
        self.objects = models.objects_of(model)
        super().__init__(reactor, networks, address, {**models.settings_of(model), **settings})

    def protocols(self):
        return [PROTOCOLS[name](self) for name in self.settings["protocols"].split()]

    def set_one(self, name, value):
        if oid := models.oid_of(name):
            self.objects.change(oid, value)
            return
        if name in OBJECT_LISTS and (unknown := [each for each in value.split() if not models.oid_of(each)]):
            raise KeyError(f"{name} names no object {' '.join(unknown)}; a column needs its OID")
        super().set_one(name, value)

    def get(self, name):
        if oid := models.oid_of(name):
            with self.reactor.lock:
                return format_value(*self.objects.get(oid))
        return super().get(name)

    def content(self, name):
        """The content octets of an object; none when the printer lacks it."""
        _, content = self.objects.get(models.oid_of(name)) or (None, b"")
        return content

    def slp_attributes(self):
        return {"x-32473-product": self.settings["product"], "x-32473-resolved": self.settings["resolved"]}
