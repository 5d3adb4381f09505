"""The networks on which devices live: loopback, and veth links to namespaces of their own."""

import contextlib
import ctypes
import fcntl
import ipaddress
import itertools
import os
import shutil
import socket
import struct
import subprocess
import threading
import time

CLONE_NEWNET = 0x40000000
SIOCGIFFLAGS = 0x8913
IFF_RUNNING = 0x40
LINK_SECONDS = 10
OWN_NAMESPACE = "/proc/thread-self/ns/net"

_libc = ctypes.CDLL(None, use_errno=True)


def find_tool(name):
    """Also finds the tools that are on the path of root only."""
    path = shutil.which(name, path=os.environ.get("PATH", os.defpath) + ":/usr/sbin:/sbin")
    if not path:
        raise FileNotFoundError(f"{name} is missing; run 'make setup'")
    return path


def family_of(address):
    return socket.AF_INET6 if ":" in address else socket.AF_INET


def _check(result):
    if result != 0:
        raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))


def _ip(commands, pass_fds=()):
    done = subprocess.run(
        [find_tool("ip"), "-batch", "-"],
        input="\n".join(commands),
        text=True,
        capture_output=True,
        pass_fds=pass_fds,
        check=False,
    )
    if done.returncode != 0:
        raise OSError(f"ip: {done.stderr}")


@contextlib.contextmanager
def _returning_home():
    """Puts this thread back into its network namespace afterwards."""
    with open(OWN_NAMESPACE, "rb") as home:
        try:
            yield
        finally:
            _check(_libc.setns(home.fileno(), CLONE_NEWNET))


def _await_carrier(interface):
    """The kernel starts a new link a moment after it is set up, and drops packets until then."""
    deadline = time.monotonic() + LINK_SECONDS
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        while time.monotonic() < deadline:
            answer = fcntl.ioctl(sock, SIOCGIFFLAGS, struct.pack("40s", interface.encode()))
            if struct.unpack_from("H", answer, 16)[0] & IFF_RUNNING:
                return
            time.sleep(0.002)
    raise TimeoutError(f"{interface} did not come up")


class Network:
    """A range of addresses on which devices live. This base serves for loopback, which is in the
    test's own namespace and has all its addresses already."""

    def __init__(self, ipv4, ipv6):
        self.ipv4 = ipaddress.ip_network(ipv4)
        self.ipv6 = ipaddress.ip_network(ipv6)

    def holds(self, address):
        address = ipaddress.ip_address(address)
        return address in self.ipv4 or address in self.ipv6

    def entered(self):
        """A context in which this thread's new sockets and processes belong to the devices' side."""
        return contextlib.nullcontext()

    def provide(self, addresses):
        """Makes the addresses usable by devices."""

    def bind(self, address, port):
        with self.entered():
            sock = socket.socket(family_of(address), socket.SOCK_DGRAM)
        try:
            sock.bind(self._endpoint(address, port))
        except OSError:
            sock.close()
            raise
        return sock

    def bind_groups(self, port, groups):
        """Sockets for what is broadcast to the port or sent to the multicast groups."""
        del groups
        return [self.bind(str(self.ipv4.broadcast_address), port)]

    def _endpoint(self, address, port):
        return address, port


class Link(Network):
    """Network N: 10.N.0.0/16 and fd00:N::/64. The test's side is interface labN with the first
    address of each; the devices share the other end, in a namespace of its own. Their link-local
    addresses are fe80::N:0/112."""

    DEVICE_SIDE = "devices"

    _numbers_in_use = set()
    _numbers_lock = threading.Lock()

    def __init__(self):
        with self._numbers_lock:
            self.number = next(n for n in itertools.count(1) if n not in self._numbers_in_use)
            self._numbers_in_use.add(self.number)
        super().__init__(f"10.{self.number}.0.0/16", f"fd00:{self.number}::/64")
        self._host_side = f"lab{self.number}"
        self._device_mac = f"02:00:00:{self.number:02x}:00:02"
        self._device_index = 2000 + self.number
        self._addresses = set()
        with _returning_home():
            _check(_libc.unshare(CLONE_NEWNET))
            self._namespace = os.open(OWN_NAMESPACE, os.O_RDONLY)
        self._connect()

    def close(self):
        _ip([f"link delete {self._host_side}"])
        os.close(self._namespace)
        with self._numbers_lock:
            self._numbers_in_use.remove(self.number)

    def holds(self, address):
        link_local = ipaddress.ip_network(f"fe80::{self.number}:0/112")
        return super().holds(address) or ipaddress.ip_address(address) in link_local

    @contextlib.contextmanager
    def entered(self):
        with _returning_home():
            _check(_libc.setns(self._namespace, CLONE_NEWNET))
            yield

    def provide(self, addresses):
        new = set(addresses) - self._addresses
        if not new:
            return
        with self.entered():
            _ip(self._add_address(address, self.DEVICE_SIDE) for address in sorted(new))
        # Learnt neighbours of all namespaces share one small table, which hundreds of devices fill.
        _ip(f"neighbour replace {each} lladdr {self._device_mac} dev {self._host_side}" for each in new)
        self._addresses |= new

    def bind_groups(self, port, groups):
        broadcasts = ["255.255.255.255", str(self.ipv4.broadcast_address)]
        return [self.bind(each, port) for each in broadcasts] + [self._join(each, port) for each in groups]

    def _endpoint(self, address, port):
        scope = (0, self._device_index) if family_of(address) == socket.AF_INET6 else ()
        return address, port, *scope

    def _join(self, group, port):
        family = family_of(group)
        packed = socket.inet_pton(family, group)
        with self.entered():
            sock = socket.socket(family, socket.SOCK_DGRAM)
        if family == socket.AF_INET6:
            sock.bind((group, port, 0, self._device_index))
            request = struct.pack("16sI", packed, self._device_index)
            sock.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_JOIN_GROUP, request)
        else:
            sock.bind((group, port))
            request = struct.pack("4s4xi", packed, self._device_index)
            sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, request)
        return sock

    def _connect(self):
        # Wine remembers the interfaces it has seen, so a number always has the same name and index.
        host, devices = self._host_side, self.DEVICE_SIDE
        veth = (
            f"link add {host} index {1000 + self.number} address 02:00:00:{self.number:02x}:00:01 type veth "
            f"peer name {devices} index {self._device_index} address {self._device_mac} "
            f"netns /proc/self/fd/{self._namespace}"
        )
        _ip([veth, *self._bring_up(host)], pass_fds=[self._namespace])
        with self.entered():
            _ip(["link set lo up", *self._bring_up(devices)])
            _await_carrier(devices)
            _ip([self._add_address("fe80::2", devices), f"route add default dev {devices}"])
        _await_carrier(host)
        _ip(self._add_address(str(address), host) for address in (self.ipv4[1], self.ipv6[1], "fe80::1"))

    @staticmethod
    def _bring_up(interface):
        # An automatic link-local address would be unusable for its first seconds.
        return [f"link set {interface} addrgenmode none", f"link set {interface} up"]

    def _add_address(self, address, interface):
        if family_of(address) == socket.AF_INET6:
            return f"address add {address}/{self.ipv6.prefixlen} dev {interface} nodad"
        return f"address add {address}/{self.ipv4.prefixlen} broadcast + dev {interface}"


class Networks:
    """Loopback and the links of one session."""

    def __init__(self):
        self._loopback = Network("127.0.0.0/8", "::1/128")
        self._links = []

    def close(self):
        while self._links:
            self._links.pop().close()

    def add(self):
        self._links.append(Link())
        return self._links[-1]

    def of(self, address):
        for network in (self._loopback, *self._links):
            if network.holds(address):
                return network
        raise ValueError(f"{address} is on none of the lab's networks")

    def provide(self, addresses):
        for network, its_addresses in itertools.groupby(addresses, self.of):
            network.provide(its_addresses)
