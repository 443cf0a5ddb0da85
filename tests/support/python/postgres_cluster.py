"""A private PostgreSQL 15 cluster for the tests of the shared queue, from
Debian's postgresql-15: initdb and pg_ctl into a temporary folder, listening
on a Unix socket in that folder only (no TCP port), stopped and removed at
the end. Nothing of the system's own clusters or services is touched.

As root, the cluster runs as an unprivileged user (nobody), since the
server refuses to run as root.

As a program, it starts a cluster, runs a command with KOTOBEL2_TEST_PG_URI
set to the cluster's connection URI, stops the cluster and exits with the
command's code; 77 (a skip for CTest) with the reason when no cluster can
be started here:

    postgres_cluster.py COMMAND [ARG...]
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

BIN = os.environ.get("KOTOBEL2_PG_BIN", "/usr/lib/postgresql/15/bin")
SKIP = 77
DATABASE = "kotobel2"
ROLE = "kotobel2test"
WAIT_SECONDS = 60


class Unavailable(Exception):
    """No cluster can be started here; the text says why."""


class PostgresCluster:
    def __init__(self, name="pg"):
        for tool in ("initdb", "pg_ctl", "postgres"):
            if not os.access(os.path.join(BIN, tool), os.X_OK):
                raise Unavailable(f"{BIN}/{tool} is missing (Debian's postgresql-15)")
        self.run_as = None
        if os.geteuid() == 0:
            try:
                self.run_as = pwd.getpwnam("nobody")
            except KeyError:
                raise Unavailable("running as root and there is no user nobody to run the server as")
        # A short path: the socket's name must fit a sockaddr_un.
        self.folder = tempfile.mkdtemp(prefix=name + ".", dir="/tmp")
        self.data = os.path.join(self.folder, "data")
        self.log = os.path.join(self.folder, "server.log")
        self.uri = f"postgresql:///{DATABASE}?host={self.folder}&user={ROLE}"
        self.started = False
        if self.run_as:
            os.chown(self.folder, self.run_as.pw_uid, self.run_as.pw_gid)
        os.chmod(self.folder, 0o755)

    def _command(self, args):
        if not self.run_as:
            return args
        return ["setpriv", f"--reuid={self.run_as.pw_uid}", f"--regid={self.run_as.pw_gid}", "--clear-groups",
                "--reset-env", "--"] + args

    def _run(self, args, timeout=WAIT_SECONDS):
        result = subprocess.run(self._command(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                timeout=timeout, cwd=self.folder)
        if result.returncode != 0:
            raise Unavailable(f"{' '.join(args[:2])} failed: {result.stdout.decode(errors='replace')[-2000:]}")
        return result.stdout.decode(errors="replace")

    def start(self):
        self._run([os.path.join(BIN, "initdb"), "-D", self.data, "-U", ROLE, "-E", "UTF8", "--locale=C.UTF-8",
                   "--auth=trust", "--no-instructions"])
        options = f"-c listen_addresses='' -c unix_socket_directories={self.folder} -c max_connections=200"
        self._run([os.path.join(BIN, "pg_ctl"), "-D", self.data, "-l", self.log, "-o", options, "-w", "-t",
                   str(WAIT_SECONDS), "start"], timeout=WAIT_SECONDS + 10)
        self.started = True
        self.psql("postgres", f"CREATE DATABASE {DATABASE}")
        return self

    def add_password_role(self, role, password, database):
        """A role that must give its password (SCRAM) and a database it
        owns; the test's own role keeps logging in without one."""
        hba = os.path.join(self.data, "pg_hba.conf")
        with open(hba) as f:
            rules = f.read()
        with open(hba, "w") as f:
            f.write(f"local all {role} scram-sha-256\n" + rules)
        self._run([os.path.join(BIN, "pg_ctl"), "-D", self.data, "reload"])
        self.psql("postgres", f"CREATE ROLE {role} LOGIN PASSWORD '{password}'")
        self.psql("postgres", f"CREATE DATABASE {database} OWNER {role}")
        return f"postgresql://{role}@/{database}?host={self.folder}"

    def psql(self, database, sql):
        """Runs sql through psql, the server's own client, and gives its
        output (unaligned, tuples only)."""
        psql = os.path.join(BIN, "psql")
        if not os.access(psql, os.X_OK):
            psql = shutil.which("psql") or psql
        result = subprocess.run([psql, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.folder, "-U",
                                 ROLE, "-d", database, "-c", sql],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
        if result.returncode != 0:
            raise RuntimeError(f"psql: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def query(self, sql, database=DATABASE):
        """Rows of sql (on the queue's database), each a list of text fields."""
        return [line.split("|") for line in self.psql(database, sql).splitlines() if line]

    def stop(self):
        if self.started:
            subprocess.run(self._command([os.path.join(BIN, "pg_ctl"), "-D", self.data, "-m", "immediate", "-w",
                                          "-t", str(WAIT_SECONDS), "stop"]),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_SECONDS + 10,
                           cwd=self.folder)
            self.started = False
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        cluster = PostgresCluster()
        cluster.start()
    except (Unavailable, OSError, subprocess.TimeoutExpired) as problem:
        print(f"SKIPPED: no private PostgreSQL cluster: {problem}")
        try:
            cluster.stop()
        except NameError:
            pass
        return SKIP
    try:
        env = dict(os.environ, KOTOBEL2_TEST_PG_URI=cluster.uri)
        started = time.monotonic()
        code = subprocess.call(argv[1:], env=env)
        print(f"(the cluster ran {time.monotonic() - started:.1f} s)")
        return code
    finally:
        cluster.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
