"""The one thread on which all simulated devices read their sockets."""

import heapq
import itertools
import select
import socket
import threading
import time
import traceback

LARGEST_DATAGRAM = 65535


class Reactor:
    """Hands each datagram to its socket's handler. Handlers run holding `lock`, which guards the
    state of every device and is notified after each datagram."""

    def __init__(self):
        self.lock = threading.Condition()
        self._poll = select.epoll()
        self._watched = {}
        self._timers = []
        self._timer_numbers = itertools.count()
        threading.Thread(target=self._run, daemon=True).start()

    def watch(self, sock, handler):
        """Calls handler(data, source) for each datagram until the socket is given to close()."""
        with self.lock:
            self._watched[sock.fileno()] = sock, handler
            self._poll.register(sock, select.EPOLLIN)

    def close(self, sock):
        with self.lock:
            if self._watched.pop(sock.fileno(), None):
                self._poll.unregister(sock)
            sock.close()

    def call_later(self, milliseconds, function):
        """For handlers only: another thread's timer would not end the current wait."""
        due = time.monotonic() + milliseconds / 1000
        heapq.heappush(self._timers, (due, next(self._timer_numbers), function))

    def _run(self):
        seconds = None
        while True:
            ready = self._poll.poll(seconds)
            with self.lock:
                for descriptor, _ in ready:
                    if descriptor in self._watched:
                        _guarded(_read, *self._watched[descriptor])
                while self._timers and self._timers[0][0] <= time.monotonic():
                    _guarded(heapq.heappop(self._timers)[2])
                seconds = max(self._timers[0][0] - time.monotonic(), 0) if self._timers else None
                self.lock.notify_all()


def _read(sock, handler):
    try:
        data, source = sock.recvfrom(LARGEST_DATAGRAM, socket.MSG_DONTWAIT)
    except OSError:
        return
    handler(data, source)


def _guarded(function, *arguments):
    try:
        function(*arguments)
    except Exception:  # A fault of one simulator must be seen, and must not silence the others.
        traceback.print_exc()
