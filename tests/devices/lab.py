#!/usr/bin/env python3
"""Starts the lab's control server in the background and prints its TCP port.

A Windows test program under Wine cannot start Linux processes, so every test asks this server for
its peers. It runs whatever command it is sent, which is why it starts only in a fresh network
namespace. It ends with the PID namespace that it was started in.
"""

import os
import socket
import sys


def main():
    if [name for _, name in socket.if_nameindex()] != ["lo"] or "ISOLATE_SCRATCH" not in os.environ:
        sys.exit("lab.py: not in a private network namespace; use tests/support/isolate")

    listener = socket.create_server(("127.0.0.1", 0))
    print(listener.getsockname()[1], flush=True)
    if os.fork():
        os._exit(0)

    # Whoever reads the port waits until nobody holds the pipe any more.
    nothing = os.open(os.devnull, os.O_RDWR)
    os.dup2(nothing, sys.stdin.fileno())
    os.dup2(nothing, sys.stdout.fileno())

    # Most test programs never connect, so the rest is loaded only for one that does.
    first, _ = listener.accept()
    sys.dont_write_bytecode = True
    import control

    control.serve(listener, first)


if __name__ == "__main__":
    main()
