"""A program run on a pseudo-terminal of its own, timed from just before the
fork: what it draws is read as it comes, so a benchmark can wait for bytes
that only the finished screen holds, send keys, and wait for the exit.

The program runs as the child of rusage_exec, which reports its peak RSS
from wait4: a child of this Python process would carry the interpreter's
peak through exec. Its counts of system calls and bytes read and written
come from /proc while it runs.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import tempfile
import termios
import time

ROWS, COLUMNS = 24, 80
# Enough of the output's end to find a marker split across reads.
TAIL = 4096


class Timeout(Exception):
    pass


class Session:
    def __init__(self, rusage_exec, argv, cwd=None, env=None, rows=ROWS,
                 columns=COLUMNS):
        report, self.report = tempfile.mkstemp(prefix="vuegen-bench-rss-")
        os.close(report)
        argv = [rusage_exec, self.report] + list(argv)
        self.output_tail = b""
        self.output_bytes = 0
        self.closed = False
        self.peak_rss = None
        self.status = None
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            self._exec(argv, cwd, env, rows, columns)
        os.set_blocking(self.fd, False)

    @staticmethod
    def _exec(argv, cwd, env, rows, columns):
        try:
            size = struct.pack("HHHH", rows, columns, 0, 0)
            fcntl.ioctl(0, termios.TIOCSWINSZ, size)
            if cwd:
                os.chdir(cwd)
            os.execvpe(argv[0], argv, env if env is not None else os.environ)
        finally:
            os._exit(127)

    def program_pid(self):
        """The program's process id: rusage_exec's child, once it has one."""
        deadline = time.perf_counter() + 10
        path = f"/proc/{self.pid}/task/{self.pid}/children"
        while time.perf_counter() < deadline:
            with open(path) as f:
                children = f.read().split()
            if children:
                return int(children[0])
            time.sleep(0.001)
        raise Timeout("no program started")

    def io_counts(self):
        """The program's counts so far, from /proc/PID/io: syscr and syscw
        (read and write calls), rchar and wchar (bytes read and written)."""
        with open(f"/proc/{self.program_pid()}/io") as f:
            pairs = (line.split(":") for line in f)
            return {name: int(value) for name, value in pairs}

    def settle(self, quiet=0.03, limit=10.0):
        """Reads until neither the output nor the program's counts have
        changed for `quiet` seconds; returns the counts then."""
        deadline = time.perf_counter() + limit
        counts, since = None, time.perf_counter()
        while True:
            self._read_some(quiet / 4)
            now = (self.output_bytes, self.io_counts())
            if now != counts:
                counts, since = now, time.perf_counter()
            elif time.perf_counter() - since >= quiet:
                return counts[1]
            if time.perf_counter() > deadline:
                raise Timeout("the program never settled")

    def wait_read(self, counts, limit=10.0):
        """Reads the output until the program has made a read call since
        `counts` (from io_counts) were taken."""
        deadline = time.perf_counter() + limit
        while self.io_counts()["syscr"] == counts["syscr"]:
            self._read_some(0.001)
            if time.perf_counter() > deadline:
                raise Timeout("the program read nothing")

    def elapsed(self):
        return time.perf_counter() - self.start

    def _read_some(self, timeout):
        """Reads what is there within `timeout`; False once the terminal is
        closed (every holder of the slave side has gone)."""
        if self.closed:
            return False
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return True
        except OSError:  # EIO: the slave side is closed
            data = b""
        if not data:
            self.closed = True
            return False
        self.output_bytes += len(data)
        self.output_tail = (self.output_tail + data)[-TAIL:]
        return True

    def wait_for(self, marker, limit=30.0):
        """Reads until `marker` has been drawn; returns the seconds since the
        start. Only output after the previous wait counts."""
        deadline = time.perf_counter() + limit
        while marker not in self.output_tail:
            if not self._read_some(0.5) or time.perf_counter() > deadline:
                raise Timeout(f"{marker!r} never drawn; last output: "
                              f"{self.output_tail[-300:]!r}")
        found = self.elapsed()
        self.output_tail = self.output_tail[self.output_tail.index(marker) + len(marker):]
        return found

    def wait_for_output(self, seen=None, limit=10.0):
        """Reads until any byte comes after the first `seen` bytes (by
        default, what has been read so far); returns the seconds since the
        start."""
        if seen is None:
            seen = self.output_bytes
        deadline = time.perf_counter() + limit
        while self.output_bytes == seen:
            if not self._read_some(0.5) or time.perf_counter() > deadline:
                raise Timeout("no output")
        return self.elapsed()

    def send(self, data):
        """Writes all of `data`, reading the output meanwhile so that a
        program blocked on drawing cannot stall the write."""
        while data:
            _, writable, _ = select.select([self.fd], [self.fd], [], 1.0)
            if writable:
                try:
                    data = data[os.write(self.fd, data):]
                except BlockingIOError:
                    pass
            self._read_some(0)

    def wait_exit(self, limit=60.0):
        """Reads until the terminal closes, then reaps the child; returns the
        seconds since the start at the close. The child is killed when it
        outlives `limit`."""
        deadline = time.perf_counter() + limit
        while self._read_some(0.5):
            if time.perf_counter() > deadline:
                self.kill()
                raise Timeout("still running")
        ended = self.elapsed()
        self._reap()
        return ended

    def _reap(self):
        if self.status is None:
            _, self.status = os.waitpid(self.pid, 0)
            os.close(self.fd)
            with open(self.report) as f:
                self.peak_rss = int(f.read() or 0)
            os.unlink(self.report)

    def finish(self, keys, limit=60.0):
        """Sends `keys`, then waits for the exit; returns its time. Raises
        unless the program ended with status 0."""
        self.send(keys)
        ended = self.wait_exit(limit)
        if self.exit_code() != 0:
            raise RuntimeError(f"ended with status {self.exit_code()}")
        return ended

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.kill()

    def kill(self):
        """Ends the program and rusage_exec, if still running."""
        if self.status is None:
            os.killpg(self.pid, signal.SIGKILL)
            self._reap()

    def exit_code(self):
        return os.waitstatus_to_exitcode(self.status)

    def max_rss_kib(self):
        return self.peak_rss
